#pragma once
// The page that registers a new panel.
#include "viewkit/KitView.h"

class AddPanelScreen : public KitView
{
    Q_OBJECT
public:
    explicit AddPanelScreen(QWidget *parent = nullptr);
};
