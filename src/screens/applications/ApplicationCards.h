#pragma once
// The cards of the application list: one per application, with its status line and the
// actions the status allows.
#include <QList>
#include <QStringList>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/Json.h"

class QWidget;

class ApplicationCards
{
public:
    // Parallel lists, in the order of the stored application list.
    struct Lists
    {
        QList<std::optional<QString>> admobApprovalState;
        QList<std::optional<QString>> admobAppId;
        QList<std::optional<QString>> admobPlatform;
        Json adUnits = Json::array(); // one "adunits" list per application
        QStringList description;
        QList<qint64> id;
        QStringList name;
        QStringList platform;
        QList<std::optional<QString>> rejectedReason;
        QList<std::optional<QStringList>> screenShots;
        QStringList status;
        QStringList thumbNail;
        QStringList txtContent;
        QStringList txtUrl;
        QStringList url;

        // Through the projections; throws when a stored record does not read.
        static Lists fromApplications(const Json &applications);
    };

    static QList<QWidget *> buildRows(const Lists &lists, QWidget *context);
};
