/*
 * Builds the widgets of the panel list: one card per panel record, and the dialog that shows a
 * panel's authorisation address. build stacks rows made by line from styled text views, then adds
 * two buttons. The button handlers hold only the panel id, its name and a QPointer to the context
 * widget, never the Panel itself. The "update auth" handler asks RequestPanelAuthUrlController for
 * an address and passes it to showAuthAddress. That method opens the browser first and then shows
 * the address, copyable, in a dialog.
 */
#include "admin/PanelCards.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "admin/AdminCardText.h"
#include "admin/AdminCard.h"
#include "admin/BrowserOpener.h"
#include "controllers/admin/RequestPanelAuthUrlController.h"
#include "controllers/admin/RefreshPanelReportController.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/DetailText.h"
#include "viewkit/NamedColors.h"
#include "viewkit/TextCopy.h"
#include "viewkit/PillButton.h"

namespace {

// Font weight for secondary texts such as the tokens note and the times, lighter than the default
// 500 that text uses.
constexpr int lightWeight = 300;

// Creates one styled label from AdminCardTextOptions. A Preferred policy in both directions lets
// the row's layout stretch or shrink it around its size hint.
AdminCardText *text(const QString &value, const QColor &color, int weight = 500,
                    Qt::Alignment alignment = Qt::AlignLeft)
{
    AdminCardTextOptions options;
    options.color = color;
    options.weight = weight;
    options.alignment = alignment;
    auto *view = new AdminCardText(value, options);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return view;
}

// Views side by side; right-aligned rows push them to the trailing edge.
QWidget *line(const QString &objectName, QList<QWidget *> views, bool spread = false, bool right = false)
{
    auto *row = new QWidget;
    row->setObjectName(objectName);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (right)
        layout->addStretch(1);
    for (qsizetype i = 0; i < views.size(); ++i) {
        // With spread, a stretch goes in before the last view, so the first views keep to the
        // start and the last one sits at the end. For two views a and b the row is
        // [a][stretch][b].
        if (spread && i == views.size() - 1)
            layout->addStretch(1);
        layout->addWidget(views.at(i));
    }
    // With neither flag, a trailing stretch packs the views to the start edge.
    if (!right && !spread)
        layout->addStretch(1);
    return row;
}

} // namespace

QString PanelCards::timeText(const QDateTime &time)
{
    // The time is converted to local time before formatting, so the card shows the machine's clock
    // with milliseconds.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

AlertDialog *PanelCards::showAuthAddress(QWidget *context, const QString &panelName, const QString &address)
{
    // The browser is tried before the dialog is built, and the result only chooses the note. The
    // address is shown either way so it can still be copied.
    const bool opened = BrowserOpener::open(QUrl(address));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("panelAuthAddress"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    DetailTextOptions options;
    auto *said = new DetailText(opened ? QStringLiteral("The authorisation page is open in your browser. If it is "
                                                        "not, copy the address and open it there:")
                                       : QStringLiteral("The browser could not be opened: copy the address and open "
                                                        "it in your browser to authorise the panel:"),
                                options);
    said->setObjectName(QStringLiteral("authAddressNote"));
    column->addWidget(said);
    TextCopyOptions copyOptions;
    copyOptions.copyable = true;
    auto *value = new TextCopy(QStringLiteral("address"), address, copyOptions);
    value->setObjectName(QStringLiteral("authAddress"));
    column->addWidget(value);
    // The dialog's title is "authorise " followed by the panel name. The dialog that
    // showCustomAlertDialog returns is handed back to the caller.
    return showCustomAlertDialog(content, context, QStringLiteral("authorise ") + panelName);
}

QString PanelCards::tokensText(const PanelTokens &tokens)
{
    // Only the present flag is read, so the card never shows a token's content.
    return tokens.present ? QStringLiteral("(tokens held)") : QStringLiteral("(no tokens)");
}

QList<QWidget *> PanelCards::build(const QList<Panel> &panels, QWidget *context)
{
    const QColor blue = NamedColors::blue();
    const QColor green = NamedColors::green();
    QList<QWidget *> cards;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        const Panel &panel = panels.at(i);
        const qint64 id = panel.id;
        // The same id text goes into both the id row and the position row.
        const QString idText = QString::number(id);
        auto *card = new AdminCard;
        card->setObjectName(QStringLiteral("panelCard"));
        card->addRow(line(QStringLiteral("idLine"),
                          {text(QStringLiteral("admob acount Id : "), blue), text(idText, green)}));
        // The position is the zero-based index in the list, so the third panel shows "[2]". spread
        // puts its id at the row's far end.
        card->addRow(line(QStringLiteral("positionLine"),
                          {text(QStringLiteral("[%1]").arg(i), blue), text(idText, blue)}, true));
        card->addRow(line(QStringLiteral("nameLine"),
                          {text(panel.name, blue), text(tokensText(panel.tokens), green, lightWeight)}));
        card->addRow(line(QStringLiteral("authorizedLine"),
                          {text(QStringLiteral("authorized : "), blue),
                           text(panel.authorized ? QStringLiteral("true") : QStringLiteral("false"), green)}));
        card->addRow(line(QStringLiteral("updatedLine"), {text(timeText(panel.updated_at), green, lightWeight)},
                          false, true));
        // The backend's creation time is not shown: both lines tell the account's "updated_at".
        const QString created = timeText(panel.updated_at);
        card->addRow(line(QStringLiteral("createdLine"), {text(created, blue), text(created, green, lightWeight)},
                          false, true));

        // The context may be destroyed before a click or before the reply arrives. The reply
        // handler checks this pointer before it opens the dialog.
        QPointer<QWidget> from(context);
        auto *auth = new PillButton(
            QStringLiteral("update auth"), QStringLiteral("update"),
            [from, id, name = panel.name](auto) {
                RequestPanelAuthUrlController(from, id).update(
                    [from, name](const QString &address) {
                        if (from)
                            PanelCards::showAuthAddress(from, name, address);
                    },
                    [] {});
            },
            true, {}, false);
        auth->setObjectName(QStringLiteral("updateAuthButton"));
        auto *report = new PillButton(
            QStringLiteral("update report"), QStringLiteral("update"),
            [from, id](auto) { RefreshPanelReportController(from, id).update([] {}, [] {}); }, true, {}, false);
        report->setObjectName(QStringLiteral("updateReportButton"));
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        buttons->addWidget(auth);
        buttons->addWidget(report);
        buttons->addStretch(1);
        // The buttons get their own layout under the text rows. The trailing stretch keeps them
        // packed to the left.
        card->addLayout(buttons);
        cards.append(card);
    }
    // The cards are created without a parent, so the caller takes them.
    return cards;
}
