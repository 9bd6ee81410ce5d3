#include "screens/adunits/AdUnitRows.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/DeleteAdUnitController.h"
#include "viewkit/ConfirmDialog.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/TextCopy.h"

QList<QWidget *> AdUnitRows::buildRows(const QList<std::optional<qint64>> &ids,
                                             const QList<std::optional<bool>> &isDeleted,
                                             const QList<std::optional<QString>> &tokens,
                                             const QList<std::optional<QString>> &types,
                                             const QList<std::optional<QString>> &names, QWidget *context)
{
    QList<QWidget *> rows;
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
        DetailTextOptions nameOptions;
        nameOptions.maxLines = 1;
        nameOptions.isBold = true;
        auto *name = new DetailText(names.at(i).value_or(QString()), nameOptions);
        name->setObjectName(QStringLiteral("adUnitName"));
        column->addWidget(name);
        DetailTextOptions typeOptions;
        typeOptions.isSmall = true;
        auto *type = new DetailText(QStringLiteral("^^type :^^ ") + types.value(i).value_or(QString()),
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
        auto *remove = new PillButton(
            QStringLiteral("Delete"), QStringLiteral("close"),
            [page, id, row](LoadingButton::StopAction stop) {
                stop();
                ConfirmDialog::show(row, [page, id](auto stopConfirm, auto close) {
                    if (!page || !id) {
                        stopConfirm();
                        return;
                    }
                    DeleteAdUnitController(page, *id).deleteAdUnit(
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
        row->setProperty("deleted", isDeleted.value(i).value_or(false));
        rows.append(row);
    }
    return rows;
}
