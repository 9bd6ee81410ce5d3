#pragma once
// The name (and optional arguments) a page was opened under.
#include <QString>
#include <QVariant>

struct RouteSettings
{
    QString name;
    QVariant arguments;
};
