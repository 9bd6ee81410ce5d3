#pragma once
// The client's stores on a test's own folder with the in-memory credential store, and the
// settings pointed at a test backend; close() puts back what open() replaced.
#include <QString>

#include "settings/Settings.h"

class SessionStore;

class StoreSandbox
{
public:
    StoreSandbox() = default;
    StoreSandbox(const StoreSandbox &) = delete;
    StoreSandbox &operator=(const StoreSandbox &) = delete;
    ~StoreSandbox() { close(); }

    // The defaults with the data folder and the backend's address set.
    static Settings settings(const QString &dataDir, const QString &baseUrl);

    // Makes s current and opens the preferences and the session on s.dataDir.
    void open(const Settings &s);
    // Closes the stores and restores the settings and credential store; once.
    void close();

    static SessionStore &session();

private:
    bool m_open = false;
    Settings m_previous;
};
