/*
 * Shows one application's AdMob info as the rows AdmobAppInfoRowBuilder makes from texts. The rows
 * sit inside a closable AppBarNavigator titled " app Info" that fills the screen with no margins.
 */
#include "screens/adunits/AdmobAppInfoScreen.h"

#include <QVBoxLayout>

#include "screens/adunits/AdmobAppInfoRowBuilder.h"
#include "screens/applications/PageOpener.h"
#include "viewkit/AppBarNavigator.h"

AdmobAppInfoScreen::AdmobAppInfoScreen(const QStringList &texts, QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("AdmobAppInfoScreen"));
    AppBarNavigatorOptions options;
    options.title = QStringLiteral(" app Info");
    options.showClose = true;
    options.children = AdmobAppInfoRowBuilder::buildRows(texts);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarNavigator(options, this));
}
