/*
 * Fetches the AdMob accounts list with a fresh session token and keeps it in the session store
 * with every token value blanked. getPanel copies the controller, gets a token through Relogin,
 * asks AdminApi for the panels, then checks the envelope code and that "msg" is an array. A
 * refusal, a malformed answer or any thrown error shows a red banner and calls onFailure. Only a
 * stored list leads to onSuccess. withoutSecrets does the blanking through the two local helpers.
 */
#include "controllers/admin/LoadPanelsController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/admin/AdminStep.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

LoadPanelsController::LoadPanelsController(QWidget *context) : Controller(context) {}

namespace {
// Returns the empty value of the same JSON type: "abc" gives "", 42 gives 0, 1.5 gives 0.0 and [1]
// gives []. Null and any other type give null.
Json blankOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return "";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return 0;
    case Json::value_t::number_float:
        return 0.0;
    case Json::value_t::boolean:
        return false;
    case Json::value_t::array:
        return Json::array();
    case Json::value_t::object:
        return Json::object();
    default:
        return nullptr;
    }
}

// Walks objects and arrays in place. A token key's value is swapped whole for its blank and is not
// walked further, so {"a":[{"refresh_token":{"x":1}}]} becomes {"a":[{"refresh_token":{}}]}.
void blank(Json &value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "access_token" || it.key() == "refresh_token")
                it.value() = blankOf(it.value());
            else
                blank(it.value());
        }
    } else if (value.is_array()) {
        for (Json &element : value)
            blank(element);
    }
}
} // namespace

Json LoadPanelsController::withoutSecrets(Json panels)
{
    blank(panels);
    return panels;
}

QCoro::Task<void> LoadPanelsController::getPanel(Callback onSuccess, Callback onFailure)
{
    const LoadPanelsController self = *this;
    QString failed;
    try {
        // No token means the session could not be renewed, so the load ends here with neither a
        // callback nor a banner.
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        const Json answer = co_await AdminApi().getPanels(*token);
        const Envelope envelope = Envelope::fromJson(answer);
        if (envelope.code != 200) {
            self.showMessage(QStringLiteral("Failed"),
                             envelope.msgText ? QStringLiteral("Couldn't get the panel list: ") + *envelope.msgText
                                              : QStringLiteral("Couldn't get the panel list"),
                             Tone::Failure);
            call(onFailure);
            co_return;
        }
        if (!answer.contains("msg") || !answer["msg"].is_array())
            throw std::runtime_error("the panel list is not a list");
        // The OAuth tokens of the accounts are never kept on disk.
        SessionStore::instance().panels = withoutSecrets(answer["msg"]);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        failed = AdminStep::reasonOf(e);
    }
    if (!failed.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), QStringLiteral("Couldn't get the panel list: ") + failed,
                         Tone::Failure);
        call(onFailure);
        co_return;
    }
    call(onSuccess);
}
