#pragma once
// The page that registers a new panel.
#include "viewkit/KitView.h"

class addPanel : public KitView
{
    Q_OBJECT
public:
    explicit addPanel(QWidget *parent = nullptr);
};
