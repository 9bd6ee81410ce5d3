/*
 * Shows the stored panels as a page of cards and redraws the whole page each time the session
 * store's panel list signals a change. Each rebuild parses the list and builds new cards. It then
 * swaps the old PageFrame for a new one and restores the old scroll offset. An unreadable list and
 * an empty list both end in a single "no panels" text.
 */
#include "admin/PanelList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "admin/AdminCardText.h"
#include "navigation/Navigator.h"
#include "admin/PanelCards.h"
#include "admin/AddPanelScreen.h"
#include "api/records/Panel.h"
#include "common/Console.h"
#include "viewkit/NamedColors.h"
#include "store/SessionStore.h"
#include "viewkit/PageFrame.h"
#include "viewkit/PillButton.h"

PanelList::PanelList(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("PanelList"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Each change of the stored list rebuilds the page. The call just below draws what is stored
    // now.
    connect(&SessionStore::instance().panels, &ObservableBase::changed, this, &PanelList::rebuild);
    rebuild();
}

QList<QWidget *> PanelList::cards() const
{
    // Cards are found by object name under the current page. The "noPanels" text does not count,
    // so an empty list gives no cards.
    return m_page ? m_page->findChildren<QWidget *>(QStringLiteral("panelCard")) : QList<QWidget *>{};
}

void PanelList::rebuild()
{
    QList<QWidget *> cards;
    try {
        // Parsing or building may throw on a malformed list. The error then goes to the console,
        // and the page falls back to the "no panels" text.
        cards = PanelCards::build(Panel::listFrom(SessionStore::instance().panels.get()), this);
    } catch (const std::exception &e) {
        qDeleteAll(cards);
        cards.clear();
        Console::line(QStringLiteral("Panel list unreadable: ") + QString::fromUtf8(e.what()));
    }

    if (cards.isEmpty()) {
        // An empty card would look like a page that failed to draw.
        AdminCardTextOptions options;
        options.color = NamedColors::blue();
        options.singleLine = false;
        auto *none = new AdminCardText(QStringLiteral("There are no panels yet."), options);
        none->setObjectName(QStringLiteral("noPanels"));
        cards.append(none);
    }

    int scroll = 0;
    if (m_page) {
        // The offset is read before the old page is removed, so the reader stays in place after
        // the rebuild.
        scroll = m_page->scrollArea()->verticalScrollBar()->value();
        // The old page is hidden at once so it does not draw next to the new one until its
        // deferred deletion runs.
        m_page->hide();
        m_page->deleteLater();
    }
    QPointer<PanelList> self(this);
    auto *add = new PillButton(
        QStringLiteral("add Panel"), QStringLiteral("plus"),
        [self](auto) {
            if (self)
                Navigator::open(self, QStringLiteral("/addPanel"), [] { return new AddPanelScreen; });
        },
        true, {NamedColors::orange800(), NamedColors::orange800()}, false);
    add->setObjectName(QStringLiteral("addPanelButton"));

    PageFrameOptions options;
    options.title = QStringLiteral("panel List");
    options.cardColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    options.headerRow = {add};
    options.children = cards;
    m_page = new PageFrame(options, this);
    m_layout->addWidget(m_page);
    const QPointer<PageFrame> page = m_page;
    // The restore is queued so the layout can first give the new scroll bar its range; set at
    // once, the value would be clamped to an empty range. The QPointer skips the restore if a
    // later rebuild has already replaced this page.
    QMetaObject::invokeMethod(
        this, [page, scroll] { if (page) page->scrollArea()->verticalScrollBar()->setValue(scroll); },
        Qt::QueuedConnection);
}
