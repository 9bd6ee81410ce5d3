/*
 * Checks the backend's published client version against this client's. After a fresh token from
 * TokenMaker it asks for the version, stores it in the PersonalInformation session, and runs
 * onPass only on an exact match. A mismatch replaces the stored version with a marker text, shows
 * the update banner and runs onFail. A refused re-login returns without running either callback.
 */
#include "controllers/session/GetAppVersion.h"

#include <nlohmann/json.hpp>

#include "api/GetPanelHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"

GetAppVersion::GetAppVersion(QWidget *context) : Controller(context) {}

QCoro::Task<void> GetAppVersion::get(Callback onPass, Callback onFail)
{
    // A copy of the controller, so the coroutine no longer needs *this once it suspends.
    const GetAppVersion self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(co_await GetPanelHttps().getVersion(*token));
        if (envelope.code != 200) {
            call(onFail);
            co_return;
        }
        auto &session = PersonalInformation::instance();
        const QString version = requireText(envelope.msgMap(), "version");
        // The version is stored before the comparison; only a mismatch overwrites it below.
        session.appVersion = version;
        // Exact text: "0.0.1 " or "0.0.2" must not pass.
        if (version == clientVersion) {
            call(onPass);
        } else {
            session.appVersion = QStringLiteral("update the app !");
            self.showMessage();
            call(onFail);
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFail);
    }
}

void GetAppVersion::showMessage() const
{
    Controller::showMessage(QStringLiteral("update required"), QStringLiteral("please update the app"),
                            NamedColors::blue());
}
