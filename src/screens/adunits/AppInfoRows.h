#pragma once
// The labelled lines of an application's AdMob facts.
#include <QList>
#include <QStringList>

class QWidget;

class AppInfoRows
{
public:
    static const QStringList labels;
    // At most one line per label; the token shows only once AdMob has approved the application.
    static QList<QWidget *> buildRows(const QStringList &texts);
};
