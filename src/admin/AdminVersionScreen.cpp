/*
 * Shows the published app version with an "add for update" button, and rebuilds the whole page
 * frame whenever the session store's appVersion changes. The button opens a dialog holding a
 * new-version form. Its Confirm validates the typed text, asks for confirmation with the
 * consequence sentence, then publishes through PublishVersionController. m_newVersion keeps the
 * typed text between openings of the form, and m_checking limits the version rule to the moment
 * Confirm is pressed.
 */
#include "admin/AdminVersionScreen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "admin/AdminConfirmDialog.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/PublishVersionController.h"
#include "viewkit/Markup.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/NamedColors.h"
#include "store/SessionStore.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"
#include "viewkit/TitleText.h"

AdminVersionScreen::AdminVersionScreen(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("AdminVersionScreen"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The connection has this screen as its context, so Qt drops it when the screen is deleted.
    connect(&SessionStore::instance().appVersion, &ObservableBase::changed, this, &AdminVersionScreen::rebuild);
    rebuild();
}

QString AdminVersionScreen::consequenceOf(const QString &version)
{
    return QStringLiteral("Publishing %1 stops every client older than %1 from logging in.").arg(version);
}

void AdminVersionScreen::rebuild()
{
    // The old frame is hidden at once because deleteLater waits for the event loop; without
    // hiding, both frames could show for a moment.
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    auto *add = new PillButton(
        QStringLiteral("add for update"), QStringLiteral("plus"),
        [this](auto) { adsUnitsAdd(QStringLiteral("new version(only new version)")); }, true,
        {NamedColors::orange800(), NamedColors::orange800()}, false);
    add->setObjectName(QStringLiteral("addForUpdateButton"));
    // The version is escaped because TitleText reads markup.
    auto *version = new TitleText(Markup::escape(SessionStore::instance().appVersion.get()));
    version->setObjectName(QStringLiteral("currentVersion"));

    PageFrameOptions options;
    options.title = QStringLiteral("app version ");
    options.cardColored = true;
    options.showClose = true;
    options.showThemeSwitch = true;
    options.headerRow = {add};
    options.children = {version};
    m_page = new PageFrame(options, this);
    m_layout->addWidget(m_page);
}

QWidget *AdminVersionScreen::adsText()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("newVersionForm"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    InputFieldOptions options;
    options.label = QStringLiteral("BeCarefully: ");
    options.hintText = QStringLiteral("Enter new version");
    options.maxLength = 1000;
    // The form starts from the text typed before, so reopening the dialog keeps an unfinished
    // entry.
    options.text = m_newVersion;
    options.onChanged = [this](const QString &text) { m_newVersion = text; };
    // The rule is shown when "Confirm" is pressed; typing clears it.
    options.validator = [this](const QString &text) {
        // m_checking is true only inside confirm, so at any other time the validator reports no
        // error.
        return m_checking ? AdminChecks::version(text) : std::nullopt;
    };
    auto *field = buildInputField(options);
    field->setObjectName(QStringLiteral("versionField"));
    column->addWidget(field);
    QPointer<InputField> fieldRef(field);
    auto *confirm = new ConfirmButton(
        QStringLiteral("Confirm"),
        [this, fieldRef](auto) {
            // The field may already be destroyed with its dialog, so confirm is only reached while
            // it exists.
            if (fieldRef)
                this->confirm(fieldRef);
        },
        {NamedColors::red(), NamedColors::red()}, false);
    confirm->setObjectName(QStringLiteral("confirmVersion"));
    column->addWidget(confirm);
    return content;
}

void AdminVersionScreen::confirm(InputField *field)
{
    m_newVersion = field->text();
    // Validation runs with checking on to show the rule, and checking is turned off again so the
    // next keystroke clears the message.
    m_checking = true;
    field->_validateInput(m_newVersion);
    m_checking = false;
    // A non-empty error stops here and leaves the rule shown under the field.
    if (!field->errorText().isEmpty())
        return;
    // A copy, so the dialog publishes what was confirmed even if m_newVersion changes later.
    const QString version = m_newVersion;
    QPointer<AdminVersionScreen> self(this);
    QPointer<InputField> fieldRef(field);
    AdminConfirmDialog::show(
        this, QStringLiteral("Publish %1?").arg(version), consequenceOf(version), QStringLiteral("Publish"),
        [self, fieldRef, version](auto stop, auto close) {
            // With the screen gone, nothing is published.
            if (!self)
                return;
            // Success and failure both end the busy state and close the confirmation; only success
            // also closes the dialog that holds the form.
            PublishVersionController(self, version)
                .add(
                    [stop, close, fieldRef] {
                        stop();
                        close();
                        // The new version is on the page now; the form is done with.
                        if (fieldRef)
                            AlertDialog::closeHolding(fieldRef);
                    },
                    [stop, close] {
                        stop();
                        close();
                    });
        });
}

// Each call builds a fresh form, filled from m_newVersion.
AlertDialog *AdminVersionScreen::adsUnitsAdd(const QString &title)
{
    // The dialog puts the keyboard in its first field itself; a second call would move it on.
    return showCustomAlertDialog(adsText(), this, title);
}
