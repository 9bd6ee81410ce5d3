#pragma once
// The AdMob facts of one application, each copyable.
#include <QStringList>

#include "viewkit/KitView.h"

class AppInfoScreen : public KitView
{
    Q_OBJECT
public:
    // texts in the order of AppInfoRows::labels.
    explicit AppInfoScreen(const QStringList &texts, QWidget *parent = nullptr);
};
