#include "controllers/publisher/DeleteAdUnit.h"

#include <nlohmann/json.hpp>

#include "api/AddUnitConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

DeleteAdUnit::DeleteAdUnit(QWidget *context, qint64 adUnitId)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> DeleteAdUnit::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    const DeleteAdUnit self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope =
            SignUpExtractor::fromJson(co_await AddUnitConnection(baseUrl()).deleteAdunit(self.m_adUnitId, *token));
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
