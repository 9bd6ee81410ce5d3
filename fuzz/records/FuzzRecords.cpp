// The first byte picks the response's Content-Type, the rest is the body. Whatever the bytes,
// decoding, the envelope, the console redaction and the readers either succeed or fail with
// their own error types.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "api/AdUnitExtractor.h"
#include "api/AdUnitMainProcessor.h"
#include "api/AdUnitProcessor.h"
#include "api/AdminApplicationProcessor.h"
#include "api/AdminUserId.h"
#include "api/AdmobAccountProcessor.h"
#include "api/AdmobApplicationProcessor.h"
#include "api/ApplicationProcessor.h"
#include "api/BodyRedactor.h"
#include "api/PaymentMethod.h"
#include "api/RecordTypeError.h"
#include "api/ResponseDecoder.h"
#include "api/SignUpExtractor.h"
#include "api/Tokens.h"
#include "api/UserInformation.h"

namespace {

template <typename F>
void guarded(F &&f)
{
    try {
        f();
    } catch (const RecordTypeError &) {
    }
}

void readAll(const Json &value)
{
    guarded([&] { UserInformation::fromMap(value); });
    guarded([&] { AdminUserId::fromJson(value); });
    guarded([&] { AdUnitExtractor::fromJson(value); });
    guarded([&] { Tokens::fromJson(value); });
    guarded([&] { PaymentMethod::fromJson(value); });
    guarded([&] {
        ApplicationProcessor apps(value);
        apps.getApplicationScreenShots();
        apps.getApplicationRejectedReason();
        AdmobApplicationProcessor(apps.getApplicationAdmobData()).getAdmobAppApprovalState();
        for (const Json &units : apps.getApplicationAdUnit())
            AdUnitProcessor(units).getAppAdUnitToken();
    });
    guarded([&] {
        AdminApplicationProcessor admin(value);
        admin.getApplicationTxtUrls();
        admin.getApplicationTxtContent();
    });
    guarded([&] { AdmobAccountProcessor(value).getAdmobAccountAdmobAccountUpdatedAt(); });
    guarded([&] { AdUnitMainProcessor(value).getAppAdUnitDisplayId(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QByteArray contentTypes[] = {"application/json", "application/json; charset=utf-8",
                                              "application/json; charset=iso-8859-1", "text/plain; charset=utf-16"};
    const QByteArray contentType = contentTypes[data[0] % 4];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    BodyRedactor::forConsole(ResponseDecoder::decodeLenient(body, contentType));
    Json response;
    try {
        response = ResponseDecoder::decodeObject(body, contentType);
    } catch (const ResponseDecoder::Error &) {
        return 0;
    }
    const SignUpExtractor envelope = SignUpExtractor::fromJson(response);
    readAll(response);
    readAll(envelope.msgMap());
    for (const auto &[key, value] : envelope.msgMap().items())
        readAll(value);
    const auto msg = response.find("msg");
    if (msg != response.end())
        readAll(*msg);
    return 0;
}
