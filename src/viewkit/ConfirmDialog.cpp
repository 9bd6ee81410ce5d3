/*
 * Builds the confirmation dialog from a question text, a red confirm button that can show busy and
 * a blue cancel button, all laid out by FormResponsive and shown through showCustomAlertDialog.
 * The button actions reach the dialog only through a shared QPointer that is filled once the
 * dialog exists, so the buttons can be made first. Once the dialog is gone, their close calls do
 * nothing. After the dialog is shown, Enter is routed to Cancel and the focus is moved to Cancel
 * on a queued call.
 */
#include "viewkit/ConfirmDialog.h"

#include <QHBoxLayout>
#include <QPointer>

#include "viewkit/AlertDialog.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"

namespace {

// Wraps a button in its own cell with 5 px on every side, so the stacked buttons never touch each
// other or the edges.
QWidget *padded(QWidget *button)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(button);
    return cell;
}

} // namespace

AlertDialog *ConfirmDialog::show(QWidget *context, ConfirmAction onConfirm)
{
    return show(context, Texts{}, std::move(onConfirm));
}

AlertDialog *ConfirmDialog::show(QWidget *context, const Texts &texts, ConfirmAction onConfirm)
{
    // Shared by both button actions and every close callback. It stays null until
    // showCustomAlertDialog returns, and QPointer turns null again when the dialog is destroyed,
    // so a close that comes too early or too late is a no-op.
    auto dialogRef = std::make_shared<QPointer<AlertDialog>>();
    DetailTextOptions options;
    if (texts.warning) {
        // Readable on both themes' dialog panels.
        options.color = Styles::dangerTextColor(context);
        options.emphasisColor = options.color;
        // 0 means no line limit, so a warning question is never cut short.
        options.maxLines = 0;
    }
    auto *question = new DetailText(texts.question, options);
    question->setObjectName(texts.questionName);
    auto *confirm = new ConfirmButton(
        texts.confirmLabel,
        [onConfirm, dialogRef](LoadingButton::StopAction stop) {
            Callback close = [dialogRef] {
                if (*dialogRef)
                    (*dialogRef)->close();
            };
            // Without an action the confirm button leaves its busy state at once and the dialog
            // stays open.
            if (onConfirm)
                onConfirm(Callback(stop), close);
            else
                stop();
        },
        {NamedColors::red(), NamedColors::red()});
    confirm->setObjectName(texts.confirmName);
    auto *cancel = new ConfirmButton(
        QStringLiteral("Cancel"),
        [dialogRef](LoadingButton::StopAction) {
            if (*dialogRef)
                (*dialogRef)->close();
        },
        {NamedColors::blue(), NamedColors::blue()}, false);
    cancel->setObjectName(texts.cancelName);
    auto *content = new FormResponsive({question, padded(confirm), padded(cancel)}, {1, 2}, {1, 2}, {1, 1, 1});
    AlertDialog *dialog = showCustomAlertDialog(content, context, texts.title);
    *dialogRef = dialog;
    // When no dialog was shown, neither the default action nor the focus move is set up.
    if (!dialog)
        return nullptr;
    // Enter at once must not do what cannot be taken back: the dialog opens on "Cancel", and
    // Enter with the focus on no button cancels too.
    QPointer<ConfirmButton> cancelRef(cancel);
    dialog->setDefaultAction([cancelRef] {
        if (cancelRef)
            cancelRef->press();
    });
    // After the dialog's own first focus, which goes to its first button.
    QMetaObject::invokeMethod(
        dialog,
        [cancelRef] {
            if (cancelRef)
                cancelRef->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    return dialog;
}
