/*
 * Shows a titled card whose picture area slides between pages, with a row of dots, a caption for
 * the current page and optional action buttons. Every picture's position comes from one fractional
 * offset: the slide animation and drags move it through setOffset, and layoutPages places the
 * pictures and the dots from it. goToPage picks the page, swaps the caption and animates the
 * offset there. The timer calls tick while the card is shown, and an event filter on the picture
 * area handles resizing, its rounded background and swipes.
 */
#include "viewkit/CarouselCard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "common/Timer.h"
#include "common/TimerSource.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/BodyText.h"
#include "viewkit/DetailText.h"
#include "viewkit/DotsWave.h"
#include "viewkit/ImageFailureView.h"
#include "viewkit/RoundedBox.h"

namespace {

// The picture area keeps a width-to-height ratio of 1.8.
class CarouselArea : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    // Height follows width: a 360 px wide area is 200 px high.
    int heightForWidth(int width) const override { return qRound(width / 1.8); }
    QSize sizeHint() const override { return {360, 200}; }
};

class DotsRow : public QWidget
{
public:
    // The row reads the card's offset through the pointer at each paint, so the owner only has to
    // call update after changing it.
    DotsRow(int count, const qreal *offset, QWidget *parent) : QWidget(parent), m_count(count), m_offset(offset)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal gap = 6;
        QList<qreal> sizes;
        qreal total = 0;
        for (int i = 0; i < m_count; ++i) {
            // How close dot i is to the offset: 1 on it, 0 one page away or more. With offset 0.5,
            // dots 0 and 1 are 10 px wide and the rest 8 px.
            const qreal near = qMax<qreal>(0, 1 - std::abs(*m_offset - i));
            sizes.append(8 + 4 * near);
            total += sizes.last() + (i ? gap : 0);
        }
        qreal x = (width() - total) / 2;
        for (int i = 0; i < m_count; ++i) {
            const qreal near = qMax<qreal>(0, 1 - std::abs(*m_offset - i));
            QColor color = NamedColors::grey();
            // Each channel moves from grey toward white in proportion to nearness, so the dot of
            // the current page is white.
            color.setRedF(color.redF() + (1 - color.redF()) * near);
            color.setGreenF(color.greenF() + (1 - color.greenF()) * near);
            color.setBlueF(color.blueF() + (1 - color.blueF()) * near);
            painter.setBrush(color);
            const qreal s = sizes[i];
            painter.drawEllipse(QRectF(x, (height() - s) / 2, s, s));
            x += s + gap;
        }
    }

private:
    int m_count;
    const qreal *m_offset;
};

} // namespace

CarouselCard::CarouselCard(CarouselCardOptions options, QWidget *parent)
    : KitView(parent), m_options(std::move(options)), m_box(new RoundedBox(this)), m_carousel(new CarouselArea(m_box)),
      m_timer(TimerSource::current().createTimer(this))
{
    setObjectName(QStringLiteral("mainCustomCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // currentText takes the page index modulo the text count, so at least one text must exist.
    if (m_options.texts.isEmpty())
        m_options.texts.append(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(m_box);
    m_box->setRadius(20);
    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(12, 4, 12, 8);
    column->setSpacing(0);
    DetailTextOptions titleOptions;
    // A long title takes a second line in a narrow card before it loses its end.
    titleOptions.maxLines = 2;
    column->addWidget(new DetailText(m_options.title, titleOptions, m_box));

    m_carousel->setObjectName(QStringLiteral("carousel"));
    QSizePolicy carouselPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    carouselPolicy.setHeightForWidth(true);
    m_carousel->setSizePolicy(carouselPolicy);
    m_carousel->installEventFilter(this);
    for (const QString &reference : std::as_const(m_options.images)) {
        auto *picture = new PictureView(m_carousel);
        picture->setFit(m_options.fit);
        picture->setRadius(5);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Network pictures get a loading view and a failure view; any other reference is loaded as
        // an asset.
        if (_isNetworkUrl(reference)) {
            picture->setLoadingView(new DotsWave(NamedColors::yellow(), 30));
            picture->setFailureView(new ImageFailureView);
            picture->setNetwork(reference);
        } else {
            picture->setAsset(reference);
        }
        m_pictures.append(picture);
    }
    m_dots = new DotsRow(int(m_pictures.size()), &m_offset, m_carousel);
    column->addWidget(m_carousel);

    auto *captionArea = new QWidget(m_box);
    captionArea->setObjectName(QStringLiteral("cardCaption"));
    m_captions = new QStackedLayout(captionArea);
    for (const QString &text : std::as_const(m_options.texts)) {
        // Equal texts share one caption view, looked up by text in m_captionFor.
        if (m_captionFor.contains(text))
            continue;
        auto *caption = new BodyText(text, true, true, captionArea);
        caption->setObjectName(QStringLiteral("cardText"));
        m_captions->addWidget(caption);
        m_captionFor.insert(text, caption);
    }
    m_captions->setCurrentWidget(m_captionFor.value(currentText()));
    column->addWidget(captionArea);
    if (!m_options.actions.isEmpty()) {
        auto *actions = new QHBoxLayout;
        actions->addStretch(1);
        // Several cards have a "done" or "Complete" button: the card's title tells them apart
        // when read out.
        QString context = m_options.title.trimmed();
        // A title "Set up: :" gives "Set up". An action that already has a description keeps it.
        while (context.endsWith(QLatin1Char(':')))
            context = context.chopped(1).trimmed();
        for (QWidget *action : std::as_const(m_options.actions)) {
            if (action->accessibleDescription().isEmpty())
                action->setAccessibleDescription(context);
            actions->addWidget(action);
        }
        column->addLayout(actions);
    }

    // The animation calls setOffset at each frame, so the pictures glide through fractional
    // offsets between pages.
    m_slide.setDuration(slideMs);
    m_slide.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setOffset(v.toDouble()); });
    connect(m_timer, &Timer::timeout, this, &CarouselCard::tick);
    restyle();
}

bool CarouselCard::_isNetworkUrl(const QString &reference)
{
    const QUrl url(reference, QUrl::StrictMode);
    // A reference counts as a network address only when it parses strictly and its path starts
    // with a slash; a bare asset name such as "card.png" has no leading slash.
    return url.isValid() && url.path().startsWith(QLatin1Char('/'));
}

QString CarouselCard::currentText() const
{
    // With 3 pages and 2 texts, page 2 shows text 0.
    return m_options.texts.at(m_pageIndex % m_options.texts.size());
}

PictureView *CarouselCard::picture(int index) const
{
    return index >= 0 && index < m_pictures.size() ? m_pictures.at(index) : nullptr;
}

bool CarouselCard::isCycling() const
{
    return m_timer->isActive();
}

void CarouselCard::goToPage(int index)
{
    if (m_pictures.isEmpty())
        return;
    // Out-of-range indexes are clamped, not wrapped: a swipe past the last page stays on it, and
    // only tick wraps round to page 0.
    index = qBound(0, index, int(m_pictures.size()) - 1);
    m_pageIndex = index;
    m_captions->setCurrentWidget(m_captionFor.value(currentText()));
    // Stopping first makes the new slide start from wherever the offset is now, mid-slide or
    // mid-drag.
    m_slide.stop();
    m_slide.setStartValue(m_offset);
    m_slide.setEndValue(qreal(index));
    m_slide.start();
}

void CarouselCard::tick()
{
    if (m_pictures.isEmpty())
        return;
    goToPage((m_pageIndex + 1) % int(m_pictures.size()));
}

void CarouselCard::setOffset(qreal offset)
{
    m_offset = offset;
    layoutPages();
    m_dots->update();
}

void CarouselCard::layoutPages()
{
    const int w = m_carousel->width();
    const int h = m_carousel->height();
    for (qsizetype i = 0; i < m_pictures.size(); ++i)
        m_pictures[i]->setGeometry(qRound((i - m_offset) * w), 0, w, h);
    m_dots->setGeometry(0, h - 24, w, 16);
    m_dots->raise();
}

void CarouselCard::restyle()
{
    m_box->setColor(Styles::cardColor(this));
}

void CarouselCard::showEvent(QShowEvent *event)
{
    KitView::showEvent(event);
    // Cycling runs only while the card is shown and only when there are pictures; the check keeps
    // a second show from restarting the interval.
    if (!m_pictures.isEmpty() && !m_timer->isActive())
        m_timer->start(intervalMs);
}

void CarouselCard::hideEvent(QHideEvent *event)
{
    KitView::hideEvent(event);
    m_timer->stop();
}

bool CarouselCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_carousel)
        return KitView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        layoutPages();
        break;
    // Only the rounded background is painted here; returning true skips the area's own painting,
    // and the pictures are child widgets drawn on top.
    case QEvent::Paint: {
        // Round the corners of the picture area.
        QPainter painter(m_carousel);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(m_carousel->rect()), 5, 5);
        QColor back = Styles::scaffoldBackgroundColor(this);
        painter.fillPath(path, back);
        return true;
    }
    case QEvent::MouseButtonPress:
        m_dragStartX = static_cast<QMouseEvent *>(event)->position().x();
        m_dragStartOffset = m_offset;
        // A press halts any slide, so the drag starts from the offset on screen.
        m_slide.stop();
        return true;
    case QEvent::MouseMove:
        if (m_dragStartX >= 0 && m_carousel->width() > 0) {
            const qreal dx = static_cast<QMouseEvent *>(event)->position().x() - m_dragStartX;
            // Dragging left by a fifth of the width raises the offset by 0.2; the offset may go
            // past the first or last page by 0.3, no further.
            setOffset(qBound<qreal>(-0.3, m_dragStartOffset - dx / m_carousel->width(), m_pictures.size() - 0.7));
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (m_dragStartX >= 0) {
            const qreal moved = m_offset - m_dragStartOffset;
            m_dragStartX = -1;
            int target = m_pageIndex;
            // A drag of more than 0.2 pages turns one page that way, and anything less springs
            // back to the current page; goToPage clamps a turn past either end.
            if (moved > 0.2)
                target = m_pageIndex + 1;
            else if (moved < -0.2)
                target = m_pageIndex - 1;
            goToPage(target);
        }
        return true;
    default:
        break;
    }
    return KitView::eventFilter(watched, event);
}
