#pragma once
// The AdMob facts of one application, each copyable.
#include "api/records/Application.h"
#include "viewkit/KitView.h"

class AppInfoScreen : public KitView
{
    Q_OBJECT
public:
    explicit AppInfoScreen(const Application &application, QWidget *parent = nullptr);
};
