/*
 * Checks how Settings::resolve merges the command line, the environment and an ini file. It also
 * checks that every ini key is read, including the oauth group, and that naming a missing file
 * fails with a message. A last test checks that Console::Capture collects lines written through
 * Console::line. All ini files go into the test object's own temporary directory.
 */
#include <QFile>
#include <QTest>

#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "settings/Settings.h"

class SettingsTest : public QObject
{
    Q_OBJECT

private:
    TempDataDir m_dir;

    // The file is truncated so each table row replaces what the previous row wrote, since m_dir
    // lives as long as the test object.
    QString writeIni(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("quillet.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }

private Q_SLOTS:
    void strongestSourceWins_data()
    {
        QTest::addColumn<QString>("cliUrl");
        QTest::addColumn<QString>("envUrl");
        QTest::addColumn<bool>("fileHasUrl");
        QTest::addColumn<QString>("expected");
        // The rows build up the order: command line over environment over file over the built-in
        // default.
        QTest::newRow("default") << "" << "" << false << "http://127.0.0.1:8080";
        QTest::newRow("file") << "" << "" << true << "http://127.0.0.1:1111";
        QTest::newRow("env over file") << "" << "http://127.0.0.1:2222" << true << "http://127.0.0.1:2222";
        QTest::newRow("cli over env") << "http://127.0.0.1:3333" << "http://127.0.0.1:2222" << true
                                      << "http://127.0.0.1:3333";
    }
    void strongestSourceWins()
    {
        QFETCH(QString, cliUrl);
        QFETCH(QString, envUrl);
        QFETCH(bool, fileHasUrl);
        QFETCH(QString, expected);
        // Without a URL the file still exists and holds a single newline, so the default row does
        // not test a missing file.
        const QString ini = writeIni(fileHasUrl ? "base_url=http://127.0.0.1:1111\n" : "\n");
        QProcessEnvironment env;
        // In this test the ini is named only through the environment.
        env.insert(QStringLiteral("QUILLET_SETTINGS"), ini);
        if (!envUrl.isEmpty())
            env.insert(QStringLiteral("QUILLET_BASE_URL"), envUrl);
        Settings s;
        QString error;
        QVERIFY(Settings::resolve({cliUrl, m_dir.path(), {}}, env, &s, &error));
        QCOMPARE(s.baseUrl, expected);
    }

    void readsEveryIniKey()
    {
        const QString ini = writeIni("web_site_address=http://127.0.0.1:9/site\n"
                                     "publisher_account_id=pub-1\n"
                                     "web_app_origin=http://127.0.0.1:9\n"
                                     "data_dir=" + m_dir.path().toUtf8() + "/d\n"
                                     "[oauth]\nclient_id=c\nproject_id=p\nauth_uri=a\n"
                                     "token_uri=t\nauth_provider_x509_cert_url=x\nclient_secret=s\n");
        Settings s;
        QString error;
        // Here the ini path is passed directly and the environment is empty.
        QVERIFY(Settings::resolve({{}, {}, ini}, QProcessEnvironment(), &s, &error));
        QCOMPARE(s.webSiteAddress, QStringLiteral("http://127.0.0.1:9/site"));
        QCOMPARE(s.publisherAccountId, QStringLiteral("pub-1"));
        QCOMPARE(s.webAppOrigin, QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(s.dataDir, m_dir.path() + QStringLiteral("/d"));
        QCOMPARE(s.oauth.clientSecret, QStringLiteral("s"));
        QVERIFY(s.oauth.isComplete());
        // Clearing one field, here the token URI, is enough to make the oauth group incomplete.
        s.oauth.tokenUri.clear();
        QVERIFY(!s.oauth.isComplete());
    }

    void namedMissingFileIsAnError()
    {
        Settings s;
        QString error;
        QVERIFY(!Settings::resolve({{}, {}, m_dir.filePath(QStringLiteral("nope.ini"))},
                                   QProcessEnvironment(), &s, &error));
        // An ini path that is given but missing is an error, and the message starts with the
        // cause.
        QVERIFY(error.startsWith(QStringLiteral("Settings file not found: ")));
    }

    void consoleCaptureSeesLines()
    {
        Console::Capture capture;
        Console::line(QStringLiteral("hello"));
        // The capture must be alive when the line is written to see it.
        QCOMPARE(capture.lines(), QStringList{QStringLiteral("hello")});
    }
};

QUILLET_TEST(SettingsTest)
#include "SettingsTest.moc"
