/*
 * Wraps QCommandLineParser with three value options plus help and version, and turns argv into an
 * Outcome. A parse error or settings that cannot be resolved is printed to stderr and gives
 * ExitError. Help or version is printed to stdout and gives ExitOk. Otherwise the resolved
 * Settings are stored and Run is returned. A program adds its own options through parser() before
 * calling parse.
 */
#include "settings/OptionParser.h"

#include <QCoreApplication>

#include <cstdio>

OptionParser::OptionParser(const QString &description)
    : m_baseUrl(QStringLiteral("base-url"), QStringLiteral("Address of the backend."),
                QStringLiteral("URL"))
    , m_dataDir(QStringLiteral("data-dir"),
                QStringLiteral("Folder of the stored session (default: your Documents folder)."),
                QStringLiteral("DIR"))
    , m_settingsFile(QStringLiteral("settings"), QStringLiteral("Settings file (INI) to read."),
                     QStringLiteral("FILE"))
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOption(m_baseUrl);
    m_parser.addOption(m_dataDir);
    m_parser.addOption(m_settingsFile);
}

OptionParser::Outcome OptionParser::parse(const QStringList &args, const QProcessEnvironment &env)
{
    // parse() is used rather than process(), because process() would exit the program itself on an
    // error, --help or --version; here the caller decides from the Outcome.
    if (!m_parser.parse(args)) {
        m_error = m_parser.errorText();
        std::fprintf(stderr, "%s\n", qPrintable(m_error));
        return Outcome::ExitError;
    }
    // Help and version are checked only after a successful parse, and help wins when both are
    // given.
    if (m_parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(m_parser.helpText()), stdout);
        return Outcome::ExitOk;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return Outcome::ExitOk;
    }
    Settings::Overrides cli;
    // value() is empty for an option not given, which Settings::resolve reads as "not set on the
    // command line".
    cli.baseUrl = m_parser.value(m_baseUrl);
    cli.dataDir = m_parser.value(m_dataDir);
    cli.settingsFile = m_parser.value(m_settingsFile);
    if (!Settings::resolve(cli, env, &m_settings, &m_error)) {
        std::fprintf(stderr, "%s\n", qPrintable(m_error));
        return Outcome::ExitError;
    }
    return Outcome::Run;
}
