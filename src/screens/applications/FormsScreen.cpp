/*
 * Builds the applications tab as a centred column of four icon buttons between two margin columns,
 * which restyle shows only on a desktop window. Button actions pass through a guard that releases
 * the button when the screen no longer exists. Adding opens the verification page for a new
 * application. The list and user-information buttons run a controller first and navigate only on
 * success, and a failed user refresh or a confirmed logout deletes the stored login data.
 */
#include "screens/applications/FormsScreen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/DeleteLoginData.h"
#include "controllers/session/InfoController.h"
#include "screens/adunits/AdsUnitConfirmDialog.h"
#include "screens/applications/ApplicationList.h"
#include "screens/applications/PageOpener.h"
#include "screens/applications/VerificationScreen.h"
#include "screens/applications/WideButton.h"
#include "shell/NamedColors.h"
#include "shell/Responsive.h"
#include "shell/ScreenCatalog.h"
#include "viewkit/CustomIconButton.h"

namespace {

const QList<QColor> blueToDarkBlue{NamedColors::blue(), QColor::fromRgba(0xFF1458E1)};

} // namespace

FormsScreen::FormsScreen(QWidget *parent) : KitView(parent), m_left(new QWidget), m_right(new QWidget)
{
    setObjectName(QStringLiteral("FormsScreen"));
    QPointer<FormsScreen> self(this);
    // If the screen is deleted while a button is pending, the guard calls only stop, so the button
    // does not stay in its loading state.
    auto guarded = [self](auto action) {
        return [self, action](LoadingButton::StopAction stop) {
            if (self)
                action(self.data(), stop);
            else
                stop();
        };
    };
    m_buttons = {
        new CustomIconButton(QStringLiteral("add New Application  "), QStringLiteral("plus"),
                             guarded([](FormsScreen *s, auto) { s->addNewApplication(); }), true, blueToDarkBlue,
                             false),
        new CustomIconButton(QStringLiteral("application List  "), QStringLiteral("list"),
                             guarded([](FormsScreen *s, auto stop) { s->openApplicationList(stop); }), true,
                             blueToDarkBlue, true),
        new CustomIconButton(QStringLiteral("user Information "), QStringLiteral("admin"),
                             guarded([](FormsScreen *s, auto stop) { s->openUserInformation(stop); }), true,
                             blueToDarkBlue, true),
        new CustomIconButton(QStringLiteral("Logout"), QStringLiteral("back"),
                             guarded([](FormsScreen *s, auto) { s->confirmLogout(); }), true,
                             {NamedColors::red(), NamedColors::red()}, false),
    };
    // Paired with m_buttons by index; both lists hold four entries.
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

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_left, 1);
    // The column sits directly in the row without scrolling, taking two parts of the width to each
    // margin's one.
    row->addWidget(middle, 2);
    row->addWidget(m_right, 1);
    setTabOrder(m_buttons[0], m_buttons[1]);
    setTabOrder(m_buttons[1], m_buttons[2]);
    setTabOrder(m_buttons[2], m_buttons[3]);
    // Sets the margin visibility for the starting window size before the screen is first shown.
    restyle();
}

void FormsScreen::restyle()
{
    // Margin columns only on a desktop window.
    const bool desktop = Responsive::isDesktop(this);
    m_left->setVisible(desktop);
    m_right->setVisible(desktop);
}

void FormsScreen::addNewApplication()
{
    // The builder makes a page from blank new-application parameters: status newApp, id 0.
    PageOpener::open(this, QStringLiteral("/VerificationScreen_app"),
                        [] { return new VerificationScreen(VerificationScreen::Parameters::newApplication()); });
}

void FormsScreen::openApplicationList(std::function<void()> stop)
{
    QPointer<FormsScreen> self(this);
    // On success the list page opens only if the screen still exists, and stop runs either way;
    // the failure callback is stop itself.
    ApplicationListController(this).getApplicationList(
        [self, stop](const Json &) {
            if (self)
                PageOpener::open(self, QStringLiteral("/ApplicationList"), [] { return new ApplicationList; });
            stop();
        },
        stop);
}

void FormsScreen::openUserInformation(std::function<void()> stop)
{
    QPointer<FormsScreen> self(this);
    InfoController(this).control(
        [self, stop] {
            if (self)
                ScreenCatalog::push(self, QStringLiteral("MainAppPage"), QStringLiteral("/MainAppPage"));
            stop();
        },
        [self, stop] {
            // Failure first releases the button, then clears the login data if the screen is still
            // alive.
            stop();
            if (self)
                DeleteLoginData(self);
        });
}

void FormsScreen::confirmLogout()
{
    QPointer<FormsScreen> self(this);
    // The confirm callback releases and closes the dialog before clearing the login data, and
    // skips the clearing if the screen is gone.
    AdsUnitConfirmDialog::show(this, [self](auto stop, auto close) {
        stop();
        close();
        if (self)
            DeleteLoginData(self);
    });
}
