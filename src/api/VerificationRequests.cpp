/*
 * Builds both verification calls from one shared endpoint template and sends each through
 * ApiRequest::send to ApiRequest::currentBaseUrl(), handing back the Json it yields as a coroutine
 * result.
 */
#include "api/VerificationRequests.h"

#include <nlohmann/json.hpp>

#include "api/ApiRequest.h"
#include "common/JsonText.h"

namespace {
// Every verification endpoint shares these flags and only the path differs, e.g. "verify_otp"
// gives the path "/verify_otp".
Endpoint verification(const char *name)
{
    Endpoint e;
    e.path = QStringLiteral("/") + QString::fromLatin1(name);
    e.acceptsCreated = false;
    e.userDataFamily = true;
    e.successLine = true;
    e.successLinePrefix = QStringLiteral(" 200 ");
    e.failureBodyLine = true;
    return e;
}
} // namespace

QCoro::Task<Json> VerificationRequests::sendVerificationCode(QString token)
{
    Endpoint e = verification("send_verification_code");
    // This request sends no body (std::nullopt below), so contentType is switched off for it
    // alone.
    e.contentType = false;
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(), e, std::move(token), std::nullopt);
}

QCoro::Task<Json> VerificationRequests::verificationCode(qint64 code, QString token)
{
    Json body = Json::object();
    body["otp"] = JsonText::fromQString(QString::number(code));
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(), verification("verify_otp"),
                                        std::move(token), std::move(body));
}
