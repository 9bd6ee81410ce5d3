/*
 * Saves an application's icon and then its screenshots as two requests under one fresh token.
 * save() records each outcome as an AdminStep so a caller can combine them into one outcome, and
 * setImageData shows one message for each step that was sent.
 */
#include "controllers/admin/AttachStoreImagesController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

AttachStoreImagesController::AttachStoreImagesController(QWidget *context, QString thumbNail,
                                                         QStringList screenShots, qint64 appId)
    : Controller(context, {QStringLiteral("add thumbNail"), QStringLiteral("add screenShots")}),
      m_thumbNail(std::move(thumbNail)), m_screenShots(std::move(screenShots)), m_appId(appId)
{
}

QCoro::Task<QList<AdminStep>> AttachStoreImagesController::save() const
{
    const AttachStoreImagesController self = *this;
    // Both steps start as NotSent. A step the code never reaches keeps that result, and
    // setImageData shows nothing for it.
    QList<AdminStep> steps{{QStringLiteral("the icon"), AdminStep::Result::NotSent, QString()},
                           {QStringLiteral("the screenshots"), AdminStep::Result::NotSent, QString()}};
    // Index of the step in flight, so the catch marks the right one: 0 during the token and icon
    // requests, 1 once the icon's answer is recorded.
    qsizetype current = 0;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        // A refused re-login marks every step LoggedOut, so callers stop without showing anything.
        if (!token) {
            for (AdminStep &step : steps)
                step.result = AdminStep::Result::LoggedOut;
            co_return steps;
        }
        AdminApi images;
        const Envelope thumb =
            Envelope::fromJson(co_await images.setThumbnail(self.m_appId, self.m_thumbNail, *token));
        Console::line(QString::number(self.m_appId));
        steps[0].result = thumb.code == 200 ? AdminStep::Result::Saved : AdminStep::Result::Refused;
        // The backend's message is kept even on success, so a summary can quote it.
        steps[0].reason = messageOf(thumb.msgText);
        current = 1;
        const Envelope shots =
            Envelope::fromJson(co_await images.setScreenshots(self.m_appId, self.m_screenShots, *token));
        steps[1].result = shots.code == 200 ? AdminStep::Result::Saved : AdminStep::Result::Refused;
        steps[1].reason = messageOf(shots.msgText);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        // An exception during the token or icon request fails the icon and leaves the screenshots
        // NotSent, since they are never sent.
        steps[current].result = AdminStep::Result::Failed;
        steps[current].reason = AdminStep::reasonOf(e);
    }
    co_return steps;
}

QCoro::Task<void> AttachStoreImagesController::setImageData()
{
    const AttachStoreImagesController self = *this;
    const QList<AdminStep> steps = co_await self.save();
    // LoggedOut means the user is already on the login page, so nothing is shown.
    if (AdminStep::loggedOut(steps))
        co_return;
    const QString titles[] = {QStringLiteral("add thumbNail"), QStringLiteral("add screenShots")};
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const AdminStep &step = steps.at(i);
        if (step.saved())
            self.showMessage(titles[i], QString(), Tone::Success);
        else if (step.result != AdminStep::Result::NotSent)
            self.showMessage(QStringLiteral("Failed"), AdminStep::summary({step}), Tone::Failure);
    }
}
