#pragma once
// Whole-text matching shared by the two validator classes.
#include <QRegularExpression>
#include <QString>

namespace ValidationPatterns {

// Anchors with \A...\z: a plain $ would also accept a text that ends in a newline.
inline QRegularExpression whole(const QString &body,
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(body), options);
}

inline bool matches(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

} // namespace ValidationPatterns
