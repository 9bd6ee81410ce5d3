#include "controllers/admin/SetAdmobAppIdController.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <stdexcept>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

SetAdmobAppIdController::SetAdmobAppIdController(QWidget *context, TextField admobId, TextField txtContent,
                                                     qint64 appId)
    : Controller(context, {QStringLiteral("add App Successful"), QStringLiteral("add pubTxtId")}),
      m_admobId(std::move(admobId)), m_txtContent(std::move(txtContent)), m_appId(appId)
{
}

qint64 SetAdmobAppIdController::extractLastPartAsInt(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("ca-app-pub-\\d+~(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    if (!ok)
        throw std::runtime_error("the AdMob application number does not fit 64 bits");
    return number;
}

QCoro::Task<void> SetAdmobAppIdController::setAdmobId()
{
    const SetAdmobAppIdController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    try {
        // Before the re-login: an id that cannot be sent sends nothing at all.
        const qint64 number = extractLastPartAsInt(self.m_admobId.text());
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        AdminApi https;
        const Envelope admob = Envelope::fromJson(co_await https.setAdmobId(number, self.m_appId, *token));
        const Envelope txt =
            Envelope::fromJson(co_await https.setAdsTxtContent(self.m_appId, self.m_txtContent.text(), *token));
        if (admob.code == 200) {
            SessionStore::instance().adminApplications = Json::array();
            self.showMessage(QStringLiteral("add App Successful"), QString(), Tone::Success);
        } else {
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
        }
        if (txt.code == 200)
            self.showMessage(QStringLiteral("add pubTxtId"), QString(), Tone::Success);
        else
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}
