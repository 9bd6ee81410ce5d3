#pragma once
// Checks the alert rules against the statistics that just arrived: each rule fires at most
// once a day, and every firing is kept in the recent list of the preferences (bounded).
#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/Json.h"
#include "metrics/ReportColumns.h"
#include "screens/alerts/AlertRule.h"

struct AlertFiring
{
    qint64 ruleId = 0;
    QString title;
    QString body; // plain text; may hold ad-unit names as the user typed them
};

class AlertCheck
{
public:
    static constexpr int historyLimit = 50;

    struct Statistics
    {
        std::shared_ptr<const ReportColumns> report = ReportColumns::empty(); // the report rows, decoded
        Json adUnits;       // the network's ad units ("adUnitId", "displayName")
        qint64 totalMicros = 0;
        QDate today;
    };

    // What the rule says about these statistics, whether or not it fired today already.
    // payoutWasReached: the income had reached the minimum payout at the check before.
    static std::optional<AlertFiring> evaluate(const AlertRule &rule, const Statistics &statistics,
                                               bool payoutWasReached);

    // Checks the stored rules against the session's statistics at the clock's now; returns the
    // firings that are new today and records them in the preferences.
    static QList<AlertFiring> run();
};
