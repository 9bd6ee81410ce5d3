/*
 * Fills the application list page from the stored list. rebuild() drops the previous cards, reads
 * and checks every record, makes the first cardsAtOnce cards at once and leaves the rest in
 * m_waiting. addNextPart() then builds one more part per step, first after the next frame and then
 * on 1 ms timers, until m_waiting is empty.
 */
#include "screens/applications/ApplicationList.h"

#include <QTimer>
#include <QVBoxLayout>

#include "common/Console.h"
#include "viewkit/AfterNextFrame.h"
#include "screens/applications/ApplicationCards.h"
#include "store/SessionStore.h"
#include "viewkit/PageFrame.h"
#include "viewkit/DetailText.h"

ApplicationList::ApplicationList(QWidget *parent) : KitView(parent), m_body(new QWidget)
{
    setObjectName(QStringLiteral("ApplicationList"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(6);

    PageFrameOptions options;
    options.title = QStringLiteral("application List");
    options.showClose = true;
    options.children = {m_body};
    m_frame = new PageFrame(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    rebuild();
    // Queued: the list may change while a card's own callback is still running.
    connect(&SessionStore::instance().applications, &ObservableBase::changed, this, &ApplicationList::rebuild,
            Qt::QueuedConnection);
}

void ApplicationList::rebuild()
{
    // Cleared first, so a part already scheduled for an earlier list finds nothing of it left to
    // build.
    m_waiting.clear();
    // deleteLater rather than delete: rebuild can run while a card's button callback is still on
    // the stack.
    for (QWidget *card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // The whole list is read and checked before any card is built, so a bad record shows one
    // notice instead of a partial list.
    try {
        m_waiting = Application::listFrom(SessionStore::instance().applications.get());
        ApplicationCards::check(m_waiting);
    } catch (const std::exception &e) {
        m_waiting.clear();
        // A record that does not read leaves the page usable.
        Console::line(QStringLiteral("ApplicationList Error: ") + QString::fromUtf8(e.what()));
        DetailTextOptions options;
        options.isSmall = true;
        auto *notice = new DetailText(QStringLiteral("The application list could not be read."), options);
        notice->setObjectName(QStringLiteral("listError"));
        m_bodyLayout->addWidget(notice);
    }
    // The empty notice appears only when no error notice was added.
    if (m_waiting.isEmpty() && m_bodyLayout->count() == 0) {
        DetailTextOptions options;
        options.isSmall = true;
        auto *empty = new DetailText(QStringLiteral("No applications yet."), options);
        empty->setObjectName(QStringLiteral("listEmpty"));
        m_bodyLayout->addWidget(empty);
    }
    addCards(cardsAtOnce);
    // While a chain is running, m_partsPending prevents a second one, and the running chain takes
    // the new m_waiting. For example, 20 applications give 8 cards now, 8 after the next frame and
    // 4 on the timer; the call after that finds nothing and clears the flag.
    if (!m_waiting.isEmpty() && !m_partsPending) {
        m_partsPending = true;
        AfterNextFrame::call(this, [this] { addNextPart(); });
    }
}

void ApplicationList::addCards(qsizetype count)
{
    // mid() takes at most count items, fewer at the end of the list.
    const QList<Application> part = m_waiting.mid(0, count);
    m_waiting.remove(0, part.size());
    const QList<QWidget *> cards = ApplicationCards::build(part, this);
    for (QWidget *card : cards)
        m_bodyLayout->addWidget(card);
    m_cards.append(cards);
}

void ApplicationList::addNextPart()
{
    m_partsPending = !m_waiting.isEmpty();
    if (!m_partsPending)
        return;
    addCards(cardsAtOnce);
    // On a timer, not a queued call: queued calls run before the window's pending frame, so a
    // chain of them would hold every frame (and the page opened meanwhile) until the last part.
    QTimer::singleShot(1, this, &ApplicationList::addNextPart);
}
