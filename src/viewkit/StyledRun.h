#pragma once
// A run of text with the font and colour it is drawn in.
#include <QColor>
#include <QFont>
#include <QString>

struct StyledRun
{
    QString text;
    QFont font;
    QColor color;
};
