#include "store/SessionStore.h"

#include <exception>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/JsonText.h"
#include "common/StartupTrace.h"
#include "store/Box.h"
#include "store/BoxStore.h"
#include "store/Completion.h"
#include "store/CredentialStore.h"
#include "store/StatisticsCache.h"
#include "store/StoreError.h"

namespace {

std::unique_ptr<SessionStore> &slot()
{
    static std::unique_ptr<SessionStore> instance;
    return instance;
}

// Fire and forget: a failed write-through is not reported to whoever assigned the value.
void detach(QCoro::Task<void> task)
{
    Q_UNUSED(task);
}
void detach(const BoxWrite &write)
{
    Q_UNUSED(write);
}

} // namespace

// Secrets still being read from the credential store after initStore returned. A value that is
// assigned (or cleared) meanwhile is newer than what the store answers, so that answer is dropped.
struct SessionStore::SecretLoad
{
    SessionStore *owner = nullptr; // null once the instance is gone
    std::map<QString, bool> assigned;     // by key: assigned since the read began
    std::vector<QMetaObject::Connection> watches;
    Completion<> done;

    void stopWatching()
    {
        for (const auto &watch : watches)
            QObject::disconnect(watch);
        watches.clear();
    }
};

SessionStore::SessionStore()
{
    using K = StoreField::Kind;
    using H = StoreField::Home;
    const Json noMap = Json::object();
    const Json noList = Json::array();
    const QList<qint64> noChart(6, 0);
    m_fields = {
        StoreField::make<QString>("TokenPersonalInformation", K::Text, bearerToken, {}, QString(), H::Credentials),
        StoreField::make<QString>("allPersonalInformation", K::Text, personalDetails, {}, QString()),
        StoreField::make<Json>("infoData", K::Map, userRecord, noMap, noMap),
        StoreField::make<Json>("applicationDate", K::List, applications, noList, noList),
        StoreField::make<Json>("adminApplicationDate", K::List, adminApplications, noList, noList),
        StoreField::make<Json>("admobData", K::List, admobData, noList, noList),
        StoreField::make<Json>("admobAdUnitData", K::List, networkAdUnits, noList, noList),
        StoreField::make<Json>("admobAppInfo", K::List, admobAppInfo, noList, noList),
        StoreField::make<QString>("userName", K::Text, userName, {}, QString()),
        StoreField::make<qint64>("admobAppId", K::Int, admobAppId, 0, 0),
        StoreField::make<QString>("titleImageUrl", K::Text, titleImageUrl, {}, QString()),
        StoreField::make<QString>("password", K::Text, password, {}, QString(), H::Credentials),
        StoreField::make<QStringList>("appScreenShots", K::TextList, appScreenShots, {}, QStringList()),
        StoreField::make<QString>("thumbNail", K::Text, thumbNail, {}, QString()),
        StoreField::make<QString>("appName", K::Text, appName, {}, QString()),
        StoreField::make<QString>("appVersion", K::Text, appVersion, {}, QString()),
        StoreField::make<qint64>("hourTime", K::Int, hourTime, 1, 1),
        StoreField::make<qint64>("totalAmount", K::Int, totalAmount, 0, 0),
        StoreField::make<bool>("isAdmobDataNotEmpty", K::Bool, hasStatistics, false, false),
        StoreField::make<Json>("admobAccount", K::List, panels, noList, noList),
        StoreField::make<QList<qint64>>("chartDatas", K::IntList, chartDatas, noChart, noChart, H::Box, 6),
        StoreField::make<bool>("firstTime", K::Bool, firstTime, false, std::nullopt),
    };
    userRecord.setSilently(noMap);
    applications.setSilently(noList);
    adminApplications.setSilently(noList);
    admobData.setSilently(noList);
    networkAdUnits.setSilently(noList);
    admobAppInfo.setSilently(noList);
    panels.setSilently(noList);
    // The user record is never held or written with its password.
    userRecord.setFilter([](Json &record) {
        if (record.is_object())
            record.erase("password");
    });
}

SessionStore::~SessionStore()
{
    if (m_secrets) {
        m_secrets->owner = nullptr;
        m_secrets->stopWatching();
    }
}

SessionStore &SessionStore::instance()
{
    if (!slot())
        slot() = std::make_unique<SessionStore>();
    return *slot();
}

void SessionStore::reset()
{
    slot() = std::make_unique<SessionStore>();
    StatisticsCache::reset();
}

QCoro::Task<void> SessionStore::loadSecrets(std::shared_ptr<SecretLoad> load,
                                                   std::shared_ptr<CredentialStore> credentials, QStringList keys)
{
    std::exception_ptr failure;
    // Every read is asked for at once; the credential store answers them in turn.
    std::vector<std::pair<QString, QCoro::Task<CredentialStore::Result>>> reads;
    StartupTrace::mark("secrets asked");
    for (const QString &key : keys)
        reads.emplace_back(key, credentials->read(key));
    for (auto &[key, read] : reads) {
        CredentialStore::Result stored;
        try {
            stored = co_await read;
            if (StartupTrace::enabled())
                StartupTrace::mark(("secret in " + key.toUtf8()).constData());
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
            continue;
        }
        SessionStore *owner = load->owner;
        if (!owner || load->assigned[key])
            continue;
        for (auto &field : owner->m_fields) {
            if (field.key != key)
                continue;
            if (stored.status == CredentialStore::Status::Ok) {
                const BoxValue text = BoxValue::fromText(JsonText::toStd(stored.secret));
                field.load(&text);
            } else {
                field.load(nullptr);
            }
        }
    }
    load->stopWatching();
    if (failure)
        load->done.reject(failure);
    else
        load->done.resolve();
}

QCoro::Task<void> SessionStore::initStore(bool awaitSecrets)
{
    dataBox = co_await BoxStore::open(QStringLiteral("data"));
    mapsBox = co_await BoxStore::open(QStringLiteral("maps"));
    // Not awaited: the kept statistics may be tens of megabytes and the start needs them only
    // offline; whatever uses them waits for them.
    StatisticsCache::instance().startOpening();
    Box *data = dataBox;
    const auto credentials = CredentialStore::current();

    bool scrub = false; // a secret left the box: its old frame must leave the file too
    QStringList toRead;
    for (auto &field : m_fields) {
        const BoxKey key(field.key);
        if (field.home == StoreField::Home::Box) {
            field.load(data->get(key));
            continue;
        }
        // Secrets: an entry left in box data by an earlier version moves to the credential store.
        const BoxValue *old = data->get(key);
        if (old && !old->isNull()) {
            field.load(old);
            const BoxValue secret = *old;
            const auto status = co_await credentials->write(field.key, JsonText::toQString(secret.text()));
            // Only once the credential store holds it does the copy in the clear go; otherwise it
            // stays where it was until a later start can move it.
            if (status == CredentialStore::Status::Ok) {
                detach(data->remove(key));
                scrub = true;
            }
            continue;
        }
        if (old)
            detach(data->remove(key));
        toRead.append(field.key);
    }

    // A user record stored by an earlier version may still hold the password: store it without.
    if (const BoxValue *record = data->get(BoxKey("infoData")); record && record->type() == BoxValue::Type::Map) {
        for (const auto &[key, value] : record->map()) {
            if (key.type() == BoxValue::Type::Text && key.text() == "password") {
                detach(data->put(BoxKey("infoData"), StoreField::encode(userRecord.get())));
                scrub = true;
                break;
            }
        }
    }

    if (scrub)
        detach(data->compact());

    if (!m_listening) {
        m_listening = true;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            QObject::connect(m_fields[i].observable, &ObservableBase::changed, m_fields[i].observable, [this, i] {
                saveToStore(m_fields[i].key, m_fields[i].current());
            });
        }
    }

    if (m_secrets)
        m_secrets->owner = nullptr; // an earlier load of a reopened store answers for nothing
    m_deferredStart = nullptr;
    auto load = std::make_shared<SecretLoad>();
    load->owner = this;
    for (const auto &field : m_fields) {
        if (!toRead.contains(field.key))
            continue;
        load->assigned[field.key] = false;
        const QString key = field.key;
        std::weak_ptr<SecretLoad> weak = load;
        load->watches.push_back(QObject::connect(field.observable, &ObservableBase::changed, [weak, key] {
            if (const auto alive = weak.lock())
                alive->assigned[key] = true;
        }));
    }
    m_secrets = load;
    auto start = [load, credentials, toRead] { detach(loadSecrets(load, credentials, toRead)); };
    if (m_deferWithoutUser && !awaitSecrets && userName.get().isEmpty())
        m_deferredStart = std::move(start);
    else
        start();
    if (awaitSecrets)
        co_await load->done;
}

void SessionStore::startDeferredSecrets()
{
    if (const auto start = std::exchange(m_deferredStart, nullptr))
        start();
}

QCoro::Task<void> SessionStore::secretsLoaded()
{
    startDeferredSecrets();
    if (const auto load = m_secrets)
        co_await load->done;
}

void SessionStore::saveToStore(const QString &key, const BoxValue &value)
{
    if (key == QLatin1String("password") || key == QLatin1String("TokenPersonalInformation")) {
        const QString secret = value.type() == BoxValue::Type::Text ? JsonText::toQString(value.text()) : QString();
        const auto credentials = CredentialStore::current();
        if (secret.isEmpty())
            credentials->remove(key);
        else
            credentials->write(key, secret);
        return;
    }
    if (dataBox)
        detach(dataBox->put(BoxKey(key), value));
}

QCoro::Task<void> SessionStore::empty()
{
    if (!dataBox || !mapsBox)
        throw StoreError(QStringLiteral("The session store is not open."));
    startDeferredSecrets();
    if (m_secrets) {
        // Whatever the credential store still answers predates the clearing.
        for (auto &[key, assigned] : m_secrets->assigned)
            assigned = true;
    }
    co_await dataBox->clear();
    co_await mapsBox->clear();
    // The kept statistics are the user's as much as the session is.
    co_await StatisticsCache::instance().clear();
    for (auto &field : m_fields) {
        if (field.clears)
            field.assignCleared();
    }
    const auto credentials = CredentialStore::current();
    co_await credentials->remove(QStringLiteral("password"));
    co_await credentials->remove(QStringLiteral("TokenPersonalInformation"));
}
