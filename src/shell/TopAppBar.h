#pragma once
// The home shell's top bar: the logo and the product title, and the theme switch at the end.
#include "viewkit/KitView.h"

class TopAppBar : public KitView
{
    Q_OBJECT
public:
    static QString title() { return QStringLiteral("QUILLET ^^^^"); }
    explicit TopAppBar(QWidget *parent = nullptr);
};
