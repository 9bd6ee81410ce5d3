#include "shell/ScreenRegistry.h"

#include "admin/AdminUsersList.h"
#include "admin/addApplicationVerificationScreen.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerAdminScreens()
{
    ScreenCatalog::add(QStringLiteral("AdminUsersList"), [](const QVariantMap &) { return new AdminUsersList; });
    ScreenCatalog::add(QStringLiteral("addApplicationVerificationScreen"), [](const QVariantMap &a) {
        auto text = [&a](const char *key) { return a.value(QString::fromLatin1(key)).toString(); };
        return new addApplicationVerificationScreen(text("status"), text("name"), text("description"),
                                                    a.value(QStringLiteral("appId")).toLongLong(), text("url"),
                                                    text("txtUrl"), text("txtContent"), text("platform"));
    });
}
