/*
 * Sends an application's thumbnail and then its screenshots, one after the other under one fresh
 * token. Each answer gets one message: its own title in green on code 200, a red failure
 * otherwise. An exception in either request skips both messages and only writes the console line.
 */
#include "controllers/admin/AdminSetThumbNailAndScreenShotsController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApplicationImagesHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

AdminSetThumbNailAndScreenShotsController::AdminSetThumbNailAndScreenShotsController(QWidget *context,
                                                                                     QString thumbNail,
                                                                                     QStringList screenShots,
                                                                                     qint64 appId)
    : Controller(context, {QStringLiteral("add thumbNail"), QStringLiteral("add screenShots")}),
      m_thumbNail(std::move(thumbNail)), m_screenShots(std::move(screenShots)), m_appId(appId)
{
}

QCoro::Task<void> AdminSetThumbNailAndScreenShotsController::setImageData()
{
    // A copy held in the coroutine frame, so members are read from it after each co_await rather
    // than through this.
    const AdminSetThumbNailAndScreenShotsController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        AdminApplicationImagesHttps images;
        const SignUpExtractor thumb =
            SignUpExtractor::fromJson(co_await images.setThumbNail(self.m_appId, self.m_thumbNail, *token));
        // Writes the app id to the console between the two requests.
        Console::line(QString::number(self.m_appId));
        // Sent even when the thumbnail was refused. A throw here also loses the thumbnail's
        // message, since that message is shown only afterwards.
        const SignUpExtractor shots =
            SignUpExtractor::fromJson(co_await images.setScreenShots(self.m_appId, self.m_screenShots, *token));
        if (thumb.code == 200)
            self.showMessage(QStringLiteral("add thumbNail"), QString(), NamedColors::green());
        else
            self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
        if (shots.code == 200)
            self.showMessage(QStringLiteral("add screenShots"), QString(), NamedColors::green());
        else
            self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}
