/*
 * Builds one row per ad unit from parallel lists: a bold name, the format, the token or an
 * under-review line, and a Delete button that asks for confirmation before deleting. The names
 * list sets the row count. The other lists are read with value(i), so a shorter list gives nullopt
 * and that row shows empty text, no token or no id. Each row carries a deleted property that
 * matches its visibility.
 */
#include "screens/adunits/AdUnitRowBuilder.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/DeleteAdUnit.h"
#include "screens/adunits/AdsUnitConfirmDialog.h"
#include "shell/NamedColors.h"
#include "shell/Navigator.h"
#include "viewkit/CustomIconButton.h"
#include "viewkit/DetailLeadingWidget.h"
#include "viewkit/TextCopy.h"

QList<QWidget *> AdUnitRowBuilder::buildRows(const QList<std::optional<qint64>> &ids,
                                             const QList<std::optional<bool>> &isDeleted,
                                             const QList<std::optional<QString>> &tokens,
                                             const QList<std::optional<QString>> &types,
                                             const QList<std::optional<QString>> &names, QWidget *context)
{
    QList<QWidget *> rows;
    // Held as a QPointer, so callbacks that outlive context see it as null instead of a dangling
    // pointer.
    QPointer<QWidget> page(context);
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("adUnitRow"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->setSpacing(10);

        auto *texts = new QWidget;
        auto *column = new QVBoxLayout(texts);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        DetailLeadingOptions nameOptions;
        nameOptions.maxLines = 1;
        nameOptions.isBold = true;
        auto *name = new DetailLeadingWidget(names.at(i).value_or(QString()), nameOptions);
        name->setObjectName(QStringLiteral("adUnitName"));
        column->addWidget(name);
        DetailLeadingOptions typeOptions;
        typeOptions.isSmall = true;
        auto *type = new DetailLeadingWidget(QStringLiteral("^^type :^^ ") + types.value(i).value_or(QString()),
                                             typeOptions);
        type->setObjectName(QStringLiteral("adUnitType"));
        column->addWidget(type);
        const std::optional<QString> token = tokens.value(i);
        TextCopyOptions copyOptions;
        copyOptions.copyable = true;
        auto *tokenLine = token ? new TextCopy(QStringLiteral("adunit token : "), *token, copyOptions)
                                : new TextCopy(QStringLiteral("under review :"), QStringLiteral("it may take a while ..."),
                                               copyOptions);
        tokenLine->setObjectName(QStringLiteral("adUnitToken"));
        column->addWidget(tokenLine);
        layout->addWidget(texts, 1);

        const std::optional<qint64> id = ids.value(i);
        auto *remove = new CustomIconButton(
            QStringLiteral("Delete"), QStringLiteral("close"),
            [page, id, row](LoadingButton::StopAction stop) {
                // The button's loading state ends at once; the lasting work happens in the confirm
                // dialog.
                stop();
                AdsUnitConfirmDialog::show(row, [page, id](auto stopConfirm, auto close) {
                    // With the page gone or no id, Confirm only stops its spinner, and the dialog
                    // stays open.
                    if (!page || !id) {
                        stopConfirm();
                        return;
                    }
                    // On failure, deleteAdUnit gets stopConfirm alone, so the dialog stays open
                    // for another try. On success, the dialog closes and the page of context is
                    // popped if a Navigator is found for it.
                    DeleteAdUnit(page, *id).deleteAdUnit(
                        [page, stopConfirm, close] {
                            stopConfirm();
                            close();
                            if (Navigator *navigator = Navigator::of(page))
                                navigator->pop();
                        },
                        stopConfirm);
                });
            },
            true, {NamedColors::red(), NamedColors::orange()}, false);
        remove->setObjectName(QStringLiteral("deleteAdUnitButton"));
        remove->setAccessibleName(QStringLiteral("Delete ad unit"));
        layout->addWidget(remove, 0, Qt::AlignVCenter);

        // An absent flag counts as not deleted.
        if (isDeleted.value(i).value_or(false))
            row->setVisible(false);
        // The property is written for every row, false included, so shown and hidden rows can be
        // told apart by it.
        row->setProperty("deleted", isDeleted.value(i).value_or(false));
        rows.append(row);
    }
    return rows;
}
