/*
 * Picks the review form from the application's status: "init" gets the first review,
 * "pending_admin_txt_check" the ads text review, and any other status gets no form. The chosen
 * form goes into a closable page frame titled "admin add App".
 */
#include "admin/ApplicationReviewScreen.h"

#include <QVBoxLayout>

#include "admin/InitialReviewForm.h"
#include "admin/AdsTxtReviewForm.h"
#include "viewkit/PageFrame.h"

ApplicationReviewScreen::ApplicationReviewScreen(const QString &status, const QString &name,
                                                                   const QString &description, qint64 appId,
                                                                   const QString &url, const QString &txtUrl,
                                                                   const QString &txtContent,
                                                                   const QString &platform, QWidget *parent)
    : KitView(parent)
{
    setObjectName(QStringLiteral("addApplicationVerificationScreen"));
    if (status == QLatin1String("init"))
        m_form = new InitialReviewForm(name, url, description, platform, appId);
    else if (status == QLatin1String("pending_admin_txt_check"))
        m_form = new AdsTxtReviewForm(appId, name, txtUrl, txtContent);

    PageFrameOptions options;
    options.title = QStringLiteral("admin add App");
    options.showClose = true;
    // For any other status m_form stays nullptr, the frame is built without children, and form()
    // returns nullptr.
    if (m_form)
        options.children = {m_form};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));
}
