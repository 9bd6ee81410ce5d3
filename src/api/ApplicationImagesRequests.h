#pragma once
// The store-page images of an application: its icon and screenshots.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include "common/Json.h"

class ApplicationImagesRequests
{
public:
    QCoro::Task<Json> setScreenShots(qint64 appId, QStringList screenshots, QString token);
    QCoro::Task<Json> setThumbNail(qint64 appId, QString thumbnail, QString token);
};
