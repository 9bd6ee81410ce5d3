/*
 * Builds the verification page of one application from a Parameters snapshot: a centred step
 * indicator, a message card chosen by ApplicationStatus, and the first or second verification
 * form, or none. fromList fills the snapshot from parallel lists read by ApplicationProcessor, one
 * entry per application. openHelp recomputes the message for the current status and pushes either
 * the general help or the rejection help with its image and reason.
 */
#include "screens/applications/VerificationScreen.h"

#include <nlohmann/json.hpp>
#include <QPointer>
#include <QVBoxLayout>

#include "api/ApplicationProcessor.h"
#include "screens/applications/ApplicationHelpPages.h"
#include "screens/applications/ApplicationStatus.h"
#include "screens/applications/CircularFormslevel.h"
#include "screens/applications/FirstVerificationForms.h"
#include "screens/applications/PageOpener.h"
#include "screens/applications/SecondVerificationForms.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailListView.h"
#include "viewkit/MessageCard.h"

VerificationScreen::Parameters VerificationScreen::Parameters::newApplication()
{
    Parameters p;
    p.status = ApplicationStatus::newApp;
    return p;
}

VerificationScreen::Parameters VerificationScreen::Parameters::fromList(const Json &applications, int index)
{
    const ApplicationProcessor processor(applications);
    const QStringList statuses = processor.getApplicationStatus();
    Parameters p;
    // Only the status list is bounds-checked; with three statuses, index 3 or -1 yields a blank
    // new application.
    if (index < 0 || index >= statuses.size())
        return newApplication();
    p.status = statuses.at(index);
    // The other lists are read with value(), which gives a default-constructed entry if a list is
    // shorter than the status list.
    p.txtContent = processor.getApplicationTxtContent().value(index);
    p.platform = processor.getApplicationPlatform().value(index);
    p.name = processor.getApplicationNames().value(index);
    p.description = processor.getApplicationDescription().value(index);
    p.appId = processor.getApplicationAppId().value(index);
    p.url = processor.getApplicationUrl().value(index);
    p.txtUrl = processor.getApplicationTxtUrl().value(index);
    p.rejectedReason = processor.getApplicationRejectedReason().value(index);
    return p;
}

VerificationScreen::VerificationScreen(Parameters parameters, QWidget *parent)
    : KitView(parent), m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("VerificationScreen"));
    const Parameters &p = m_parameters;
    const ApplicationStatus::Message message = ApplicationStatus::messageCard(p.status, p.rejectedReason);

    auto *indicatorRow = new QWidget;
    auto *indicatorLayout = new QHBoxLayout(indicatorRow);
    indicatorLayout->setContentsMargins(0, 8, 0, 0);
    indicatorLayout->addStretch(1);
    indicatorLayout->addWidget(new CircularFormslevel(p.status));
    indicatorLayout->addStretch(1);

    // The card may be clicked after the screen is destroyed; the guarded pointer turns that click
    // into nothing.
    QPointer<VerificationScreen> self(this);
    auto *card = new MessageCard(message.title, message.text, message.colors, [self] {
        if (self)
            self->openHelp();
    });
    card->setObjectName(QStringLiteral("workflowMessage"));

    QList<QWidget *> children{card};
    switch (ApplicationStatus::formFor(p.status)) {
    case ApplicationStatus::Form::First:
        // newApp ignores the snapshot's fields and starts from an empty form with id 0.
        if (p.status == ApplicationStatus::newApp)
            m_form = new FirstVerificationForms(ApplicationStatus::newApp, {}, {}, {}, {}, 0);
        else
            m_form = new FirstVerificationForms(p.status, p.name, p.url, p.platform, p.description, p.appId);
        break;
    case ApplicationStatus::Form::Second:
        m_form = new SecondVerificationForms(p.status, p.txtUrl, p.txtContent, p.appId);
        break;
    case ApplicationStatus::Form::None:
        break;
    }
    // Form::None adds nothing, leaving only the card below the step indicator.
    if (m_form)
        children.append(m_form);

    AppBarNavigatorOptions options;
    options.title = QStringLiteral("new app");
    options.showClose = true;
    options.headerRow = {indicatorRow};
    options.children = children;
    // The frame is parented to this screen and fills it with no margins.
    m_frame = new AppBarNavigator(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

}

void VerificationScreen::openHelp()
{
    const ApplicationStatus::Message message =
        ApplicationStatus::messageCard(m_parameters.status, m_parameters.rejectedReason);
    // The help target follows the status: no rejection image means the general help page.
    if (message.rejectionImage.isEmpty()) {
        PageOpener::open(this, QStringLiteral("/Sections"), [] { return ApplicationHelpPages::general(); });
    } else {
        // Copies captured by value keep the builder independent of this screen's lifetime.
        const QString image = message.rejectionImage;
        const QString reason = m_parameters.rejectedReason.value_or(QString());
        PageOpener::open(this, QStringLiteral("/Sections"),
                            [image, reason] { return ApplicationHelpPages::rejection(image, reason); });
    }
}
