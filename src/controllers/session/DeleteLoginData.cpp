#include "controllers/session/DeleteLoginData.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include "controllers/session/Controller.h"
#include "store/PersonalInformation.h"

QCoro::Task<void> DeleteLoginData(QWidget *context)
{
    // The page that asked may close while the store is cleared.
    const Controller self(context);
    co_await PersonalInformation::instance().empty();
    self.navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
}
