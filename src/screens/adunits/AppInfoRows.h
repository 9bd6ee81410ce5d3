#pragma once
// The labelled lines of an application's AdMob facts.
#include <QList>
#include <QStringList>

#include "api/records/Application.h"

class QWidget;

class AppInfoRows
{
public:
    static const QStringList labels;
    // One line per label; the token shows only once AdMob has approved the application.
    static QList<QWidget *> build(const Application &application);
};
