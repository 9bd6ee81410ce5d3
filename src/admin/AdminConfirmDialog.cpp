/*
 * Fills ConfirmDialog's texts as a warning, with admin-specific object names on the sentence and
 * both buttons, and passes the confirm action on unchanged.
 */
#include "admin/AdminConfirmDialog.h"

#include "viewkit/ConfirmDialog.h"

AlertDialog *AdminConfirmDialog::show(QWidget *context, const QString &title, const QString &consequence,
                                      const QString &confirmLabel, Action onConfirm)
{
    ConfirmDialog::Texts texts;
    texts.title = title;
    texts.question = consequence;
    texts.confirmLabel = confirmLabel;
    texts.warning = true;
    texts.questionName = QStringLiteral("adminConfirmConsequence");
    texts.confirmName = QStringLiteral("adminConfirmButton");
    texts.cancelName = QStringLiteral("adminCancelButton");
    return ConfirmDialog::show(context, texts, std::move(onConfirm));
}
