/*
 * Accepts an application under review by running three saves at once: the status change with the
 * review note, the AdMob id with its app-ads text, and the thumbnail with the screenshots. Their
 * steps are gathered into one list, and one banner reports it: success only when every step was
 * saved, otherwise the list's summary.
 */
#include "controllers/admin/AcceptApplicationController.h"

#include "controllers/admin/AdminStep.h"
#include "controllers/admin/AttachStoreImagesController.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "controllers/admin/SetAdmobAppIdController.h"
#include "viewkit/Tone.h"

AcceptApplicationController::AcceptApplicationController(QWidget *context, Review review)
    : Controller(context, {QStringLiteral("add App Successful")}), m_review(std::move(review))
{
}

QCoro::Task<void> AcceptApplicationController::accept(Callback onAllSaved, Callback onNotAll)
{
    const AcceptApplicationController self = *this;
    // This is a reference into the coroutine's own copy, so the review stays valid across the
    // awaits below.
    const Review &r = self.m_review;
    // Started together (the tasks run from their first line); awaited in turn.
    QCoro::Task<AdminStep> status =
        ChangeApplicationStatusController(self.context(), r.appId, QStringLiteral("pending_txt"), r.note).save();
    QCoro::Task<QList<AdminStep>> admob =
        SetAdmobAppIdController(self.context(), r.admobId, r.txtContent, r.appId).save();
    QCoro::Task<QList<AdminStep>> images =
        AttachStoreImagesController(self.context(), r.thumbnail, r.screenshots, r.appId).save();
    QList<AdminStep> steps;
    // The order of the awaits fixes the order of the steps in the list that summary receives.
    steps << co_await std::move(status);
    steps << co_await std::move(admob);
    steps << co_await std::move(images);
    // A refused re-login in any save ends the call here, with no banner and no callback.
    if (AdminStep::loggedOut(steps))
        co_return;
    if (AdminStep::allSaved(steps)) {
        self.showMessage(QStringLiteral("add App Successful"),
                         QStringLiteral("Accepted: the status, the AdMob id, the app-ads line, the icon and the "
                                        "screenshots are saved."),
                         Tone::Success);
        call(onAllSaved);
    } else {
        self.showMessage(QStringLiteral("Not all saved"), AdminStep::summary(steps), Tone::Failure);
        call(onNotAll);
    }
}
