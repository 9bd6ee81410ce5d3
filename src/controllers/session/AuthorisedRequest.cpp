/*
 * Runs one authorised request for a form. It awaits a token from Relogin, hands it to the caller's
 * request coroutine, and then branches on the code of the answer's envelope. The controller's
 * context is used for the re-login's redirect and for the refusal banner.
 */
#include "controllers/session/AuthorisedRequest.h"

#include <nlohmann/json.hpp>

#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

QCoro::Task<void> AuthorisedRequest::send(const Controller &self, Request request, OnOk onOk,
                                          Controller::Callback onFailure, QString refusedTitle)
{
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        // The request coroutine runs only once a token exists. A throw from it, or from reading
        // its envelope, reaches the catch below.
        const Envelope envelope = Envelope::fromJson(co_await request(*token));
        if (envelope.code == 200) {
            onOk(Controller::messageOf(envelope.msgText));
        } else {
            Controller::call(onFailure);
            self.showMessage(refusedTitle, Controller::messageOf(envelope.msgText), Tone::Failure);
        }
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        Controller::call(onFailure);
    }
}
