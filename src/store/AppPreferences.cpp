/*
 * Holds one process-wide preferences object in a static slot and ties its observable fields to box
 * "data". initStore opens the boxes, loads each field from its key, and on the first call connects
 * each field's change signal to saveToStore, so later edits go to the box unawaited. reset swaps
 * in a fresh instance holding the defaults.
 */
#include "store/AppPreferences.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "store/Box.h"
#include "store/BoxStore.h"

namespace {
std::unique_ptr<AppPreferences> &slot()
{
    // reset destroys the object held here; only the current one is live.
    static std::unique_ptr<AppPreferences> instance;
    return instance;
}
} // namespace

AppPreferences::AppPreferences()
{
    using K = StoreField::Kind;
    // Preferences are not cleared by logout: no cleared value.
    m_fields = {
        StoreField::make<bool>("isModeDark", K::Bool, isModeDark, true, std::nullopt),
        StoreField::make<qint64>("themeMode", K::Int, themeMode, 1, std::nullopt),
        StoreField::make<Json>("alertRules", K::List, alertRules, Json::array(), std::nullopt),
        StoreField::make<Json>("alertsFired", K::Map, alertsFired, Json::object(), std::nullopt),
        StoreField::make<Json>("alertHistory", K::List, alertHistory, Json::array(), std::nullopt),
        StoreField::make<bool>("alertPayoutReached", K::Bool, alertPayoutReached, false, std::nullopt),
    };
}

AppPreferences::~AppPreferences() = default;

AppPreferences &AppPreferences::instance()
{
    if (!slot())
        slot() = std::make_unique<AppPreferences>();
    return *slot();
}

void AppPreferences::reset()
{
    slot() = std::make_unique<AppPreferences>();
}

QCoro::Task<void> AppPreferences::initStore()
{
    boxOfData = co_await BoxStore::open(QStringLiteral("data"));
    boxOfMaps = co_await BoxStore::open(QStringLiteral("maps"));
    // A key the box lacks reaches load as a null pointer, since get returns nullptr for it.
    for (auto &field : m_fields)
        field.load(boxOfData->get(BoxKey(field.key)));
    // Without this flag a second initStore would connect each field again and write every change
    // twice.
    if (!m_listening) {
        m_listening = true;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            QObject::connect(m_fields[i].observable, &ObservableBase::changed, m_fields[i].observable, [this, i] {
                saveToStore(m_fields[i].key, m_fields[i].current());
            });
        }
    }
}

void AppPreferences::saveToStore(const QString &key, const BoxValue &value)
{
    // Changes made before initStore has opened box data are not written.
    if (boxOfData)
        boxOfData->put(BoxKey(key), value);
}
