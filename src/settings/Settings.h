#pragma once
// The program's settings. Sources, strongest first: command-line options, environment,
// the settings file (INI), built-in defaults. No secret is ever built in.
#include <QProcessEnvironment>
#include <QString>

struct OAuthClientConfig
{
    QString clientId;
    QString projectId;
    QString authUri;
    QString tokenUri;
    QString authProviderX509CertUrl;
    QString clientSecret;

    // Every member present: only then may the add-panel request be sent.
    bool isComplete() const;
};

class Settings
{
public:
    QString baseUrl;
    QString webSiteAddress;
    QString publisherAccountId;
    QString webAppOrigin;
    QString dataDir;
    OAuthClientConfig oauth;
    // The INI file the values were read from ("" when none was found).
    QString settingsFile;

    // Built-in defaults only.
    static Settings defaults();
    // The default settings file location on this platform.
    static QString defaultSettingsFile();
    // The default data directory: the user's Documents folder.
    static QString defaultDataDir();

    // Values explicitly given on the command line (empty = not given).
    struct Overrides
    {
        QString baseUrl;
        QString dataDir;
        QString settingsFile;
    };

    // Resolves every value from the sources. On failure (an explicitly named settings file that
    // cannot be read) returns false and sets *error.
    static bool resolve(const Overrides &cli, const QProcessEnvironment &env, Settings *out,
                        QString *error);

    // The process-wide settings of this run.
    static const Settings &current();
    static void setCurrent(const Settings &settings);
};
