#pragma once
// Logout: clears the session, then opens the login screen as the only page.
#include <QCoro/QCoroTask>

class QWidget;

QCoro::Task<void> logOut(QWidget *context);
