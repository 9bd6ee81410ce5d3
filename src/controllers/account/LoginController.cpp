#include "controllers/account/LoginController.h"

#include <QPointer>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "api/records/Application.h"
#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "api/LocalHour.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/ReachFailure.h"
#include "controllers/session/VersionGate.h"
#include "navigation/Navigator.h"
#include "viewkit/AfterNextFrame.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"
#include "validation/Validator.h"

LoginController::LoginController(QWidget *context, TextField password, TextField identifier)
    : Controller(context, {QStringLiteral("Login Successful")}), m_password(std::move(password)),
      m_identifier(std::move(identifier))
{
}

// Once the user record is in, the statistics (the application list, then the selected
// application's figures) and the version gate go side by side: each is its own login and request,
// and one after the other they made the start wait for both round trips in turn.
struct LoginStartJoin
{
    int waiting = 2;
    bool failed = false;
    // The window whose welcome banner waits for the home shell.
    QPointer<QWidget> welcomeWindow;
};

namespace {

void welcome(QWidget *context)
{
    Controller(context, {QStringLiteral("Login Successful")})
        .showMessage(QStringLiteral("Login Successful"), QStringLiteral("Welcome Back to Quillet"), Tone::Success);
}

// Only the first failure of a start is told: the other half's may follow it.
void tellStuck(const LoginController::StartWatch &watch, const LoginController::Join &join, const QString &what)
{
    if (std::exchange(join->failed, true))
        return;
    // The login itself went through.
    if (QWidget *window = std::exchange(join->welcomeWindow, nullptr))
        welcome(window);
    if (watch.stuck)
        watch.stuck(what);
}

// The statistics the start just loaded are this hour's: the dashboard's hourly refresh that the
// home shell starts next leaves them alone instead of asking for them again.
void recordStatisticsHour()
{
    SessionStore::instance().hourTime = LocalHour::currentHour();
}

} // namespace

QCoro::Task<void> LoginController::login(Callback onFailure, StartWatch watch)
{
    const LoginController self = *this;
    const QString identifier = self.m_identifier.text();
    const QString password = self.m_password.text();
    Validator::Fields fields;
    fields.emailOrPhoneNumberUserNameController = identifier;
    fields.passwordController = password;
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        call(onFailure);
        self.showMessage(QStringLiteral("Failed"), message, Tone::Failure);
        co_return;
    }
    const QString failedTitle = QStringLiteral("Login Failed");
    try {
        const Envelope envelope =
            Envelope::fromJson(co_await AccountApi(baseUrl()).login(password, identifier));
        if (envelope.code != 200) {
            if (!envelope.msgText)
                throw std::runtime_error("refused without a message");
            call(onFailure);
            self.showMessage(failedTitle,
                             *envelope.msgText == QStringLiteral("credentials not found")
                                 ? QStringLiteral("wrong password or userName not found")
                                 : QStringLiteral("Unknown error occurred."),
                             Tone::Failure);
            co_return;
        }
        if (!envelope.hasMsgMap()) {
            self.showMessage(failedTitle, QStringLiteral("Invalid server response."), Tone::Warning);
            call(onFailure);
            co_return;
        }
        const QString token = requireText(envelope.msgMap(), "token");
        const Envelope user = Envelope::fromJson(co_await AccountApi(baseUrl()).getUser(token));
        auto &session = SessionStore::instance();
        session.bearerToken = token;
        session.userName = identifier;
        session.password = password;
        if (!user.hasMsgMap())
            throw std::runtime_error("the user record is missing");
        session.userRecord = user.msgMap();
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        // A network fault says nothing about the credentials: the session stays for a retry.
        const std::optional<QString> unreachable =
            watch.unreachable ? ReachFailure::describe(e) : std::optional<QString>();
        // A start that could not reach the backend says so in those words: nothing was wrong with
        // the credentials, and it goes on trying (on the splash, or on the kept statistics).
        if (!unreachable)
            self.showMessage(failedTitle, QStringLiteral("An unexpected error occurred."), Tone::Failure);
        else if (!watch.quiet)
            self.showMessage(QStringLiteral("No connection to the server"), *unreachable, Tone::Failure);
        if (unreachable)
            watch.unreachable(*unreachable);
        else
            call(onFailure);
        co_return;
    }
    QPointer<QWidget> context = self.context();
    const Join join = std::make_shared<LoginStartJoin>();
    LoadApplicationsController(context).getApplicationList(
        [context, watch, join](const Json &list) { afterApplicationList(context, list, watch, join); },
        [self, watch, join] {
            self.showMessage(QStringLiteral("problem occurred."), QStringLiteral("Please try again later."),
                             Tone::Failure);
            tellStuck(watch, join, QStringLiteral("Your applications could not be loaded."));
        });
    versionGate(context, watch, join);
    if (watch.welcomeOnHome && context)
        join->welcomeWindow = context->window();
    else
        welcome(context);
}

void LoginController::afterApplicationList(QWidget *context, const Json &list, const StartWatch &watch,
                                           const Join &join)
{
    auto &session = SessionStore::instance();
    QPointer<QWidget> guard(context);
    const QString statisticsFailed = QStringLiteral("The statistics of your application could not be loaded.");
    if (list.empty()) {
        session.admobData = Json::array();
        session.admobAppInfo = Json::array();
        session.networkAdUnits = Json::array();
        passed(context, watch, join);
        return;
    }
    if (session.admobAppId.get() != 0) {
        LoadAppStatisticsController(context, session.admobAppId.get(), session.thumbNail.get(), session.appName.get(),
                            session.appScreenShots.get())
            .admobData(
                [guard, watch, join] {
                    recordStatisticsHour();
                    passed(guard, watch, join);
                },
                [watch, join, statisticsFailed] { tellStuck(watch, join, statisticsFailed); });
        return;
    }
    // Throws into the list controller's failure path when the record is unusable. An application
    // still waiting for its first review has no screenshots yet; that must not lock its owner out.
    const Application first = Application::fromJson(session.applications.get().at(0));
    const Controller banners(context);
    LoadAppStatisticsController(context, first.id, first.thumbnail, first.name, first.screenshots)
        .admobData(
            [guard, watch, join] {
                recordStatisticsHour();
                passed(guard, watch, join);
            },
            [banners, watch, join, statisticsFailed] {
                banners.showMessage(QStringLiteral("problem occurred."), QStringLiteral("Please try again later."),
                                    Tone::Failure);
                tellStuck(watch, join, statisticsFailed);
            });
}

void LoginController::versionGate(QWidget *context, const StartWatch &watch, const Join &join)
{
    QPointer<QWidget> guard(context);
    VersionGate(context).get([guard, watch, join] { passed(guard, watch, join); },
                             [watch, join] {
                                 // An outdated client has been told so; only a failed check can be
                                 // retried. Either way the home shell does not open.
                                 if (SessionStore::instance().appVersion.get() == VersionGate::outdatedMarker)
                                     join->failed = true;
                                 else
                                     tellStuck(watch, join, QStringLiteral("The client version could not be checked."));
                             });
}

void LoginController::passed(QWidget *context, const StartWatch &watch, const Join &join)
{
    if (join->failed || --join->waiting > 0)
        return;
    QPointer<QWidget> window = std::exchange(join->welcomeWindow, nullptr);
    if (watch.entered)
        watch.entered();
    else
        Controller(context).navigateAndRemoveAll(QStringLiteral("/Home_app"));
    if (!window)
        return;
    Navigator *navigator = Navigator::of(window);
    if (!navigator || !window->isVisible()) {
        welcome(window);
        return;
    }
    // The next frame once the home shell is in place is its first.
    auto *once = new QObject(navigator);
    QObject::connect(navigator, &Navigator::pageChanged, once, [once, window] {
        once->deleteLater();
        if (window)
            AfterNextFrame::call(window, [window] { welcome(window); });
    });
}
