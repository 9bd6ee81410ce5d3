/*
 * Sets up and tears down the stores for tests that talk to a backend. open() saves the current
 * settings, installs the given ones and a new in-memory credential store, then reloads preferences
 * and session from s.dataDir. close() undoes all of this once, tracked by m_open.
 */
#include "StoreSandbox.h"

#include <memory>

#include "TaskRunner.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"

Settings StoreSandbox::settings(const QString &dataDir, const QString &baseUrl)
{
    Settings s = Settings::defaults();
    s.baseUrl = baseUrl;
    s.dataDir = dataDir;
    return s;
}

void StoreSandbox::open(const Settings &s)
{
    // Closing first means a second open() still restores the settings found before the first one.
    close();
    m_previous = Settings::current();
    Settings::setCurrent(s);
    CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
    BoxStore::reset();
    BoxStore::initialise(s.dataDir);
    AppPreferences::reset();
    SessionStore::reset();
    finish(AppPreferences::instance().initStore());
    finish(SessionStore::instance().initStore());
    m_open = true;
}

void StoreSandbox::close()
{
    if (!m_open)
        return;
    m_open = false;
    finish(BoxStore::closeAll());
    BoxStore::reset();
    AppPreferences::reset();
    SessionStore::reset();
    CredentialStore::setCurrent(nullptr);
    Settings::setCurrent(m_previous);
}

SessionStore &StoreSandbox::session()
{
    return SessionStore::instance();
}
