#include "controllers/admin/AdUnitToken.h"

#include <nlohmann/json.hpp>

#include "api/AdminAddUnitConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

AdUnitToken::AdUnitToken(QWidget *context, qint64 adUnitId, QString adUnitToken)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId),
      m_adUnitToken(std::move(adUnitToken))
{
}

QCoro::Task<void> AdUnitToken::add(Callback onSuccess, Callback onFailure)
{
    const AdUnitToken self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(
            co_await AdminAddUnitConnection(baseUrl()).setAdUnitToken(self.m_adUnitId, self.m_adUnitToken, *token));
        if (envelope.code == 200) {
            ApplicationListController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), messageOf(envelope.msgText), NamedColors::green());
        } else {
            call(onFailure);
            self.showMessage(QStringLiteral("Not added"), messageOf(envelope.msgText), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFailure);
    }
}
