/*
 * Builds the admin hub: three pill buttons in a responsive grid inside a card-coloured page frame
 * titled "Users". Each button runs a loading controller; on success it ends the button's busy
 * state and opens its page on the navigator. The same stop callback is the failure handler, so a
 * failed load only ends the busy state and stays on the hub.
 */
#include "admin/AdminHubScreen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "admin/AdminApplicationList.h"
#include "admin/Spaced.h"
#include "admin/AdminVersionScreen.h"
#include "admin/PanelList.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/admin/LoadPanelsController.h"
#include "controllers/admin/LoadPublishedVersionController.h"
#include "navigation/Navigator.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageFrame.h"
#include "viewkit/PillButton.h"

AdminHubScreen::AdminHubScreen(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("AdminUsersList"));
    // The same orange for both colours of the button.
    const QList<QColor> orange{NamedColors::orange800(), NamedColors::orange800()};
    // The load callbacks may run after this screen is gone; the guard turns null then, and the
    // page is only opened while it is alive.
    QPointer<AdminHubScreen> self(this);

    auto *applications = new PillButton(
        QStringLiteral("application List"), QStringLiteral("list"),
        [self](LoadingButton::StopAction stop) {
            // The controller gets the guarded screen as its context.
            LoadAdminApplicationsController(self).getApplicationList(
                [self, stop] {
                    // stop runs before the screen check, so the button leaves its busy state even
                    // when nothing is opened.
                    stop();
                    if (self)
                        Navigator::open(self, QStringLiteral("/AdminApplicationList_app"),
                                        [] { return new AdminApplicationList; });
                },
                stop);
        },
        true, orange);
    applications->setObjectName(QStringLiteral("applicationListButton"));

    // Opens the version page with the published version loaded.
    auto *version = new PillButton(
        QStringLiteral("version"), QStringLiteral("arrowForward"),
        [self](LoadingButton::StopAction stop) {
            // Not the version gate: the page must open whatever version is published, or a
            // wrong one could not be replaced from here.
            LoadPublishedVersionController(self).load(
                [self, stop] {
                    stop();
                    if (self)
                        Navigator::open(self, QStringLiteral("/AdminVersionScreen"),
                                        [] { return new AdminVersionScreen; });
                },
                stop);
        },
        true, orange);
    version->setObjectName(QStringLiteral("versionButton"));

    auto *panels = new PillButton(
        QStringLiteral("panel List"), QStringLiteral("admin"),
        [self](LoadingButton::StopAction stop) {
            // Loads the panels before the panel list opens.
            LoadPanelsController(self).getPanel(
                [self, stop] {
                    stop();
                    if (self)
                        Navigator::open(self, QStringLiteral("/PanelList"), [] { return new PanelList; });
                },
                stop);
        },
        true, orange);
    panels->setObjectName(QStringLiteral("panelListButton"));

    // Wide buttons: each fills its cell.
    for (QWidget *button : {static_cast<QWidget *>(applications), static_cast<QWidget *>(version),
                            static_cast<QWidget *>(panels)})
        button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    // The frame is card-coloured and holds the grid as its only child.
    PageFrameOptions options;
    options.title = QStringLiteral("Users");
    options.cardColored = true;
    // A little air between the buttons so that neighbours do not merge into one bar.
    options.children = {new FormResponsive(
        {spaced(applications, 4, 4), spaced(version, 4, 4), spaced(panels, 4, 4)}, {2}, {1}, {1})};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));
}
