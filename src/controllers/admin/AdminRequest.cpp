/*
 * Carries out AdminRequest::send: a refused answer and a thrown error share the same ending, each
 * calling onFailure before the red message.
 */
#include "controllers/admin/AdminRequest.h"

#include <nlohmann/json.hpp>

#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/admin/AdminStep.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

QCoro::Task<void> AdminRequest::send(const Controller &self, Request request, OnOk onOk,
                                     Controller::Callback onFailure, QString failureTitle)
{
    // Filled only by the catch. Reaching the lines after the try means an exception was thrown,
    // since every other path co_returns.
    QString failed;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        const Json answer = co_await request(*token);
        const Envelope envelope = Envelope::fromJson(answer);
        if (envelope.code == 200) {
            // messageOf gives the envelope's message as text; the whole answer is passed along for
            // callers that need its other fields.
            onOk(Controller::messageOf(envelope.msgText), answer);
            co_return;
        }
        // onFailure runs before the message on both failure paths.
        Controller::call(onFailure);
        self.showMessage(failureTitle, Controller::messageOf(envelope.msgText), Tone::Failure);
        co_return;
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        failed = AdminStep::reasonOf(e);
    }
    Controller::call(onFailure);
    self.showMessage(failureTitle, failed, Tone::Failure);
}
