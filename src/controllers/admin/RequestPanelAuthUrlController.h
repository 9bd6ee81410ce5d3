#pragma once
// Asks the backend to produce the authorisation address of a panel.
#include <QCoro/QCoroTask>
#include <functional>

#include "controllers/session/Controller.h"

class RequestPanelAuthUrlController : public Controller
{
public:
    using AddressCallback = std::function<void(const QString &address)>;

    RequestPanelAuthUrlController(QWidget *context, qint64 panelId);

    // onAddress gets the address the backend made: an http or https address, or the answer
    // fails with a red banner.
    QCoro::Task<void> update(AddressCallback onAddress, Callback onFailure);
    QCoro::Task<void> update(Callback onSuccess, Callback onFailure);

private:
    qint64 m_panelId;
};
