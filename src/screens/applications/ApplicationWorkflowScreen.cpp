/*
 * Builds the workflow page of one application from a Parameters snapshot and routes its help link.
 * The Parameters factories fill that snapshot from a new-application default, one Application
 * record or a row of a stored list. The constructor then asks ApplicationStatus for the message
 * card and the form kind, so the status string alone decides which widgets appear. openHelp asks
 * ApplicationStatus again rather than keeping the message, and picks the general or the rejection
 * help page from it.
 */
#include "screens/applications/ApplicationWorkflowScreen.h"

#include <nlohmann/json.hpp>
#include <QPointer>
#include <QVBoxLayout>

#include "screens/applications/ApplicationHelpPages.h"
#include "screens/applications/ApplicationStatus.h"
#include "screens/applications/WorkflowStepIndicator.h"
#include "screens/applications/ApplicationDetailsForm.h"
#include "navigation/Navigator.h"
#include "screens/applications/OwnershipProofForm.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/MessageCard.h"

ApplicationWorkflowScreen::Parameters ApplicationWorkflowScreen::Parameters::newApplication()
{
    Parameters p;
    p.status = ApplicationStatus::newApp;
    return p;
}

// Copies the record's fields one to one; only txt_url is unwrapped, so an absent address and an
// empty one look the same afterwards.
ApplicationWorkflowScreen::Parameters ApplicationWorkflowScreen::Parameters::of(const Application &application)
{
    Parameters p;
    p.status = application.status;
    p.txtContent = application.txt_content;
    p.platform = application.platform;
    p.name = application.name;
    p.description = application.description;
    p.appId = application.id;
    p.url = application.url;
    p.txtUrl = application.txt_url.value_or(QString()); // the forms show an absent address as empty
    p.rejectedReason = application.rejection_reason;
    return p;
}

ApplicationWorkflowScreen::Parameters ApplicationWorkflowScreen::Parameters::fromList(const Json &applications, int index)
{
    // The whole list is parsed before the index is checked. With two rows, index 3 fails 3 >= 2
    // and gives a blank new application, as does -1.
    const QList<Application> list = Application::listFrom(applications);
    if (index < 0 || index >= list.size())
        return newApplication();
    return of(list.at(index));
}

ApplicationWorkflowScreen::ApplicationWorkflowScreen(Parameters parameters, QWidget *parent)
    : KitView(parent), m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("VerificationScreen"));
    const Parameters &p = m_parameters;
    const ApplicationStatus::Message message = ApplicationStatus::messageCard(p.status, p.rejectedReason);

    auto *indicatorRow = new QWidget;
    auto *indicatorLayout = new QHBoxLayout(indicatorRow);
    indicatorLayout->setContentsMargins(0, 8, 0, 0);
    indicatorLayout->addStretch(1);
    indicatorLayout->addWidget(new WorkflowStepIndicator(p.status));
    indicatorLayout->addStretch(1);

    // The card's click can arrive after this screen is gone, so the callback holds a guarded
    // pointer and does nothing once it is null.
    QPointer<ApplicationWorkflowScreen> self(this);
    auto *card = new MessageCard(message.title, message.text, message.colors, [self] {
        if (self)
            self->openHelp();
    });
    card->setObjectName(QStringLiteral("workflowMessage"));

    QList<QWidget *> children{card};
    switch (ApplicationStatus::formFor(p.status)) {
    case ApplicationStatus::Form::First:
        // A new application gets an empty form with id 0 instead of the snapshot's fields.
        if (p.status == ApplicationStatus::newApp)
            m_form = new ApplicationDetailsForm(ApplicationStatus::newApp, {}, {}, {}, {}, 0);
        else
            m_form = new ApplicationDetailsForm(p.status, p.name, p.url, p.platform, p.description, p.appId);
        break;
    case ApplicationStatus::Form::Second:
        m_form = new OwnershipProofForm(p.status, p.txtUrl, p.txtContent, p.appId);
        break;
    case ApplicationStatus::Form::None:
        break;
    }
    // Form::None leaves m_form null, so the page then holds only the message card.
    if (m_form)
        children.append(m_form);

    PageFrameOptions options;
    options.title = QStringLiteral("new app");
    options.showClose = true;
    options.headerRow = {indicatorRow};
    options.children = children;
    m_frame = new PageFrame(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

}

void ApplicationWorkflowScreen::openHelp()
{
    const ApplicationStatus::Message message =
        ApplicationStatus::messageCard(m_parameters.status, m_parameters.rejectedReason);
    // An empty rejectionImage means this status has no rejection help, so the general page opens.
    if (message.rejectionImage.isEmpty()) {
        Navigator::open(this, QStringLiteral("/Sections"), [] { return ApplicationHelpPages::general(); });
    } else {
        // Image and reason are copied into the builder so the help page can be built without
        // reaching back into this screen.
        const QString image = message.rejectionImage;
        const QString reason = m_parameters.rejectedReason.value_or(QString());
        Navigator::open(this, QStringLiteral("/Sections"),
                        [image, reason] { return ApplicationHelpPages::rejection(image, reason); });
    }
}
