#pragma once
// Adds an AdMob account to the service under the given name, and reloads the panel list so
// that the new panel shows.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class AddPanelController : public Controller
{
public:
    AddPanelController(QWidget *context, TextField name);

    QCoro::Task<void> addPanel(Callback onSuccess, Callback onFailure);

private:
    TextField m_name;
};
