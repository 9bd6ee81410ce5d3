#include "shell/DemoSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <exception>

#include "common/Console.h"
#include "settings/Settings.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"

#ifdef QUILLET_HAS_DEMO_SERVER
#include "DemoServerModule.h"

namespace {

// Where the module may be: beside the program (the build tree, Windows), in the installed
// library folder, and in the build tree for tests that run from elsewhere.
QStringList moduleCandidates()
{
    const QString name = QString::fromLatin1(demoServerModuleName);
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList candidates{programDir.filePath(name)};
#ifdef QUILLET_DEMO_MODULE_INSTALL_DIR
    candidates.append(programDir.filePath(QStringLiteral(QUILLET_DEMO_MODULE_INSTALL_DIR "/") + name));
#endif
#ifdef QUILLET_DEMO_MODULE_BUILD_DIR
    // Only for programs that run inside the build tree: an installed program never loads code
    // from wherever it was once built.
    const QDir buildDir(QStringLiteral(QUILLET_DEMO_MODULE_BUILD_DIR));
    QDir buildRoot = buildDir;
    buildRoot.cdUp();
    if (programDir.canonicalPath().startsWith(buildRoot.canonicalPath() + QLatin1Char('/')))
        candidates.append(buildDir.filePath(name));
#endif
    return candidates;
}

DemoServerFactory loadFactory(QString *error)
{
    static DemoServerFactory factory = nullptr;
    if (factory)
        return factory;
    QStringList problems;
    for (const QString &candidate : moduleCandidates()) {
        QLibrary module(candidate);
        if (!module.load()) {
            problems.append(module.errorString());
            continue;
        }
        // Stays loaded for the rest of the run: the backend's threads run its code.
        factory = reinterpret_cast<DemoServerFactory>(module.resolve(demoServerFactoryName));
        if (factory)
            return factory;
        problems.append(module.errorString());
    }
    *error = QStringLiteral("Could not load the demo backend: ") + problems.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace
#else
// A build without the backend never creates one.
class DemoServerHandle
{
public:
    virtual ~DemoServerHandle() = default;
    virtual void stop() = 0;
};
#endif

DemoSession::DemoSession() = default;

DemoSession::~DemoSession()
{
    if (m_server)
        m_server->stop();
}

bool DemoSession::isAvailable()
{
#ifdef QUILLET_HAS_DEMO_SERVER
    return true;
#else
    return false;
#endif
}

bool DemoSession::start(Settings &settings, QString *error)
{
#ifdef QUILLET_HAS_DEMO_SERVER
    // Made only for a demo run: every other start would create and remove them for nothing.
    m_serverData.emplace(QDir::tempPath() + QStringLiteral("/quillet-demo-server-XXXXXX"));
    m_boxes.emplace(QDir::tempPath() + QStringLiteral("/quillet-demo-data-XXXXXX"));
    if (!m_serverData->isValid() || !m_boxes->isValid()) {
        *error = QStringLiteral("Could not create a temporary folder for the demo in ") + QDir::tempPath();
        return false;
    }
    const DemoServerFactory create = loadFactory(error);
    if (!create)
        return false;
    DemoServerOptions options;
    options.dataDir = m_serverData->path().toStdString();
    options.bindAddress = "127.0.0.1";
    options.port = 0;
    options.seed = true;
    // The demo backend's own lines (the one-time codes it "sends") go to this console.
    options.log = [](const std::string &line) {
        Console::line(QStringLiteral("[demo server] ") + QString::fromStdString(line));
    };
    m_server.reset(create());
    try {
        m_server->start(options);
    } catch (const std::exception &e) {
        *error = QStringLiteral("Could not start the demo backend: ") + QString::fromUtf8(e.what());
        m_server.reset();
        return false;
    }

    const QString base = QString::fromStdString(m_server->baseUrl());
    settings.baseUrl = base;
    settings.webSiteAddress = base + QStringLiteral("/");
    settings.webAppOrigin = base;
    settings.publisherAccountId = QStringLiteral("pub-0000000000000000");
    settings.dataDir = m_boxes->path();
    settings.oauth.clientId = QStringLiteral("demo-client.apps.example");
    settings.oauth.projectId = QStringLiteral("quillet-demo");
    settings.oauth.authUri = base + QStringLiteral("/oauth_callback");
    settings.oauth.tokenUri = base + QStringLiteral("/oauth_token");
    settings.oauth.authProviderX509CertUrl = base + QStringLiteral("/oauth_certs");
    settings.oauth.clientSecret = QStringLiteral("demo-client-secret");
    // Never the user's own keyring.
    CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());

    const auto publisher = m_server->publisher();
    const auto admin = m_server->admin();
    QStringList accounts;
    if (!publisher.user.empty())
        accounts.append(QStringLiteral("publisher %1 / %2").arg(QString::fromStdString(publisher.user),
                                                                 QString::fromStdString(publisher.password)));
    if (!admin.user.empty() && !admin.password.empty())
        accounts.append(QStringLiteral("admin %1 / %2").arg(QString::fromStdString(admin.user),
                                                             QString::fromStdString(admin.password)));
    m_hint = QStringLiteral("Demo accounts: ") + accounts.join(QStringLiteral(" · "));
    Console::line(QStringLiteral("Demo backend on ") + base + QStringLiteral(", data in ") + m_boxes->path());
    Console::line(m_hint);
    Console::line(QStringLiteral("Verification codes of new accounts appear here as \"[demo server] code for ...\"."));
    return true;
#else
    Q_UNUSED(settings);
    *error = QStringLiteral("This build has no demo backend.");
    return false;
#endif
}
