#include "store/StatisticsCache.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "common/Clock.h"
#include "common/JsonText.h"
#include "store/Box.h"
#include "store/BoxStore.h"
#include "store/SessionStore.h"

namespace {

std::unique_ptr<StatisticsCache> &cacheSlot()
{
    static std::unique_ptr<StatisticsCache> instance;
    return instance;
}

// The kept values and the session's values they come from, by key.
struct CachedJson
{
    const char *key;
    Observable<Json> SessionStore::*field;
};
constexpr CachedJson cachedJson[] = {
    {"userRecord", &SessionStore::userRecord},
    {"applications", &SessionStore::applications},
    {"report", &SessionStore::admobData},
    {"apps", &SessionStore::admobAppInfo},
    {"adunits", &SessionStore::networkAdUnits},
};

QString ownerIn(const Box *box)
{
    const BoxValue *owner = box ? box->get(BoxKey("owner")) : nullptr;
    return owner && owner->type() == BoxValue::Type::Text ? JsonText::toQString(owner->text()) : QString();
}

qint64 intIn(const Box *box, const char *key)
{
    const BoxValue *value = box->get(BoxKey(key));
    return value && value->type() == BoxValue::Type::Int ? value->toInt() : 0;
}

} // namespace

StatisticsCache &StatisticsCache::instance()
{
    if (!cacheSlot())
        cacheSlot() = std::make_unique<StatisticsCache>();
    return *cacheSlot();
}

void StatisticsCache::reset()
{
    cacheSlot() = std::make_unique<StatisticsCache>();
}

QCoro::Task<void> StatisticsCache::initStore()
{
    m_box = co_await BoxStore::open(QStringLiteral("statistics"));
}

void StatisticsCache::keep()
{
    const auto &session = SessionStore::instance();
    const qint64 now = Clock::current().now().toMSecsSinceEpoch();
    if (m_box && !session.userName.get().isEmpty()) {
        std::vector<Box::Change> changes;
        changes.emplace_back(BoxKey("owner"), BoxValue::fromText(JsonText::toStd(session.userName.get())));
        changes.emplace_back(BoxKey("receivedAt"), BoxValue::fromDateUtc(double(now), true));
        for (const CachedJson &c : cachedJson)
            changes.emplace_back(BoxKey(c.key), BoxValue::fromJson((session.*c.field).get()));
        changes.emplace_back(BoxKey("totalAmount"), BoxValue::fromInt(session.totalAmount.get()));
        changes.emplace_back(BoxKey("appId"), BoxValue::fromInt(session.admobAppId.get()));
        // Not awaited, as the session's own writes: the next start reads what reached the file.
        const BoxWrite written = m_box->putAll(std::move(changes));
        Q_UNUSED(written);
    }
    offline = false;
    receivedAtMs = now;
    Q_EMIT arrived();
}

bool StatisticsCache::hasFor(const QString &userName) const
{
    return !userName.isEmpty() && ownerIn(m_box) == userName && m_box->get(BoxKey("receivedAt"));
}

bool StatisticsCache::restoreFor(const QString &userName)
{
    if (!hasFor(userName))
        return false;
    const BoxValue *received = m_box->get(BoxKey("receivedAt"));
    if (received->type() != BoxValue::Type::DateUtc && received->type() != BoxValue::Type::Date)
        return false;
    offline = true;
    receivedAtMs = qint64(received->toReal());
    auto &session = SessionStore::instance();
    for (const CachedJson &c : cachedJson) {
        const BoxValue *value = m_box->get(BoxKey(c.key));
        const bool isList = c.field != &SessionStore::userRecord;
        Json json = value ? value->toJson() : Json();
        if (isList ? !json.is_array() : !json.is_object())
            json = isList ? Json::array() : Json::object();
        (session.*c.field) = std::move(json);
    }
    session.admobAppId = intIn(m_box, "appId");
    session.totalAmount = intIn(m_box, "totalAmount");
    session.hasStatistics = true;
    return true;
}

QCoro::Task<void> StatisticsCache::clear()
{
    offline = false;
    receivedAtMs = 0;
    if (m_box)
        co_await m_box->clear();
}
