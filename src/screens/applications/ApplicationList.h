#pragma once
// The publisher's applications, one card each; rebuilt whenever the stored list changes. A long
// list builds the cards the first screen shows at once and the rest in parts after that screen
// has been painted, so the page opens without waiting for hundreds of cards.
#include "api/records/Application.h"
#include "viewkit/KitView.h"

class PageFrame;
class QVBoxLayout;

class ApplicationList : public KitView
{
    Q_OBJECT
public:
    // Cards built before the page's first frame, and in each later part.
    static constexpr int cardsAtOnce = 8;

    explicit ApplicationList(QWidget *parent = nullptr);

    // The cards built so far, in list order.
    QList<QWidget *> cards() const { return m_cards; }
    // Whether every application of the stored list has its card.
    bool complete() const { return m_waiting.isEmpty(); }
    // Rebuilds the cards from the stored list now (a long list: its first part now).
    void rebuild();

private:
    PageFrame *m_frame;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QList<QWidget *> m_cards;
    QList<Application> m_waiting; // applications whose cards come in later parts
    bool m_partsPending = false;  // the next part is asked for (it takes whatever is waiting then)
    void addCards(qsizetype count);
    void addNextPart();
};
