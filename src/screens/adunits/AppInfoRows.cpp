/*
 * Turns an Application and its decoded AdMob data into eight copyable label/value rows, each
 * inside a rounded gradient box. Until AdMob approval, the token row shows a waiting notice
 * instead of the token.
 */
#include "screens/adunits/AppInfoRows.h"

#include <QVBoxLayout>

#include "api/records/NetworkApplication.h"
#include "viewkit/NamedColors.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/TextCopy.h"

// labels and the texts in build must keep the same length and order: the loop runs over labels and
// reads texts.at(i).
const QStringList AppInfoRows::labels{
    QStringLiteral("token"),       QStringLiteral("app Name"),        QStringLiteral("description"),
    QStringLiteral("url"),         QStringLiteral("app-ads.txt"),     QStringLiteral("web app-ads.txt"),
    QStringLiteral("app status"),  QStringLiteral("platform"),
};

QList<QWidget *> AppInfoRows::build(const Application &application)
{
    const NetworkApplication admob = NetworkApplication::fromJson(application.admob_data);
    // In the order of labels.
    const QStringList texts{admob.appId.value_or(QString()),
                            application.name,
                            application.description,
                            application.url,
                            application.txt_content,
                            application.txt_url.value_or(QString()),
                            admob.appApprovalState.value_or(QString()),
                            admob.platform.value_or(QString())};
    // An absent approval state compares unequal, so it counts as not approved.
    const bool approved = admob.appApprovalState == QStringLiteral("APPROVED");
    QList<QWidget *> rows;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QString text = texts.at(i);
        // Index 0 is the token. Before approval its value is replaced, so the line shows and
        // copies the waiting notice instead.
        if (i == 0 && !approved)
            text = QStringLiteral("waiting for AdMob verification.");
        TextCopyOptions options;
        options.copyable = true;
        options.darkBox = true;
        auto *line = new TextCopy(labels.at(i), text, options);
        // Object names come from the labels, spaces kept, for example info_app Name.
        line->setObjectName(QStringLiteral("info_") + labels.at(i));
        auto *box = new RoundedBox;
        box->setRadius(20);
        box->setGradient({NamedColors::blue900(), QColor::fromRgba(0xFF1E2A3A)}, {0, 0}, {1, 1});
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(14, 8, 14, 12);
        layout->addWidget(line);
        rows.append(box);
    }
    return rows;
}
