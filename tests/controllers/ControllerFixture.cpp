/*
 * Builds the environment the header describes and checks it on teardown. The constructor points
 * sandboxed settings at the scripted backend, opens the stores, and then creates the window,
 * banner host and navigator. The destructor lets pending events run, fails the current test if any
 * captured console line holds a planted secret, and closes the stores. The other methods script
 * the /login reply or read back requests, leaks and routes.
 */
#include "ControllerFixture.h"

ControllerFixture::ControllerFixture(bool quietConsole) : m_console(quietConsole)
{
    // The settings are complete before the stores open, so the stores and every request see the
    // temporary directory and the backend address.
    Settings s = StoreSandbox::settings(dir.path(), backend.baseUrl());
    s.publisherAccountId = QStringLiteral("accounts/pub-0000000000000001");
    s.webAppOrigin = QStringLiteral("http://127.0.0.1:9");
    s.oauth.clientId = QStringLiteral("test-client-id");
    s.oauth.projectId = QStringLiteral("test-project");
    s.oauth.authUri = QStringLiteral("http://127.0.0.1:9/auth");
    s.oauth.tokenUri = QStringLiteral("http://127.0.0.1:9/token");
    s.oauth.authProviderX509CertUrl = QStringLiteral("http://127.0.0.1:9/certs");
    // This literal must match the one searched for in leakedSecrets; that match is how a leak of
    // this setting is found.
    s.oauth.clientSecret = QStringLiteral("planted-client-secret");
    m_stores.open(s);

    window.resize(800, 600);
    host = new BannerHost(&window);
    navigator = new Navigator(&window);
    // The start page is pushed at once, so page exists for controllers to use and routes() always
    // begins with /start.
    navigator->pushNow(PageRoute{{QStringLiteral("/start"), {}}, [] { return new QWidget; }});
    page = navigator->currentPage();
    // Dismissal is queued rather than done inside the signal, so the next banner in the queue
    // shows only after this one is recorded.
    QObject::connect(host, &BannerHost::bannerShown, host, [this](const QString &) {
        if (Banner *b = host->current())
            banners.append({b->title(), b->text(), b->colour()});
        QMetaObject::invokeMethod(host, [h = host] { h->dismissCurrent(); }, Qt::QueuedConnection);
    });
}

ControllerFixture::~ControllerFixture()
{
    // Queued navigations, dismissals and console writes run first; otherwise a late leak would
    // escape the check.
    settle(50);
    // Every test that uses the fixture also proves that no planted secret reached the console.
    const QStringList leaks = leakedSecrets();
    QTest::qVerify(leaks.isEmpty(), "leakedSecrets().isEmpty()",
                   qPrintable(QStringLiteral("%1 console line(s) hold a planted secret").arg(leaks.size())),
                   __FILE__, __LINE__);
    m_stores.close();
}

void ControllerFixture::signIn()
{
    session().userName = QString::fromLatin1(userName);
    session().password = QString::fromLatin1(password);
    backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", token}}));
}

QStringList ControllerFixture::paths() const
{
    QStringList out;
    for (const auto &r : backend.requests())
        out << r.path;
    return out;
}

QStringList ControllerFixture::leakedSecrets() const
{
    QStringList leaks;
    const QStringList secrets{QString::fromLatin1(password), QString::fromLatin1(token),
                              QStringLiteral("planted-client-secret"),
                              QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(password)))};
    for (const QString &line : m_console.lines())
        for (const QString &secret : secrets)
            if (line.contains(secret))
                leaks << line;
    return leaks;
}

QStringList ControllerFixture::routes()
{
    settle(50);
    return navigator->routeNames();
}
