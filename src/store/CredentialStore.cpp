/*
 * Builds the credential service name from the data directory and holds the run's credential store
 * in a function-local static, creating the default one lazily.
 */
#include "store/CredentialStore.h"

#include <QDir>

#include "settings/Settings.h"
#include "store/BoxStore.h"
#include "store/GuardedCredentialStore.h"
#include "store/KeychainCredentialStore.h"

namespace {
std::shared_ptr<CredentialStore> &currentStore()
{
    static std::shared_ptr<CredentialStore> store;
    return store;
}

QString normalised(const QString &dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}
} // namespace

QString CredentialStore::serviceName(const QString &dataDirectory)
{
    const QString dir = normalised(dataDirectory);
    // Both sides are made absolute and cleaned, so only the default directory gets the bare name;
    // any other directory gets its path appended in parentheses.
    if (dir == normalised(Settings::defaultDataDir()))
        return QStringLiteral("Quillet");
    return QStringLiteral("Quillet (%1)").arg(dir);
}

std::shared_ptr<CredentialStore> CredentialStore::current()
{
    auto &store = currentStore();
    if (!store) {
        store = std::make_shared<GuardedCredentialStore>(
            std::make_shared<KeychainCredentialStore>(serviceName(BoxStore::directory())));
    }
    return store;
}

void CredentialStore::setCurrent(std::shared_ptr<CredentialStore> store)
{
    currentStore() = std::move(store);
}
