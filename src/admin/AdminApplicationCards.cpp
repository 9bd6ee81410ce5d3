/*
 * Builds the cards of the admin application list: a title, a coloured status line and two buttons.
 * Each button opens a page through Navigator with a factory lambda that captures the application's
 * fields by value. The page is therefore made from the data as it was when the card was built. The
 * status line comes from a fixed table of workflow states.
 */
#include "admin/AdminApplicationCards.h"

#include <QHBoxLayout>
#include <QPointer>
#include <nlohmann/json.hpp>

#include "admin/AdminCardText.h"
#include "admin/AdminCard.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/ApplicationReviewScreen.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/TitleText.h"

QString AdminApplicationCards::StatusLine::markup() const
{
    // E.g. prefix "checking: " and text "(under review)" give "checking:  ^^(under review)^^",
    // with two spaces before the marks.
    return prefix + QStringLiteral(" ^^") + text + QStringLiteral("^^");
}

AdminApplicationCards::StatusLine AdminApplicationCards::statusLineFor(const QString &status)
{
    struct Row
    {
        const char *status;
        const char *prefix;
        const char *text;
    };
    static const Row rows[] = {
        {"init", "checking: ", "(under review)"},
        {"admin_reject_init", "rejected: ", "(Not accepted)"},
        {"pending_txt", "accepted: ", " (verify your app)"},
        {"pending_admin_txt_check", "checking: ", "(check app-ads.txt)"},
        {"admin_reject_txt", "rejected: ", " (not accepted)"},
        {"pending_admob_approval", "admob: ", "admob approval"},
    };
    // An unknown status keeps an empty prefix, the fallback text and green.
    StatusLine line{QString(), QStringLiteral("Ex bravo"), NamedColors::green()};
    for (const Row &row : rows) {
        if (status == QLatin1String(row.status)) {
            line.prefix = QString::fromUtf8(row.prefix);
            line.text = QString::fromUtf8(row.text);
            break;
        }
    }
    // The colour depends only on the status: blue for the first review, orange for both refusals,
    // and green for everything else, unknown states included.
    if (status == QLatin1String("init"))
        line.colour = NamedColors::blue();
    else if (status == QLatin1String("admin_reject_init") || status == QLatin1String("admin_reject_txt"))
        line.colour = NamedColors::orange();
    return line;
}

QList<QWidget *> AdminApplicationCards::build(const QList<AdminApplication> &applications, QWidget *context)
{
    QList<QWidget *> cards;
    for (const AdminApplication &app : applications) {
        const qint64 appId = app.id;
        const QString status = app.status;
        // Each press of the review button makes a fresh ApplicationReviewScreen from these
        // captured copies.
        auto review = [status, appId, name = app.name, description = app.description, url = app.url,
                       txtUrl = app.txt_url.value_or(QString()), txtContent = app.txt_content, platform = app.platform] {
            return new ApplicationReviewScreen(status, name, description, appId, url, txtUrl, txtContent, platform);
        };
        const SharedJson units = app.adunits;

        auto *card = new AdminCard;
        card->setObjectName(QStringLiteral("adminAppCard"));
        // The name is escaped because the title is read as markup, and "^^app : ^^" is that
        // markup.
        auto *head = new TitleText(QStringLiteral("^^app : ^^ ") + Markup::escape(app.name));
        head->setObjectName(QStringLiteral("appHead"));
        card->addRow(head);

        const StatusLine line = statusLineFor(status);
        DetailTextOptions statusOptions;
        statusOptions.color = line.colour;
        statusOptions.emphasisColor = line.colour;
        statusOptions.readableOnCard = true;
        statusOptions.maxLines = 2;
        auto *statusView = new DetailText(line.markup(), statusOptions);
        statusView->setObjectName(QStringLiteral("statusLine"));
        card->addRow(statusView);

        QPointer<QWidget> from(context);
        auto *goFor = new PillButton(
            QStringLiteral("go for ..."), QStringLiteral("back"),
            [from, card, review](auto) {
                // If the context is gone, the card itself is used as the origin for navigation.
                Navigator::open(from ? from.data() : card, QStringLiteral("/AdminVerificationScreen_app"), review);
            },
            true, {}, false);
        goFor->setObjectName(QStringLiteral("goForButton"));
        auto *adUnit = new PillButton(
            QStringLiteral("  ad Unit"), QStringLiteral("plus"),
            [from, card, appId, units](auto) {
                // Each press builds a new AdminAdUnitsScreen from the units captured at build
                // time; later changes reach it through the stored list it follows.
                Navigator::open(from ? from.data() : card, QStringLiteral("/Admin_AddUnitScreen"),
                                [appId, units] { return new AdminAdUnitsScreen(appId, units); });
            },
            true, {}, false);
        adUnit->setObjectName(QStringLiteral("adUnitButton"));
        auto *actions = new QHBoxLayout;
        actions->setSpacing(10);
        actions->addStretch(1);
        actions->addWidget(goFor);
        actions->addWidget(adUnit);
        card->addLayout(actions);
        cards.append(card);
    }
    return cards;
}
