#include <httplib.h>

#include <QTest>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "TestRegistry.h"
#include "common/Json.h"
#include "settings/Settings.h"
#include "shell/DemoSession.h"
#include "store/CredentialStore.h"

class DemoSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { CredentialStore::setCurrent(nullptr); }

    // quillet --demo loads the backend from its module and points this run at it.
    void startsTheBackendFromItsModule()
    {
        if (!DemoSession::isAvailable())
            QSKIP("built without the demo backend");
        Settings settings;
        QString error;
        {
            DemoSession demo;
            QVERIFY2(demo.start(settings, &error), qPrintable(error));
            const QUrl base(settings.baseUrl);
            QCOMPARE(base.host(), QStringLiteral("127.0.0.1"));
            QVERIFY(demo.hint().startsWith(QStringLiteral("Demo accounts: publisher ")));

            httplib::Client client("127.0.0.1", base.port());
            client.set_read_timeout(10);
            const Json login{{"username", "nobody"}, {"password", "Secret#123"}};
            const auto reply = client.Post("/login", login.dump(), "application/json");
            QVERIFY(reply);
            QCOMPARE(Json::parse(reply->body).value("code", 0), 401);
        }
        // A second session in the same run loads nothing again and starts its own backend.
        DemoSession again;
        QVERIFY2(again.start(settings, &error), qPrintable(error));
    }
};

QUILLET_TEST(DemoSessionTest)
#include "DemoSessionTest.moc"
