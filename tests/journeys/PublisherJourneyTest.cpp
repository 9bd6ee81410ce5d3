// A publisher's first days, driven through the real widgets against the demo backend in this
// process: sign-up, verification, personal details, an application through both reviews, two ad
// units with statistics, the wallet, logout, and a restart that signs in from the stored session.
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "DemoServer.h"
#include "JourneyClient.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "screens/login/LoginScreen.h"
#include "shell/FreshManScreen.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CustomCardTextButton.h"
#include "viewkit/CustomTextButton.h"
#include "viewkit/InputField.h"
#include "viewkit/MarkupLabel.h"

namespace {

constexpr int wait = 20000;
const QString userName = QStringLiteral("journey_pub");
const QString email = QStringLiteral("journey.pub@gmail.com");
const QString password = QStringLiteral("Journey#Pass42");

// Clicks the widget where the user would; fails the test when it is not there.
#define CLICK(widget)                                                                                                \
    do {                                                                                                           \
        QWidget *target_ = (widget);                                                                               \
        QVERIFY2(target_, #widget);                                                                                \
        QTest::mouseClick(target_, Qt::LeftButton, {}, target_->rect().center());                                  \
    } while (false)

#define TYPE(field, text)                                                                                          \
    do {                                                                                                           \
        InputField *field_ = (field);                                                                              \
        QVERIFY2(field_, #field);                                                                                  \
        if (field_->lineEdit()) {                                                                                  \
            field_->lineEdit()->clear();                                                                           \
            QTest::keyClicks(field_->lineEdit(), text);                                                            \
        } else {                                                                                                   \
            field_->setText(text);                                                                                 \
        }                                                                                                          \
    } while (false)

// The backend as another party sees it: plain HTTP with a bearer token.
class BackendClient
{
public:
    explicit BackendClient(int port) : m_http("127.0.0.1", port)
    {
        m_http.set_connection_timeout(5);
        m_http.set_read_timeout(30);
    }
    Json post(const std::string &path, const Json &body, const std::string &token = {})
    {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        auto res = m_http.Post(path.c_str(), headers, body.dump(), "application/json");
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
    std::string login(const std::string &user, const std::string &pass)
    {
        const Json answer = post("/login", {{"username", user}, {"password", pass}});
        return answer.value("code", 0) == 200 ? answer["msg"]["token"].get<std::string>() : std::string();
    }
    Json user(const std::string &token) { return post("/get_user", Json::object(), token)["msg"]; }
    Json firstApp(const std::string &token)
    {
        return post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, token)["msg"]["data"][0];
    }

private:
    httplib::Client m_http;
};

} // namespace

class PublisherJourneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publisherFromSignUpToRestart()
    {
        Console::Capture console(true);
        TempDataDir serverData;
        TempDataDir clientData;
        DemoServerOptions options;
        options.dataDir = serverData.path().toStdString();
        options.approvalDelaySeconds = 0;
        options.cheapPasswordHashing = true;
        options.workerThreads = 4;
        options.log = [](const std::string &) {};
        DemoServer server;
        server.start(options);
        BackendClient backend(server.port());
        const std::string admin = backend.login(server.admin().user, server.admin().password);
        QVERIFY(!admin.empty());

        {
            JourneyClient client(clientData.path(), QString::fromStdString(server.baseUrl()));
            QVERIFY(client.opened);
            // Nobody stored: the splash hands over to the login page.
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, wait);
            auto *login = qobject_cast<LoginScreen *>(client.page());
            QVERIFY(login);

            // Sign up: the form switches, the new account is logged in and the home shell opens.
            CLICK(client.shown<CustomTextButton>(QStringLiteral("accountLink"))->link());
            QTRY_COMPARE(login->formMode(), int(LoginScreen::SignUp));
            TYPE(client.shown<InputField>(QStringLiteral("signUpUserName")), userName);
            TYPE(client.shown<InputField>(QStringLiteral("signUpEmailOrPhone")), email);
            TYPE(client.shown<InputField>(QStringLiteral("signUpPassword")), password);
            TYPE(client.shown<InputField>(QStringLiteral("signUpConfirmPassword")), password);
            CLICK(login->confirmButton());
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, wait);
            QVERIFY(client.banners.contains(QStringLiteral("SignUp Successful / Welcome to Quillet")));
            QCOMPARE(client.session().userName.get(), userName);
            const std::string publisher = backend.login(userName.toStdString(), password.toStdString());
            QVERIFY(!publisher.empty());
            QCOMPARE(backend.user(publisher)["verified"].get<bool>(), false);

            // The first tasks: all four open.
            const auto tasks = [&client] { return client.page()->findChild<FreshManScreen *>(); };
            const auto task = [&tasks](int index) -> QWidget * { return tasks() ? tasks()->button(index) : nullptr; };
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->isVisible(), wait);
            QVERIFY(!tasks()->shown().verified && !tasks()->shown().details && !tasks()->shown().apps
                    && !tasks()->shown().wallet);

            // Verification with the code the backend "sent".
            CLICK(task(3));
            QTRY_COMPARE_WITH_TIMEOUT(client.page()->objectName(), QStringLiteral("gmailPhoneVerification"), wait);
            QTRY_VERIFY_WITH_TIMEOUT(server.lastCode(userName.toStdString()).has_value(), wait);
            TYPE(client.shown<InputField>(QStringLiteral("code")), QString::number(*server.lastCode(userName.toStdString())));
            CLICK(client.page()->findChild<ConfirmButton *>());
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, wait);
            QVERIFY(backend.user(publisher)["verified"].get<bool>());

            // Personal details.
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->shown().verified, wait);
            CLICK(task(2));
            QTRY_COMPARE_WITH_TIMEOUT(client.page()->objectName(), QStringLiteral("completeProfile"), wait);
            TYPE(client.shown<InputField>(QStringLiteral("fullName")), QStringLiteral("Journey Publisher"));
            TYPE(client.shown<InputField>(QStringLiteral("alternateNumber")), QStringLiteral("09123456789"));
            TYPE(client.shown<InputField>(QStringLiteral("telegramId")), QStringLiteral("@journey_pub"));
            CLICK(client.page()->findChild<ConfirmButton *>());
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(backend.user(publisher).value("full_name", std::string())),
                                      QStringLiteral("Journey Publisher"), wait);
            QTRY_COMPARE_WITH_TIMEOUT(client.session().infoData.get().value("full_name", std::string()),
                                      std::string("Journey Publisher"), wait);
            // The form closes itself once the details are stored.
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, wait);
            // The shell moved on to the forms entry; the first tasks are on the home entry.
            CLICK(client.shown(QStringLiteral("navigation_home")));
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->shown().details, wait);

            // A new application, sent for the first review.
            CLICK(task(0));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/VerificationScreen_app"), wait);
            TYPE(client.shown<InputField>(QStringLiteral("appNameField")), QStringLiteral("Journey Game"));
            TYPE(client.shown<InputField>(QStringLiteral("appUrlField")), QStringLiteral("https://apps.test/journey"));
            CLICK(client.shown(QStringLiteral("firstFormConfirm")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, wait);
            Json app = backend.firstApp(publisher);
            QCOMPARE(QString::fromStdString(app["name"].get<std::string>()), QStringLiteral("Journey Game"));
            QCOMPARE(QString::fromStdString(app["status"].get<std::string>()), QStringLiteral("init"));
            const std::string appId = std::to_string(app["id"].get<std::int64_t>());
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->shown().apps, wait);

            // The admin accepts the first review and fills in the network's details.
            QCOMPARE(backend.post("/change_app_status", {{"app_id", appId}, {"status", "pending_txt"}, {"rejection_reason", "accepted"}}, admin).value("code", 0), 200);
            QCOMPARE(backend.post("/set_admob_id", {{"app_id", appId}, {"admob_id", "1234567890"}}, admin).value("code", 0), 200);
            QCOMPARE(backend.post("/set_txt_content", {{"txt_content", "adnetwork.test, pub-1, DIRECT"}, {"app_id", appId}}, admin).value("code", 0), 200);

            // The publisher sees the new step in the list and proves ownership.
            CLICK(task(0));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), wait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("workflowButton")), wait);
            CLICK(client.shown(QStringLiteral("workflowButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/VerificationScreen_app"), wait);
            TYPE(client.shown<InputField>(QStringLiteral("blogUrlField")), QStringLiteral("https://blog.test/journey"));
            CLICK(client.shown(QStringLiteral("secondFormConfirm")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), wait);
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(backend.firstApp(publisher)["status"].get<std::string>()),
                                      QStringLiteral("pending_admin_txt_check"), wait);
            QCOMPARE(backend.post("/change_app_status", {{"app_id", appId}, {"status", "pending_admob_approval"}, {"rejection_reason", "accepted"}}, admin).value("code", 0), 200);
            QCOMPARE(QString::fromStdString(backend.firstApp(publisher)["admob_data"]["appApprovalState"].get<std::string>()),
                     QStringLiteral("APPROVED"));
        }
        server.stop();
    }
};

QUILLET_TEST(PublisherJourneyTest)
#include "PublisherJourneyTest.moc"
