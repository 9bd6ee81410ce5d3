/*
 * Builds the payment tab from the session store. It rebuilds its body when the stored income, user
 * record, thumbnail or app name change, or when a new day starts. The constructor fixes the ring
 * sections once, creates the page frame and calls rebuild. Each rebuild makes a fresh ring and
 * body, carries the touched section over through m_touchedIndex, and swaps the new body into the
 * frame. Change signals go through scheduleRebuild, which merges those of one event-loop turn into
 * a single rebuild.
 */
#include "screens/payment/PaymentScreen.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "api/BackendImageUrl.h"
#include "common/Timer.h"
#include "common/TimerSource.h"
#include "metrics/PayDate.h"
#include "metrics/Payout.h"
#include "viewkit/RingChart.h"
#include "screens/payment/FirstWallet.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "navigation/Pages.h"
#include "store/SessionStore.h"
#include "viewkit/PageFrame.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/BodyText.h"
#include "viewkit/PillButton.h"
#include "viewkit/TextCopy.h"

namespace {

// Stacks the widgets top to bottom, 4 px apart, and the closing stretch keeps them at the top of a
// taller cell. The layout reparents the children to holder, which the caller then owns.
QWidget *column(const QList<QWidget *> &children)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget *child : children)
        layout->addWidget(child);
    layout->addStretch(1);
    return holder;
}

TextCopy *line(const QString &objectName, const QString &label, const QString &value, TextCopyOptions options = {})
{
    auto *view = new TextCopy(label, value, options);
    view->setObjectName(objectName);
    return view;
}

// Side by side on the desktop the two wallet boxes would touch: a gap on their inner edges.
QWidget *innerEdgeGap(QWidget *child, int left, int right)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    // Example: the wallet box gets 0 left and 6 right, and the card box gets 6 left and 0 right,
    // which leaves 12 px between them and none at the outer edges.
    layout->setContentsMargins(left, 0, right, 0);
    layout->addWidget(child);
    return holder;
}

} // namespace

PaymentScreen::PaymentScreen(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("PaymentScreen"));
    auto &session = SessionStore::instance();
    // Computed only here, from the income and PayDate::calculatePercentLeft at creation. It must
    // exist before the first rebuild, which hands it to each new ring.
    m_pieData = RingChartData::sections(session.totalAmount.get(), PayDate::calculatePercentLeft(), true);

    PageFrameOptions options;
    options.title = QStringLiteral("payment ");
    m_frame = new PageFrame(options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(&session.totalAmount, &ObservableBase::changed, this, &PaymentScreen::scheduleRebuild);
    connect(&session.userRecord, &ObservableBase::changed, this, &PaymentScreen::scheduleRebuild);
    connect(&session.thumbNail, &ObservableBase::changed, this, &PaymentScreen::scheduleRebuild);
    connect(&session.appName, &ObservableBase::changed, this, &PaymentScreen::scheduleRebuild);
    // The tab can stay open past midnight: the date line follows the clock.
    Timer *dayWatch = TimerSource::current().createTimer(this);
    // Runs every clockCheckMs, that is every 60 000 ms. Only a day count that differs from the one
    // last drawn leads to a rebuild.
    connect(dayWatch, &Timer::timeout, this, [this] {
        if (PayDate::calculateDaysLeft() != m_shownDaysLeft)
            scheduleRebuild();
    });
    dayWatch->start(clockCheckMs);
    // Called directly rather than queued, and only after m_frame exists, since rebuild adds its
    // body to the frame.
    rebuild();
}

void PaymentScreen::scheduleRebuild()
{
    // Several stored values often change together; build once after them.
    if (m_rebuildPending)
        return;
    // The flag stays set until the queued call runs, so any further change before then returns
    // above. Example: income and user record changing in the same turn give one rebuild.
    m_rebuildPending = true;
    QPointer<PaymentScreen> self(this);
    // With this as context, the call is dropped if the screen is destroyed first, and the QPointer
    // check covers the same case inside the lambda. Clearing the flag before rebuilding lets a
    // change raised during the rebuild queue another.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_rebuildPending = false;
        self->rebuild();
    });
}

void PaymentScreen::rebuild()
{
    const auto &session = SessionStore::instance();
    const qint64 income = session.totalAmount.get();
    const QString amount = Payout::calculateResultAsString(income);
    const Json wallets = FirstWallet::wallets();

    PieChartStyle style;
    style.height = 210;
    style.centreRadius = 70;
    style.centreFontSize = 20;
    // A new ring is made on each build, since the old one sits in the old body and goes with it.
    // The fixed sections and the touched index are reapplied, so the selection survives.
    m_pie = new RingChart(style);
    m_pie->setSections(m_pieData);
    m_pie->setTouchedIndex(m_touchedIndex);
    connect(m_pie, &RingChart::touched, this, &PaymentScreen::touch);
    updateCentre();
    auto *head = column({new AppAvatarRow(BackendImageUrl::addThumbNail(session.thumbNail.get()), false,
                                          Markup::escape(session.appName.get())),
                         m_pie});

    TextCopyOptions incomeProgress;
    incomeProgress.showProgress = true;
    incomeProgress.progress = Payout::payoutProgress(income);
    incomeProgress.progressColor = NamedColors::green();
    auto *incomeLines = column({line(QStringLiteral("nowLine"), QString(), QStringLiteral("^^now^^ : ") + amount + QStringLiteral(" $ ")),
                                line(QStringLiteral("incomeLine"), QStringLiteral("INCOME :"), amount + QStringLiteral(" $ / 100 $"),
                                     incomeProgress),
                                line(QStringLiteral("minimumLine"), QStringLiteral("min INCOME to pay:"),
                                     Payout::minimumPayoutText())});

    TextCopyOptions dateProgress;
    dateProgress.showProgress = true;
    dateProgress.progress = PayDate::calculatePercentLeft();
    m_shownDaysLeft = PayDate::calculateDaysLeft();
    auto *dateLine = line(QStringLiteral("dateLine"), QStringLiteral("Date : "),
                          QString::number(m_shownDaysLeft) + QStringLiteral(" days left"), dateProgress);

    // Addresses run long: cut in the middle, whole in the tooltip, and a button to copy them
    // (none while there is nothing to copy).
    const auto walletValueLine = [&wallets](const QString &objectName, const QString &label, const QString &property) {
        const std::optional<QString> value = FirstWallet::property(wallets, property);
        TextCopyOptions options;
        // A missing property, or one made only of spaces, is not copyable and shows a single
        // space. Example: "  " trims to empty, so the line gets no copy button and a blank value.
        options.copyable = value && !value->trimmed().isEmpty();
        return line(objectName, label, options.copyable ? *value : QStringLiteral(" "), options);
    };
    auto *walletLine = walletValueLine(QStringLiteral("walletLine"), QStringLiteral("crypto wallet:"), QStringLiteral("WALLET"));
    auto *cardLine = walletValueLine(QStringLiteral("cardLine"), QStringLiteral("Bank Card:"), QStringLiteral("CARD"));

    QList<QWidget *> parts = {head, incomeLines, static_cast<QWidget *>(dateLine), new QWidget, new QWidget,
                              innerEdgeGap(walletLine, 0, 6), innerEdgeGap(cardLine, 6, 0)};
    // Both buttons open the same form. stop is passed on, so the button's loading state ends once
    // Pages::openWalletForm finishes, whether its refresh succeeds or fails.
    const auto openWalletForm = [this](LoadingButton::StopAction stop) { Pages::openWalletForm(this, std::move(stop)); };
    if (!wallets.empty()) {
        auto *edit = new PillButton(QStringLiteral("edit payment"), QStringLiteral("currencyExchange"), openWalletForm);
        edit->setObjectName(QStringLiteral("editPaymentButton"));
        parts.append(edit);
    } else {
        // Without a wallet nothing can be paid: the tab itself offers the way to one.
        auto *note = new BodyText(QStringLiteral("No wallet yet: add one so that your income can be paid."));
        note->setObjectName(QStringLiteral("noWalletText"));
        auto *add = new PillButton(QStringLiteral("Add wallet"), QStringLiteral("creditCard"), openWalletForm);
        add->setObjectName(QStringLiteral("addWalletButton"));
        parts.append(column({note, add}));
    }
    auto *body = new FormResponsive(parts, {2, 1});
    body->setObjectName(QStringLiteral("paymentBody"));
    // The old body is hidden at once and freed through the event loop, not deleted directly. On
    // the first build there is no old body.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    m_frame->addChild(body);
}

void PaymentScreen::restyle()
{
    if (m_pie)
        m_pie->restyle();
}

void PaymentScreen::touch(int index)
{
    // Touching the section that is already touched changes nothing, so the ring and its centre are
    // not redrawn.
    if (index == m_touchedIndex)
        return;
    m_touchedIndex = index;
    m_pie->setTouchedIndex(index);
    updateCentre();
}

void PaymentScreen::updateCentre()
{
    const qint64 income = SessionStore::instance().totalAmount.get();
    // Uses the fixed sections but the current income and percent left, so the centre text can
    // change while the sections stay the same.
    m_pie->setCentreText(RingChartData::centreText(m_pieData, m_touchedIndex, income, PayDate::calculatePercentLeft()));
}
