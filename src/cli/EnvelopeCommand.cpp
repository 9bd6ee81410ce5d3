#include "cli/CliCommands.h"

namespace Cli {

int envelope(const QStringList &)
{
    return fail(QStringLiteral("'envelope' is not available yet"));
}

} // namespace Cli
