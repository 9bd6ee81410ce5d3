#pragma once
// The emphasis markup of display texts: a run between two pairs of carets is emphasised. A
// backslash before a caret or a backslash shows that character as it is: texts from users and
// the backend go in through escape(), so that only the program's own texts carry emphasis.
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
    // text as it reads, for a place in markup: none of its characters act as markers.
    static QString escape(const QString &text);
    // What markup reads as, without markers and escapes.
    static QString plainText(const QString &markup);
};
