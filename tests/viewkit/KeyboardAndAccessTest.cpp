#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "TestRegistry.h"
#include "shell/MainWindow.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Styles.h"
#include "shell/ViewGallery.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CustomIconButton.h"
#include "viewkit/InputField.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/SelectableHorizontalListView.h"
#include "viewkit/ThemeSwitch.h"
#include "viewkit/TransientScrollBars.h"

namespace {

PageRoute plainHome()
{
    return {{QStringLiteral("/home"), {}}, [] { return new QWidget; }};
}

// A page with the given confirm buttons below a one-line and a multi-line field.
AppBarNavigator *formPage(int confirmButtons, int *presses)
{
    InputFieldOptions line;
    line.label = QStringLiteral("Name");
    InputFieldOptions multi;
    multi.label = QStringLiteral("Description");
    multi.minLines = 3;
    multi.maxLines = 5;
    AppBarNavigatorOptions options;
    options.title = QStringLiteral("Form");
    options.showClose = true;
    options.children = {buildInputField(line), buildInputField(multi)};
    for (int i = 0; i < confirmButtons; ++i) {
        options.children.append(new ConfirmButton(
            QStringLiteral("Send"), [presses](const LoadingButton::StopAction &stop) { ++*presses, stop(); },
            {Qt::blue, Qt::blue}));
    }
    options.children.append(new CustomIconButton(QStringLiteral("Other"), QStringLiteral("plus"),
                                                 [](const LoadingButton::StopAction &stop) { stop(); }));
    return new AppBarNavigator(options);
}

} // namespace

class KeyboardAndAccessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowIsTitled()
    {
        MainWindow window(plainHome());
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillet"));
    }

    void everyButtonOfTheKitHasAnAccessibleName()
    {
        // The gallery holds every view of the kit; a page with a close button adds the frame's.
        ViewGallery gallery;
        AppBarNavigatorOptions options;
        options.showClose = true;
        options.showThemeSwitch = true;
        AppBarNavigator page(options);
        for (QWidget *root : QList<QWidget *>{&gallery, &page}) {
            QList<QWidget *> buttons;
            for (auto *button : root->findChildren<QAbstractButton *>())
                buttons.append(button);
            for (auto *button : root->findChildren<LoadingButton *>())
                buttons.append(button);
            for (auto *button : root->findChildren<NavigationButton *>())
                buttons.append(button);
            for (auto *button : root->findChildren<ThemeSwitch *>())
                buttons.append(button);
            QVERIFY(!buttons.isEmpty());
            for (QWidget *button : std::as_const(buttons))
                QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        }
    }

    void escapeClosesThePageOnTop()
    {
        MainWindow window(plainHome());
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Navigator *navigator = window.root()->navigator();
        int presses = 0;
        navigator->pushNow({{QStringLiteral("/form"), {}}, [&presses] { return formPage(1, &presses); }});
        auto *edit = navigator->currentPage()->findChild<QLineEdit *>();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_COMPARE(navigator->routeNames(), QStringList{QStringLiteral("/home")});

        // A page without a close button stays.
        navigator->pushNow({{QStringLiteral("/frame"), {}}, [] { return new AppBarNavigator({}); }});
        QTest::keyClick(navigator->currentPage(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(navigator->routeNames().size(), 2);
    }

    void enterPressesTheFormsOnlyConfirmButton()
    {
        MainWindow window(plainHome());
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Navigator *navigator = window.root()->navigator();
        int presses = 0;
        navigator->pushNow({{QStringLiteral("/form"), {}}, [&presses] { return formPage(1, &presses); }});
        QWidget *page = navigator->currentPage();

        auto *edit = page->findChild<QLineEdit *>();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(presses, 1);
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(presses, 2);

        // Enter in a multi-line field is a line break; on another button it presses that one.
        auto *multi = page->findChild<QPlainTextEdit *>();
        multi->setFocus();
        QTest::keyClick(multi, Qt::Key_Return);
        QCOMPARE(presses, 2);
        QCOMPARE(multi->toPlainText(), QStringLiteral("\n"));
        auto *other = page->findChild<CustomIconButton *>();
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(presses, 2);

        // Two confirm buttons: Enter cannot tell which one is meant and presses none.
        int twice = 0;
        navigator->pushNow({{QStringLiteral("/two"), {}}, [&twice] { return formPage(2, &twice); }});
        edit = navigator->currentPage()->findChild<QLineEdit *>();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(twice, 0);
    }

    void scrollBarThumbShowsOnlyWhileScrolling()
    {
        TransientScrollBars::install();
        QScrollArea area;
        auto *content = new QWidget;
        content->setMinimumSize(100, 2000);
        area.setWidget(content);
        area.resize(200, 200);
        area.show();
        QScrollBar *bar = area.verticalScrollBar();
        QVERIFY(!TransientScrollBars::isShowing(bar));
        bar->setValue(300);
        QVERIFY(TransientScrollBars::isShowing(bar));
        QTRY_VERIFY_WITH_TIMEOUT(!TransientScrollBars::isShowing(bar), TransientScrollBars::lingerMs * 4);
    }

    void chipsTakeTheLightThemesGrey()
    {
        const bool wasDark = Styles::appliedThemeIsDark();
        Styles::applyTheme(false);
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        auto *chips = new SelectableHorizontalListView({QStringLiteral("Today"), QStringLiteral("Yesterday")}, 0, {});
        layout->addWidget(chips);
        holder.show();
        const QColor grey = Styles::lightDarkGreyColor(chips);
        Styles::applyTheme(wasDark);
        QCOMPARE(grey, QColor::fromRgba(0xFF504F4F));
    }
};

QUILLET_TEST(KeyboardAndAccessTest)
#include "KeyboardAndAccessTest.moc"
