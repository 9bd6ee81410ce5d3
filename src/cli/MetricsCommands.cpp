#include "cli/CliCommands.h"

namespace Cli {

int metrics(const QStringList &)
{
    return fail(QStringLiteral("'metrics' is not available yet"));
}

int format(const QStringList &)
{
    return fail(QStringLiteral("'format' is not available yet"));
}

int payout(const QStringList &)
{
    return fail(QStringLiteral("'payout' is not available yet"));
}

} // namespace Cli
