/*
 * Builds the second-review form for one application: its name, the ads text address and content as
 * copyable wrapped texts, a note field with an accept button, and a reason field with a reject
 * button, one item to a row. Accepting sends the note with the status "pending_admob_approval".
 * Rejecting first checks the reason and sends "admin_reject_txt" only when the check passes. The
 * reason field's rule is gated by m_checkingReason, so it applies only inside reject().
 */
#include "admin/AdsTxtReviewForm.h"

#include <QVBoxLayout>

#include "admin/Spaced.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/InputField.h"
#include "viewkit/TextCopy.h"
#include "viewkit/Markup.h"
#include "viewkit/TitleText.h"
#include "viewkit/GradientButton.h"

AdsTxtReviewForm::AdsTxtReviewForm(qint64 appId, const QString &name, const QString &txtUrl, const QString &txtContent,
                                                 QWidget *parent)
    : KitView(parent), m_appId(appId)
{
    setObjectName(QStringLiteral("SecondAdminVerification"));
    TextCopyOptions copyable;
    copyable.copyable = true;
    // Reviewed as a whole: the address and the line are shown in full, not cut.
    copyable.wrapped = true;

    InputFieldOptions noteOptions;
    noteOptions.label = QStringLiteral("Accepted : ");
    noteOptions.hintText = QStringLiteral("... ");
    noteOptions.maxLength = 1000;
    // The note is prefilled, so an acceptance without typing sends "accepted" as its note.
    noteOptions.text = QStringLiteral("accepted");
    m_note = buildInputField(noteOptions);
    m_note->setObjectName(QStringLiteral("noteField"));

    const QColor green800 = QColor::fromRgba(0xFF2E7D32);
    auto *accepted = new GradientButton(QStringLiteral("app accepted"), QString(), [this](auto) { accept(); },
                                          {green800, green800}, false);
    accepted->setObjectName(QStringLiteral("acceptButton"));

    InputFieldOptions reasonOptions;
    reasonOptions.label = QStringLiteral("Not Accepted:");
    reasonOptions.hintText = QStringLiteral("...");
    reasonOptions.maxLength = 1000;
    reasonOptions.showPaste = true;
    // The rule shows when "Send Rejected" is pressed; typing clears it.
    reasonOptions.validator = [this](const QString &text) {
        // Outside reject() the rule returns no message, so typing after a failed check clears the
        // message shown.
        return m_checkingReason ? AdminChecks::rejectionReason(text) : std::nullopt;
    };
    m_reason = buildInputField(reasonOptions);
    m_reason->setObjectName(QStringLiteral("reasonField"));

    auto *rejected = new GradientButton(QStringLiteral("Send Rejected"), QString(), [this](auto) { reject(); },
                                          {NamedColors::orange800(), NamedColors::orange800()}, false);
    rejected->setObjectName(QStringLiteral("rejectButton"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The copyable texts inset like the input fields' boxes, so that their edges line up.
    auto *nameTitle = new TitleText(Markup::escape(name));
    nameTitle->setObjectName(QStringLiteral("appName"));
    layout->addWidget(new FormResponsive({nameTitle, spaced(new TextCopy(QStringLiteral("web Url"), txtUrl, copyable), 2, 4),
                                          spaced(new TextCopy(QStringLiteral("web pub"), txtContent, copyable), 2, 4),
                                          m_note,
                                          spaced(accepted), m_reason, spaced(rejected)},
                                         {1, 1, 1, 1, 1, 1, 1}, {1}, {1}));
}

void AdsTxtReviewForm::accept()
{
    // The note is not checked: whatever the field holds, empty included, is sent as the note.
    ChangeApplicationStatusController(this, m_appId, QStringLiteral("pending_admob_approval"), m_note->text())
        .changeAppStatus();
}

void AdsTxtReviewForm::reject()
{
    // The flag is raised only around this one validation, so the rule applies to this press and is
    // off again before the next keystroke.
    m_checkingReason = true;
    m_reason->_validateInput(m_reason->text());
    m_checkingReason = false;
    // A message means the rule refused the reason: the field gets focus and nothing is sent.
    if (!m_reason->errorText().isEmpty()) {
        focusAndShow(m_reason);
        return;
    }
    ChangeApplicationStatusController(this, m_appId, QStringLiteral("admin_reject_txt"), m_reason->text())
        .changeAppStatus();
}
