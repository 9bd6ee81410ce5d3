#pragma once
// The first review's acceptance: the status, the AdMob ids and the store pictures go at once,
// each with its own re-login, and the administrator is told one outcome when all have
// answered: green only when everything was saved, otherwise red, naming what was not saved
// (and why) and what was.
#include <QCoro/QCoroTask>
#include <QStringList>

#include "controllers/session/Controller.h"

class AcceptApplicationController : public Controller
{
public:
    struct Review
    {
        qint64 appId = 0;
        QString note;
        QString admobId;
        QString txtContent;
        QString thumbnail;
        QStringList screenshots;
    };

    AcceptApplicationController(QWidget *context, Review review);

    // onAllSaved after the green banner; onNotAll after the red one. Neither after a refused
    // re-login.
    QCoro::Task<void> accept(Callback onAllSaved = {}, Callback onNotAll = {});

private:
    Review m_review;
};
