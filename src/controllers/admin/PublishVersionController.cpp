/*
 * Publishes a required client version. The text is checked locally, then sent through
 * AdminRequest; on acceptance the session store's version is updated and a green banner follows.
 */
#include "controllers/admin/PublishVersionController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/AdminRequest.h"
#include "store/SessionStore.h"
#include "viewkit/Tone.h"

PublishVersionController::PublishVersionController(QWidget *context, QString version)
    : Controller(context, {QStringLiteral("Version published")}), m_version(std::move(version))
{
}

QCoro::Task<void> PublishVersionController::add(Callback onSuccess, Callback onFailure)
{
    const PublishVersionController self = *this;
    // A text that fails the version check sends no request: onFailure runs first, then the red
    // banner with the check's message.
    if (const AdminChecks::Message wrong = AdminChecks::version(self.m_version)) {
        call(onFailure);
        self.showMessage(QStringLiteral("Not published"), *wrong, Tone::Failure);
        co_return;
    }
    co_await AdminRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> { co_return co_await AdminApi().setVersion(token, self.m_version); },
        [&](const QString &, const Json &answer) {
            const Envelope envelope = Envelope::fromJson(answer);
            // The backend's own "version" is preferred when msg is a map that holds one; otherwise
            // the sent text stands, so sending "2.1.0" with a plain-text msg stores "2.1.0".
            const QString published = envelope.hasMsgMap() && envelope.msgMap().contains("version")
                ? requireText(envelope.msgMap(), "version")
                : self.m_version;
            SessionStore::instance().appVersion = published;
            call(onSuccess);
            self.showMessage(QStringLiteral("Version published"),
                             QStringLiteral("Every client older than %1 is now asked to update.").arg(published),
                             Tone::Success);
        },
        onFailure, QStringLiteral("Not published"));
}
