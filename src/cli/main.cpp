// quillet-cli: diagnostics and scripting over the client's own core. JSON on stdout.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

#include "cli/CliCommands.h"

namespace {

// Printed to stdout for --help or -h, and to stderr when no command or an unknown command is
// given.
const char *const usage =
    "usage: quillet-cli COMMAND ...\n"
    "  box dump|put|delete|compact|clear|stats DIR NAME [KEY [JSON]]\n"
    "  metrics ROWS.json YYYYMMDD [--ad-unit ID]\n"
    "  report csv ROWS.json [--by ad-unit|day] [--from D --to D] [--raw]\n"
    "      CSV of the breakdown (or of the raw rows); D as YYYYMMDD or YYYY-MM-DD;\n"
    "      without --from/--to the last 28 days ending at the report's latest day\n"
    "  format METRIC VALUETEXT\n"
    "  payout --now YYYY-MM-DDTHH:MM:SS [--income MICROS]\n"
    "  validate RULE TEXT [TEXT2]   (or field options for the all-fields rules)\n"
    "  envelope FILE.json\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillet-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));

    QStringList args = app.arguments();
    // Drops the program path, so that args starts with the command.
    args.removeFirst();
    // Running with no arguments is a usage error with exit code 2; asking for help exits with 0.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        std::fputs(usage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    // --version is recognised only as the first argument.
    if (args.first() == QLatin1String("--version")) {
        std::printf("quillet-cli %s\n", QUILLET_VERSION);
        return 0;
    }

    // Each handler receives the arguments that follow the command word and returns the process
    // exit code.
    const std::map<QString, std::function<int(const QStringList &)>> commands = {
        {QStringLiteral("box"), Cli::box},           {QStringLiteral("metrics"), Cli::metrics},
        {QStringLiteral("format"), Cli::format},     {QStringLiteral("payout"), Cli::payout},
        {QStringLiteral("validate"), Cli::validate}, {QStringLiteral("envelope"), Cli::envelope},
        {QStringLiteral("report"), Cli::report},
    };
    const QString command = args.takeFirst();
    const auto it = commands.find(command);
    if (it == commands.end()) {
        std::fputs(usage, stderr);
        return Cli::fail(QStringLiteral("unknown command: ") + command);
    }
    // A std::exception escaping a handler is turned into a Cli::fail carrying its what() text,
    // instead of ending the process.
    try {
        return it->second(args);
    } catch (const std::exception &e) {
        return Cli::fail(QString::fromUtf8(e.what()), 1);
    }
}
