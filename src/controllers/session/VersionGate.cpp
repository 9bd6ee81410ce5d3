#include "controllers/session/VersionGate.h"

#include <nlohmann/json.hpp>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"
#include "controllers/session/StoredUser.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

VersionGate::VersionGate(QWidget *context) : Controller(context) {}

QCoro::Task<void> VersionGate::get(Callback onPass, Callback onFail)
{
    const VersionGate self = *this;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        const Envelope envelope = Envelope::fromJson(co_await AccountApi().getVersion(*token));
        if (envelope.code != 200) {
            call(onFail);
            co_return;
        }
        auto &session = SessionStore::instance();
        const QString version = requireText(envelope.msgMap(), "version");
        session.appVersion = version;
        // Exact text: "0.0.1 " or "0.0.2" must not pass.
        if (version == clientVersion) {
            call(onPass);
        } else if (StoredUser::current().is_admin) {
            // The gate is for publishers: an administrator behind it must still reach the version
            // page, or a wrong published version could never be taken back from the client.
            self.Controller::showMessage(QStringLiteral("update required"),
                             QStringLiteral("This client is %1; the published version is %2. Publishers "
                                            "with this client cannot log in.")
                                 .arg(clientVersion, version),
                             Tone::Notice);
            call(onPass);
        } else {
            session.appVersion = outdatedMarker;
            self.showMessage();
            call(onFail);
        }
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFail);
    }
}

void VersionGate::showMessage() const
{
    Controller::showMessage(QStringLiteral("update required"), QStringLiteral("please update the app"),
                            Tone::Notice);
}
