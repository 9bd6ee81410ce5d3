#include "controllers/session/AuthorisedRequest.h"

#include <nlohmann/json.hpp>

#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

QCoro::Task<void> AuthorisedRequest::send(const Controller &self, Request request, OnOk onOk,
                                          Controller::Callback onFailure, QString refusedTitle)
{
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(co_await request(*token));
        if (envelope.code == 200) {
            onOk(Controller::messageOf(envelope.msgText));
        } else {
            Controller::call(onFailure);
            self.showMessage(refusedTitle, Controller::messageOf(envelope.msgText), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        Controller::call(onFailure);
    }
}
