#include "controllers/admin/AttachStoreImagesController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

AttachStoreImagesController::AttachStoreImagesController(QWidget *context,
                                                                                     QString thumbNail,
                                                                                     QStringList screenShots,
                                                                                     qint64 appId)
    : Controller(context, {QStringLiteral("add thumbNail"), QStringLiteral("add screenShots")}),
      m_thumbNail(std::move(thumbNail)), m_screenShots(std::move(screenShots)), m_appId(appId)
{
}

QCoro::Task<void> AttachStoreImagesController::setImageData()
{
    const AttachStoreImagesController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        AdminApi images;
        const Envelope thumb =
            Envelope::fromJson(co_await images.setThumbnail(self.m_appId, self.m_thumbNail, *token));
        Console::line(QString::number(self.m_appId));
        const Envelope shots =
            Envelope::fromJson(co_await images.setScreenshots(self.m_appId, self.m_screenShots, *token));
        if (thumb.code == 200)
            self.showMessage(QStringLiteral("add thumbNail"), QString(), Tone::Success);
        else
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
        if (shots.code == 200)
            self.showMessage(QStringLiteral("add screenShots"), QString(), Tone::Success);
        else
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}
