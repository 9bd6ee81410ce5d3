/*
 * Wraps a single AddPanelForm in a closable page frame that fills this view with no margins.
 */
#include "admin/AddPanelScreen.h"

#include <QVBoxLayout>

#include "admin/AddPanelForm.h"
#include "viewkit/PageFrame.h"

AddPanelScreen::AddPanelScreen(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("addPanel"));
    PageFrameOptions options;
    options.title = QStringLiteral("Profile ");
    options.showClose = true;
    options.children = {new AddPanelForm};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame is parented to this view, so Qt deletes it with the view.
    layout->addWidget(new PageFrame(options, this));
}

