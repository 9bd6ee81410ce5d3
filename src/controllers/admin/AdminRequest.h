#pragma once
// The one authorised request of an admin operation, told on screen whatever happens: a fresh
// token first (a refused re-login ends quietly on the login page); code 200 runs onOk with the
// text form of the envelope's message and the whole answer; a refusal calls onFailure and shows
// failureTitle with the backend's message in red; a request that fails calls onFailure and
// shows failureTitle with the reason in red (and writes "Login Error: " + the error).
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

#include "common/Json.h"
#include "controllers/session/Controller.h"

namespace AdminRequest {

// Kept alive until its answer has come, so a coroutine lambda may capture what it sends.
using Request = std::function<QCoro::Task<Json>(QString token)>;
using OnOk = std::function<void(const QString &message, const Json &answer)>;

// self must outlive the returned task: callers await it from their own frame.
QCoro::Task<void> send(const Controller &self, Request request, OnOk onOk, Controller::Callback onFailure,
                       QString failureTitle);

} // namespace AdminRequest
