// A button is busy only while a request runs: a form whose check fails sends nothing and its
// button is ready again at once, not after its time-out.
#include <QTest>
#include <nlohmann/json.hpp>

#include "TestRegistry.h"
#include "WorkflowFixture.h"
#include "screens/applications/ApplicationDetailsForm.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "screens/profile/PersonalDetailsForm.h"
#include "screens/profile/PersonalDetailsScreen.h"
#include "viewkit/ConfirmButton.h"

class ReadyButtonsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedCheckLeavesTheButtonReady_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("label");
        QTest::newRow("correcting an application") << "application" << "edit Data";
        QTest::newRow("personal details") << "profile" << "Complete";
    }
    void failedCheckLeavesTheButtonReady()
    {
        QFETCH(QString, form);
        QFETCH(QString, label);
        WorkflowFixture f;
        ConfirmButton *button = nullptr;
        if (form == QLatin1String("application")) {
            // A refused application whose name was sent empty: the check refuses it again.
            ApplicationWorkflowScreen::Parameters p;
            p.status = QStringLiteral("admin_reject_init");
            p.url = QStringLiteral("https://127.0.0.1/puzzle");
            p.platform = QStringLiteral("IOS");
            p.appId = 41;
            auto *page = f.open(new ApplicationWorkflowScreen(p));
            button = page->findChild<ApplicationDetailsForm *>()->confirmButton();
        } else {
            // No full name yet: the empty name does not pass.
            f.session().userRecord = Json{{"username", "demo_user"}, {"full_name", ""}};
            auto *page = f.open(new PersonalDetailsScreen);
            button = page->findChild<PersonalDetailsForm *>()->confirmButton();
        }
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), label);
        button->press();
        settle(50);
        QVERIFY(!button->isLoading());
        QCOMPARE(f.backend.requests().size(), 0);
        QCOMPARE(f.routes().size(), 2);
    }
};

QUILLET_TEST(ReadyButtonsTest)
#include "ReadyButtonsTest.moc"
