#pragma once
// quillet-cli's command groups. Each takes the arguments after its command word, prints one JSON
// document (or JSON Lines; `report csv` prints CSV) on stdout and returns the exit code; errors
// go to stderr.
#include <QStringList>

#include "common/Json.h"

namespace Cli {

int box(const QStringList &args);
int metrics(const QStringList &args);
int format(const QStringList &args);
int payout(const QStringList &args);
int validate(const QStringList &args);
int envelope(const QStringList &args);
int report(const QStringList &args);

// Prints one JSON document and a newline on stdout.
void printJson(const Json &document);
// Writes "quillet-cli: " + message to stderr and returns exitCode.
int fail(const QString &message, int exitCode = 2);

} // namespace Cli
