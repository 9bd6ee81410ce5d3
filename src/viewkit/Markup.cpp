#include "viewkit/Markup.h"

#include <QRegularExpression>

QList<TextRun> Markup::parseText(const QString &text)
{
    // "." never crosses a line break, so markers around one stay visible.
    static const QRegularExpression marker(QStringLiteral("\\^\\^(.*?)\\^\\^"));
    QList<TextRun> runs;
    qsizetype p = 0;
    auto it = marker.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (p < match.capturedStart())
            runs.append({text.mid(p, match.capturedStart() - p), false});
        runs.append({match.captured(1), true});
        p = match.capturedEnd();
    }
    if (p < text.size())
        runs.append({text.mid(p), false});
    return runs;
}
