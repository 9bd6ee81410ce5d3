/*
 * Turns a list of ad units into admin cards and builds the add-token dialog they open. Each card
 * shows the name, type, deleted flag and a copyable token, with a delete button and an add-token
 * button. The callbacks reach the context through a QPointer, so a press after the context is gone
 * does nothing. Deleting goes through a confirmation dialog whose own button carries the purge
 * request. Adding a token opens a dialog whose text lives in a shared string, so reopening it
 * restores an unsent draft until a send clears it.
 */
#include "admin/AdminAdUnitCards.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/AdminCardText.h"
#include "admin/AdminCard.h"
#include "admin/AdminConfirmDialog.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/SetAdUnitTokenController.h"
#include "controllers/admin/PurgeAdUnitController.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/NamedColors.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CopyToClipboard.h"
#include "viewkit/PillButton.h"
#include "viewkit/Icons.h"
#include "viewkit/InputField.h"
#include "viewkit/Markup.h"

namespace {

const QColor greenAccent = QColor::fromRgba(0xFF00C853);

// Card text is 18 on desktop and 14 elsewhere, with a default-constructed colour and weight 500
// unless the caller passes others.
AdminCardText *text(const QString &value, const QColor &color = {}, int weight = 500)
{
    AdminCardTextOptions options;
    options.color = color;
    options.weight = weight;
    options.desktopSize = 18;
    options.otherSize = 14;
    return new AdminCardText(value, options);
}

// The copyable "token" line, its value in the green accent.
QWidget *tokenLine(const QString &token)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("tokenLine"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(text(QStringLiteral("token")));
    auto *value = text(token, greenAccent, 600);
    value->setObjectName(QStringLiteral("tokenValue"));
    layout->addWidget(value, 1);
    auto *copy = new QToolButton(row);
    copy->setObjectName(QStringLiteral("copyButton"));
    copy->setAutoRaise(true);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setToolTip(QObject::tr("Copy"));
    copy->setAccessibleName(QObject::tr("Copy token"));
    copy->setIcon(Icons::icon(QStringLiteral("copy"), greenAccent));
    copy->setIconSize(QSize(20, 20));
    copy->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px; }"));
    // The token is captured by value, so the button copies the text the row was built with, and
    // the connection ends when the row is deleted.
    QObject::connect(copy, &QToolButton::clicked, row, [row, token] { CopyToClipboard::copyToClipboard(token, row); });
    layout->addWidget(copy);
    return row;
}

} // namespace

QList<QWidget *> AdminAdUnitCards::build(const QList<AdUnit> &units, QWidget *context, SharedText tokenText)
{
    QList<QWidget *> cards;
    QPointer<QWidget> from(context);
    for (const AdUnit &unit : units) {
        // A unit without an id uses 0, and that 0 is what the delete and add-token requests then
        // receive.
        const qint64 id = unit.id.value_or(0);
        auto *card = new AdminCard;
        card->setObjectName(QStringLiteral("adUnitCard"));
        auto *name = text(unit.name.value_or(QString()), {}, 700);
        name->setObjectName(QStringLiteral("adUnitName"));
        card->addRow(name);
        auto *type = text(unit.type.value_or(QString()), NamedColors::orange());
        type->setObjectName(QStringLiteral("adUnitType"));
        card->addRow(type);

        auto *deletedRow = new QHBoxLayout;
        auto *deletedText = text(unit.is_deleted.value_or(false) ? QStringLiteral("true") : QStringLiteral("false"),
                                 NamedColors::orange());
        deletedText->setObjectName(QStringLiteral("deletedFlag"));
        deletedRow->addWidget(deletedText, 1);
        const QString unitName = unit.name.value_or(QString());
        auto *remove = new PillButton(
            QStringLiteral("Delete"), QStringLiteral("close"),
            [from, id, unitName](LoadingButton::StopAction stop) {
                // The dialog asks first; its own button shows the request's progress.
                stop();
                // The card button's spinner is stopped before asking, so it never stays busy while
                // the dialog is open. A context already destroyed ends the press here.
                if (!from)
                    return;
                AdminConfirmDialog::show(
                    from, QStringLiteral("Delete the ad unit \"%1\" for good?").arg(Markup::escape(unitName)),
                    QStringLiteral("Deleting \"%1\" removes the ad unit and its token for good: the publisher's "
                                   "application loses it, and this cannot be undone.")
                        .arg(unitName),
                    QStringLiteral("Delete for good"), [from, id](auto stopConfirm, auto close) {
                        // Success and failure both stop the confirm button and close the dialog,
                        // so the dialog never stays open after a reply.
                        auto done = [stopConfirm, close] {
                            stopConfirm();
                            close();
                        };
                        PurgeAdUnitController(from, id).deleteAdUnit(done, done);
                    });
            },
            true, {NamedColors::red(), NamedColors::orange800()}, true);
        remove->setObjectName(QStringLiteral("deleteButton"));
        deletedRow->addWidget(remove);
        card->addLayout(deletedRow);

        // A unit with no token shows the placeholder text in the token line, and the copy button
        // then copies that placeholder.
        card->addRow(tokenLine(unit.token.value_or(QStringLiteral("no Token "))));

        auto *addToken = new PillButton(
            QStringLiteral("add Token"), QStringLiteral("plus"),
            [from, id, tokenText](auto) {
                // The stop action passed in is ignored, and a destroyed context opens no dialog.
                if (from)
                    addAdUnitTokenDialog(from, id, tokenText);
            },
            true, {}, false);
        addToken->setObjectName(QStringLiteral("addTokenButton"));
        auto *addRow = new QHBoxLayout;
        addRow->addWidget(addToken);
        addRow->addStretch(1);
        card->addLayout(addRow);
        cards.append(card);
    }
    return cards;
}

// Wraps adUnitTokenList in a custom alert dialog titled for token entry over context, and returns
// it to the caller.
AlertDialog *AdminAdUnitCards::addAdUnitTokenDialog(QWidget *context, qint64 adUnitId,
                                                               SharedText tokenText)
{
    // The dialog puts the keyboard in its first field itself; a second call would move it on.
    return showCustomAlertDialog(adUnitTokenList(context, adUnitId, tokenText), context,
                                 QStringLiteral("add adUnit token "));
}

QWidget *AdminAdUnitCards::adUnitTokenList(QWidget *context, qint64 adUnitId, SharedText tokenText)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("adUnitTokenList"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    InputFieldOptions options;
    options.label = QStringLiteral("Add adUnit token : ");
    options.hintText = QStringLiteral("Enter ad unit token");
    options.showPaste = true;
    options.maxLength = 1000;
    // The field starts from the shared text, so a token typed but not sent survives closing and
    // reopening the dialog. A null shared pointer starts the field empty, and onChanged then
    // stores nothing.
    options.text = tokenText ? *tokenText : QString();
    options.onChanged = [tokenText](const QString &text) {
        if (tokenText)
            *tokenText = text;
    };
    // The rule shows when "add" is pressed; typing clears it.
    auto checking = std::make_shared<bool>(false);
    options.validator = [checking](const QString &text) {
        return *checking ? AdminChecks::adUnitToken(text) : std::nullopt;
    };
    auto *field = buildInputField(options);
    field->setObjectName(QStringLiteral("tokenField"));
    column->addWidget(field);

    QPointer<QWidget> from(context);
    QPointer<InputField> fieldRef(field);
    QPointer<QWidget> contentRef(content);
    auto *add = new ConfirmButton(
        QStringLiteral("add"),
        [from, adUnitId, fieldRef, contentRef, tokenText, checking](LoadingButton::StopAction stop) {
            // Every widget is reached through a QPointer, since the dialog can be closed and its
            // widgets deleted while this press is handled.
            if (!fieldRef)
                return;
            // A token that is not an ad unit's AdMob id stays in the field, with why, to be mended.
            *checking = true;
            // checking is switched off again right after this call, so the flag is never left on
            // between presses.
            fieldRef->_validateInput(fieldRef->text());
            *checking = false;
            if (!fieldRef->errorText().isEmpty()) {
                stop();
                return;
            }
            // The request keeps the text it was given; the field is ready for the next token.
            const QString token = fieldRef->text();
            // Only success closes the dialog, through its content widget; failure just stops the
            // spinner and leaves the dialog open.
            SetAdUnitTokenController(from, adUnitId, token)
                .add(
                    [stop, contentRef] {
                        stop();
                        if (contentRef)
                            AlertDialog::closeHolding(contentRef);
                    },
                    stop);
            // These lines run as soon as add() returns, whatever the reply, so the field and the
            // shared draft end up empty in either case.
            if (fieldRef)
                fieldRef->setText(QString());
            if (tokenText)
                tokenText->clear();
        },
        {NamedColors::blueAccent(), NamedColors::blueAccent()});
    add->setObjectName(QStringLiteral("addTokenConfirm"));
    column->addWidget(add);
    return content;
}
