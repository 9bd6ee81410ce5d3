#include "controllers/admin/HardDeleteAdUnit.h"

#include <nlohmann/json.hpp>

#include "api/AdminAddUnitConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/admin/AdminApplicationListController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

HardDeleteAdUnit::HardDeleteAdUnit(QWidget *context, qint64 adUnitId)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> HardDeleteAdUnit::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    const HardDeleteAdUnit self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(
            co_await AdminAddUnitConnection(baseUrl()).hardDeleteToken(self.m_adUnitId, *token));
        if (envelope.code == 200) {
            AdminApplicationListController(self.context()).getApplicationList();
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
