#pragma once
// Sets an application's AdMob application number and its ads text line.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class SetAdmobAppIdController : public Controller
{
public:
    SetAdmobAppIdController(QWidget *context, TextField admobId, TextField txtContent, qint64 appId);

    QCoro::Task<void> setAdmobId();

    // The number after "~" of the first AdMob application id in text; 0 without one. Throws
    // when it does not fit 64 bits.
    static qint64 extractLastPartAsInt(const QString &text);

private:
    TextField m_admobId;
    TextField m_txtContent;
    qint64 m_appId;
};
