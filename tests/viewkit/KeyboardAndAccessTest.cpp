/*
 * Checks keyboard and accessibility behaviour of the view kit and the app's screens inside real
 * windows. It covers the window title, accessible names on buttons, Escape closing the top page,
 * Enter pressing a form's single confirm button, Tab order through each form, focusable links, and
 * scroll bar and chip styling. The data-driven Tab test opens each case of forms() in a fresh
 * AccountScreenFixture and lets it settle. It then walks focus with tabWalk and compares the stop
 * names from stopName with the case's expected order. Tests that switch the global theme read the
 * applied theme first and put it back afterwards.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include "../screens/AccountScreenFixture.h"
#include "TestRegistry.h"
#include "admin/AdminAdUnitCards.h"
#include "admin/AdminVersionScreen.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/AddPanelScreen.h"
#include "screens/adunits/AdUnitsScreen.h"
#include "viewkit/AlertDialog.h"
#include "screens/applications/ApplicationStatus.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "screens/login/LoginScreen.h"
#include "screens/login/ResendCountdownRow.h"
#include "screens/payment/WalletForm.h"
#include "screens/profile/PersonalDetailsScreen.h"
#include "screens/verification/AccountVerificationScreen.h"
#include "shell/MainWindow.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "viewkit/Styles.h"
#include "shell/ViewGallery.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/InputField.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/ThemeSwitch.h"
#include "viewkit/ScrollBarStyle.h"
#include "viewkit/TransientScrollBars.h"

namespace {

// Root route for a MainWindow: the route name /home with empty arguments, and a factory that
// builds an empty widget, so every test starts from a one-page stack.
PageRoute plainHome()
{
    return {{QStringLiteral("/home"), {}}, [] { return new QWidget; }};
}

// A page with the given confirm buttons below a one-line and a multi-line field.
PageFrame *formPage(int confirmButtons, int *presses)
{
    InputFieldOptions line;
    line.label = QStringLiteral("Name");
    InputFieldOptions multi;
    multi.label = QStringLiteral("Description");
    // The multi-line field gives Enter a place where it must insert a line break instead of
    // confirming the form.
    multi.minLines = 3;
    multi.maxLines = 5;
    PageFrameOptions options;
    options.title = QStringLiteral("Form");
    // showClose gives the page a close button, which escapeClosesThePageOnTop needs for Escape to
    // pop the page.
    options.showClose = true;
    options.children = {buildInputField(line), buildInputField(multi)};
    // Every confirm button shares the one presses counter and calls stop at once, so a press
    // leaves no loading state behind; with two buttons, a press on either counts.
    for (int i = 0; i < confirmButtons; ++i) {
        options.children.append(new ConfirmButton(
            QStringLiteral("Send"), [presses](const LoadingButton::StopAction &stop) { ++*presses, stop(); },
            {Qt::blue, Qt::blue}));
    }
    // A second kind of button whose action only stops, so Enter on it can be told apart from a
    // confirm press by the unchanged counter.
    options.children.append(new PillButton(QStringLiteral("Other"), QStringLiteral("plus"),
                                                 [](const LoadingButton::StopAction &stop) { stop(); }));
    return new PageFrame(options);
}

// What a Tab stop is called in an expected order: the field that holds it, else its accessible name.
QString stopName(const QWidget *widget)
{
    // Climbs the parents so that anything inside a field, such as its editor or a button nested in
    // it, reports the field's objectName.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const InputField *>(w))
            return w->objectName();
    }
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    // Falls back to the class name so an unnamed stop still appears in the failure message instead
    // of an empty entry.
    return QString::fromLatin1(widget->metaObject()->className());
}

// Walks Tab from the first field of the form once round and names each stop (the buttons inside
// a field count as that field).
QStringList tabWalk(QWidget *form)
{
    // Precondition: the form holds an InputField; otherwise first is null.
    auto *first = form->findChild<InputField *>();
    // A field has either a line edit or a text edit, and the walk starts on whichever one it has.
    QWidget *start = first->lineEdit() ? static_cast<QWidget *>(first->lineEdit()) : first->textEdit();
    start->setFocus();
    QStringList stops{stopName(start)};
    // At most 40 Tab presses bound the walk, so a focus chain that never returns to the start
    // still ends.
    for (int i = 0; i < 40; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        // Ends when focus leaves the application or comes back to the start, which is one full
        // round.
        if (!focus || focus == start)
            break;
        const QString name = stopName(focus);
        // Only consecutive repeats collapse, so several focusable parts of one field give a single
        // entry, while a name met again later after another stop is added again.
        if (name != stops.last())
            stops << name;
    }
    return stops;
}

// One row of the Tab-order test: open builds the screen or dialog and returns the widget whose
// focus chain is walked, and order lists the expected stop names.
struct FormCase
{
    const char *name;
    std::function<QWidget *(AccountScreenFixture &)> open;
    QStringList order;
    bool opensInFirstField = false; // the page puts the cursor in its first field by itself
};

// Opens the login route and switches it to the given mode, so one screen serves the sign up, log
// in, reset code and reset password cases.
QWidget *loginIn(AccountScreenFixture &f, int formMode)
{
    auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
    screen->setFormMode(formMode);
    return screen;
}

// Settles the fixture before searching, so a dialog opened by the case's call can appear first; if
// none exists the result is null, and the test's QVERIFY(root) fails.
QWidget *dialogOf(AccountScreenFixture &f)
{
    AccountScreenFixture::settle(20);
    return f.window->findChild<AlertDialog *>();
}

// A one-element ad unit list in the JSON shape the admin screen is built from: id 7, a null token
// and not deleted.
Json oneAdUnit()
{
    return Json::array({Json{{"id", 7}, {"name", "home banner"}, {"type", "banner"}, {"token", nullptr}, {"deleted", false}}});
}

// Built once as a function-local static and shared by the _data function and the test, which look
// a case up by its row index.
const QList<FormCase> &forms()
{
    static const QList<FormCase> cases{
        {"sign up", [](auto &f) { return loginIn(f, LoginScreen::SignUp); },
         {"signUpUserName", "signUpEmailOrPhone", "signUpPassword", "signUpConfirmPassword", "sign Up",
          "forget Password", "Log in", "Dark theme"},
         true},
        {"log in", [](auto &f) { return loginIn(f, LoginScreen::Login); },
         {"loginUserName", "loginPassword", "Login", "forget Password", "Sign Up", "Dark theme"},
         true},
        {"reset code", [](auto &f) { return loginIn(f, LoginScreen::Verification); },
         {"resetUserName", "Verification", "Sign Up", "Dark theme"}},
        {"reset password", [](auto &f) { return loginIn(f, LoginScreen::ResetPassword); },
         {"newPassword", "newPasswordConfirm", "code", "reset Password", "Sign Up", "Dark theme", "go back"}},
        {"reset password, code may be resent",
         [](auto &f) {
             QWidget *screen = loginIn(f, LoginScreen::ResetPassword);
             // Putting the resend row in its prompt state adds "resend the code" as a stop between
             // the code field and the reset button, as this case's order expects.
             screen->findChild<ResendCountdownRow *>()->setTimerText(ResendCountdownRow::prompt);
             return screen;
         },
         {"newPassword", "newPasswordConfirm", "code", "resend the code", "reset Password", "Sign Up", "Dark theme",
          "go back"}},
        {"verification code",
         [](auto &f) { return f.template push<QWidget>(new AccountVerificationScreen(QStringLiteral("user@example.com"))); },
         {"code", "verify", "Close page", "Dark theme", "more info ..."},
         true},
        {"profile", [](auto &f) { return f.template push<QWidget>(new PersonalDetailsScreen); },
         {"fullName", "alternateNumber", "telegramId", "Complete", "Close page", "more info ..."},
         true},
        {"new application",
         [](auto &f) {
             return f.template push<QWidget>(new ApplicationWorkflowScreen(ApplicationWorkflowScreen::Parameters::newApplication()));
         },
         {"appNameField", "appUrlField", "appDescriptionField", "ANDROID", "go for review", "Close page",
          "more info ..."}},
        {"blog address",
         [](auto &f) {
             // Parameters for an application waiting on its app-ads.txt check; its expected order
             // holds a blog address field and a copy action instead of the new-application fields.
             ApplicationWorkflowScreen::Parameters p;
             p.status = ApplicationStatus::pendingTxt;
             p.appId = 3;
             p.name = QStringLiteral("Sky");
             p.txtContent = QStringLiteral("example.com, pub-1, DIRECT");
             return f.template push<QWidget>(new ApplicationWorkflowScreen(p));
         },
         {"blogUrlField", "fo for review", "Close page", "more info ...", "Copy app-ads.txt"}},
        {"wallet", [](auto &f) { return f.template push<QWidget>(new WalletForm); },
         {"ownerNameField", "cardNumberField", "walletField", "Submit", "Close page", "more info ..."}},
        {"ad unit",
         [](auto &f) {
             // The format dialog is opened directly, and the walked root is the dialog, not the
             // screen behind it.
             auto *screen = f.template push<AdUnitsScreen>(new AdUnitsScreen(4, Json::array()));
             screen->openFormatDialog(QStringLiteral("banner"));
             return dialogOf(f);
         },
         {"adUnitNameField", "add"}},
        {"panel", [](auto &f) { return f.template push<QWidget>(new AddPanelScreen); },
         {"panelNameField", "admobIdField", "secretIdField", "add", "Close page"}},
        {"version",
         [](auto &f) {
             auto *screen = f.template push<AdminVersionScreen>(new AdminVersionScreen);
             screen->adsUnitsAdd(QStringLiteral("new version(only new version)"));
             return dialogOf(f);
         },
         {"versionField", "Confirm"}},
        {"admin ad unit",
         [](auto &f) {
             auto *screen = f.template push<AdminAdUnitsScreen>(new AdminAdUnitsScreen(5, oneAdUnit()));
             screen->openFormatDialog(QStringLiteral("banner"));
             return dialogOf(f);
         },
         {"unitNameField", "add"}},
        {"ad unit token",
         [](auto &f) {
             // Opens the token dialog over the current page for ad unit 7, passing a fresh shared
             // string.
             AdminAdUnitCards::addAdUnitTokenDialog(f.navigator()->currentPage(), 7,
                                                         std::make_shared<QString>());
             return dialogOf(f);
         },
         {"tokenField", "add"}},
    };
    return cases;
}

} // namespace

// Each slot runs as a Qt Test function, registered through QUILLET_TEST, and builds its own window
// or widgets.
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
        PageFrameOptions options;
        options.showClose = true;
        options.showThemeSwitch = true;
        PageFrame page(options);
        // Collects QAbstractButton children and also searches the kit's own button classes by
        // name; a widget found by two searches is simply checked twice.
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
            // An empty list would let the name check pass vacuously, so each root must hold at
            // least one button.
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
        // Key events reach the focused widget only in an active window, so the test waits for
        // activation before typing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Navigator *navigator = window.root()->navigator();
        int presses = 0;
        navigator->pushNow({{QStringLiteral("/form"), {}}, [&presses] { return formPage(1, &presses); }});
        auto *edit = navigator->currentPage()->findChild<QLineEdit *>();
        edit->setFocus();
        // Escape goes to the focused line edit, so it must reach the page's close handling from
        // inside a field.
        QTest::keyClick(edit, Qt::Key_Escape);
        // QTRY_COMPARE retries while events are processed, so a pop that completes after the key
        // event still passes.
        QTRY_COMPARE(navigator->routeNames(), QStringList{QStringLiteral("/home")});

        // A page without a close button stays.
        navigator->pushNow({{QStringLiteral("/frame"), {}}, [] { return new PageFrame({}); }});
        // A PageFrame built from empty options has no close button.
        QTest::keyClick(navigator->currentPage(), Qt::Key_Escape);
        // Runs pending events so any delayed pop would already show before checking that both
        // routes remain.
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
        // Return and keypad Enter both count, and each adds exactly one press.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(presses, 1);
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(presses, 2);

        // Enter in a multi-line field is a line break; on another button it presses that one.
        auto *multi = page->findChild<QPlainTextEdit *>();
        multi->setFocus();
        QTest::keyClick(multi, Qt::Key_Return);
        QCOMPARE(presses, 2);
        // Return inserts a newline in the multi-line field and presses nothing, so the counter
        // stays at 2.
        QCOMPARE(multi->toPlainText(), QStringLiteral("\n"));
        auto *other = page->findChild<PillButton *>();
        other->setFocus();
        // Return on a focused button that is not the confirm button leaves the confirm count at 2.
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(presses, 2);

        // Two confirm buttons: Enter cannot tell which one is meant and presses none.
        int twice = 0;
        navigator->pushNow({{QStringLiteral("/two"), {}}, [&twice] { return formPage(2, &twice); }});
        edit = navigator->currentPage()->findChild<QLineEdit *>();
        edit->setFocus();
        // With two confirm buttons on the page, Return in a field leaves twice at 0.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(twice, 0);
    }

    // One row per FormCase, named after the case and carrying its index into forms().
    void tabWalksEachFormInReadingOrder_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < forms().size(); ++i)
            QTest::newRow(forms().at(i).name) << i;
    }
    void tabWalksEachFormInReadingOrder()
    {
        QFETCH(int, index);
        const FormCase &form = forms().at(index);
        // A fresh fixture per row keeps focus and navigation from earlier rows from leaking into
        // the next walk.
        AccountScreenFixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QWidget *root = form.open(f);
        QVERIFY(root);
        AccountScreenFixture::settle(30);
        // For pages that focus their first field on their own, the test first waits for that
        // focus; tabWalk then sets the starting focus itself.
        if (form.opensInFirstField)
            QTRY_COMPARE(QApplication::focusWidget(), InputField::firstEditorIn(root));
        const QStringList walk = tabWalk(root);
        // On mismatch the message lists the stops actually walked, joined with " > ".
        QVERIFY2(walk == form.order, qPrintable(QStringLiteral("Tab went ") + walk.join(QStringLiteral(" > "))));
    }

    void linksTakeFocusAndFollowOnEnter()
    {
        MainWindow window(plainHome());
        int taps = 0;
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        InputFieldOptions options;
        auto *field = buildInputField(options);
        layout->addWidget(field);
        auto *link = new TextLinkRow(QStringLiteral("New here?"), QStringLiteral("Sign up"), [&taps] { ++taps; });
        layout->addWidget(link);
        // The factory hands back the already built page, so the test keeps its pointers to the
        // field and the link.
        window.root()->navigator()->pushNow({{QStringLiteral("/links"), {}}, [page] { return page; }});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->lineEdit()->setFocus();
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
        // One Tab from the field lands on the link's own focusable widget, not on the row around
        // it.
        QCOMPARE(QApplication::focusWidget(), link->link());
        QCOMPARE(link->link()->accessibleName(), QStringLiteral("Sign up"));
        QTest::keyClick(link->link(), Qt::Key_Return);
        QTest::keyClick(link->link(), Qt::Key_Space);
        // Return and Space each follow the link once, so taps reaches 2.
        QCOMPARE(taps, 2);
        // The leading text is not a control.
        QCOMPARE(link->leading()->focusPolicy(), Qt::NoFocus);
    }

    void scrollBarThumbShowsOnlyWhileScrolling()
    {
        const bool wasDark = Styles::appliedThemeIsDark();
        // The theme is forced so the colour compared in painted is known; the earlier theme is
        // restored at the end.
        Styles::applyTheme(true);
        QScrollArea area;
        auto *content = new QWidget;
        // Content 2000 pixels high inside a 200 pixel area makes the vertical bar scrollable.
        content->setMinimumSize(100, 2000);
        area.setWidget(content);
        area.resize(200, 200);
        area.show();
        QScrollBar *bar = area.verticalScrollBar();
        QCOMPARE(bar->width(), ScrollBarStyle::extent);
        // Painted on a see-through track: only the thumb shows, and only while scrolling.
        auto painted = [bar] {
            QImage image(bar->size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            bar->render(&image, {}, {}, QWidget::DrawChildren);
            int thumb = 0;
            for (int y = 0; y < image.height(); ++y)
                thumb += QColor(image.pixel(image.width() / 2, y)) == Styles::scrollbarTheme();
            return thumb;
        };
        QVERIFY(!TransientScrollBars::isShowing(bar));
        QCOMPARE(painted(), 0);
        // Changing the value counts as scrolling and must show the bar at once.
        bar->setValue(300);
        QVERIFY(TransientScrollBars::isShowing(bar));
        // The painted thumb must be at least its minimum length, less the margin at each end and
        // two pixels of slack.
        QVERIFY(painted() >= ScrollBarStyle::minimumThumb - 2 * ScrollBarStyle::thumbMargin - 2);
        // Once scrolling stops the bar hides again; the wait allows four times the linger time.
        QTRY_VERIFY_WITH_TIMEOUT(!TransientScrollBars::isShowing(bar), TransientScrollBars::lingerMs * 4);
        Styles::applyTheme(wasDark);
    }

    // No step buttons: the thumb runs the whole bar, never shorter than its minimum, and a click
    // beside it pages towards the click.
    void scrollBarThumbSpansTheWholeTrack()
    {
        ScrollBarStyle::install();
        QScrollBar bar(Qt::Vertical);
        bar.resize(ScrollBarStyle::extent, 200);
        struct Case
        {
            int maximum, pageStep, value, top, length;
        };
        // Worked cases on a 200 pixel bar: range 100 with page 100 gives a 100 pixel thumb, at top
        // 100 when the value is 100; page 10 in range 10000 is held at 24 pixels, sitting at 200 -
        // 24 = 176 at the maximum; maximum 0 fills all 200.
        for (const Case &c : {Case{100, 100, 0, 0, 100}, Case{100, 100, 100, 100, 100}, Case{10'000, 10, 0, 0, 24},
                              Case{10'000, 10, 10'000, 176, 24}, Case{0, 10, 0, 0, 200}}) {
            bar.setRange(0, c.maximum);
            bar.setPageStep(c.pageStep);
            bar.setValue(c.value);
            // The style option is filled by hand from the bar's state, so subControlRect sees the
            // same values the bar would paint with.
            QStyleOptionSlider option;
            option.initFrom(&bar);
            option.orientation = Qt::Vertical;
            option.minimum = bar.minimum();
            option.maximum = bar.maximum();
            option.sliderPosition = bar.sliderPosition();
            option.sliderValue = bar.value();
            option.pageStep = bar.pageStep();
            option.singleStep = bar.singleStep();
            const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
            QCOMPARE(thumb, QRect(0, c.top, ScrollBarStyle::extent, c.length));
            // An empty add-line rect shows that the style gives the bar no step buttons.
            QVERIFY(bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar).isEmpty());
        }
        bar.setRange(0, 100);
        bar.setPageStep(100);
        bar.setValue(0);
        bar.show();
        // With range 100 and page 100 the thumb covers the top half, so a click at y 190 lies
        // below it and must page down, raising the value.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5, 190));
        QVERIFY(bar.value() > 0);
    }

    void chipsTakeTheLightThemesGrey()
    {
        const bool wasDark = Styles::appliedThemeIsDark();
        Styles::applyTheme(false);
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        auto *chips = new ChipStrip({QStringLiteral("Today"), QStringLiteral("Yesterday")}, 0, {});
        layout->addWidget(chips);
        holder.show();
        // The grey is read under the light theme, and the theme is restored before comparing so a
        // failed compare cannot leave the light theme on.
        const QColor grey = Styles::lightDarkGreyColor(chips);
        Styles::applyTheme(wasDark);
        QCOMPARE(grey, QColor::fromRgba(0xFF504F4F));
    }
};

// Registers the class with the test runner; the moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QUILLET_TEST(KeyboardAndAccessTest)
#include "KeyboardAndAccessTest.moc"
