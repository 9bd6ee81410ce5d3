#include "controllers/account/LoginController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/ApplicationData.h"
#include "api/SignUpAndLogin.h"
#include "api/SignUpExtractor.h"
#include "api/UserService.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "controllers/publisher/AdmobDataController.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/GetAppVersion.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"
#include "validation/Validator.h"

LoginController::LoginController(QWidget *context, TextField password, TextField identifier)
    : Controller(context, {QStringLiteral("Login Successful")}), m_password(std::move(password)),
      m_identifier(std::move(identifier))
{
}

QCoro::Task<void> LoginController::login(Callback onFailure)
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
        self.showMessage(QStringLiteral("Failed"), message, NamedColors::red());
        co_return;
    }
    const QString failedTitle = QStringLiteral("Login Failed");
    try {
        const SignUpExtractor envelope =
            SignUpExtractor::fromJson(co_await SignUpAndLogin(baseUrl()).loginUser(password, identifier));
        if (envelope.code != 200) {
            if (!envelope.msgText)
                throw std::runtime_error("refused without a message");
            call(onFailure);
            self.showMessage(failedTitle,
                             *envelope.msgText == QStringLiteral("credentials not found")
                                 ? QStringLiteral("wrong password or userName not found")
                                 : QStringLiteral("Unknown error occurred."),
                             NamedColors::red());
            co_return;
        }
        if (!envelope.hasMsgMap()) {
            self.showMessage(failedTitle, QStringLiteral("Invalid server response."), NamedColors::orange700());
            call(onFailure);
            co_return;
        }
        const QString token = requireText(envelope.msgMap(), "token");
        const SignUpExtractor user = SignUpExtractor::fromJson(co_await UserService(baseUrl()).getUserData(token));
        auto &session = PersonalInformation::instance();
        session.tokenMsgInformation = token;
        session.userName = identifier;
        session.password = password;
        if (!user.hasMsgMap())
            throw std::runtime_error("the user record is missing");
        session.infoData = user.msgMap();
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        self.showMessage(failedTitle, QStringLiteral("An unexpected error occurred."), NamedColors::red());
        call(onFailure);
        co_return;
    }
    QPointer<QWidget> context = self.context();
    ApplicationListController(context).getApplicationList(
        [context](const Json &list) { afterApplicationList(context, list); },
        [self] {
            self.showMessage(QStringLiteral("problem occurred."), QStringLiteral("Please try again later."),
                             NamedColors::red());
        });
    self.showMessage(QStringLiteral("Login Successful"), QStringLiteral("Welcome Back to Quillet"),
                     NamedColors::green());
}

void LoginController::afterApplicationList(QWidget *context, const Json &list)
{
    auto &session = PersonalInformation::instance();
    QPointer<QWidget> guard(context);
    if (list.empty()) {
        session.admobData = Json::array();
        session.admobAppInfo = Json::array();
        session.admobAdUnitData = Json::array();
        versionGate(context);
        return;
    }
    if (session.admobAppId.get() != 0) {
        AdmobDataController(context, session.admobAppId.get(), session.thumbNail.get(), session.appName.get(),
                            session.appScreenShots.get())
            .admobData([guard] { versionGate(guard); });
        return;
    }
    // Throws into the list controller's failure path when the record is unusable. An application
    // still waiting for its first review has no screenshots yet; that must not lock its owner out.
    const ApplicationData first = ApplicationData::fromJson(session.applicationDate.get().at(0));
    const Controller banners(context);
    AdmobDataController(context, first.id, first.thumbnail, first.name, first.screenshots)
        .admobData([guard] { versionGate(guard); },
                   [banners] {
                       banners.showMessage(QStringLiteral("problem occurred."), QStringLiteral("Please try again later."),
                                           NamedColors::red());
                   });
}

void LoginController::versionGate(QWidget *context)
{
    QPointer<QWidget> guard(context);
    GetAppVersion(context).get(
        [guard] { Controller(guard).navigateAndRemoveAll(QStringLiteral("/Home_app")); }, [] {});
}
