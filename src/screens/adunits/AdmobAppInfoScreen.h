#pragma once
// The AdMob facts of one application, each copyable.
#include <QStringList>

#include "viewkit/KitView.h"

class AdmobAppInfoScreen : public KitView
{
    Q_OBJECT
public:
    // texts in the order of AdmobAppInfoRowBuilder::labels.
    explicit AdmobAppInfoScreen(const QStringList &texts, QWidget *parent = nullptr);
};
