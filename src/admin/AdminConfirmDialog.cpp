#include "admin/AdminConfirmDialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <memory>

#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"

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

AlertDialog *AdminConfirmDialog::show(QWidget *context, const QString &title, const QString &consequence,
                                      const QString &confirmLabel, Action onConfirm)
{
    auto dialogRef = std::make_shared<QPointer<AlertDialog>>();
    // In the warning colour, and readable on both themes' dialog panels.
    DetailTextOptions options;
    options.color = NamedColors::red();
    options.emphasisColor = NamedColors::red();
    options.maxLines = 0;
    auto *question = new DetailText(consequence, options);
    question->setObjectName(QStringLiteral("adminConfirmConsequence"));
    auto *confirm = new ConfirmButton(
        confirmLabel,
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
    confirm->setObjectName(QStringLiteral("adminConfirmButton"));
    auto *cancel = new ConfirmButton(
        QStringLiteral("Cancel"),
        [dialogRef](LoadingButton::StopAction) {
            if (*dialogRef)
                (*dialogRef)->close();
        },
        {NamedColors::blue(), NamedColors::blue()}, false);
    cancel->setObjectName(QStringLiteral("adminCancelButton"));
    auto *content = new FormResponsive({question, padded(confirm), padded(cancel)}, {1, 2}, {1, 2}, {1, 1, 1});
    AlertDialog *dialog = showCustomAlertDialog(content, context, title);
    *dialogRef = dialog;
    return dialog;
}
