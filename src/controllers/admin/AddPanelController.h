#pragma once
// Adds an AdMob account to the service under the given name.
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
