#pragma once
// The authorised request that most forms send, with the handling they share: a fresh token
// first, then the answer's envelope. A refused re-login ends quietly (it has already sent the
// user to the login screen). Code 200 runs onOk with the text form of the envelope's message;
// any other code calls onFailure, then shows that message under refusedTitle in red. A failure
// anywhere, onOk included, writes "Login Error: " + the error and calls onFailure.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

#include "common/Json.h"
#include "controllers/session/Controller.h"

namespace AuthorisedRequest {

// Kept alive until its answer has come, so a coroutine lambda may capture what it sends.
using Request = std::function<QCoro::Task<Json>(QString token)>;
using OnOk = std::function<void(const QString &message)>;

// self must outlive the returned task: callers await it from their own frame.
QCoro::Task<void> send(const Controller &self, Request request, OnOk onOk, Controller::Callback onFailure,
                       QString refusedTitle = QStringLiteral("Not added"));

} // namespace AuthorisedRequest
