#include <QFile>
#include <nlohmann/json.hpp>

#include "api/ResponseDecoder.h"
#include "api/Envelope.h"
#include "cli/CliCommands.h"
#include "common/JsonText.h"

namespace Cli {

// envelope FILE.json: the envelope of a response object, as the client reads it.
int envelope(const QStringList &args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage: quillet-cli envelope FILE.json"));
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args.first(), file.errorString()), 1);
    Json response;
    try {
        // A file is UTF-8 text, as JSON files are.
        response = ResponseDecoder::decodeObject(file.readAll(), QByteArrayLiteral("application/json; charset=utf-8"));
    } catch (const ResponseDecoder::Error &e) {
        return fail(args.first() + QStringLiteral(": ") + e.text(), 1);
    }
    const Envelope env = Envelope::fromJson(response);
    Json out = Json::object();
    out["code"] = env.code;
    out["msgMap"] = env.hasMsgMap() ? env.msgMap() : Json();
    out["msgText"] = env.msgText ? JsonText::fromQString(*env.msgText) : Json();
    printJson(out);
    return 0;
}

} // namespace Cli
