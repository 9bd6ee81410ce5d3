#pragma once
// Loads the service's AdMob accounts ("panels").
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class LoadPanelsController : public Controller
{
public:
    explicit LoadPanelsController(QWidget *context);

    QCoro::Task<void> getPanel(Callback onSuccess, Callback onFailure);

    // The panel list with every "access_token" and "refresh_token" value blanked, at any depth,
    // keeping each value's type so that the records still read.
    static Json withoutSecrets(Json panels);
};
