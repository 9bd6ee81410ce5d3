#pragma once
// The option parser every program shares: the common options (--base-url, --data-dir,
// --settings, --help, --version) plus each program's own, then the resolved Settings.
#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QStringList>

#include "settings/Settings.h"

class OptionParser
{
public:
    explicit OptionParser(const QString &description);

    // The program's own options go here before parse().
    QCommandLineParser &parser() { return m_parser; }

    enum class Outcome { Run, ExitOk, ExitError };
    // Parses args (argv including the program name) and resolves the settings. Prints help or
    // version and returns ExitOk when asked; prints the error and returns ExitError on bad input.
    Outcome parse(const QStringList &args,
                  const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

    const Settings &settings() const { return m_settings; }
    const QString &errorText() const { return m_error; }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_baseUrl;
    QCommandLineOption m_dataDir;
    QCommandLineOption m_settingsFile;
    Settings m_settings;
    QString m_error;
};
