#pragma once
// The admin console's hub: three buttons that load what the next page needs, then open it.
#include "viewkit/KitView.h"

class AdminHubScreen : public KitView
{
    Q_OBJECT
public:
    explicit AdminHubScreen(QWidget *parent = nullptr);
};
