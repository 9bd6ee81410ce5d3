#include "admin/AdminApplicationCards.h"

#include <QHBoxLayout>
#include <QPointer>
#include <nlohmann/json.hpp>

#include "admin/AdminCardText.h"
#include "admin/AdminCard.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/ApplicationReviewScreen.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/TitleText.h"

namespace {

QString textAt(const QStringList &list, qsizetype i)
{
    return i < list.size() ? list.at(i) : QString();
}

} // namespace

QString AdminApplicationCards::StatusLine::markup() const
{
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
    StatusLine line{QString(), QStringLiteral("Ex bravo"), NamedColors::green()};
    for (const Row &row : rows) {
        if (status == QLatin1String(row.status)) {
            line.prefix = QString::fromUtf8(row.prefix);
            line.text = QString::fromUtf8(row.text);
            break;
        }
    }
    if (status == QLatin1String("init"))
        line.colour = NamedColors::blue();
    else if (status == QLatin1String("admin_reject_init") || status == QLatin1String("admin_reject_txt"))
        line.colour = NamedColors::orange();
    return line;
}

QList<QWidget *> AdminApplicationCards::buildRows(const Json &adUnits, const QStringList &txtUrls, const QStringList &urls,
                                            const QList<qint64> &ids, const QStringList &descriptions,
                                            const QStringList &names, const QStringList &platforms,
                                            const QStringList &statuses, const QStringList &txtContents,
                                            QWidget *context)
{
    QList<QWidget *> cards;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qint64 appId = i < ids.size() ? ids.at(i) : 0;
        const QString status = textAt(statuses, i);
        auto review = [status, appId, name = names.at(i), description = textAt(descriptions, i), url = textAt(urls, i),
                       txtUrl = textAt(txtUrls, i), txtContent = textAt(txtContents, i), platform = textAt(platforms, i)] {
            return new ApplicationReviewScreen(status, name, description, appId, url, txtUrl, txtContent, platform);
        };
        Json units = Json::array();
        if (adUnits.is_array() && i < qsizetype(adUnits.size()) && adUnits[size_t(i)].is_array())
            units = adUnits[size_t(i)];

        auto *card = new AdminCard;
        card->setObjectName(QStringLiteral("adminAppCard"));
        auto *head = new TitleText(QStringLiteral("^^app : ^^ ") + names.at(i));
        head->setObjectName(QStringLiteral("appHead"));
        card->addRow(head);

        const StatusLine line = statusLineFor(status);
        DetailTextOptions statusOptions;
        statusOptions.color = line.colour;
        statusOptions.emphasisColor = line.colour;
        statusOptions.maxLines = 2;
        auto *statusView = new DetailText(line.markup(), statusOptions);
        statusView->setObjectName(QStringLiteral("statusLine"));
        card->addRow(statusView);

        QPointer<QWidget> from(context);
        auto *goFor = new PillButton(
            QStringLiteral("go for ..."), QStringLiteral("back"),
            [from, card, review](auto) {
                Navigator::open(from ? from.data() : card, QStringLiteral("/AdminVerificationScreen_app"), review);
            },
            true, {}, false);
        goFor->setObjectName(QStringLiteral("goForButton"));
        auto *adUnit = new PillButton(
            QStringLiteral("  ad Unit"), QStringLiteral("plus"),
            [from, card, appId, units](auto) {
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
