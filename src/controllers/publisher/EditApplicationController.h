/*
 * Holds the application id, its platform and the three text fields that editApp checks and sends;
 * all are fixed at construction.
 */
#pragma once
// Edits a registered application.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class EditApplicationController : public Controller
{
public:
    EditApplicationController(qint64 appId, TextField description, TextField name, TextField url,
                                    QWidget *context, QString platform);

    QCoro::Task<void> editApp(Callback onSuccess, Callback onFailure);

private:
    qint64 m_appId;
    TextField m_description;
    TextField m_name;
    TextField m_url;
    // Sent as given; the validator does not see it.
    QString m_platform;
};
