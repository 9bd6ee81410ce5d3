/*
 * Draws a list of styled runs as wrapped rich text with an optional line limit and right-hand
 * elision. The runs are flattened into one string with format ranges. shaped() keeps one shaped
 * QTextLayout of the full text, and naturalWidth() measures it unwrapped. layoutFor() lays it out
 * at a width, and cuts and re-lays the last line with an ellipsis when the limit or the width is
 * exceeded. Results sit in m_cache, keyed by m_cacheWidth, next to a small ring of measured
 * heights for heightForWidth. invalidate() clears all of these.
 */
#include "viewkit/MarkupLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace {

const QChar ellipsis(0x2026);

struct Source
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

// Empty runs are skipped, so the format ranges are contiguous and never empty. For example, runs
// "ab" and "c" give text "abc" with ranges [0,2) and [2,3).
Source sourceOf(const QList<StyledRun> &runs)
{
    Source s;
    for (const auto &run : runs) {
        QString piece = run.text;
        // Line breaks inside a paragraph are forced breaks for the layout.
        piece.replace(QLatin1Char('\n'), QChar::LineSeparator);
        if (piece.isEmpty())
            continue;
        QTextLayout::FormatRange range;
        range.start = int(s.text.size());
        range.length = int(piece.size());
        range.format.setFont(run.font);
        range.format.setForeground(run.color);
        s.formats.append(range);
        s.text += piece;
    }
    return s;
}

// Returns the font of the range that holds the position. Past the end it uses the last range's
// font, and with no ranges it uses the fallback.
QFont fontAt(const Source &s, int position, const QFont &fallback)
{
    for (const auto &range : s.formats) {
        if (position >= range.start && position < range.start + range.length)
            return range.format.font();
    }
    return s.formats.isEmpty() ? fallback : s.formats.constLast().format.font();
}

// The tallest font among the runs and the fallback sets the one-line height that minimumSizeHint
// uses.
qreal lineSpacingOf(const Source &s, const QFont &fallback)
{
    qreal h = QFontMetricsF(fallback).height();
    for (const auto &range : s.formats)
        h = qMax(h, QFontMetricsF(range.format.font()).height());
    return h;
}

std::shared_ptr<QTextLayout> newLayout(const Source &source, const QFont &font, Qt::Alignment alignment)
{
    auto layout = std::make_shared<QTextLayout>(source.text, font);
    layout->setFormats(source.formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Only the horizontal part is given to the layout; paintEvent places the text vertically.
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout->setTextOption(option);
    layout->setCacheEnabled(true); // keeps the shaped glyphs between layouts
    return layout;
}

} // namespace

MarkupLabel::MarkupLabel(QWidget *parent) : QWidget(parent)
{
    // Height-for-width makes parent layouts ask heightForWidth at the width they offer, so wrapped
    // text gets the height it needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TranslucentBackground);
}

MarkupLabel::~MarkupLabel() = default;

void MarkupLabel::setRuns(const QList<StyledRun> &runs)
{
    // There are three outcomes. Identical runs do nothing. The same text and fonts with new
    // colours keep the size and drop only the drawn layouts. Anything else invalidates everything,
    // including the geometry.
    bool same = runs.size() == m_runs.size();
    for (qsizetype i = 0; same && i < runs.size(); ++i) {
        same = runs[i].text == m_runs[i].text && runs[i].font == m_runs[i].font
               && runs[i].color == m_runs[i].color;
    }
    if (same)
        return;
    bool recoloured = runs.size() == m_runs.size();
    for (qsizetype i = 0; recoloured && i < runs.size(); ++i)
        recoloured = runs[i].text == m_runs[i].text && runs[i].font == m_runs[i].font;
    m_runs = runs;
    if (!recoloured) {
        invalidate();
        return;
    }
    // Colours alone (a theme change): the size is what it was, so no layout above is asked
    // again; only the drawn lines are made anew.
    m_cache.layout.reset();
    // The colours live in the shaped layout's formats, so that layout is rebuilt too.
    m_shaped.reset();
    update();
}

QString MarkupLabel::text() const
{
    QString text;
    for (const auto &run : m_runs)
        text += run.text;
    return text;
}

QString MarkupLabel::shownText() const
{
    // Lays out at the current width first, so m_cache is up to date; when elided, the cached text
    // ends with the ellipsis.
    layoutFor(contentsRect().width());
    // Only what the drawn lines hold: text laid out beyond the line limit is not shown.
    qsizetype end = 0;
    if (m_cache.layout) {
        for (int i = 0; i < m_cache.layout->lineCount(); ++i) {
            const QTextLine line = m_cache.layout->lineAt(i);
            // Lines at y 1e6 are the overflow line that layoutFor parks out of view, so they are
            // left out.
            if (line.y() < 1e5)
                end = line.textStart() + line.textLength();
        }
    }
    QString shown = m_cache.text.left(end);
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return shown;
}

bool MarkupLabel::isElided() const
{
    layoutFor(contentsRect().width());
    return m_cache.elided;
}

void MarkupLabel::setAlignment(Qt::Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    invalidate();
}

void MarkupLabel::setMaxLines(int lines)
{
    // Negative limits are clamped to 0, and 0 means no limit.
    lines = qMax(0, lines);
    if (m_maxLines == lines)
        return;
    m_maxLines = lines;
    invalidate();
}

void MarkupLabel::invalidate()
{
    // Resets the cached layout and width, the shaped layout, the natural width and the
    // heightForWidth ring, then asks the parent layout for new geometry.
    m_cacheWidth = -1;
    m_cache = {};
    m_shaped.reset();
    m_natural = -1;
    m_unwrapped = false;
    m_measured.fill({});
    updateGeometry();
    update();
}


const std::shared_ptr<QTextLayout> &MarkupLabel::shaped() const
{
    // Built lazily and kept until invalidate or a recolour, so every layout of the full text
    // reuses its shaping. The font is the first run's font, or the widget's font when there are no
    // runs.
    if (!m_shaped) {
        m_shaped = newLayout(sourceOf(m_runs), m_runs.isEmpty() ? font() : m_runs.constFirst().font, m_alignment);
    }
    return m_shaped;
}

qreal MarkupLabel::naturalWidth() const
{
    // The value is kept in m_natural once computed; -1 marks it as unknown.
    if (m_natural >= 0)
        return m_natural;
    qreal natural = 0;
    if (!m_runs.isEmpty()) {
        // One shaping gives the natural width and, while the layout is open, the unwrapped lines
        // at the width a size hint asks next (opening it again would shape the text again).
        const std::shared_ptr<QTextLayout> &layout = shaped();
        layout->beginLayout();
        QList<QTextLine> lines;
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            // At 1e6 only forced breaks end a line, so the widest line gives the natural width.
            line.setLineWidth(1e6);
            natural = qMax(natural, line.naturalTextWidth());
            lines.append(line);
        }
        // For example, a limit of 1 with text holding one forced break gives two lines, so the
        // unwrapped layout is not cached.
        const bool fitsLineLimit = m_maxLines == 0 || lines.size() <= m_maxLines;
        // Rounded up plus one pixel, e.g. 83.2 gives 85. That is the inner width sizeHint asks
        // heightForWidth for next, so this layout answers it from the cache.
        const qreal width = std::ceil(natural) + 1;
        qreal y = 0;
        if (fitsLineLimit) {
            for (QTextLine &line : lines) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
        }
        layout->endLayout();
        if (fitsLineLimit) {
            m_cacheWidth = width;
            m_cache.layout = layout;
            m_cache.height = std::ceil(y);
            m_cache.naturalWidth = std::ceil(natural);
            m_cache.elided = false;
            m_cache.text = layout->text();
            m_unwrapped = true;
        } else if (m_cache.layout == layout) {
            // The shared layout no longer holds the lines of the cached width.
            m_cacheWidth = -1;
        }
    }
    m_natural = natural;
    return natural;
}

bool MarkupLabel::unwrappedServes(qreal width) const
{
    // The unwrapped layout serves any width at or above the natural width, because no line would
    // wrap there.
    if (!m_unwrapped || !m_cache.layout || width < m_natural)
        return false;
    // Lines are drawn where their alignment puts them within the laid-out width: only text that
    // starts at the left edge is drawn the same at another width.
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))
        return false;
    // Without AlignAbsolute a left alignment follows the text direction, so only left-to-right
    // text is known to start at the left edge.
    return (horizontal & Qt::AlignAbsolute) || !m_cache.text.isRightToLeft();
}

MarkupLabel::Laid MarkupLabel::layoutFor(qreal width) const
{
    // Widths below 1 are raised to 1.
    width = qMax<qreal>(1, width);
    // The cache is reused when it was laid at this exact width, or when the unwrapped layout
    // serves this width.
    if ((m_cacheWidth == width && m_cache.layout) || unwrappedServes(width)) {
        Laid copy;
        copy.height = m_cache.height;
        copy.naturalWidth = m_cache.naturalWidth;
        copy.elided = m_cache.elided;
        copy.text = m_cache.text;
        return copy;
    }

    Source source = sourceOf(m_runs);
    const QFont baseFont = m_runs.isEmpty() ? font() : m_runs.constFirst().font;
    // whole: the full text, on the layout that keeps its shaping; a cut text gets its own.
    auto run = [&](const Source &s, bool *overflow, bool whole = false) {
        const std::shared_ptr<QTextLayout> layout = whole ? shaped() : newLayout(s, baseFont, m_alignment);
        layout->beginLayout();
        qreal y = 0;
        int lines = 0;
        *overflow = false;
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            // One line beyond the limit is created and parked at y 1e6 to mark that text remains;
            // it does not count toward the height.
            if (m_maxLines > 0 && lines == m_maxLines) {
                *overflow = true;
                line.setLineWidth(width);
                line.setPosition(QPointF(0, 1e6)); // never drawn
                break;
            }
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            ++lines;
        }
        layout->endLayout();
        return std::make_pair(std::move(layout), y);
    };

    bool overflow = false;
    auto [layout, height] = run(source, &overflow, true);
    // A last line that does not fit its width (one long word without wrap points) also elides.
    if (!overflow && m_maxLines > 0 && layout->lineCount() > 0) {
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        overflow = last.naturalTextWidth() > width + 0.5;
    }
    bool elided = false;
    if (overflow && layout->lineCount() > 0) {
        // The last shown line is the one at the limit, or the real last line when the overflow
        // came from one over-wide word.
        const int lastIndex = qMin(m_maxLines, layout->lineCount()) - 1;
        const QTextLine last = layout->lineAt(lastIndex);
        const int start = last.textStart();
        const QFont lastFont = fontAt(source, start, baseFont);
        // rest holds everything from the start of the last shown line.
        QString rest = source.text.mid(start);
        // The last shown line ends at a forced break, if there is one.
        const qsizetype lineBreak = rest.indexOf(QChar::LineSeparator);
        // The added ellipsis stands for the dropped lines. When the line fits, it is the character
        // that chop(1) removes below, and cutAt adds it back.
        if (lineBreak >= 0)
            rest = rest.left(lineBreak) + ellipsis;
        QString elidedRest = QFontMetricsF(lastFont).elidedText(rest, Qt::ElideRight, width);
        elidedRest.chop(1); // its ellipsis, or the character that one replaces
        // Keeps the text before the last line, the first keep characters of the elided rest and an
        // ellipsis, and trims the format ranges to that length.
        auto cutAt = [&](qsizetype keep) {
            Source cut;
            cut.text = source.text.left(start) + elidedRest.left(keep) + ellipsis;
            for (auto range : std::as_const(source.formats)) {
                if (range.start >= cut.text.size())
                    break;
                range.length = int(qMin<qsizetype>(range.length, cut.text.size() - range.start));
                cut.formats.append(range);
            }
            // The ellipsis takes the style of the text it follows.
            if (!cut.formats.isEmpty()) {
                auto &lastRange = cut.formats.last();
                lastRange.length = int(cut.text.size()) - lastRange.start;
            }
            return cut;
        };
        // Lays out a cut text and reports whether it stays within the line limit with a last line
        // no wider than the width plus half a pixel.
        auto fits = [&](const Source &cut, std::shared_ptr<QTextLayout> &laid, qreal &laidHeight) {
            bool again = false;
            auto relaid = run(cut, &again);
            laid = std::move(relaid.first);
            laidHeight = relaid.second;
            if (again || laid->lineCount() == 0)
                return false;
            return laid->lineAt(laid->lineCount() - 1).naturalTextWidth() <= width + 0.5;
        };
        // The last line mixes typefaces (emphasis is larger), so the plain elision may still be too
        // long: keep the longest prefix whose line still fits.
        Source cut = cutAt(elidedRest.size());
        if (!fits(cut, layout, height)) {
            // Binary search over the prefix length. mid rounds up so low always moves, and low
            // ends as the longest fitting prefix, or 0. With high 9 and prefixes up to 6 fitting,
            // it probes 5 (fits), 7 (fails) and 6 (fits), and ends at 6.
            qsizetype low = 0;
            qsizetype high = elidedRest.size() - 1;
            while (low < high) {
                const qsizetype mid = (low + high + 1) / 2;
                std::shared_ptr<QTextLayout> probe;
                qreal probeHeight = 0;
                if (fits(cutAt(mid), probe, probeHeight))
                    low = mid;
                else
                    high = mid - 1;
            }
            cut = cutAt(low);
            // Lays out the chosen cut again, so layout and height describe what will be drawn.
            fits(cut, layout, height);
        }
        source = cut;
        elided = true;
    }

    qreal natural = 0;
    // The natural width counts only drawn lines and skips the parked overflow line.
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (line.y() < 1e5)
            natural = qMax(natural, line.naturalTextWidth());
    }
    // Empty text reports zero height, whatever a blank layout line would measure.
    if (source.text.isEmpty())
        height = 0;

    m_cacheWidth = width;
    // This layout was laid at width rather than unwrapped, so unwrappedServes must no longer use
    // it.
    m_unwrapped = false;
    m_cache.layout = layout;
    m_cache.height = std::ceil(height);
    m_cache.naturalWidth = std::ceil(natural);
    m_cache.elided = elided;
    m_cache.text = source.text;

    Laid copy;
    copy.height = m_cache.height;
    copy.naturalWidth = m_cache.naturalWidth;
    copy.elided = elided;
    copy.text = m_cache.text;
    return copy;
}

QSize MarkupLabel::sizeHint() const
{
    // The natural single-paragraph width, bounded so that long texts wrap.
    const qreal natural = naturalWidth();
    const QMargins m = contentsMargins();
    // For example, a natural width of 83.2 with no margins gives 85; very long texts stop at 640
    // and wrap at that width.
    const int w = qMin(640, int(std::ceil(natural)) + 1) + m.left() + m.right();
    return {w, heightForWidth(w)};
}

QSize MarkupLabel::minimumSizeHint() const
{
    if (m_runs.isEmpty())
        return {0, 0};
    const qreal lineHeight = lineSpacingOf(sourceOf(m_runs), font());
    const QMargins m = contentsMargins();
    // The minimum is one line tall and at most 24 pixels plus margins wide, so a parent layout may
    // squeeze the label down to a short elided line.
    return {qMin(sizeHint().width(), 24 + m.left() + m.right()), int(std::ceil(lineHeight)) + m.top() + m.bottom()};
}

int MarkupLabel::heightForWidth(int width) const
{
    if (m_runs.isEmpty())
        return 0;
    const QMargins m = contentsMargins();
    const qreal inner = qMax<qreal>(1, width - m.left() - m.right());
    // The ring of recent widths is checked first. A miss lays the text out and overwrites the
    // slots in turn, oldest first.
    for (const Measured &measured : m_measured) {
        if (measured.width == inner)
            return measured.height + m.top() + m.bottom();
    }
    // layoutFor also leaves m_cache at this width, so a later paint at the same width reuses it.
    const int height = int(layoutFor(inner).height);
    m_measured[m_nextMeasured] = {inner, height};
    m_nextMeasured = (m_nextMeasured + 1) % int(m_measured.size());
    return height + m.top() + m.bottom();
}

void MarkupLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Repaints so the text is laid out again at the new width.
    update();
}

void MarkupLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    // Fills m_cache for the drawing width before anything is read from it.
    layoutFor(area.width());
    if (!m_cache.layout)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal top = area.top();
    // Vertical alignment uses the spare height, e.g. a 40 px area with 20 px of text and
    // AlignVCenter starts 10 px below the top.
    const qreal spare = area.height() - m_cache.height;
    if (m_alignment & Qt::AlignVCenter)
        top += spare / 2;
    else if (m_alignment & Qt::AlignBottom)
        top += spare;
    // Clipping keeps glyphs that are wider or taller than the area from drawing outside it.
    painter.setClipRect(area);
    m_cache.layout->draw(&painter, QPointF(area.left(), top));
}
