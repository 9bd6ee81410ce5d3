/*
 * Shows an application's submission data on the workflow page and sends it. A new or refused
 * application gets editable name, link and description fields plus an ANDROID/IOS chip choice; the
 * refused one starts filled with what was sent. During first review the same data shows as
 * copyable texts. Every other status gets a confirm button whose press calls submit(), which hands
 * the fields and the chosen platform to the add or the edit controller, depending on the status.
 */
#include "screens/applications/ApplicationDetailsForm.h"

#include <QTimer>
#include <QVBoxLayout>

#include "controllers/publisher/EditApplicationController.h"
#include "controllers/publisher/AddApplicationController.h"
#include "screens/applications/ApplicationStatus.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "validation/AddApplicationValidator.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/InputField.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/CopyableText.h"
#include "viewkit/TextCopy.h"
#include "viewkit/FieldRule.h"

ApplicationDetailsForm::ApplicationDetailsForm(const QString &status, const QString &name, const QString &url,
                                               const QString &platform, const QString &description, qint64 appId,
                                               QWidget *parent)
    : KitView(parent), m_status(status), m_appId(appId)
{
    setObjectName(QStringLiteral("firstVerificationForms"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Only these two statuses create the input fields; for any other status the field pointers
    // stay null, which submit() checks.
    const bool editable = status == ApplicationStatus::newApp || status == ApplicationStatus::adminRejectInit;
    // A refused application is corrected from what was sent before.
    const bool prefill = status == ApplicationStatus::adminRejectInit;
    QList<QWidget *> cells;
    if (editable) {
        InputFieldOptions nameOptions;
        nameOptions.label = QStringLiteral("app Name :");
        nameOptions.hintText = QStringLiteral("...");
        // Length caps: 80 characters for the name, 1000 for the link and the description.
        nameOptions.maxLength = 80;
        nameOptions.validator = fieldRule(&AddApplicationValidator::validateAddApp);
        nameOptions.text = prefill ? name : QString();
        m_name = buildInputField(nameOptions);
        m_name->setObjectName(QStringLiteral("appNameField"));

        InputFieldOptions urlOptions;
        urlOptions.label = QStringLiteral("put your app Link here :");
        urlOptions.hintText = QStringLiteral("https:// ...");
        urlOptions.maxLength = 1000;
        urlOptions.showPaste = true;
        urlOptions.validator = fieldRule(&AddApplicationValidator::validateAppUrl);
        urlOptions.text = prefill ? url : QString();
        m_url = buildInputField(urlOptions);
        m_url->setObjectName(QStringLiteral("appUrlField"));

        InputFieldOptions descriptionOptions;
        descriptionOptions.label = QStringLiteral("Description about app :");
        descriptionOptions.hintText = QStringLiteral("(optional)");
        descriptionOptions.maxLength = 1000;
        descriptionOptions.minLines = 2;
        descriptionOptions.maxLines = 2;
        descriptionOptions.showPaste = true;
        descriptionOptions.validator = fieldRule(&AddApplicationValidator::validateDescription);
        descriptionOptions.text = prefill ? description : QString();
        m_description = buildInputField(descriptionOptions);
        m_description->setObjectName(QStringLiteral("appDescriptionField"));

        // A correction starts from the platform it was sent with: resubmitting must not turn an
        // "IOS" application into an "ANDROID" one behind the publisher's back.
        const QStringList platforms{QStringLiteral("ANDROID"), QStringLiteral("IOS")};
        // indexOf gives -1 for a platform not in the list, and qMax turns that into 0. So "IOS"
        // selects 1, while an empty or "ios" value falls back to "ANDROID".
        const int chosen = prefill ? qMax(0, int(platforms.indexOf(platform))) : 0;
        m_platform = platforms.at(chosen);
        QPointer<ApplicationDetailsForm> self(this);
        // Taken at once: a choice made with the arrow and sent with Enter straight after must
        // not lose to a deferred update.
        m_chooser = new ChipStrip(
            platforms, chosen, [self](const QString &choice, int) {
                if (self)
                    self->m_platform = choice;
            });
        m_chooser->setObjectName(QStringLiteral("platformChooser"));
        m_chooser->setAccessibleName(QStringLiteral("platform"));
        cells = {m_name, m_url, m_description, m_chooser};
    } else if (status == ApplicationStatus::init) {
        cells = {copyableText(QStringLiteral("app Name"), name), copyableText(QStringLiteral("Platform"), platform),
                 copyableText(QStringLiteral("Description"), description), copyableText(QStringLiteral("app url"), url)};
    }
    if (!cells.isEmpty())
        column->addWidget(new FormResponsive(cells, {2, 1, 1}));

    // Every status except first review gets the button: "edit Data" for a refused application, "go
    // for review" otherwise.
    if (status != ApplicationStatus::init) {
        const QString label = status == ApplicationStatus::adminRejectInit ? QStringLiteral("edit Data")
                                                                           : QStringLiteral("go for review");
        QPointer<ApplicationDetailsForm> self(this);
        m_confirm = new ConfirmButton(
            label,
            [self](LoadingButton::StopAction stop) {
                // With the form gone, stop() alone ends the button's loading state.
                if (self)
                    self->submit(stop);
                else
                    stop();
            },
            {NamedColors::blue(), QColor::fromRgba(0xFF1458E1)});
        m_confirm->setObjectName(QStringLiteral("firstFormConfirm"));
        column->addWidget(m_confirm);
    }
}

void ApplicationDetailsForm::submit(std::function<void()> stop)
{
    // Null fields mean the form was built without inputs, so there is nothing to send.
    if (!m_name || !m_url || !m_description) {
        stop();
        return;
    }
    const QString name = m_name->text();
    // An empty description is filled before sending; for example, the name "Notes" gives "Notes
    // application". It is written into the field itself, so the controller reads it through
    // TextField and the user sees it.
    if (m_description->text().isEmpty())
        m_description->setText(name + QStringLiteral(" application"));
    if (m_status == ApplicationStatus::newApp) {
        // A new application is sent through firstVerification with the chosen platform; stop is
        // passed for both of its callbacks.
        AddApplicationController controller(this);
        controller.name = TextField(m_name);
        controller.url = TextField(m_url);
        controller.description = TextField(m_description);
        controller.platform = m_platform;
        controller.firstVerification(stop, stop);
    } else if (m_status == ApplicationStatus::adminRejectInit) {
        // A refused application is edited under its existing id with the same four values.
        EditApplicationController controller(m_appId, TextField(m_description), TextField(m_name),
                                                   TextField(m_url), this, m_platform);
        controller.editApp(stop, stop);
    } else {
        // Any other status sends nothing.
        stop();
    }
}
