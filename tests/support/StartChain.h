#pragma once

#include <QStringList>

// Requests compared as a set, sorted: once the user record is in, a start's application list and
// its version check go side by side, each with its own login, so their order is not fixed.
inline QStringList sortedPaths(QStringList paths)
{
    paths.sort();
    return paths;
}

// The requests of a start from stored credentials for a user without applications, sorted.
inline const QStringList startChain =
    sortedPaths({"/login", "/get_user", "/login", "/get_user_apps", "/login", "/get_version"});
