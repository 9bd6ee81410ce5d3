/*
 * Builds the admin users screen: three icon buttons in a responsive grid inside an app-bar
 * navigator titled "Users". Each button runs its controller; on success it ends the button's busy
 * state and opens the matching page through AdminPages::open, and on failure the same stop
 * callback only ends the busy state. The screen is reached through a guarded pointer, so a load
 * finishing after the screen is destroyed opens nothing.
 */
#include "admin/AdminUsersList.h"

#include <QPointer>
#include <QVBoxLayout>

#include "admin/AdminApplicationList.h"
#include "admin/AdminPages.h"
#include "admin/AdminVersionScreen.h"
#include "admin/PanelList.h"
#include "controllers/admin/AdminApplicationListController.h"
#include "controllers/admin/PanneListController.h"
#include "controllers/session/GetAppVersion.h"
#include "shell/FormResponsive.h"
#include "shell/NamedColors.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/CustomIconButton.h"

AdminUsersList::AdminUsersList(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("AdminUsersList"));
    // One orange for both colours of each button.
    const QList<QColor> orange{NamedColors::orange800(), NamedColors::orange800()};
    QPointer<AdminUsersList> self(this);

    auto *applications = new CustomIconButton(
        QStringLiteral("application List"), QStringLiteral("list"),
        [self](LoadingButton::StopAction stop) {
            // The controller takes the guarded screen as its context; the second argument is the
            // failure handler.
            AdminApplicationListController(self).getApplicationList(
                [self, stop] {
                    // Called first so the button stops spinning whether or not the screen still
                    // exists.
                    stop();
                    // AdminPages::open also does nothing when the screen has no navigator above
                    // it.
                    if (self)
                        AdminPages::open(self, QStringLiteral("/AdminApplicationList_app"),
                                         [] { return new AdminApplicationList; });
                },
                stop);
        },
        true, orange);
    applications->setObjectName(QStringLiteral("applicationListButton"));

    auto *version = new CustomIconButton(
        QStringLiteral("version"), QStringLiteral("arrowForward"),
        [self](LoadingButton::StopAction stop) {
            // Fetches the app version before the version page opens, since that page shows it.
            GetAppVersion(self).get(
                [self, stop] {
                    stop();
                    if (self)
                        AdminPages::open(self, QStringLiteral("/AdminVersionScreen"),
                                         [] { return new AdminVersionScreen; });
                },
                stop);
        },
        true, orange);
    version->setObjectName(QStringLiteral("versionButton"));

    auto *panels = new CustomIconButton(
        QStringLiteral("panel List"), QStringLiteral("admin"),
        [self](LoadingButton::StopAction stop) {
            // The panel list opens only once its panels have loaded.
            PanneListController(self).getPanel(
                [self, stop] {
                    stop();
                    if (self)
                        AdminPages::open(self, QStringLiteral("/PanelList"), [] { return new PanelList; });
                },
                stop);
        },
        true, orange);
    panels->setObjectName(QStringLiteral("panelListButton"));

    // Wide buttons: each fills its cell.
    for (QWidget *button : {static_cast<QWidget *>(applications), static_cast<QWidget *>(version),
                            static_cast<QWidget *>(panels)})
        button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    // Card-coloured frame with the grid as its only child.
    AppBarNavigatorOptions options;
    options.title = QStringLiteral("Users");
    options.cardColored = true;
    // A little air between the buttons so that neighbours do not merge into one bar.
    options.children = {new FormResponsive({AdminPages::spaced(applications, 4, 4), AdminPages::spaced(version, 4, 4),
                                            AdminPages::spaced(panels, 4, 4)},
                                           {2}, {1}, {1})};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarNavigator(options, this));
}
