#pragma once
// Sets an application's AdMob application number and its ads text line.
#include <QCoro/QCoroTask>
#include <QList>

#include "controllers/admin/AdminStep.h"
#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class SetAdmobAppIdController : public Controller
{
public:
    SetAdmobAppIdController(QWidget *context, TextField admobId, TextField txtContent, qint64 appId);

    // Tells each request's outcome in turn. An id that is not an AdMob application id sends
    // nothing (a number that cannot be sent is never sent as 0).
    QCoro::Task<void> setAdmobId();

    // The two requests alone, with their re-login: "the AdMob id" and "the app-ads line".
    QCoro::Task<QList<AdminStep>> save() const;

    // The number after "~" of the first AdMob application id in text; 0 without one. Throws
    // when it does not fit 64 bits.
    static qint64 extractLastPartAsInt(const QString &text);

private:
    TextField m_admobId;
    TextField m_txtContent;
    qint64 m_appId;
};
