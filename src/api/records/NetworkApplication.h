#pragma once
// An application as AdMob describes it (an application's "admob_data").
#include <QString>
#include <optional>

#include "common/Json.h"

class NetworkApplication
{
public:
    std::optional<QString> appId;
    std::optional<QString> platform;
    std::optional<QString> appApprovalState; // "APPROVED" makes the application ready for ad units

    static NetworkApplication fromJson(const Json &map);
};
