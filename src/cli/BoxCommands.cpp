#include "cli/CliCommands.h"

namespace Cli {

int box(const QStringList &)
{
    return fail(QStringLiteral("'box' is not available yet"));
}

} // namespace Cli
