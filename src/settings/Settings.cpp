/*
 * Resolves Settings in layers: built-in defaults, then the INI file, then the QUILLET_BASE_URL and
 * QUILLET_DATA_DIR environment variables, then command-line values. Each layer overwrites only
 * what it sets. readIni copies just the keys present in the file, the oauth values coming from its
 * "oauth" group. One process-wide copy is kept; current() reads it and setCurrent() replaces it.
 */
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

Settings &currentSettings()
{
    // Created from defaults() on first use, so current() called before any setCurrent() returns
    // the defaults.
    static Settings s = Settings::defaults();
    return s;
}

void readIni(const QString &path, Settings *s)
{
    QSettings ini(path, QSettings::IniFormat);
    // A missing key keeps the earlier value, but a key present with an empty value overwrites it
    // with empty.
    auto take = [&ini](const char *key, QString *target) {
        if (ini.contains(QLatin1String(key)))
            *target = ini.value(QLatin1String(key)).toString();
    };
    take("base_url", &s->baseUrl);
    take("web_site_address", &s->webSiteAddress);
    take("publisher_account_id", &s->publisherAccountId);
    take("web_app_origin", &s->webAppOrigin);
    take("data_dir", &s->dataDir);
    take("oauth/client_id", &s->oauth.clientId);
    take("oauth/project_id", &s->oauth.projectId);
    take("oauth/auth_uri", &s->oauth.authUri);
    take("oauth/token_uri", &s->oauth.tokenUri);
    take("oauth/auth_provider_x509_cert_url", &s->oauth.authProviderX509CertUrl);
    take("oauth/client_secret", &s->oauth.clientSecret);
}

} // namespace

bool OAuthClientConfig::isComplete() const
{
    // True only when all six values are non-empty.
    return !clientId.isEmpty() && !projectId.isEmpty() && !authUri.isEmpty() && !tokenUri.isEmpty()
        && !authProviderX509CertUrl.isEmpty() && !clientSecret.isEmpty();
}

Settings Settings::defaults()
{
    Settings s;
    // The demo backend's default address: a fresh install talks to nothing but this machine.
    s.baseUrl = QStringLiteral("http://127.0.0.1:8080");
    s.webSiteAddress = QStringLiteral("http://127.0.0.1:8080/");
    s.dataDir = defaultDataDir();
    return s;
}

QString Settings::defaultSettingsFile()
{
    // Joins the platform's generic config folder with "quillet/quillet.ini".
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("quillet/quillet.ini"));
}

QString Settings::defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool Settings::resolve(const Overrides &cli, const QProcessEnvironment &env, Settings *out,
                       QString *error)
{
    Settings s = defaults();

    // The file comes from the command line, else QUILLET_SETTINGS, else the default location.
    // named records whether one of the first two supplied it.
    QString file = cli.settingsFile;
    if (file.isEmpty())
        file = env.value(QStringLiteral("QUILLET_SETTINGS"));
    const bool named = !file.isEmpty();
    if (!named)
        file = defaultSettingsFile();
    // A missing default file is fine: values stay at the defaults and settingsFile stays empty. A
    // named file that is missing, or any existing file that is unreadable, fails with an error,
    // and *out is left untouched.
    if (QFileInfo::exists(file)) {
        if (!QFileInfo(file).isReadable()) {
            if (error)
                *error = QStringLiteral("Cannot read the settings file: ") + file;
            return false;
        }
        readIni(file, &s);
        s.settingsFile = QFileInfo(file).absoluteFilePath();
    } else if (named) {
        if (error)
            *error = QStringLiteral("Settings file not found: ") + file;
        return false;
    }

    // contains() is true even for a variable set to an empty string, which then replaces the
    // value. For dataDir, the fallback below restores the default.
    if (env.contains(QStringLiteral("QUILLET_BASE_URL")))
        s.baseUrl = env.value(QStringLiteral("QUILLET_BASE_URL"));
    if (env.contains(QStringLiteral("QUILLET_DATA_DIR")))
        s.dataDir = env.value(QStringLiteral("QUILLET_DATA_DIR"));
    if (!cli.baseUrl.isEmpty())
        s.baseUrl = cli.baseUrl;
    if (!cli.dataDir.isEmpty())
        s.dataDir = cli.dataDir;

    if (s.dataDir.isEmpty())
        s.dataDir = defaultDataDir();
    // A relative path is made absolute against the current working directory.
    s.dataDir = QDir(s.dataDir).absolutePath();
    *out = s;
    return true;
}

const Settings &Settings::current()
{
    return currentSettings();
}

void Settings::setCurrent(const Settings &settings)
{
    currentSettings() = settings;
}
