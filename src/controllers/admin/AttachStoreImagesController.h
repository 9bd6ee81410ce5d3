#pragma once
// Attaches the store page's icon and screenshots to an application.
#include <QCoro/QCoroTask>
#include <QStringList>

#include "controllers/session/Controller.h"

class AttachStoreImagesController : public Controller
{
public:
    AttachStoreImagesController(QWidget *context, QString thumbNail, QStringList screenShots,
                                              qint64 appId);

    QCoro::Task<void> setImageData();

private:
    QString m_thumbNail;
    QStringList m_screenShots;
    qint64 m_appId;
};
