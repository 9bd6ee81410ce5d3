/*
 * Parses and escapes the caret emphasis markup. parseText scans left to right and collects plain
 * characters in a buffer. At each "^^" it asks closeOf for a closing "^^" on the same line. It
 * then either flushes the buffer and adds an emphasised run, or keeps the marker as text. Escaped
 * carets and backslashes are unescaped in both plain and emphasised text.
 */
#include "viewkit/Markup.h"

namespace {

const QChar caret = QLatin1Char('^');
const QChar backslash = QLatin1Char('\\');

bool isLineBreak(QChar c)
{
    // Covers LF, CR, the Unicode line and paragraph separators, NEL, vertical tab and form feed;
    // emphasis never spans any of them.
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator || c == QChar(0x0085) || c == QChar(0x000B) || c == QChar(0x000C);
}

bool isMarkerAt(const QString &text, qsizetype i)
{
    return i + 1 < text.size() && text[i] == caret && text[i + 1] == caret;
}

// The text between an opening marker at start and its closing one, escapes resolved; the index
// after the closing marker, or -1 when none closes it on the same line.
qsizetype closeOf(const QString &text, qsizetype start, QString *inner)
{
    inner->clear();
    for (qsizetype i = start + 2; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreak(c))
            return -1;
        // An escaped caret inside the run is added as text and skipped, so it cannot close the
        // run.
        if (c == backslash && i + 1 < text.size() && (text[i + 1] == caret || text[i + 1] == backslash)) {
            inner->append(text[++i]);
            continue;
        }
        if (isMarkerAt(text, i))
            return i + 2;
        inner->append(c);
    }
    return -1;
}

} // namespace

QList<TextRun> Markup::parseText(const QString &text)
{
    QList<TextRun> runs;
    QString plain;
    QString inner;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        // Only a backslash before a caret or a backslash is an escape; any other backslash stays
        // as text.
        if (c == backslash && i + 1 < text.size() && (text[i + 1] == caret || text[i + 1] == backslash)) {
            plain.append(text[i + 1]);
            i += 2;
            continue;
        }
        // For example, "a ^^b^^ c" gives the runs "a " plain, "b" emphasised and " c" plain.
        if (isMarkerAt(text, i)) {
            const qsizetype after = closeOf(text, i, &inner);
            if (after >= 0) {
                if (!plain.isEmpty())
                    runs.append({plain, false});
                plain.clear();
                // An empty pair "^^^^" yields an emphasised run with empty text.
                runs.append({inner, true});
                i = after;
                continue;
            }
            // An unpaired marker is text; its carets cannot open anything further on.
            plain.append(c);
            plain.append(text[i + 1]);
            i += 2;
            continue;
        }
        plain.append(c);
        ++i;
    }
    if (!plain.isEmpty())
        runs.append({plain, false});
    return runs;
}

// Puts a backslash before each caret and backslash, e.g. "a^b" becomes "a\^b". parseText turns the
// result back into a single plain run of the original text.
QString Markup::escape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == caret || c == backslash)
            escaped.append(backslash);
        escaped.append(c);
    }
    return escaped;
}

QString Markup::plainText(const QString &markup)
{
    QString plain;
    for (const TextRun &run : parseText(markup))
        plain += run.text;
    return plain;
}
