#pragma once
// quillet --demo: the demo backend in this process on a free loopback port, seeded, with
// throw-away folders for its data and for the boxes, and an in-memory credential store, so a
// demo run never touches the user's documents or stored credentials. The backend comes from a
// module loaded only here, so that other starts never load the server's libraries.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class Settings;
class DemoServerHandle;

class DemoSession
{
public:
    DemoSession();
    ~DemoSession();
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;

    static bool isAvailable();

    // Starts the backend and points settings at it. On failure returns false and sets *error.
    bool start(Settings &settings, QString *error);

    // The seeded accounts, as shown on the console and on the login screen.
    QString hint() const { return m_hint; }

private:
    std::optional<QTemporaryDir> m_serverData;
    std::optional<QTemporaryDir> m_boxes;
    std::unique_ptr<DemoServerHandle> m_server;
    QString m_hint;
};
