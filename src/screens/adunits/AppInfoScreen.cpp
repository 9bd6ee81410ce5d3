/*
 * Shows one application's AdMob facts as a closable page: the labelled rows come from
 * AppInfoRows::build, and the page frame fills the screen with no margin around it.
 */
#include "screens/adunits/AppInfoScreen.h"

#include <QVBoxLayout>

#include "screens/adunits/AppInfoRows.h"
#include "viewkit/PageFrame.h"

AppInfoScreen::AppInfoScreen(const Application &application, QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("AdmobAppInfoScreen"));
    PageFrameOptions options;
    options.title = QStringLiteral(" app Info");
    options.showClose = true;
    options.children = AppInfoRows::build(application);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));
}
