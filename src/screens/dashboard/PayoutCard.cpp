/*
 * Shows the payment ring and the income and pay-date lines in a scrolling card, built from the
 * session's total amount and the pay-date clock. rebuild() always resets the ring, but it replaces
 * the two lines only when their income text, days-left text or share differ from the values stored
 * as properties on the current lines widget. Three things call it: a change of totalAmount, a
 * touch on a ring section other than the last one, and a minute timer that rebuilds only once the
 * days-left text has moved on.
 */
#include "screens/dashboard/PayoutCard.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "common/Timer.h"
#include "common/TimerSource.h"
#include "controllers/publisher/HourlyStatisticsRefresh.h"
#include "metrics/PayDate.h"
#include "metrics/Payout.h"
#include "viewkit/PageScroll.h"
#include "viewkit/RingChart.h"
#include "navigation/TabSelection.h"
#include "viewkit/NamedColors.h"
#include "store/SessionStore.h"
#include "viewkit/Card.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/LeadingWidget.h"
#include "viewkit/TextCopy.h"

PayoutCard::PayoutCard(QWidget *parent) : KitView(parent), m_scroll(new PageScroll(this))
{
    setObjectName(QStringLiteral("StockWidget"));
    HourlyStatisticsRefresh(this).overall();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop: the window's keys scroll it
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport paints no background of its own, so the card and page behind it show through.
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(new LeadingWidget(QStringLiteral("payment :")));
    PieChartStyle style;
    style.height = 200;
    style.centreRadius = 65;
    style.centreFontSize = 25;
    m_pie = new RingChart(style);
    // Touches go through touch(), which rebuilds only for a new index.
    connect(m_pie, &RingChart::touched, this, &PayoutCard::touch);
    column->addWidget(m_pie);
    auto *holder = new QWidget;
    m_linesLayout = new QVBoxLayout(holder);
    m_linesLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    // Switches the home tab to payment; with loading off, no stop function is used.
    auto *viewMore = new CardLinkButton(
        QStringLiteral("view more"),
        [this](LoadingButton::StopAction) {
            if (TabSelection *menu = TabSelection::of(this))
                menu->updateTab(HomeTab::Payment);
        },
        QStringLiteral("arrowForward"), true, {}, {}, false);
    viewMore->setObjectName(QStringLiteral("viewMoreButton"));
    column->addWidget(viewMore, 0, Qt::AlignRight);
    column->addStretch(1);

    // The page adds a margin round the card, and its stretch keeps the card at its natural height
    // at the top of the scroll area.
    auto *card = new Card(inner);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(6, 6, 6, 6);
    pageLayout->addWidget(card);
    pageLayout->addStretch(1);
    m_scroll->setWidget(page);

    connect(&SessionStore::instance().totalAmount, &ObservableBase::changed, this, &PayoutCard::rebuild);
    // The card can stay on screen for days: look at the clock now and then so the days left
    // move on at midnight.
    Timer *dayWatch = TimerSource::current().createTimer(this);
    connect(dayWatch, &Timer::timeout, this, [this] {
        // With no lines yet it rebuilds at once. Otherwise it compares the shown date text with
        // today's, so a new value from calculateDaysLeft appears within one clockCheckMs tick,
        // which is one minute.
        if (!m_lines || m_lines->property("date").toString() != payDateText(PayDate::calculateDaysLeft()))
            rebuild();
    });
    dayWatch->start(clockCheckMs);
    rebuild();
}

QString PayoutCard::payDateText(int daysLeft)
{
    // Zero gives the pay-date text. Any other value, a negative one included, gives the number,
    // e.g. 5 becomes "5 days left".
    return daysLeft != 0 ? QString::number(daysLeft) + QStringLiteral(" days left") : QStringLiteral("reach the pay date");
}

void PayoutCard::restyle()
{
    if (m_pie)
        m_pie->restyle();
}

void PayoutCard::touch(int index)
{
    // A repeated touch on the same section changes nothing, so it does not rebuild.
    if (index == m_touchedIndex)
        return;
    m_touchedIndex = index;
    rebuild();
}

void PayoutCard::rebuild()
{
    const qint64 income = SessionStore::instance().totalAmount.get();
    const double percentLeft = PayDate::calculatePercentLeft();
    const QList<RingChartData> sections = RingChartData::sections(income, percentLeft);
    m_pie->setSections(sections);
    m_pie->setTouchedIndex(m_touchedIndex);
    // With a touched section the centre shows that section's value; otherwise it shows the mean of
    // the two shares.
    m_pie->setCentreText(RingChartData::centreText(sections, m_touchedIndex, income, percentLeft));

    // Touch only moves the ring; the lines change with the income and the day.
    const QString incomeText = Payout::calculateResultAsString(income) + QStringLiteral(" $ ");
    const QString dateText = payDateText(PayDate::calculateDaysLeft());
    if (m_lines && m_lines->property("income").toString() == incomeText
        && m_lines->property("date").toString() == dateText && m_lines->property("share").toDouble() == percentLeft)
        return;
    // The old lines leave the layout and are hidden at once so they take no room before deletion.
    if (m_lines) {
        m_linesLayout->removeWidget(m_lines);
        m_lines->hide();
        m_lines->deleteLater();
    }
    m_lines = new QWidget;
    // These properties are the cache that the check above and the day timer compare against.
    m_lines->setProperty("income", incomeText);
    m_lines->setProperty("date", dateText);
    m_lines->setProperty("share", percentLeft);
    auto *lines = new QVBoxLayout(m_lines);
    lines->setContentsMargins(0, 0, 0, 0);
    TextCopyOptions incomeOptions;
    incomeOptions.showProgress = true;
    // The income bar shows payout progress; the date bar below takes percentLeft as it stands.
    incomeOptions.progress = Payout::payoutProgress(income);
    incomeOptions.progressColor = NamedColors::green();
    auto *incomeLine = new TextCopy(QStringLiteral("INCOME"), incomeText, incomeOptions);
    incomeLine->setObjectName(QStringLiteral("incomeLine"));
    lines->addWidget(incomeLine);
    TextCopyOptions dateOptions;
    dateOptions.showProgress = true;
    dateOptions.progress = percentLeft;
    auto *dateLine = new TextCopy(QStringLiteral("pay Date :"), dateText, dateOptions);
    dateLine->setObjectName(QStringLiteral("payDateLine"));
    lines->addWidget(dateLine);
    m_linesLayout->addWidget(m_lines);
}
