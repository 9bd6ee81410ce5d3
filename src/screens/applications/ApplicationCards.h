#pragma once
// The cards of the application list: one per application, with its status line and the
// actions the status allows.
#include <QList>

#include "api/records/Application.h"

class QWidget;

class ApplicationCards
{
public:
    // One card per application, in list order. Reads every application's AdMob record first,
    // so one that does not read throws before any card is made.
    static QList<QWidget *> build(const QList<Application> &applications, QWidget *context);
    // Reads every application's AdMob record as build() does first, throwing on one that does not
    // read: a list built in parts checks the whole list before its first part.
    static void check(const QList<Application> &applications);
};
