/*
 * Shows the admin's verification step for an application, picking the form from the application's
 * status. "init" gets the first form, built from the name, URL, description, platform and id.
 * "pending_admin_txt_check" gets the second form, built from the id and the TXT record's address
 * and content. Only these two statuses create a form, and it sits under an app bar with a close
 * button.
 */
#include "admin/addApplicationVerificationScreen.h"

#include <QVBoxLayout>

#include "admin/FirstAdminVerification.h"
#include "admin/SecondAdminVerification.h"
#include "viewkit/AppBarNavigator.h"

addApplicationVerificationScreen::addApplicationVerificationScreen(const QString &status, const QString &name,
                                                                   const QString &description, qint64 appId,
                                                                   const QString &url, const QString &txtUrl,
                                                                   const QString &txtContent,
                                                                   const QString &platform, QWidget *parent)
    : KitView(parent)
{
    setObjectName(QStringLiteral("addApplicationVerificationScreen"));
    // The status texts must match exactly. Any other value leaves the bar without a child.
    if (status == QLatin1String("init"))
        m_form = new FirstAdminVerification(name, url, description, platform, appId);
    else if (status == QLatin1String("pending_admin_txt_check"))
        m_form = new SecondAdminVerification(appId, txtUrl, txtContent);

    AppBarNavigatorOptions options;
    options.title = QStringLiteral("admin add App");
    options.showClose = true;
    if (m_form)
        options.children = {m_form};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarNavigator(options, this));
}
