/*
 * Reads a wallet property, keeping name and value and checking type and _id before dropping them;
 * listFrom reads a whole list through readList under the same record name.
 */
#include "api/records/WalletProperty.h"

#include "api/RecordReader.h"

namespace {
constexpr const char *walletPropertyRecord = "Property";
} // namespace

WalletProperty WalletProperty::fromJson(const Json &map)
{
    const RecordReader r(map, walletPropertyRecord);
    WalletProperty p;
    p.name = r.requiredText("name");
    p.value = r.requiredText("value");
    r.requiredText("type");
    r.requiredText("_id");
    return p;
}

QList<WalletProperty> WalletProperty::listFrom(const Json &list)
{
    return readList(list, walletPropertyRecord, &WalletProperty::fromJson);
}
