/*
 * Lays out the applications tab as a centred column of four pill buttons inside a scroll area,
 * flanked by two margin columns that restyle shows only on a desktop window. Each button's action
 * goes through a guard that drops the call and releases the button once the screen is destroyed.
 * The list and profile actions first run a controller and open their page only on success. A
 * failed profile refresh logs the user out, and logout itself asks for confirmation first.
 */
#include "screens/applications/ApplicationsScreen.h"

#include <QScrollArea>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/LogOut.h"
#include "controllers/session/RefreshUserController.h"
#include "viewkit/ConfirmDialog.h"
#include "screens/applications/WideButton.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageScroll.h"
#include "viewkit/Responsive.h"
#include "navigation/Pages.h"
#include "viewkit/PillButton.h"

namespace {

const QList<QColor> blueToDarkBlue{NamedColors::blue(), QColor::fromRgba(0xFF1458E1)};

} // namespace

ApplicationsScreen::ApplicationsScreen(QWidget *parent) : KitView(parent), m_left(new QWidget), m_right(new QWidget)
{
    setObjectName(QStringLiteral("FormsScreen"));
    QPointer<ApplicationsScreen> self(this);
    // guarded turns an action taking the screen and the stop callback into a button handler; if
    // the screen has been deleted, stop still runs so the button leaves its loading state.
    auto guarded = [self](auto action) {
        return [self, action](LoadingButton::StopAction stop) {
            if (self)
                action(self.data(), stop);
            else
                stop();
        };
    };
    m_buttons = {
        new PillButton(QStringLiteral("add New Application  "), QStringLiteral("plus"),
                             guarded([](ApplicationsScreen *s, auto) { s->addNewApplication(); }), true, blueToDarkBlue,
                             false),
        new PillButton(QStringLiteral("application List  "), QStringLiteral("list"),
                             guarded([](ApplicationsScreen *s, auto stop) { s->openApplicationList(stop); }), true,
                             blueToDarkBlue, true),
        new PillButton(QStringLiteral("user Information "), QStringLiteral("admin"),
                             guarded([](ApplicationsScreen *s, auto stop) { s->openUserInformation(stop); }), true,
                             blueToDarkBlue, true),
        new PillButton(QStringLiteral("Logout"), QStringLiteral("back"),
                             guarded([](ApplicationsScreen *s, auto) { s->confirmLogout(); }), true,
                             {NamedColors::red(), NamedColors::red()}, false),
    };
    // Object names are matched to buttons by position, so this list must keep the same order and
    // count as m_buttons.
    const QStringList names{QStringLiteral("addApplicationButton"), QStringLiteral("applicationListButton"),
                            QStringLiteral("userInformationButton"), QStringLiteral("logoutButton")};

    auto *middle = new QWidget;
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(10, 20, 10, 20);
    column->setSpacing(16);
    column->addStretch(1);
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setObjectName(names[i]);
        WideButton::widen(m_buttons[i]);
        column->addWidget(m_buttons[i]);
    }
    column->addStretch(1);

    // On a short window the buttons keep their height and the column scrolls, rather than each
    // button being squeezed until its text is cut.
    for (QWidget *button : std::as_const(m_buttons))
        button->setMinimumHeight(button->sizeHint().height());
    auto *scroll = new PageScroll;
    scroll->setObjectName(QStringLiteral("applicationsScroll"));
    scroll->setWidget(middle);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop of its own: the buttons are the stops
    // The viewport and the column paint no background, so whatever is behind the screen shows
    // through around the buttons.
    scroll->viewport()->setAutoFillBackground(false);
    middle->setAutoFillBackground(false);

    // Stretch 1:2:1: on a desktop the button column gets half of the spare width, and with the
    // margins hidden it takes all of it.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_left, 1);
    row->addWidget(scroll, 2);
    row->addWidget(m_right, 1);
    // Tab moves from add to list to user information to logout, in the column's order.
    setTabOrder(m_buttons[0], m_buttons[1]);
    setTabOrder(m_buttons[1], m_buttons[2]);
    setTabOrder(m_buttons[2], m_buttons[3]);
    // Runs once here so the first layout already hides or shows the margins for the current
    // window.
    restyle();
}

void ApplicationsScreen::restyle()
{
    // Margin columns only on a desktop window.
    const bool desktop = Responsive::isDesktop(this);
    m_left->setVisible(desktop);
    m_right->setVisible(desktop);
}

void ApplicationsScreen::addNewApplication()
{
    Pages::openNewApplication(this);
}

void ApplicationsScreen::openApplicationList(std::function<void()> stop)
{
    QPointer<ApplicationsScreen> self(this);
    // The controller is a temporary. The success callback opens the list page only while the
    // screen exists and releases the button in every case, and a failure goes straight to stop.
    LoadApplicationsController(this).getApplicationList(
        [self, stop](const Json &) {
            if (self)
                Pages::openApplicationList(self);
            stop();
        },
        stop);
}

void ApplicationsScreen::openUserInformation(std::function<void()> stop)
{
    QPointer<ApplicationsScreen> self(this);
    RefreshUserController(this).control(
        [self, stop] {
            if (self)
                Pages::openProfile(self);
            stop();
        },
        [self, stop] {
            // On failure the button is released first, then the session is logged out if the
            // screen still exists.
            stop();
            if (self)
                logOut(self);
        });
}

void ApplicationsScreen::confirmLogout()
{
    QPointer<ApplicationsScreen> self(this);
    ConfirmDialog::Texts texts;
    texts.question = QStringLiteral("Log out of Quillet?");
    texts.confirmLabel = QStringLiteral("Log out");
    // The dialog's button is released and the dialog closed before logOut runs, and logOut is
    // skipped if the screen is already gone.
    ConfirmDialog::show(this, texts, [self](auto stop, auto close) {
        stop();
        close();
        if (self)
            logOut(self);
    });
}
