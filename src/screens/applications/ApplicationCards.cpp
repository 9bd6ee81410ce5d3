#include "screens/applications/ApplicationCards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "api/NetworkApplicationColumns.h"
#include "api/ApplicationColumns.h"
#include "api/BackendImageUrl.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "screens/adunits/AdUnitsScreen.h"
#include "screens/adunits/AppInfoScreen.h"
#include "screens/applications/ApplicationStatus.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "navigation/Navigator.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "store/SessionStore.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/BoxShadow.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/KitView.h"
#include "viewkit/RoundedBox.h"

namespace {

// A card on the theme's card colour whose shadow carries the status colour.
class ApplicationCard : public KitView
{
public:
    ApplicationCard(QColor accent, QWidget *parent = nullptr) : KitView(parent), m_box(new RoundedBox(this))
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(6, 4, 6, 8);
        outer->addWidget(m_box);
        m_box->setRadius(25);
        accent.setAlphaF(0.6);
        m_shadow = {14, {0, 2}, accent};
        m_column = new QVBoxLayout(m_box);
        m_column->setContentsMargins(16, 10, 16, 12);
        m_column->setSpacing(4);
        restyle();
    }
    QVBoxLayout *column() const { return m_column; }

protected:
    void restyle() override { m_box->setColor(Styles::cardColor(this)); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_shadow.paint(painter, m_box);
    }

private:
    RoundedBox *m_box;
    BoxShadow m_shadow;
    QVBoxLayout *m_column;
};

// "Selected" follows the stored selected application.
class SelectedButton : public CardLinkButton
{
public:
    SelectedButton(bool selected, PressAction onPressed)
        : CardLinkButton(selected ? QStringLiteral("Selected") : QStringLiteral("\u2013 Selected"),
                               std::move(onPressed), selected ? QStringLiteral("checkCircle") : QString(), selected,
                               selected ? NamedColors::green() : NamedColors::blueAccent(),
                               selected ? NamedColors::green() : NamedColors::blueAccent())
    {
    }
};

QWidget *rowOf(const QList<QWidget *> &views, Qt::Alignment alignment)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    if (alignment & Qt::AlignRight)
        layout->addStretch(1);
    for (QWidget *view : views)
        layout->addWidget(view);
    if (!(alignment & Qt::AlignRight))
        layout->addStretch(1);
    return row;
}

// The "Selected" slot: rebuilt whenever the stored selection changes.
QWidget *selectedSlot(qint64 appId, QString thumbNail, QString name, std::optional<QStringList> screenShots)
{
    auto *slot = new QWidget;
    slot->setObjectName(QStringLiteral("selectedSlot"));
    auto *layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    auto rebuild = [slot, layout, appId, thumbNail, name, screenShots] {
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const bool selected = SessionStore::instance().admobAppId.get() == appId;
        QPointer<QWidget> context(slot);
        auto *button = new SelectedButton(selected, [context, appId, thumbNail, name,
                                                     screenShots](LoadingButton::StopAction stop) {
            LoadAppStatisticsController(context, appId, thumbNail, name, screenShots).admobData(stop, stop);
        });
        button->setObjectName(QStringLiteral("selectedButton"));
        button->setProperty("selected", selected);
        layout->addWidget(button);
    };
    rebuild();
    QObject::connect(&SessionStore::instance().admobAppId, &ObservableBase::changed, slot, rebuild,
                     Qt::QueuedConnection);
    return slot;
}

} // namespace

ApplicationCards::Lists ApplicationCards::Lists::fromApplications(const Json &applications)
{
    const ApplicationColumns processor(applications);
    const NetworkApplicationColumns admob(processor.getApplicationAdmobData());
    Lists l;
    l.admobApprovalState = admob.getAdmobAppApprovalState();
    l.admobAppId = admob.getAdmobAppId();
    l.admobPlatform = admob.getAdmobAppPlatform();
    l.adUnits = processor.getApplicationAdUnit();
    l.description = processor.getApplicationDescription();
    l.id = processor.getApplicationAppId();
    l.name = processor.getApplicationNames();
    l.platform = processor.getApplicationPlatform();
    l.rejectedReason = processor.getApplicationRejectedReason();
    l.screenShots = processor.getApplicationScreenShots();
    l.status = processor.getApplicationStatus();
    l.thumbNail = processor.getApplicationThumbNail();
    l.txtContent = processor.getApplicationTxtContent();
    l.txtUrl = processor.getApplicationTxtUrl();
    l.url = processor.getApplicationUrl();
    return l;
}

QList<QWidget *> ApplicationCards::buildRows(const Lists &l, QWidget *context)
{
    Q_UNUSED(context)
    QList<QWidget *> cards;
    for (qsizetype i = 0; i < l.name.size(); ++i) {
        const QString status = l.status.value(i);
        const QString name = l.name.at(i);
        const std::optional<QString> approval = l.admobApprovalState.value(i);
        const bool approved = ApplicationStatus::isApproved(approval);
        const QColor accent = ApplicationStatus::accentColor(status);
        const qint64 appId = l.id.value(i);

        auto *card = new ApplicationCard(accent);
        card->setObjectName(QStringLiteral("applicationCard"));
        card->setProperty("appId", appId);

        if (status == ApplicationStatus::init) {
            auto *head = new DetailText(QStringLiteral("^^app : ^^ ") + name);
            head->setObjectName(QStringLiteral("applicationHead"));
            card->column()->addWidget(head);
        } else {
            auto *head = new AppAvatarRow(BackendImageUrl::addThumbNail(l.thumbNail.value(i)), true, name);
            head->setObjectName(QStringLiteral("applicationHead"));
            card->column()->addWidget(head);
        }

        DetailTextOptions lineOptions;
        lineOptions.emphasisColor = accent;
        lineOptions.isSmall = true;
        auto *line = new DetailText(ApplicationStatus::statusLine(status, approval).markup(), lineOptions);
        line->setObjectName(QStringLiteral("statusLine"));
        card->column()->addWidget(line);

        QList<QWidget *> actions;
        if (!ApplicationStatus::isInFirstReview(status))
            actions.append(selectedSlot(appId, l.thumbNail.value(i), name, l.screenShots.value(i)));
        if (!approved) {
            ApplicationWorkflowScreen::Parameters p;
            p.status = status;
            p.txtContent = l.txtContent.value(i);
            p.platform = l.platform.value(i);
            p.name = name;
            p.description = l.description.value(i);
            p.appId = appId;
            p.url = l.url.value(i);
            p.txtUrl = l.txtUrl.value(i);
            p.rejectedReason = l.rejectedReason.value(i);
            const ApplicationStatus::Look look = ApplicationStatus::workflowButton(status);
            auto *workflow = new PillButton(
                look.label, QStringLiteral("arrowForward"),
                [card, p](LoadingButton::StopAction stop) {
                    stop();
                    Navigator::open(card, QStringLiteral("/VerificationScreen_app"),
                                    [p] { return new ApplicationWorkflowScreen(p); });
                },
                true, look.colors, false);
            workflow->setObjectName(QStringLiteral("workflowButton"));
            workflow->setProperty("label", look.label);
            actions.append(workflow);
        }
        if (!actions.isEmpty())
            card->column()->addWidget(rowOf(actions, Qt::AlignRight));

        if (!ApplicationStatus::isInFirstReview(status)) {
            const QStringList texts{l.admobAppId.value(i).value_or(QString()),
                                    name,
                                    l.description.value(i),
                                    l.url.value(i),
                                    l.txtContent.value(i),
                                    l.txtUrl.value(i),
                                    approval.value_or(QString()),
                                    l.admobPlatform.value(i).value_or(QString())};
            auto *details = new CardLinkButton(
                QStringLiteral("Details"),
                [card, texts](LoadingButton::StopAction stop) {
                    stop();
                    Navigator::open(card, QStringLiteral("/AdmobAppInfoScreen"),
                                    [texts] { return new AppInfoScreen(texts); });
                },
                QStringLiteral("list"), true, NamedColors::blueAccent(), NamedColors::blueAccent(), false);
            details->setObjectName(QStringLiteral("detailsButton"));

            const Json units = i < qsizetype(l.adUnits.size()) ? l.adUnits.at(size_t(i)) : Json::array();
            const QColor unitColour = approved ? NamedColors::blueAccent() : NamedColors::grey();
            auto *adUnit = new CardLinkButton(
                QStringLiteral("  ad Unit"),
                [card, approved, appId, units](LoadingButton::StopAction stop) {
                    stop();
                    // Only an application AdMob has approved can get ad units.
                    if (!approved)
                        return;
                    Navigator::open(card, QStringLiteral("/AddUnitScreen"),
                                    [appId, units] { return new AdUnitsScreen(appId, units); });
                },
                QStringLiteral("plus"), true, unitColour, unitColour, false);
            adUnit->setObjectName(QStringLiteral("adUnitButton"));
            adUnit->setProperty("colour", unitColour);
            if (!approved)
                adUnit->setCursor(Qt::ArrowCursor);
            card->column()->addWidget(rowOf({details, adUnit}, Qt::AlignLeft));
        }
        cards.append(card);
    }
    return cards;
}
