#include "cli/CliCommands.h"

namespace Cli {

int validate(const QStringList &)
{
    return fail(QStringLiteral("'validate' is not available yet"));
}

} // namespace Cli
