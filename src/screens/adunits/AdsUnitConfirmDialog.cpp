/*
 * Shows an "Are you sure?" dialog with Confirm and Cancel buttons. Confirm hands the caller a stop
 * callback and a close callback; Cancel only closes.
 */
#include "screens/adunits/AdsUnitConfirmDialog.h"

#include <QHBoxLayout>
#include <QPointer>

#include "screens/adunits/CustomAlertDialog.h"
#include "shell/FormResponsive.h"
#include "shell/NamedColors.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailLeadingWidget.h"

namespace {

// Wraps a button in a cell with a 5-pixel margin on each side.
QWidget *padded(QWidget *button)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(button);
    return cell;
}

} // namespace

CustomAlertDialog *AdsUnitConfirmDialog::show(QWidget *context, ConfirmAction onConfirm)
{
    // Both buttons' callbacks are made before the dialog exists. They share this slot, which is
    // filled once showCustomAlertDialog returns; a destroyed dialog reads as null.
    auto dialogRef = std::make_shared<QPointer<CustomAlertDialog>>();
    auto *question = new DetailLeadingWidget(QStringLiteral("Are you sure?"));
    question->setObjectName(QStringLiteral("confirmQuestion"));
    auto *confirm = new ConfirmButton(
        QStringLiteral("Confirm"),
        [onConfirm, dialogRef](LoadingButton::StopAction stop) {
            Callback close = [dialogRef] {
                if (*dialogRef)
                    (*dialogRef)->close();
            };
            // The caller decides when loading stops and whether the dialog closes. With no
            // onConfirm, Confirm only stops loading and the dialog stays open.
            if (onConfirm)
                onConfirm(Callback(stop), close);
            else
                stop();
        },
        {NamedColors::red(), NamedColors::red()});
    confirm->setObjectName(QStringLiteral("confirmDialogConfirm"));
    auto *cancel = new ConfirmButton(
        QStringLiteral("Cancel"),
        [dialogRef](LoadingButton::StopAction) {
            if (*dialogRef)
                (*dialogRef)->close();
        },
        {NamedColors::blue(), NamedColors::blue()}, false);
    cancel->setObjectName(QStringLiteral("confirmDialogCancel"));
    auto *content = new FormResponsive({question, padded(confirm), padded(cancel)}, {1, 2}, {1, 2}, {1, 1, 1});
    CustomAlertDialog *dialog = showCustomAlertDialog(content, context, QStringLiteral("Confirm"));
    *dialogRef = dialog;
    return dialog;
}
