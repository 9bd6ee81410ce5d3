// quillet: the desktop client.
#include <QApplication>
#include <QCommandLineOption>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTimer>
#include <optional>

#include "common/Console.h"
#include "settings/OptionParser.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/RouterPage.h"
#include "shell/ViewGallery.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/Fonts.h"
#include "viewkit/KitView.h"
#include "viewkit/ThemeMode.h"

namespace {

// Renders the whole gallery (not only what the window shows) at one width and saves it.
int grabGallery(MainWindow &window, const QString &file, int width)
{
    window.resize(width, 900);
    window.show();
    QCoreApplication::processEvents();
    auto *gallery = window.findChild<ViewGallery *>();
    if (!gallery)
        return 1;
    int height = qBound(350, gallery->frame()->fullHeightForWidth(width), 30000);
    window.resize(width, height);
    KitView::restyleTree(&window);
    // Grow until nothing is left to scroll, and let network pictures fail or arrive.
    for (int round = 0; round < 4; ++round) {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const int hidden = gallery->frame()->scrollArea()->verticalScrollBar()->maximum();
        if (hidden <= 0)
            break;
        height = qMin(30000, height + hidden);
        window.resize(width, height);
    }
    const QPixmap picture = window.grab();
    if (!picture.save(file)) {
        Console::line(QStringLiteral("Could not write ") + file);
        return 1;
    }
    Console::line(QStringLiteral("Wrote ") + QFileInfo(file).absoluteFilePath());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    OptionParser options(QStringLiteral("Quillet desktop client"));
    const QCommandLineOption gallery(QStringLiteral("gallery"), QStringLiteral("Show every view of the kit."));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("With --gallery: save the page to FILE and exit."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("Window width for --grab."),
                                   QStringLiteral("PIXELS"), QStringLiteral("1280"));
    const QCommandLineOption light(QStringLiteral("light"), QStringLiteral("With --gallery: start in the light theme."));
    options.parser().addOption(gallery);
    options.parser().addOption(grab);
    options.parser().addOption(width);
    options.parser().addOption(light);
    switch (options.parse(app.arguments())) {
    case OptionParser::Outcome::ExitOk:
        return 0;
    case OptionParser::Outcome::ExitError:
        return 2;
    case OptionParser::Outcome::Run:
        break;
    }
    Settings::setCurrent(options.settings());
    Fonts::ensureLoaded();

    std::optional<PageRoute> home;
    if (options.parser().isSet(gallery)) {
        // The gallery opens no store: it is for looking at views.
        ThemeMode::isModeDark().set(!options.parser().isSet(light));
        home = RouterPage::generateRoutePage({ViewGallery::routeName(), {}}, [] { return new ViewGallery; });
    }

    MainWindow window(home);
    if (options.parser().isSet(gallery) && options.parser().isSet(grab))
        return grabGallery(window, options.parser().value(grab), options.parser().value(width).toInt());

    window.prepare([&window] { window.showAndActivate(); });
    return app.exec();
}
