/*
 * Puts the panel registration forms (AddPanelForms) under an app bar titled "Profile " with a
 * close button.
 */
#include "admin/addPanel.h"

#include <QVBoxLayout>

#include "admin/AddPanelForms.h"
#include "viewkit/AppBarNavigator.h"

addPanel::addPanel(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("addPanel"));
    AppBarNavigatorOptions options;
    options.title = QStringLiteral("Profile ");
    options.showClose = true;
    options.children = {new AddPanelForms};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarNavigator(options, this));
}

