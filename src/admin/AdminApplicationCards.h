#pragma once
// The cards of the admin application list: name, status line and the two ways on (the review
// page and the ad-unit token page).
#include <QColor>
#include <QList>
#include <QStringList>

#include "common/Json.h"

class QWidget;

class AdminApplicationCards
{
public:
    struct StatusLine
    {
        QString prefix;
        QString text;
        QColor colour;
        // prefix + " ^^" + text + "^^"
        QString markup() const;
    };

    // The administrator's line for a status (the AdMob approval state plays no part here).
    static StatusLine statusLineFor(const QString &status);

    // One card per entry of names. Lists shorter than names give "" (0 for an id, no ad units).
    static QList<QWidget *> buildRows(const Json &adUnits, const QStringList &txtUrls, const QStringList &urls,
                                      const QList<qint64> &ids, const QStringList &descriptions,
                                      const QStringList &names, const QStringList &platforms,
                                      const QStringList &statuses, const QStringList &txtContents, QWidget *context);
};
