/*
 * Saves an application's AdMob application number and its ads text line as two requests in order,
 * keeping each outcome as an AdminStep. save validates the id before any re-login, gets a token
 * through Relogin, sends both requests with it and records saved, refused or failed for each step.
 * setAdmobId runs save and turns each step into a banner. A logged-out session leaves every step
 * LoggedOut and shows nothing.
 */
#include "controllers/admin/SetAdmobAppIdController.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <stdexcept>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

SetAdmobAppIdController::SetAdmobAppIdController(QWidget *context, TextField admobId, TextField txtContent,
                                                 qint64 appId)
    : Controller(context, {QStringLiteral("add App Successful"), QStringLiteral("add pubTxtId")}),
      m_admobId(std::move(admobId)), m_txtContent(std::move(txtContent)), m_appId(appId)
{
}

// "x ca-app-pub-123~456" gives 456, and a text with no such id gives 0. A 20-digit number after
// "~" does not fit qint64, so toLongLong fails and the call throws.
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

QCoro::Task<QList<AdminStep>> SetAdmobAppIdController::save() const
{
    const SetAdmobAppIdController self = *this;
    QList<AdminStep> steps{{QStringLiteral("the AdMob id"), AdminStep::Result::NotSent, QString()},
                           {QStringLiteral("the app-ads line"), AdminStep::Result::NotSent, QString()}};
    // Checked before the re-login: an id that cannot be sent sends nothing at all.
    const QString admobId = self.m_admobId.text();
    const std::optional<qint64> number = AdminChecks::admobAppNumber(admobId);
    // An unusable id leaves both steps NotSent. Only the first step gets the checker's reason, so
    // setAdmobId shows a single red banner.
    if (!number) {
        const QString why = AdminChecks::admobAppId(admobId).value_or(QString());
        Console::line(QStringLiteral("Login Error: the AdMob id was not sent: ") + why);
        steps[0].reason = why;
        co_return steps;
    }
    // Index of the step in flight, so that a thrown error is charged to it: 0 until the first
    // answer is in, then 1.
    qsizetype current = 0;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token) {
            for (AdminStep &step : steps)
                step.result = AdminStep::Result::LoggedOut;
            co_return steps;
        }
        AdminApi https;
        const Envelope admob = Envelope::fromJson(co_await https.setAdmobId(*number, self.m_appId, *token));
        // A refused AdMob id still lets the ads line be sent, and each step keeps its own outcome.
        steps[0].result = admob.code == 200 ? AdminStep::Result::Saved : AdminStep::Result::Refused;
        steps[0].reason = messageOf(admob.msgText);
        current = 1;
        const Envelope txt =
            Envelope::fromJson(co_await https.setAdsTxtContent(self.m_appId, self.m_txtContent.text(), *token));
        steps[1].result = txt.code == 200 ? AdminStep::Result::Saved : AdminStep::Result::Refused;
        steps[1].reason = messageOf(txt.msgText);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        steps[current].result = AdminStep::Result::Failed;
        steps[current].reason = AdminStep::reasonOf(e);
    }
    co_return steps;
}

QCoro::Task<void> SetAdmobAppIdController::setAdmobId()
{
    const SetAdmobAppIdController self = *this;
    const QList<AdminStep> steps = co_await self.save();
    if (AdminStep::loggedOut(steps))
        co_return;
    // The stored admin list is left alone: it is the list's own loads that replace it.
    const QString titles[] = {QStringLiteral("add App Successful"), QStringLiteral("add pubTxtId")};
    // Saved steps get their own green title. A step left NotSent with no reason, such as the ads
    // line after the first request threw, shows nothing.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const AdminStep &step = steps.at(i);
        if (step.saved())
            self.showMessage(titles[i], QString(), Tone::Success);
        else if (step.result != AdminStep::Result::NotSent || !step.reason.isEmpty())
            self.showMessage(QStringLiteral("Failed"), AdminStep::summary({step}), Tone::Failure);
    }
}
