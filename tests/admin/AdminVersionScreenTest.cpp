#include "AdminFixture.h"

#include <QTest>

#include "TestRegistry.h"
#include "admin/AdminVersionScreen.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

class AdminVersionScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publishesTheTypedVersionAndKeepsTheStoredOne()
    {
        AdminFixture f;
        f.backend.on(QStringLiteral("/set_version"), FakeBackend::envelope(200, "ok"));
        f.session().appVersion = QStringLiteral("0.0.1");
        auto *page = f.open(new AdminVersionScreen);
        QVERIFY(textsIn(page).contains(QStringLiteral("0.0.1")));

        page->findChild<PillButton *>(QStringLiteral("addForUpdateButton"))->press();
        settle(20);
        QPointer<AlertDialog> dialog = f.window.findChild<AlertDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("new version(only new version)"));
        dialog->findChild<InputField *>(QStringLiteral("versionField"))->setText(QStringLiteral("0.0.2"));
        dialog->findChild<ConfirmButton *>(QStringLiteral("confirmVersion"))->press();
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_version")).size(), 1);
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_version")).json()["version"], Json("0.0.2"));
        settle(50);
        QVERIFY(!dialog.isNull());
        QCOMPARE(f.session().appVersion.get(), QStringLiteral("0.0.1"));

        // The page follows the stored value (a later version check).
        f.session().appVersion = QStringLiteral("update the app !");
        settle(20);
        QVERIFY(textsIn(page).contains(QStringLiteral("update the app !")));
    }
};

QUILLET_TEST(AdminVersionScreenTest)
#include "AdminVersionScreenTest.moc"
