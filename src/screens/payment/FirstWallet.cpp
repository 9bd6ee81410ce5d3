/*
 * Reads the wallets from the user record stored in the session and picks fields of the first
 * wallet. On missing or malformed data each function returns an empty array or nullopt, and
 * exceptions thrown while parsing are logged to Console.
 */
#include "screens/payment/FirstWallet.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "api/records/Wallet.h"
#include "api/records/UserRecord.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "store/SessionStore.h"

Json FirstWallet::wallets()
{
    try {
        const Json &record = SessionStore::instance().userRecord.get();
        // A record that is not an object gives no wallets.
        if (!record.is_object())
            return Json::array();
        const Json list = UserRecord::fromJson(record).wallets.get();
        // A wallet list that is not an array is treated as empty.
        return list.is_array() ? list : Json::array();
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("wallets unreadable: ") + QString::fromUtf8(e.what()));
        return Json::array();
    }
}

std::optional<qint64> FirstWallet::id(const Json &wallets)
{
    // Only the first wallet is looked at.
    if (!wallets.is_array() || wallets.empty() || !wallets.front().is_object())
        return std::nullopt;
    const auto it = wallets.front().find("id");
    // The id must be a JSON integer; a string such as "5" gives nullopt.
    if (it == wallets.front().end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

std::optional<QString> FirstWallet::name(const Json &wallets)
{
    if (!wallets.is_array() || wallets.empty() || !wallets.front().is_object())
        return std::nullopt;
    const auto it = wallets.front().find("name");
    if (it == wallets.front().end() || !it->is_string())
        return std::nullopt;
    return JsonText::stringOf(*it);
}

std::optional<QString> FirstWallet::property(const Json &wallets, const QString &name)
{
    if (!wallets.is_array() || wallets.empty())
        return std::nullopt;
    try {
        // Looks the property up by name on the parsed first wallet; a parse error is logged and
        // gives nullopt.
        const std::optional<WalletProperty> found = Wallet::fromJson(wallets.front()).getPropertyByName(name);
        if (found)
            return found->value;
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("wallet unreadable: ") + QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}
