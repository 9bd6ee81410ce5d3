#include "viewkit/ConfirmDialog.h"

#include <QHBoxLayout>
#include <QPointer>

#include "viewkit/AlertDialog.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"

namespace {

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
    auto dialogRef = std::make_shared<QPointer<AlertDialog>>();
    auto *question = new DetailText(QStringLiteral("Are you sure?"));
    question->setObjectName(QStringLiteral("confirmQuestion"));
    auto *confirm = new ConfirmButton(
        QStringLiteral("Confirm"),
        [onConfirm, dialogRef](LoadingButton::StopAction stop) {
            Callback close = [dialogRef] {
                if (*dialogRef)
                    (*dialogRef)->close();
            };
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
    AlertDialog *dialog = showCustomAlertDialog(content, context, QStringLiteral("Confirm"));
    *dialogRef = dialog;
    return dialog;
}
