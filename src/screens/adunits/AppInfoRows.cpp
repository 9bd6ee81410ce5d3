#include "screens/adunits/AppInfoRows.h"

#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/TextCopy.h"

const QStringList AppInfoRows::labels{
    QStringLiteral("token"),       QStringLiteral("app Name"),        QStringLiteral("description"),
    QStringLiteral("url"),         QStringLiteral("app-ads.txt"),     QStringLiteral("web app-ads.txt"),
    QStringLiteral("app status"),  QStringLiteral("platform"),
};

QList<QWidget *> AppInfoRows::buildRows(const QStringList &texts)
{
    const qsizetype statusAt = labels.indexOf(QStringLiteral("app status"));
    const bool approved = texts.value(statusAt) == QStringLiteral("APPROVED");
    QList<QWidget *> rows;
    for (qsizetype i = 0; i < qMin(texts.size(), labels.size()); ++i) {
        QString text = texts.at(i);
        if (i == 0 && !approved)
            text = QStringLiteral("waiting for AdMob verification.");
        TextCopyOptions options;
        options.copyable = true;
        options.darkBox = true;
        auto *line = new TextCopy(labels.at(i), text, options);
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
