#pragma once
// What every request function has in common: one POST to base URL + path with the endpoint's
// exact headers and body, its accepted statuses, its console lines and its failure wrapping.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "common/Json.h"

struct Endpoint
{
    QString path;
    bool contentType = true;
    bool authorization = true;
    bool acceptsCreated = true; // 201 as well as 200
    // The user record and verification endpoints fail with "Error fetching user data: ...".
    bool userDataFamily = false;
    QString prefix; // of the status failure text ("Failed to login: ")

    QString arrivalLine;          // written when any response arrives
    bool successLine = false;     // successLinePrefix + body on an accepted status
    QString successLinePrefix;
    bool failureBodyLine = false;   // the body on a refused status
    bool failureStatusLines = false; // "Response status: " / "Response body: " on a refused status
};

class ApiRequest
{
public:
    // Sends and delivers the decoded response object, or throws exactly one RequestFailure.
    // The token is used only when the endpoint sends "Authorization".
    static QCoro::Task<Json> send(QString baseUrl, Endpoint endpoint, QString token,
                                  std::optional<Json> body);
    // The base URL of this run's settings.
    static QString currentBaseUrl();
};
