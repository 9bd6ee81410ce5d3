/*
 * Saves an application's AdMob app number and its app-ads.txt text as two requests under one fresh
 * token, showing one message per answer. The id is parsed before any request, so a number too
 * large to store ends everything in the console line. A 200 for the id empties the stored admin
 * application list.
 */
#include "controllers/admin/AdminSetAdmobIdController.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <stdexcept>

#include "api/AdminChangeAppStatusHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"

AdminSetAdmobIdController::AdminSetAdmobIdController(QWidget *context, TextField admobId, TextField txtContent,
                                                     qint64 appId)
    : Controller(context, {QStringLiteral("add App Successful"), QStringLiteral("add pubTxtId")}),
      m_admobId(std::move(admobId)), m_txtContent(std::move(txtContent)), m_appId(appId)
{
}

// Returns 0 when no id is found, such as text with no tilde, and that 0 is sent as is. The pattern
// is not anchored, so ca-app-pub-1~42 inside longer text yields 42.
qint64 AdminSetAdmobIdController::extractLastPartAsInt(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("ca-app-pub-\\d+~(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    // More digits than a qint64 holds make toLongLong fail. The throw reaches setAdmobId's catch
    // before any token is requested.
    if (!ok)
        throw std::runtime_error("the AdMob application number does not fit 64 bits");
    return number;
}

QCoro::Task<void> AdminSetAdmobIdController::setAdmobId()
{
    const AdminSetAdmobIdController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    try {
        // Before the re-login: an id that cannot be sent sends nothing at all.
        const qint64 number = extractLastPartAsInt(self.m_admobId.text());
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        AdminChangeAppStatusHttps https;
        const SignUpExtractor admob = SignUpExtractor::fromJson(co_await https.setAdmobId(number, self.m_appId, *token));
        // Sent whatever the id's answer was, so each request gets its own message, green or red.
        const SignUpExtractor txt =
            SignUpExtractor::fromJson(co_await https.setPubTxtId(self.m_appId, self.m_txtContent.text(), *token));
        if (admob.code == 200) {
            // Empties the stored admin application list once the id is saved.
            PersonalInformation::instance().adminApplicationDate = Json::array();
            self.showMessage(QStringLiteral("add App Successful"), QString(), NamedColors::green());
        } else {
            self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
        }
        if (txt.code == 200)
            self.showMessage(QStringLiteral("add pubTxtId"), QString(), NamedColors::green());
        else
            self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}
