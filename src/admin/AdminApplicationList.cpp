/*
 * Shows the admin application list one page at a time. The store's list feeds
 * AdminApplicationModel, and AdminApplicationFilter applies the search, status and order chosen in
 * the tool row. showPage then turns the filter's rows for the current page into cards. Any filter
 * change resets to page 0, while a store change reloads and keeps the page if it still exists. All
 * cards of a page are made at once, but those past the first few join the layout only after the
 * next frame.
 */
#include "admin/AdminApplicationList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/AdminApplicationCards.h"
#include "admin/AdminApplicationFilter.h"
#include "admin/AdminApplicationModel.h"
#include "viewkit/AfterNextFrame.h"
#include "store/SessionStore.h"
#include "viewkit/Fonts.h"
#include "viewkit/PageFrame.h"

namespace {

struct StatusChoice
{
    const char *label;
    const char *status;
};

// Each entry pairs a combo-box label with the status handed to the filter as item data. The empty
// status shows every application, and "waiting" matches AdminApplicationFilter::waiting.
const StatusChoice statusChoices[] = {
    {"All statuses", ""},
    {"Waiting for review", "waiting"},
    {"First review", "init"},
    {"app-ads.txt check", "pending_admin_txt_check"},
    {"Publisher's app-ads.txt", "pending_txt"},
    {"AdMob approval", "pending_admob_approval"},
    {"Refused at first review", "admin_reject_init"},
    {"Refused at app-ads.txt", "admin_reject_txt"},
};

// The search field, the status filter and the order button: one row where they fit, else the
// search on a row of its own above the other two, so a narrow window never runs wider than itself.
class AdminListToolRow : public QWidget
{
public:
    AdminListToolRow(QWidget *search, QWidget *status, QWidget *order)
        : m_search(search), m_status(status), m_order(order), m_grid(new QGridLayout(this))
    {
        m_grid->setContentsMargins(4, 4, 4, 4);
        m_grid->setHorizontalSpacing(8);
        m_grid->setVerticalSpacing(6);
        place();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const QMargins m = m_grid->contentsMargins();
        // searchRoom stands in for the search field's width. E.g. margins 4+4, spacing 8, a
        // 120-wide status and a 150-wide order give 8+16+220+120+150 = 514, so a narrower row
        // stacks.
        const int oneRow = m.left() + m.right() + 2 * m_grid->horizontalSpacing() + searchRoom
                           + m_status->sizeHint().width() + m_order->sizeHint().width();
        // The layout is redone only when the stacked state flips, not on every resize.
        if (const bool stacked = width() < oneRow; stacked != m_stacked) {
            m_stacked = stacked;
            place();
        }
    }

private:
    static constexpr int searchRoom = 220;

    void place()
    {
        // The widgets are removed before being re-added so each sits in one cell, and all
        // stretches are reset so none is left from the other arrangement.
        for (QWidget *tool : {m_search, m_status, m_order})
            m_grid->removeWidget(tool);
        for (int column = 0; column < 3; ++column)
            m_grid->setColumnStretch(column, 0);
        if (m_stacked) {
            m_grid->addWidget(m_search, 0, 0, 1, 2);
            m_grid->addWidget(m_status, 1, 0);
            m_grid->addWidget(m_order, 1, 1);
            m_grid->setColumnStretch(0, 1);
        } else {
            m_grid->addWidget(m_search, 0, 0);
            m_grid->addWidget(m_status, 0, 1);
            m_grid->addWidget(m_order, 0, 2);
            m_grid->setColumnStretch(0, 3);
            m_grid->setColumnStretch(1, 2);
        }
    }

    QWidget *m_search;
    QWidget *m_status;
    QWidget *m_order;
    QGridLayout *m_grid;
    bool m_stacked = false;
};

} // namespace

AdminApplicationList::AdminApplicationList(QWidget *parent)
    : KitView(parent), m_model(new AdminApplicationModel(this)), m_filter(new AdminApplicationFilter(this)),
      m_cardBox(new QWidget), m_cardLayout(new QVBoxLayout(m_cardBox))
{
    setObjectName(QStringLiteral("AdminApplicationList"));
    m_filter->setSourceModel(m_model);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("adminSearch"));
    m_search->setPlaceholderText(tr("Search name, publisher or address"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(120);
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("adminStatusFilter"));
    for (const StatusChoice &choice : statusChoices)
        m_status->addItem(tr(choice.label), QString::fromLatin1(choice.status));
    m_waitingFirst = new QPushButton(tr("Waiting reviews first"));
    m_waitingFirst->setObjectName(QStringLiteral("adminWaitingFirst"));
    m_waitingFirst->setCheckable(true);
    auto *tools = new AdminListToolRow(m_search, m_status, m_waitingFirst);
    tools->setObjectName(QStringLiteral("adminListTools"));
    // The tools read at the size of the cards' text, with room for a finger or a pointer.
    tools->setFont(Fonts::abeezee(15));
    for (QWidget *tool : std::initializer_list<QWidget *>{m_search, m_status, m_waitingFirst})
        tool->setMinimumHeight(34);

    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("adminCount"));
    m_count->setContentsMargins(6, 0, 6, 0);
    m_count->setFont(Fonts::abeezee(14));

    m_cardBox->setObjectName(QStringLiteral("adminAppCards"));
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(4);

    auto *pager = new QWidget;
    pager->setObjectName(QStringLiteral("adminPager"));
    auto *pagerRow = new QHBoxLayout(pager);
    pagerRow->setContentsMargins(4, 4, 4, 4);
    pager->setFont(Fonts::abeezee(15));
    m_previous = new QPushButton(tr("Previous"));
    m_previous->setObjectName(QStringLiteral("adminPreviousPage"));
    m_next = new QPushButton(tr("Next"));
    m_next->setObjectName(QStringLiteral("adminNextPage"));
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("adminPageLabel"));
    pagerRow->addStretch(1);
    pagerRow->addWidget(m_previous);
    pagerRow->addWidget(m_pageLabel);
    pagerRow->addWidget(m_next);
    pagerRow->addStretch(1);

    PageFrameOptions options;
    options.title = QStringLiteral(" admin app List");
    options.cardColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    options.children = {tools, m_count, m_cardBox, pager};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter->setSearch(text);
        m_page = 0;
        showPage();
    });
    // Each filter change goes back to page 0, since the old page number may not exist in the new
    // result.
    connect(m_status, &QComboBox::currentIndexChanged, this, [this] {
        m_filter->setStatus(m_status->currentData().toString());
        m_page = 0;
        showPage();
    });
    connect(m_waitingFirst, &QPushButton::toggled, this, [this](bool on) {
        m_filter->setOrder(on ? AdminApplicationFilter::Order::Status : AdminApplicationFilter::Order::Newest);
        m_page = 0;
        showPage();
    });
    connect(m_previous, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    // reload also runs once now, so the list shows the store's current content without waiting for
    // a change.
    connect(&SessionStore::instance().adminApplications, &ObservableBase::changed, this, &AdminApplicationList::reload);
    reload();
}

bool AdminApplicationList::complete() const
{
    // True once every card of the page is in the layout; showPage adds only the first cardsAtOnce
    // of them.
    return m_cardLayout->count() == m_cards.size();
}

int AdminApplicationList::pageCount() const
{
    // Ceiling division with a minimum of one page, so an empty result still shows "Page 1 of 1".
    // E.g. with a page size of 10, 23 rows give (23+9)/10 = 3.
    return std::max(1, (m_filter->rowCount() + pageSize - 1) / pageSize);
}

void AdminApplicationList::setPage(int page)
{
    // Clamping keeps Previous and Next from going past either end.
    m_page = std::clamp(page, 0, pageCount() - 1);
    showPage();
}

QString AdminApplicationList::countText() const
{
    const int all = m_model->rowCount();
    const int shown = m_filter->rowCount();
    if (shown == all)
        return all == 1 ? tr("1 application") : tr("%1 applications").arg(all);
    return tr("%1 of %2 applications").arg(shown).arg(all);
}

void AdminApplicationList::reload()
{
    // A reload keeps the page the administrator was on, as far as it still goes.
    m_model->setApplications(SessionStore::instance().adminApplications.get());
    // If the list shrank, e.g. from 3 pages to 2 while on the third, this moves to the last page.
    // pageCount is at least 1, so the page never goes negative.
    m_page = std::min(m_page, pageCount() - 1);
    showPage();
}

void AdminApplicationList::showPage()
{
    QList<AdminApplication> apps;
    const int first = m_page * pageSize;
    const int end = std::min(m_filter->rowCount(), first + pageSize);
    for (int row = first; row < end; ++row)
        apps.append(m_model->application(m_filter->mapToSource(m_filter->index(row, 0)).row()));
    // Only the layout items are deleted here; the card widgets are handled in the next loop.
    while (QLayoutItem *item = m_cardLayout->takeAt(0))
        delete item;
    for (QWidget *card : std::as_const(m_cards)) {
        card->hide();
        // deleteLater defers deletion to the event loop, so a card whose signal is still being
        // delivered is not destroyed during it.
        card->deleteLater();
    }
    // Every card is made now (cheap, and the tab order follows the list); only those the first
    // frame shows join the layout, whose measuring and painting is what costs.
    m_cards = AdminApplicationCards::build(apps, this);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (i < cardsAtOnce) {
            m_cardLayout->addWidget(m_cards.at(i));
        } else {
            // Cards kept out of the layout still get m_cardBox as parent so they are deleted with
            // it. They are hidden so they do not paint at its origin.
            m_cards.at(i)->setParent(m_cardBox);
            m_cards.at(i)->hide();
        }
    }
    // m_restPending stops a second showPage before that frame from scheduling another call;
    // layOutRest adds whatever m_cards holds when it runs.
    if (!complete() && !m_restPending) {
        m_restPending = true;
        AfterNextFrame::call(this, [this] { layOutRest(); });
    }
    m_count->setText(countText());
    m_pageLabel->setText(tr("Page %1 of %2").arg(m_page + 1).arg(pageCount()));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
}

void AdminApplicationList::layOutRest()
{
    m_restPending = false;
    // The loop starts at the layout's count, so it adds exactly the cards not yet in it. show is
    // needed because those cards were hidden.
    for (qsizetype i = m_cardLayout->count(); i < m_cards.size(); ++i) {
        m_cardLayout->addWidget(m_cards.at(i));
        m_cards.at(i)->show();
    }
}
