/*
 * Each unit yields one horizontal row: a text column with name, format and token, and on the right
 * a Delete PillButton. The button opens ConfirmDialog and, once the user confirms, runs
 * DeleteAdUnitController for the unit's id.
 */
#include "screens/adunits/AdUnitRows.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/DeleteAdUnitController.h"
#include "viewkit/ConfirmDialog.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/TextCopy.h"

QList<QWidget *> AdUnitRows::build(const QList<AdUnit> &units, QWidget *context)
{
    QList<QWidget *> rows;
    // A QPointer, so the dialog callbacks, which can run after context is destroyed, find it null.
    QPointer<QWidget> page(context);
    for (const AdUnit &unit : units) {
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
        // The unit's name and type go through Markup::escape; the ^^type :^^ prefix below is added
        // as written.
        auto *name = new DetailText(Markup::escape(unit.name.value_or(QString())), nameOptions);
        name->setObjectName(QStringLiteral("adUnitName"));
        column->addWidget(name);
        DetailTextOptions typeOptions;
        typeOptions.isSmall = true;
        auto *type = new DetailText(QStringLiteral("^^type :^^ ") + Markup::escape(unit.type.value_or(QString())),
                                             typeOptions);
        type->setObjectName(QStringLiteral("adUnitType"));
        column->addWidget(type);
        const std::optional<QString> token = unit.token;
        TextCopyOptions copyOptions;
        copyOptions.copyable = true;
        // With no token, the line shows the under-review notice instead of a copyable token.
        auto *tokenLine = token ? new TextCopy(QStringLiteral("adunit token : "), *token, copyOptions)
                                : new TextCopy(QStringLiteral("under review :"), QStringLiteral("it may take a while ..."),
                                               copyOptions);
        tokenLine->setObjectName(QStringLiteral("adUnitToken"));
        column->addWidget(tokenLine);
        layout->addWidget(texts, 1);

        const std::optional<qint64> id = unit.id;
        ConfirmDialog::Texts confirmTexts;
        // The question holds the escaped name, so an unnamed unit reads as an empty pair of
        // quotes.
        confirmTexts.question =
            QStringLiteral("Delete the ad unit \"%1\"?").arg(Markup::escape(unit.name.value_or(QString())));
        confirmTexts.confirmLabel = QStringLiteral("Delete");
        auto *remove = new PillButton(
            QStringLiteral("Delete"), QStringLiteral("close"),
            [page, id, row, confirmTexts](LoadingButton::StopAction stop) {
                // The button's loading state ends at once; Confirm in the dialog carries its own
                // stop callback.
                stop();
                ConfirmDialog::show(row, confirmTexts, [page, id](auto stopConfirm, auto close) {
                    // With the page destroyed or no id, Confirm just stops loading, and the dialog
                    // stays open.
                    if (!page || !id) {
                        stopConfirm();
                        return;
                    }
                    // stopConfirm doubles as the failure callback, which leaves the dialog open.
                    // On success, the dialog stops loading, closes and pops the page of context
                    // when a Navigator is found for it.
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
        if (unit.is_deleted.value_or(false))
            row->setVisible(false);
        // Set on every row, false included, matching the row's visibility.
        row->setProperty("deleted", unit.is_deleted.value_or(false));
        rows.append(row);
    }
    return rows;
}
