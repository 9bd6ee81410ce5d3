#pragma once
// Attaches the store page's icon and screenshots to an application.
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include "controllers/admin/AdminStep.h"
#include "controllers/session/Controller.h"

class AttachStoreImagesController : public Controller
{
public:
    AttachStoreImagesController(QWidget *context, QString thumbNail, QStringList screenShots, qint64 appId);

    // Tells each request's outcome in turn.
    QCoro::Task<void> setImageData();

    // The two requests alone, with their re-login: "the icon" and "the screenshots". The
    // screenshots go also when the icon was refused, not after a failed icon request.
    QCoro::Task<QList<AdminStep>> save() const;

private:
    QString m_thumbNail;
    QStringList m_screenShots;
    qint64 m_appId;
};
