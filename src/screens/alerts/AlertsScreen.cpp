/*
 * Builds the alerts page: a form that adds a rule, the stored rules each with a remove button, and
 * the recent alerts. The kind chips call chooseKind, which shows only the field the chosen kind
 * takes. addRule and removeRule only rewrite the rule list in the preferences; the page redraws
 * because showRules and showHistory are connected to the changed signals of those preferences.
 * Both lists are rebuilt from scratch on every change, so no row outlives the data it shows.
 */
#include "screens/alerts/AlertsScreen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "store/AppPreferences.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/DetailText.h"
#include "viewkit/InputField.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageFrame.h"
#include "viewkit/PillButton.h"
#include "viewkit/TitleText.h"

namespace {

QStringList alertKindChips()
{
    // Same order as AlertRule::Kind, because chooseKind casts the chip index straight to a kind.
    return {QStringLiteral("Earnings below"), QStringLiteral("Earnings above"), QStringLiteral("Change in %"),
            QStringLiteral("Ad unit earns nothing"), QStringLiteral("Payout reached")};
}

void clearColumn(QVBoxLayout *column)
{
    // Empties the column from the front. Widgets are deleted later, so one still handling an
    // event, such as a pressed remove button, is not destroyed under it. The layout items
    // themselves are deleted at once.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

DetailText *alertLine(const QString &markup, bool bold = false, bool small = false)
{
    DetailTextOptions options;
    options.isBold = bold;
    options.isSmall = small;
    return new DetailText(markup, options);
}

} // namespace

AlertsScreen::AlertsScreen(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("alertsScreen"));

    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("alertForm"));
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(8);
    formColumn->addWidget(new TitleText(QStringLiteral("New alert :")));
    // The strip starts on chip 0 and may report that choice while it is being built, before
    // m_kinds or the fields are assigned; chooseKind guards against that.
    m_kinds = new ChipStrip(alertKindChips(), 0, [this](const QString &, int index) { chooseKind(index); },
                            NamedColors::blueAccent());
    m_kinds->setObjectName(QStringLiteral("alertKind"));
    m_kinds->setAccessibleName(QStringLiteral("Alert kind"));
    formColumn->addWidget(m_kinds);
    m_kindText = alertLine(QString(), false, true);
    m_kindText->setObjectName(QStringLiteral("alertKindText"));
    formColumn->addWidget(m_kindText);

    InputFieldOptions amount;
    amount.label = QStringLiteral("Amount in dollars :");
    amount.hintText = QStringLiteral("for example 12.50");
    // 16 is the longest valid amount: 9 whole digits, the point and 6 decimals.
    amount.maxLength = 16;
    // Uses the same parser as addRule, so the field accepts exactly what will be stored. It gives
    // no message for a valid value, and a different message for an empty field than for a
    // malformed one.
    amount.validator = [](const QString &text) -> std::optional<QString> {
        if (AlertRule::parseDollars(text))
            return std::nullopt;
        return text.trimmed().isEmpty() ? QStringLiteral("Enter an amount in dollars.")
                                        : QStringLiteral("Enter dollars as digits, with at most 6 after the point.");
    };
    m_amount = buildInputField(amount);
    m_amount->setObjectName(QStringLiteral("alertAmount"));
    formColumn->addWidget(m_amount);

    InputFieldOptions percent;
    percent.label = QStringLiteral("Change in percent :");
    percent.hintText = QStringLiteral("for example 30");
    // 8 is the longest valid percentage: 5 digits, the point and 2 decimals.
    percent.maxLength = 8;
    percent.validator = [](const QString &text) -> std::optional<QString> {
        if (AlertRule::parsePercent(text))
            return std::nullopt;
        return text.trimmed().isEmpty() ? QStringLiteral("Enter a percentage.")
                                        : QStringLiteral("Enter a percentage above 0, with at most 2 decimals.");
    };
    m_percent = buildInputField(percent);
    m_percent->setObjectName(QStringLiteral("alertPercent"));
    formColumn->addWidget(m_percent);

    // The button's action may outlive the screen; the guarded pointer makes a late press do
    // nothing.
    QPointer<AlertsScreen> self(this);
    m_add = new PillButton(
        QStringLiteral("Add alert"), QStringLiteral("plus"),
        [self](LoadingButton::StopAction stop) {
            // addRule runs synchronously, so the button's stop action is called at once instead of
            // after some asynchronous work.
            stop();
            if (self)
                self->addRule();
        },
        true, {}, false);
    m_add->setObjectName(QStringLiteral("addAlert"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_add);
    buttonRow->addStretch(1);
    formColumn->addLayout(buttonRow);
    formColumn->addSpacing(12);

    m_rules = new QWidget;
    m_rules->setObjectName(QStringLiteral("alertRules"));
    m_rulesColumn = new QVBoxLayout(m_rules);
    m_rulesColumn->setContentsMargins(0, 0, 0, 0);
    m_rulesColumn->setSpacing(6);

    m_history = new QWidget;
    m_history->setObjectName(QStringLiteral("alertHistory"));
    m_historyColumn = new QVBoxLayout(m_history);
    m_historyColumn->setContentsMargins(0, 0, 0, 0);
    m_historyColumn->setSpacing(6);

    QList<QWidget *> children = {form, new TitleText(QStringLiteral("Your alerts :")), m_rules,
                                 new TitleText(QStringLiteral("Recent alerts :"))};
    // Without a system tray, firings can only be read in the history below, so the page says so
    // above it.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        auto *note = alertLine(QStringLiteral("This desktop shows no notifications from Quillet: alerts are listed "
                                              "here only."),
                               false, true);
        note->setObjectName(QStringLiteral("alertsNoTray"));
        children.append(note);
    }
    children.append(m_history);

    PageFrameOptions options;
    options.title = QStringLiteral("Alerts");
    options.showClose = true;
    options.children = children;
    m_frame = new PageFrame(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    auto &preferences = AppPreferences::instance();
    // Any write to these preferences, from this page or from AlertCheck::run, redraws the matching
    // list, so addRule and removeRule never redraw it themselves.
    connect(&preferences.alertRules, &ObservableBase::changed, this, &AlertsScreen::showRules);
    connect(&preferences.alertHistory, &ObservableBase::changed, this, &AlertsScreen::showHistory);
    // Now that the fields exist, this sets the kind text and which field is visible for the first
    // chip.
    chooseKind(0);
    showRules();
    showHistory();
}

void AlertsScreen::chooseKind(int index)
{
    // Out-of-range indices are clamped to the first or last kind rather than cast unchecked.
    m_kind = AlertRule::Kind(qBound(0, index, AlertRule::kindCount - 1));
    // Before the fields exist, the strip tells its first choice at once.
    if (!m_kindText || !m_amount || !m_percent)
        return;
    m_kindText->setText(Markup::escape(AlertRule::kindLabel(m_kind)));
    m_amount->setVisible(AlertRule::takesAmount(m_kind));
    m_percent->setVisible(AlertRule::takesPercent(m_kind));
}

bool AlertsScreen::addRule()
{
    AlertRule rule;
    rule.kind = m_kind;
    if (AlertRule::takesAmount(m_kind)) {
        // Validates first so the field shows its message, then parses again to get the value; on
        // failure the typed text stays.
        m_amount->_validateInput(m_amount->text());
        const auto micros = AlertRule::parseDollars(m_amount->text());
        if (!micros)
            return false;
        rule.amountMicros = *micros;
    }
    if (AlertRule::takesPercent(m_kind)) {
        m_percent->_validateInput(m_percent->text());
        const auto value = AlertRule::parsePercent(m_percent->text());
        if (!value)
            return false;
        rule.percent = *value;
    }
    auto &preferences = AppPreferences::instance();
    Json rules = preferences.alertRules.get().is_array() ? preferences.alertRules.get() : Json::array();
    // The new id is one more than the highest readable id, starting at 1: ids 1 and 4 give 5.
    // Elements that do not read are ignored here.
    qint64 next = 1;
    for (const AlertRule &existing : AlertRule::listFrom(rules))
        next = qMax(next, existing.id + 1);
    rule.id = next;
    // Appended to the raw stored array, so elements that do not read stay stored as they were.
    rules.push_back(rule.toJson());
    preferences.alertRules = rules;
    // Only the field the kind used is cleared; the hidden one keeps its text.
    if (AlertRule::takesAmount(m_kind))
        m_amount->setText(QString());
    if (AlertRule::takesPercent(m_kind))
        m_percent->setText(QString());
    return true;
}

void AlertsScreen::removeRule(qint64 id)
{
    auto &preferences = AppPreferences::instance();
    Json kept = Json::array();
    if (preferences.alertRules.get().is_array()) {
        // Keeps every element that does not read as a rule and every rule with another id; all
        // rules with this id are removed.
        for (const Json &element : preferences.alertRules.get()) {
            const auto rule = AlertRule::fromJson(element);
            if (!rule || rule->id != id)
                kept.push_back(element);
        }
    }
    preferences.alertRules = kept;
}

void AlertsScreen::showRules()
{
    // The old rows, including any remove button, are deleted later by clearColumn, so this is safe
    // to call from a queued removal.
    clearColumn(m_rulesColumn);
    const QList<AlertRule> rules = AlertRule::listFrom(AppPreferences::instance().alertRules.get());
    if (rules.isEmpty()) {
        auto *none = alertLine(QStringLiteral("No alerts yet."), false, true);
        none->setObjectName(QStringLiteral("noAlertRules"));
        m_rulesColumn->addWidget(none);
    }
    QPointer<AlertsScreen> self(this);
    for (const AlertRule &rule : rules) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("alertRule"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // describe gives plain text, and DetailText takes markup, so it is escaped.
        auto *text = alertLine(Markup::escape(rule.describe()));
        text->setObjectName(QStringLiteral("alertRuleText"));
        line->addWidget(text, 1);
        // The id is copied out, so the button's action does not depend on the list it was built
        // from.
        const qint64 id = rule.id;
        auto *remove = new PillButton(
            QStringLiteral("Remove"), QStringLiteral("close"),
            [self, id](LoadingButton::StopAction stop) {
                stop();
                // After this press has finished: the row and its button go with the list.
                if (self)
                    QMetaObject::invokeMethod(self, [self, id] { if (self) self->removeRule(id); }, Qt::QueuedConnection);
            },
            true, {NamedColors::red(), NamedColors::orange()}, false);
        remove->setObjectName(QStringLiteral("removeAlert"));
        remove->setAccessibleName(QStringLiteral("Remove alert: ") + rule.describe());
        line->addWidget(remove, 0, Qt::AlignVCenter);
        m_rulesColumn->addWidget(row);
    }
    // The rows are new widgets added after the page was built, so the styling is applied to the
    // rebuilt tree.
    KitView::restyleTree(m_rules);
}

void AlertsScreen::showHistory()
{
    clearColumn(m_historyColumn);
    const Json &history = AppPreferences::instance().alertHistory.get();
    // The placeholder appears both for a history that is not an array and for an empty one.
    if (!history.is_array() || history.empty()) {
        auto *none = alertLine(QStringLiteral("No alert has fired yet."), false, true);
        none->setObjectName(QStringLiteral("noRecentAlerts"));
        m_historyColumn->addWidget(none);
    }
    // A fixed English locale keeps the month abbreviation the same whatever the system language
    // is.
    const QLocale english(QLocale::English);
    if (history.is_array()) {
        for (const Json &entry : history) {
            if (!entry.is_object())
                continue;
            const auto textOf = [&entry](const char *key) {
                return entry.contains(key) && entry[key].is_string()
                    ? JsonText::toQString(entry[key].get_ref<const std::string &>())
                    : QString();
            };
            // A missing or non-integer "at" falls back to 0, the epoch, rather than skipping the
            // entry.
            const qint64 at = entry.contains("at") && entry["at"].is_number_integer() ? entry["at"].get<qint64>() : 0;
            auto *item = new QWidget;
            item->setObjectName(QStringLiteral("recentAlert"));
            auto *column = new QVBoxLayout(item);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            // Stored as UTC milliseconds and shown in local time, as day, short month, then
            // 24-hour time.
            const QString when = english.toString(QDateTime::fromMSecsSinceEpoch(at).toLocalTime(),
                                                  QStringLiteral("d MMM, HH:mm"));
            column->addWidget(alertLine(Markup::escape(when + QStringLiteral(" · ") + textOf("title")), true, true));
            // Ad-unit names as their owner typed them: shown as they are.
            column->addWidget(alertLine(Markup::escape(textOf("text")), false, true));
            // The screen-reader name uses the unescaped text, since it is not markup.
            item->setAccessibleName(textOf("title") + QStringLiteral(": ") + textOf("text"));
            m_historyColumn->addWidget(item);
        }
    }
    KitView::restyleTree(m_history);
}
