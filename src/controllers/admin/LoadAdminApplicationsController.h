#pragma once
// Loads every page of all publishers' applications for the admin console. Loads may overlap
// (an action's reload while the list is being opened): the list stored is always the one of the
// latest load to start, so a late answer of an earlier load never replaces a newer list.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class LoadAdminApplicationsController : public Controller
{
public:
    explicit LoadAdminApplicationsController(QWidget *context);

    QCoro::Task<void> getApplicationList(Callback onCode200 = {}, Callback onCodeNot200 = {});

    // The reload after an action that changed the list: no banner of its own on success (the
    // action tells its outcome), a red one when the list could not be loaded.
    static QCoro::Task<void> refresh(QWidget *context);

private:
    bool m_quiet = false;
};
