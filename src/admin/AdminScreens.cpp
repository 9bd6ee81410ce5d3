#include "navigation/ScreenRegistry.h"

#include "admin/AdminHubScreen.h"
#include "admin/ApplicationReviewScreen.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerAdminScreens()
{
    ScreenCatalog::add(QStringLiteral("AdminUsersList"), [](const QVariantMap &) { return new AdminHubScreen; });
    ScreenCatalog::add(QStringLiteral("addApplicationVerificationScreen"), [](const QVariantMap &a) {
        auto text = [&a](const char *key) { return a.value(QString::fromLatin1(key)).toString(); };
        return new ApplicationReviewScreen(text("status"), text("name"), text("description"),
                                                    a.value(QStringLiteral("appId")).toLongLong(), text("url"),
                                                    text("txtUrl"), text("txtContent"), text("platform"));
    });
}
