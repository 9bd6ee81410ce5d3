#include "controllers/session/LogOut.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include "controllers/session/Controller.h"
#include "store/SessionStore.h"

QCoro::Task<void> logOut(QWidget *context)
{
    // The page that asked may close while the store is cleared.
    const Controller self(context);
    co_await SessionStore::instance().empty();
    self.navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
}
