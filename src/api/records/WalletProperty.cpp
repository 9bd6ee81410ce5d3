#include "api/records/WalletProperty.h"

#include "api/RecordReader.h"

namespace {
constexpr const char *record = "Property";
} // namespace

WalletProperty WalletProperty::fromJson(const Json &map)
{
    const RecordReader r(map, record);
    WalletProperty p;
    p.name = r.requiredText("name");
    p.value = r.requiredText("value");
    r.requiredText("type");
    r.requiredText("_id");
    return p;
}

QList<WalletProperty> WalletProperty::listFrom(const Json &list)
{
    return readList(list, record, &WalletProperty::fromJson);
}
