#include <QString>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/CliCommands.h"

namespace Cli {

void printJson(const Json &document)
{
    // Replace invalid UTF-8 rather than throw: the tool must always print something readable.
    const std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const QString &message, int exitCode)
{
    std::fprintf(stderr, "quillet-cli: %s\n", qPrintable(message));
    return exitCode;
}

} // namespace Cli
