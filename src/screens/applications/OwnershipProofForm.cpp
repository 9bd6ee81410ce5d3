/*
 * Shows the app-ads.txt content to copy next to the blog address. The address can be edited only
 * in the pending_txt and admin_reject_txt states and is read-only otherwise. A confirm button is
 * added unless the status is pending_admin_txt_check, and submit hands the id and the field's text
 * to SubmitAdsTxtController.
 */
#include "screens/applications/OwnershipProofForm.h"

#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/SubmitAdsTxtController.h"
#include "screens/applications/ApplicationStatus.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "validation/AddApplicationValidator.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/InputField.h"
#include "viewkit/CopyableText.h"
#include "viewkit/TextCopy.h"

OwnershipProofForm::OwnershipProofForm(const QString &status, const QString &txtUrl,
                                                 const QString &txtContent, qint64 appId, QWidget *parent)
    : KitView(parent), m_status(status), m_appId(appId)
{
    setObjectName(QStringLiteral("secondVerificationForms"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    QList<QWidget *> cells{copyableText(QStringLiteral("app-ads.txt"), txtContent)};
    // Editable only in these two states; any other status shows the stored address as copyable
    // text.
    const bool editable = status == ApplicationStatus::pendingTxt || status == ApplicationStatus::adminRejectTxt;
    if (editable) {
        InputFieldOptions options;
        options.label = QStringLiteral("blog url:");
        options.hintText = QStringLiteral("https:// ...");
        options.showPaste = true;
        options.maxLength = 1000;
        // The validator returns nullopt for an accepted address, and a non-empty message from
        // validateAppUrl is returned as the error.
        options.validator = [](const QString &text) -> std::optional<QString> {
            const QString message = AddApplicationValidator::validateAppUrl(text);
            if (message.isEmpty())
                return std::nullopt;
            return message;
        };
        // Sent again after a refusal: start from the address sent before.
        if (status == ApplicationStatus::adminRejectTxt)
            options.text = txtUrl;
        m_blogUrl = buildInputField(options);
        m_blogUrl->setObjectName(QStringLiteral("blogUrlField"));
        cells.append(m_blogUrl);
    } else {
        cells.append(copyableText(QStringLiteral("blog url"), txtUrl));
    }
    column->addWidget(new FormResponsive(cells, {1, 1}));

    // In pending_admin_txt_check the form has no confirm button, so confirmButton() returns
    // nullptr.
    if (status != ApplicationStatus::pendingAdminTxtCheck) {
        QPointer<OwnershipProofForm> self(this);
        m_confirm = new ConfirmButton(
            QStringLiteral("fo for review"),
            [self](LoadingButton::StopAction stop) {
                if (self)
                    self->submit(stop);
                else
                    stop();
            },
            {NamedColors::blue(), QColor::fromRgba(0xFF1458E1)});
        m_confirm->setObjectName(QStringLiteral("secondFormConfirm"));
        column->addWidget(m_confirm);
    }
}

void OwnershipProofForm::submit(std::function<void()> stop)
{
    SubmitAdsTxtController controller(this);
    controller.appId = m_appId;
    // Without a field, as in a read-only state, the controller receives an empty TextField.
    controller.txtUrl = m_blogUrl ? TextField(m_blogUrl) : TextField(QString());
    // The same stop is given for both outcomes, so the button is released whether the submission
    // succeeds or fails.
    controller.addTxt(stop, stop);
}
