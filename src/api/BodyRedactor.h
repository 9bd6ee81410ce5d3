#pragma once
// Response bodies printed on the console must not show OAuth tokens or client secrets: their
// values become "***". A body without such members is printed exactly as received.
#include <QString>

class BodyRedactor
{
public:
    static QString forConsole(const QString &body);
};
