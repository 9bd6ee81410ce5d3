#pragma once
// A card with a picture carousel (every 10 s, or by swiping), dots, and a text that follows
// the page; used by the onboarding checklist and the dashboard. The text area is as tall as the
// tallest of the texts at the card's width, so nothing below it moves as the pages turn.
#include <QHash>
#include <QStringList>
#include <QVariantAnimation>

#include "viewkit/KitView.h"
#include "viewkit/PictureView.h"

class BodyText;
class QStackedLayout;
class Timer;
class RoundedBox;
class DetailText;

struct CarouselCardOptions
{
    QString title;
    QStringList images; // asset names or network addresses
    QStringList texts;  // at least one
    QList<QWidget *> actions;
    PictureView::Fit fit = PictureView::Fit::Cover;
};

class CarouselCard : public KitView
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 10'000;
    static constexpr int slideMs = 300;

    explicit CarouselCard(CarouselCardOptions options, QWidget *parent = nullptr);

    static bool _isNetworkUrl(const QString &reference);

    int pageIndex() const { return m_pageIndex; }
    QString currentText() const;
    // A swipe to another page (also what the timer does, with wrap-around).
    void goToPage(int index);
    PictureView *picture(int index) const;
    bool isCycling() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void restyle() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CarouselCardOptions m_options;
    int m_pageIndex = 0;
    RoundedBox *m_box;
    QWidget *m_carousel;
    QList<PictureView *> m_pictures;
    QWidget *m_dots;
    // One text view per distinct text, stacked: the stack is as tall as the tallest.
    QStackedLayout *m_captions;
    QHash<QString, BodyText *> m_captionFor;
    Timer *m_timer;
    QVariantAnimation m_slide;
    qreal m_offset = 0;
    qreal m_dragStartX = -1;
    qreal m_dragStartOffset = 0;
    void layoutPages();
    void setOffset(qreal offset);
    void tick();
};
