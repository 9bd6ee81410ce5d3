/*
 * Builds a labelled value: a one-line label above a rounded row that holds the value box and, when
 * copyable, a copy button, with an optional progress track and percent label below. The
 * constructor picks one of three value widgets from the options and leaves the other two pointers
 * null. `restyle` then sets colours, fonts and sizes only on the widgets that exist, so it can run
 * again whenever the look must be refreshed. The copy button and its Ctrl+C shortcut both copy the
 * stored `m_value` through `CopyToClipboard`.
 */
#include "viewkit/TextCopy.h"

#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextEdit>
#include <cmath>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/CopyToClipboard.h"
#include "viewkit/DetailText.h"
#include "viewkit/ElidedValue.h"
#include "viewkit/Fonts.h"
#include "viewkit/Icons.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ProgressTrack.h"
#include "viewkit/RoundedBox.h"

namespace {

// The whole value over as many lines as it needs, broken anywhere when a word (an address) is
// longer than the line, and selectable; as tall as its text at the width it is given.
class WholeValueText : public QTextEdit
{
public:
    // Scroll bars are off and the vertical size policy is fixed, so the widget never scrolls;
    // `fitHeight` sets its height to match the text instead.
    WholeValueText(const QString &value, QWidget *parent) : QTextEdit(parent)
    {
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Breaks at spaces where it can and inside a word where it must, so one long unbroken
        // token still fits the given width.
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // With the viewport fill off and the style sheet transparent, the value box's own colour
        // shows through behind the text.
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
        setPlainText(value);
        // The document margin is counted in `document()->size()`, so the height `fitHeight` sets
        // includes 6 px above and below the text.
        document()->setDocumentMargin(6);
        // A relayout, such as the font `restyle` sets later, changes the document size; this keeps
        // the height in step without waiting for a resize.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { fitHeight(); });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextEdit::resizeEvent(event);
        // A new width rewraps the text, so the height is recomputed after the base class has
        // resized the viewport.
        fitHeight();
    }

private:
    void fitHeight()
    {
        // Wraps the layout at the width the viewport actually shows before reading the height.
        // `ceil` rounds a fractional height up, for example 45.2 to 46, so the last line is not
        // clipped.
        document()->setTextWidth(viewport()->width());
        const int height = int(std::ceil(document()->size().height()));
        // `setFixedHeight` causes another resize and so another call here; once the heights match,
        // the guard stops that repetition.
        if (height != this->height())
            setFixedHeight(height);
    }
};

} // namespace

// `m_valueBox` is created as a child of `m_row`, so the value box is drawn inside the row's
// rounded shape.
TextCopy::TextCopy(const QString &label, const QString &value, TextCopyOptions options, QWidget *parent)
    : KitView(parent), m_value(value), m_options(options), m_row(new RoundedBox(this)), m_valueBox(new RoundedBox(m_row))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    DetailTextOptions labelOptions;
    labelOptions.maxLines = 1;
    m_label = new DetailText(label, labelOptions, this);
    m_label->setObjectName(QStringLiteral("textCopyLabel"));
    column->addWidget(m_label);

    // Both boxes use radius 25, so the value box's fill follows the row's outline. The row's right
    // margin of 4 leaves a gap after the copy button.
    m_row->setRadius(25);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(4);
    m_valueBox->setRadius(25);
    auto *valueLayout = new QHBoxLayout(m_valueBox);
    valueLayout->setContentsMargins(16, 0, 16, 0);
    // Copyable and wrapped gives the whole selectable text; copyable alone gives an `ElidedValue`;
    // otherwise a one-line `DetailText` is used. The wrapped option without copyable therefore
    // also ends in the `DetailText` branch.
    if (options.copyable && options.wrapped) {
        m_wrappedValue = new WholeValueText(value, m_valueBox);
        m_wrappedValue->setObjectName(QStringLiteral("textCopyValue"));
        // Only the wrapped text takes the label as its accessible name, with runs of whitespace
        // collapsed.
        m_wrappedValue->setAccessibleName(label.simplified());
        valueLayout->addWidget(m_wrappedValue);
    } else if (options.copyable) {
        m_plainValue = new ElidedValue(value, m_valueBox);
        m_plainValue->setObjectName(QStringLiteral("textCopyValue"));
        valueLayout->addWidget(m_plainValue);
    } else {
        DetailTextOptions valueOptions;
        valueOptions.maxLines = 1;
        m_valueText = new DetailText(value, valueOptions, m_valueBox);
        m_valueText->setObjectName(QStringLiteral("textCopyValue"));
        m_valueText->setVerticalMargins(6);
        valueLayout->addWidget(m_valueText);
    }
    // The stretch of 1 gives the value box all the width the copy button leaves free.
    row->addWidget(m_valueBox, 1);
    if (options.copyable) {
        m_copy = new QToolButton(m_row);
        m_copy->setObjectName(QStringLiteral("textCopyButton"));
        m_copy->setAutoRaise(true);
        m_copy->setCursor(Qt::PointingHandCursor);
        m_copy->setToolTip(tr("Copy"));
        // Which value the button copies, for a reader that lands on it by Tab.
        QString what = label.simplified();
        while (what.endsWith(QLatin1Char(':')))
            what = what.chopped(1).trimmed();
        m_copy->setAccessibleName(what.isEmpty() ? tr("Copy") : tr("Copy %1").arg(what));
        m_copy->setIconSize(QSize(22, 22));
        // Copies `m_value` as stored, not the elided or wrapped text that is on screen.
        connect(m_copy, &QToolButton::clicked, this, [this] { CopyToClipboard::copyToClipboard(m_value, this); });
        // Ctrl+C on the focused copy button copies the value, as in a text.
        auto *copyKeys = new QShortcut(QKeySequence::Copy, m_copy);
        // `QKeySequence::Copy` follows the platform's copy keys. Calling `click` reuses the
        // clicked connection, so the key and the mouse copy the same way.
        copyKeys->setContext(Qt::WidgetShortcut);
        connect(copyKeys, &QShortcut::activated, m_copy, &QToolButton::click);
        row->addWidget(m_copy);
    }
    column->addWidget(m_row);

    if (options.showProgress) {
        // The layout has no parent until `addLayout` below adopts it into the column.
        auto *progressRow = new QHBoxLayout;
        progressRow->setSpacing(10);
        // An invalid `progressColor` falls back to the blue accent. The bar starts 20 high, and
        // `restyle` lowers it to 10 on mobile.
        m_track = new ProgressTrack(NamedColors::grey400(),
                                    options.progressColor.isValid() ? options.progressColor : NamedColors::blueAccent(), 20,
                                    this);
        m_track->setValue(options.progress);
        m_percent = new MarkupLabel(this);
        m_percent->setObjectName(QStringLiteral("textCopyPercent"));
        m_percent->setMaxLines(1);
        m_percent->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        progressRow->addWidget(m_track, 1, Qt::AlignVCenter);
        progressRow->addWidget(m_percent);
        column->addLayout(progressRow);
    }
    // Runs last, once every widget exists, because `restyle` tests each optional pointer.
    restyle();
}

QString TextCopy::percentText(qreal progress)
{
    // Treats `progress` as a fraction: 0.4567 gives "45.67%" and 1 gives "100.00%"; values above 1
    // give more than 100.
    return QString::number(progress * 100.0, 'f', 2) + QLatin1Char('%');
}

void TextCopy::restyle()
{
    const bool dark = m_options.darkBox;
    const QColor card = Styles::cardColor(this);
    // Dark: the row is transparent and the value box is filled `black26`. Light: the row takes the
    // card colour and the value box is transparent.
    m_row->setColor(dark ? QColor(Qt::transparent) : card);
    m_valueBox->setColor(dark ? NamedColors::black26() : QColor(Qt::transparent));
    (m_options.bordered ? m_row : m_valueBox)->setBorder(m_options.bordered ? NamedColors::grey() : QColor(Qt::transparent), m_options.bordered ? 1 : 0);
    // A dark box sits on a dark card in either theme: the theme's grey label would vanish there.
    m_label->setColor(dark ? QColor::fromRgba(0xFFEEEEEE) : QColor());
    const QColor valueColor = dark ? QColor(Qt::white) : Styles::lightDarkGreyColor(this);
    if (m_valueText)
        m_valueText->setColor(valueColor);
    if (m_wrappedValue) {
        // Uses the `DetailText` size for the current width class, so the wrapped value matches the
        // other values. The font change relayouts the document, and `fitHeight` follows through
        // `documentSizeChanged`.
        m_wrappedValue->setFont(Fonts::abeezee(DetailText::sizeFor({}, Responsive::widthClass(this)), 500));
        // Colour is set through the palette's Text role, which `QTextEdit` uses to draw plain
        // text.
        QPalette palette = m_wrappedValue->palette();
        palette.setColor(QPalette::Text, valueColor);
        m_wrappedValue->setPalette(palette);
    }
    if (m_plainValue) {
        // The size and weight of the detail lines the other values use.
        m_plainValue->setTextFont(Fonts::abeezee(DetailText::sizeFor({}, Responsive::widthClass(this)), 500));
        m_plainValue->setTextColor(valueColor);
    }
    if (m_copy)
        m_copy->setIcon(Icons::icon(QStringLiteral("copy"), dark ? QColor(Qt::white) : Styles::lightDarkGreyColor(this)));
    if (m_track)
        m_track->setBarHeight(Responsive::isMobile(this) ? 10 : 20);
    if (m_percent) {
        m_percent->setRuns({{percentText(m_options.progress), Fonts::standard(20, 700), Styles::titleWidetColor(this)}});
        // Fixing the width to the new text's hint lets the track, which has stretch 1, take
        // exactly the rest of the row.
        m_percent->setFixedWidth(m_percent->sizeHint().width());
    }
}
