#pragma once
// The cards of the admin application list: name, status line and the two ways on (the review
// page and the ad-unit token page).
#include <QColor>
#include <QList>
#include <QString>

#include "api/records/AdminApplication.h"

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

    // One card per application, in list order.
    static QList<QWidget *> build(const QList<AdminApplication> &applications, QWidget *context);
};
