#include "store/StatisticsCache.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/Clock.h"
#include "common/Console.h"
#include "common/StartupTrace.h"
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

const QString statisticsBoxName = QStringLiteral("statistics");

// Tells whoever asked for the clearing when it is done.
QCoro::Task<void> settleClearing(Box *box, Completion<> done)
{
    if (!box) {
        done.resolve();
        co_return;
    }
    try {
        co_await box->clear();
    } catch (...) {
        done.reject(std::current_exception());
        co_return;
    }
    done.resolve();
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

void StatisticsCache::startOpening()
{
    // Again after the boxes were closed: the one held may be gone.
    if (m_opening || (m_box && BoxStore::find(statisticsBoxName) == m_box))
        return;
    m_box = nullptr;
    m_opening = true;
    const auto task = open(this);
    Q_UNUSED(task); // goes on by itself
}

QCoro::Task<void> StatisticsCache::open(QPointer<StatisticsCache> self)
{
    Box *box = nullptr;
    try {
        box = co_await BoxStore::open(statisticsBoxName, BoxStore::Reading::Aside);
        StartupTrace::mark("kept statistics open");
    } catch (const std::exception &e) {
        // The start goes on without kept statistics, as with none on disk.
        Console::line(QStringLiteral("Could not open the kept statistics: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    self->m_box = box;
    self->m_opening = false;
    // In the order they came.
    for (auto &op : std::exchange(self->m_waiting, {}))
        op(box);
}

QCoro::Task<void> StatisticsCache::opened()
{
    if (!m_opening)
        co_return;
    Completion<> done;
    onBox([done](Box *) mutable { done.resolve(); });
    co_await done;
}

void StatisticsCache::onBox(std::function<void(Box *)> op)
{
    if (m_opening)
        m_waiting.push_back(std::move(op));
    else
        op(m_box);
}

void StatisticsCache::finishOpening() const
{
    if (!m_opening)
        return;
    // Settling the box here runs open() on to its end, in line with whatever waits.
    if (Box *box = BoxStore::find(statisticsBoxName))
        box->finishOpening();
}

void StatisticsCache::keep()
{
    const auto &session = SessionStore::instance();
    const qint64 now = Clock::current().now().toMSecsSinceEpoch();
    if (!session.userName.get().isEmpty()) {
        std::vector<Box::Change> changes;
        changes.emplace_back(BoxKey("owner"), BoxValue::fromText(JsonText::toStd(session.userName.get())));
        changes.emplace_back(BoxKey("receivedAt"), BoxValue::fromDateUtc(double(now), true));
        for (const CachedJson &c : cachedJson)
            changes.emplace_back(BoxKey(c.key), BoxValue::fromJson((session.*c.field).get()));
        changes.emplace_back(BoxKey("totalAmount"), BoxValue::fromInt(session.totalAmount.get()));
        changes.emplace_back(BoxKey("appId"), BoxValue::fromInt(session.admobAppId.get()));
        // The values as they are now, written once the box is open. Not awaited, as the
        // session's own writes: the next start reads what reached the file.
        onBox([changes = std::move(changes)](Box *box) mutable {
            if (box) {
                const BoxWrite written = box->putAll(std::move(changes));
                Q_UNUSED(written);
            }
        });
    }
    offline = false;
    receivedAtMs = now;
    Q_EMIT arrived();
}

bool StatisticsCache::hasFor(const QString &userName) const
{
    finishOpening();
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
    // After any keep() still waiting for the box, so that what it writes goes too.
    Completion<> done;
    onBox([done](Box *box) {
        const auto task = settleClearing(box, done);
        Q_UNUSED(task); // goes on by itself
    });
    co_await done;
}
