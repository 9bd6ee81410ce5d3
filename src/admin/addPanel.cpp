#include "admin/addPanel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "admin/AddPanelForms.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/ConfirmButton.h"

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

void addPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *form = findChild<AddPanelForms *>())
            form->addButton()->press();
        return;
    }
    KitView::keyPressEvent(event);
}
