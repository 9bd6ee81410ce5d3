#pragma once
// The rows of an application's ad units: name, format, token (or "under review") and "Delete".
#include <QList>

#include "api/records/AdUnit.h"

class QWidget;

class AdUnitRows
{
public:
    // One row per unit in list order; a deleted unit's row is hidden. Deleting closes the
    // dialog and the page of context on success.
    static QList<QWidget *> build(const QList<AdUnit> &units, QWidget *context);
};
