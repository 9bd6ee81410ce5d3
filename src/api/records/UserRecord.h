#pragma once
// The user's own record (the get_user message, stored as the session's "infoData").
#include <QString>
#include <optional>

#include "api/SharedJson.h"

class UserRecord
{
public:
    QString username;
    std::optional<QString> email;
    QString phone;
    bool verified = false;
    bool is_admin = false;
    QString full_name;
    QString secondary_phone;
    QString telegram_id;
    SharedJson wallets; // a list of wallet objects, read with Wallet where needed

    static UserRecord fromJson(const Json &map);
};
