// Saves pictures of the statistics and payment screens at the three width classes in both
// themes, for a person to look at. Runs only when QUILLET_GRAB_DIR names a folder; report rows
// and a user record (answers of the backend) come from QUILLET_GRAB_STATS and QUILLET_GRAB_USER.
#include <QtTest>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QScrollArea>

#include "StatisticsFixture.h"
#include "TestRegistry.h"
#include "screens/dashboard/ChartsScreen.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/PayoutCard.h"
#include "screens/payment/WalletForm.h"
#include "screens/payment/PaymentScreen.h"
#include "shell/HomeShell.h"
#include "navigation/ScreenRegistry.h"
#include "viewkit/Styles.h"
#include "viewkit/PageFrame.h"

namespace {

Json readJson(const char *variable)
{
    QFile file(QString::fromLocal8Bit(qgetenv(variable)));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

// The whole scrolled content, not only the visible part.
QImage render(QWidget *window)
{
    QImage image(window->size(), QImage::Format_ARGB32);
    image.fill(Styles::scaffoldBackgroundColor(nullptr));
    window->render(&image);
    return image;
}

QImage grabAll(QWidget *window, QScrollArea *scroll)
{
    if (!scroll || !scroll->widget())
        return render(window);
    QWidget *content = scroll->widget();
    const int full = content->heightForWidth(content->width()) > 0 ? content->heightForWidth(content->width())
                                                                   : content->sizeHint().height();
    window->resize(window->width(), qMax(window->height(), full + 40));
    QCoreApplication::processEvents();
    QTest::qWait(400);
    return render(window);
}

} // namespace

class StatisticsLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void grabScreens()
    {
        const QString folder = QString::fromLocal8Bit(qgetenv("QUILLET_GRAB_DIR"));
        if (folder.isEmpty())
            QSKIP("QUILLET_GRAB_DIR is not set");
        QDir().mkpath(folder);
        StatisticsFixture fixture;
        registerAllScreens();
        fixture.clock.set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        auto &session = SessionStore::instance();
        const Json stats = readJson("QUILLET_GRAB_STATS");
        if (stats.is_object() && stats.contains("msg") && stats["msg"].is_object()) {
            const Json &msg = stats["msg"];
            session.admobData = msg.value("report", Json::array());
            session.networkAdUnits = msg.value("adunits", Json::array());
            session.admobAppInfo = msg.value("apps", Json::array());
        }
        const Json user = readJson("QUILLET_GRAB_USER");
        if (user.is_object() && user.contains("msg"))
            session.userRecord = user["msg"];
        session.appName = QStringLiteral("Puzzle Garden");
        session.appScreenShots = QStringList{QStringLiteral("shot-1.png")};
        const qint64 income = qEnvironmentVariableIsSet("QUILLET_GRAB_INCOME")
                                  ? qgetenv("QUILLET_GRAB_INCOME").toLongLong()
                                  : 45'000'000;
        session.totalAmount = income;

        struct Screen
        {
            const char *name;
            std::function<QWidget *()> build;
            std::function<QScrollArea *(QWidget *)> scroll;
        };
        const QList<Screen> screens = {
            {"shell", [] { return new HomeShell; }, [](QWidget *) { return static_cast<QScrollArea *>(nullptr); }},
            {"home", [] { return new DashboardScreen; },
             [](QWidget *w) { return static_cast<DashboardScreen *>(w)->scrollArea(); }},
            {"charts", [] { return new ChartsScreen; }, [](QWidget *w) { return w->findChild<QScrollArea *>(); }},
            {"stock", [] { return new PayoutCard; }, [](QWidget *) { return static_cast<QScrollArea *>(nullptr); }},
            {"payment", [] { return new PaymentScreen; },
             [](QWidget *w) { return static_cast<PaymentScreen *>(w)->frame()->scrollArea(); }},
            {"wallet", [] { return new WalletForm; },
             [](QWidget *w) { return static_cast<WalletForm *>(w)->frame()->scrollArea(); }},
        };
        for (const bool dark : {true, false}) {
            Styles::applyTheme(dark);
            for (const Screen &screen : screens) {
                for (const int width : {600, 900, 1280}) {
                    QWidget *view = screen.build();
                    const int w = QByteArray(screen.name) == "stock" ? 380 : width;
                    auto shown = StatisticsFixture::show(view, w, false, 800);
                    QTest::qWait(300);
                    const QImage image = grabAll(shown.window.get(), screen.scroll(view));
                    QVERIFY(image.save(QStringLiteral("%1/%2-%3-%4.png")
                                           .arg(folder, QString::fromLatin1(screen.name), QString::number(width),
                                                dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                    if (QByteArray(screen.name) == "stock")
                        break;
                }
            }
        }
    }
};

QUILLET_TEST(StatisticsLookTest)
#include "StatisticsLookTest.moc"
