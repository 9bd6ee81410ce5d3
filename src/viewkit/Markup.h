#pragma once
// The emphasis markup of display texts: a run between two pairs of carets is emphasised.
#include <QList>
#include <QString>

struct TextRun
{
    QString text;
    bool emphasised = false;
    bool operator==(const TextRun &other) const = default;
};

class Markup
{
public:
    // Plain and emphasised runs in order; markers that match are dropped, the rest stay text.
    static QList<TextRun> parseText(const QString &text);
};
