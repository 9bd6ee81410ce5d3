/*
 * Builds the widgets of the application list: one shadowed card per application, with a head, a
 * status line and the action buttons that its status and AdMob approval allow. build() reads every
 * application's AdMob record before making any card. It then asks ApplicationStatus for each
 * card's colours, texts and button looks. The "Selected" button sits in a slot that watches the
 * stored AdMob application id and rebuilds itself whenever that id changes. The other buttons open
 * the workflow, information or ad unit screens through the Navigator, using values captured when
 * the card was made.
 */
#include "screens/applications/ApplicationCards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "api/records/NetworkApplication.h"
#include "api/BackendImageUrl.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "screens/adunits/AdUnitsScreen.h"
#include "screens/adunits/AppInfoScreen.h"
#include "screens/applications/ApplicationStatus.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "navigation/Navigator.h"
#include "viewkit/Markup.h"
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
    // accent is taken by value, so lowering its alpha below changes only this card's copy.
    ApplicationCard(QColor accent, QWidget *parent = nullptr) : KitView(parent), m_box(new RoundedBox(this))
    {
        // The outer margins leave a border around the rounded box, deeper at the bottom (8) than
        // at the top (4), where paintEvent draws the shadow on the card itself.
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(6, 4, 6, 8);
        outer->addWidget(m_box);
        m_box->setRadius(25);
        accent.setAlphaF(0.6);
        // Shadow values 14 and (0, 2), in the accent at 60 percent opacity, so a rejected
        // application's orange accent gives a different glow from the blue accent of the others.
        m_shadow = {14, {0, 2}, accent};
        m_column = new QVBoxLayout(m_box);
        m_column->setContentsMargins(16, 10, 16, 12);
        m_column->setSpacing(4);
        // Sets the box colour now; the override below keeps it following the theme on later
        // restyles.
        restyle();
    }
    // Callers add the card's rows here, inside the rounded box.
    QVBoxLayout *column() const { return m_column; }

protected:
    void restyle() override { m_box->setColor(Styles::cardColor(this)); }
    // Paints only the shadow; the box and its rows are child widgets that draw over it.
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
    // When selected: "Selected" with a check circle icon, in green. Otherwise: a dash-prefixed
    // label with no icon, in the blue accent. The flag is also handed to CardLinkButton.
    SelectedButton(bool selected, PressAction onPressed)
        : CardLinkButton(selected ? QStringLiteral("Selected") : QStringLiteral("\u2013 Selected"),
                               std::move(onPressed), selected ? QStringLiteral("checkCircle") : QString(), selected,
                               selected ? NamedColors::green() : NamedColors::blueAccent(),
                               selected ? NamedColors::green() : NamedColors::blueAccent())
    {
    }
};

// A stretch placed before the views pushes them right for Qt::AlignRight; for any other alignment,
// a stretch after them pushes them left. The row becomes the views' parent.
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
    // Captures copies of the application's values, so the lambda can run again long after build()
    // has returned.
    auto rebuild = [slot, layout, appId, thumbNail, name, screenShots] {
        // Deletes the previous button and its layout item before making the new one.
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // Selected only when the stored id equals this card's id, so selecting another card turns
        // this one back to the unselected look.
        const bool selected = SessionStore::instance().admobAppId.get() == appId;
        // The press handler holds a guarded pointer, so it sees null once the slot is gone rather
        // than a dangling widget.
        QPointer<QWidget> context(slot);
        auto *button = new SelectedButton(selected, [context, appId, thumbNail, name,
                                                     screenShots](LoadingButton::StopAction stop) {
            // The button's stop is handed to admobData for both of its callbacks.
            LoadAppStatisticsController(context, appId, thumbNail, name, screenShots).admobData(stop, stop);
        });
        button->setObjectName(QStringLiteral("selectedButton"));
        button->setProperty("selected", selected);
        layout->addWidget(button);
    };
    rebuild();
    // The slot is the connection's context, so the connection ends with the slot. The call is
    // queued, so the rebuild, which deletes the current button, runs only after the code that
    // changed the stored id has returned, even when that code began with this button's press.
    QObject::connect(&SessionStore::instance().admobAppId, &ObservableBase::changed, slot, rebuild,
                     Qt::QueuedConnection);
    return slot;
}

} // namespace

// fromJson's result is dropped; only whether it throws matters.
void ApplicationCards::check(const QList<Application> &applications)
{
    for (const Application &app : applications)
        NetworkApplication::fromJson(app.admob_data);
}

QList<QWidget *> ApplicationCards::build(const QList<Application> &applications, QWidget *context)
{
    Q_UNUSED(context)
    QList<NetworkApplication> networkApplications;
    // Every record is read before any card exists, so a record that throws leaves no half-built
    // cards. networkApplications stays index-aligned with applications.
    networkApplications.reserve(applications.size());
    for (const Application &app : applications)
        networkApplications.append(NetworkApplication::fromJson(app.admob_data));

    QList<QWidget *> cards;
    for (qsizetype i = 0; i < applications.size(); ++i) {
        const Application &app = applications.at(i);
        const QString status = app.status;
        const QString name = app.name;
        const std::optional<QString> approval = networkApplications.at(i).appApprovalState;
        // An approved application gets "ready to use", no workflow button, and a blue ad unit
        // button that opens the ad unit screen.
        const bool approved = ApplicationStatus::isApproved(approval);
        // Orange for a rejected status, the blue accent otherwise; it colours both the shadow and
        // the status line's emphasis.
        const QColor accent = ApplicationStatus::accentColor(status);
        const qint64 appId = app.id;

        auto *card = new ApplicationCard(accent);
        card->setObjectName(QStringLiteral("applicationCard"));
        card->setProperty("appId", appId);

        // During first review the head is text without a thumbnail; every other status shows the
        // thumbnail in an avatar row.
        if (status == ApplicationStatus::init) {
            auto *head = new DetailText(QStringLiteral("^^app : ^^ ") + Markup::escape(name));
            head->setObjectName(QStringLiteral("applicationHead"));
            card->column()->addWidget(head);
        } else {
            auto *head = new AppAvatarRow(BackendImageUrl::addThumbNail(app.thumbnail), true, Markup::escape(name));
            head->setObjectName(QStringLiteral("applicationHead"));
            card->column()->addWidget(head);
        }

        DetailTextOptions lineOptions;
        lineOptions.emphasisColor = accent;
        lineOptions.readableOnCard = true;
        lineOptions.isSmall = true;
        // For example, adminRejectInit without approval gives "rejected: " followed by "(Not
        // accepted)".
        auto *line = new DetailText(ApplicationStatus::statusLine(status, approval).markup(), lineOptions);
        line->setObjectName(QStringLiteral("statusLine"));
        card->column()->addWidget(line);

        QList<QWidget *> actions;
        // Applications in first review get no Selected button and no Details/ad Unit row.
        if (!ApplicationStatus::isInFirstReview(status))
            actions.append(selectedSlot(appId, app.thumbnail, name, app.screenshots));
        // Label and colours follow the status; for example, pendingTxt gives "Continue" in blue.
        if (!approved) {
            // Parameters are taken now, so the screen opened later shows the application as it was
            // when the card was built.
            const ApplicationWorkflowScreen::Parameters p = ApplicationWorkflowScreen::Parameters::of(app);
            const ApplicationStatus::Look look = ApplicationStatus::workflowButton(status);
            auto *workflow = new PillButton(
                look.label, QStringLiteral("arrowForward"),
                [card, p](LoadingButton::StopAction stop) {
                    // stop() comes first: the press only navigates, so the button has nothing to
                    // wait for.
                    stop();
                    Navigator::open(card, QStringLiteral("/VerificationScreen_app"),
                                    [p] { return new ApplicationWorkflowScreen(p); });
                },
                true, look.colors, false);
            workflow->setObjectName(QStringLiteral("workflowButton"));
            workflow->setProperty("label", look.label);
            actions.append(workflow);
        }
        // With no actions, the card has no button row at all.
        if (!actions.isEmpty())
            card->column()->addWidget(rowOf(actions, Qt::AlignRight));

        if (!ApplicationStatus::isInFirstReview(status)) {
            auto *details = new CardLinkButton(
                QStringLiteral("Details"),
                [card, app](LoadingButton::StopAction stop) {
                    stop();
                    Navigator::open(card, QStringLiteral("/AdmobAppInfoScreen"),
                                    [app] { return new AppInfoScreen(app); });
                },
                QStringLiteral("list"), true, NamedColors::blueAccent(), NamedColors::blueAccent(), false);
            details->setObjectName(QStringLiteral("detailsButton"));

            // The card captures this application's ad units, and the ad unit screen receives them.
            const SharedJson units = app.adunits;
            // Before approval, grey and an arrow cursor mark the button as inert, and its press
            // only stops.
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
    // The cards are returned without a parent; the caller places and owns them.
    return cards;
}
