#pragma once
// The AdMob statistics of one application; also makes it the selected application.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

#include "controllers/session/Controller.h"

class LoadAppStatisticsController : public Controller
{
public:
    LoadAppStatisticsController(QWidget *context, qint64 appId, QString thumbNail, QString appName,
                        std::optional<QStringList> screenShots);

    // onSuccess runs once the total earning has been stored as well.
    QCoro::Task<void> admobData(Callback onSuccess, Callback onCodeNot200 = {});

private:
    qint64 m_appId;
    QString m_thumbNail;
    QString m_appName;
    std::optional<QStringList> m_screenShots;
};
