// The first byte picks the response's Content-Type, the rest is the body. Whatever the bytes,
// decoding, the envelope, the console redaction and the readers either succeed or fail with
// their own error types.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "api/records/AdUnit.h"
#include "api/records/AdminApplication.h"
#include "api/records/Application.h"
#include "api/records/NetworkAdUnit.h"
#include "api/records/NetworkApplication.h"
#include "api/records/Panel.h"
#include "api/records/ApplicationOwner.h"
#include "api/BodyRedactor.h"
#include "api/records/Wallet.h"
#include "api/RecordTypeError.h"
#include "api/ResponseDecoder.h"
#include "api/Envelope.h"
#include "api/records/PanelTokens.h"
#include "api/records/UserRecord.h"

namespace {

// Only RecordTypeError is swallowed; any other exception leaves the fuzz input and is reported as
// a crash.
template <typename F>
void guarded(F &&f)
{
    try {
        f();
    } catch (const RecordTypeError &) {
    }
}

// Tries every reader on the same value, each in its own guard, so one reader's refusal does not
// keep the others from running.
void readAll(const Json &value)
{
    guarded([&] { UserRecord::fromJson(value); });
    guarded([&] { ApplicationOwner::fromJson(value); });
    guarded([&] { AdUnit::fromJson(value); });
    guarded([&] { PanelTokens::fromJson(value); });
    guarded([&] { Wallet::fromJson(value); });
    // A throw partway through the list ends this lambda only; the later readers below still run.
    guarded([&] {
        for (const Application &app : Application::listFrom(value)) {
            NetworkApplication::fromJson(app.admob_data);
            AdUnit::listFrom(app.adunits);
        }
    });
    guarded([&] { AdminApplication::listFrom(value); });
    guarded([&] { Panel::listFrom(value); });
    guarded([&] { NetworkAdUnit::listFrom(value); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QByteArray contentTypes[] = {"application/json", "application/json; charset=utf-8",
                                              "application/json; charset=iso-8859-1", "text/plain; charset=utf-16"};
    // The first byte picks the charset, e.g. 0x06 gives 6 % 4 = 2, the iso-8859-1 type; the body
    // is the remaining size - 1 bytes.
    const QByteArray contentType = contentTypes[data[0] % 4];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // Runs on every body before strict decoding, so the lenient path and the redaction also see
    // bodies the strict decoder refuses; the result is discarded.
    BodyRedactor::forConsole(ResponseDecoder::decodeLenient(body, contentType));
    Json response;
    try {
        response = ResponseDecoder::decodeObject(body, contentType);
    } catch (const ResponseDecoder::Error &) {
        return 0;
    }
    // Readers run on the whole response, the envelope's message map, each of its members, and the
    // raw "msg" member whatever its type.
    const Envelope envelope = Envelope::fromJson(response);
    readAll(response);
    readAll(envelope.msgMap());
    for (const auto &[key, value] : envelope.msgMap().items())
        readAll(value);
    const auto msg = response.find("msg");
    if (msg != response.end())
        readAll(*msg);
    return 0;
}
