#pragma once
// Shorthands for the endpoint classes' sources: how an endpoint's description starts.
#include "api/ApiRequest.h"

namespace EndpointDefs {

// An authorised endpoint with "Content-Type", accepting 200 and 201, text failures.
inline Endpoint authorised(const char *path, const char *prefix)
{
    Endpoint e;
    e.path = QString::fromLatin1(path);
    e.prefix = QString::fromLatin1(prefix);
    return e;
}

inline Endpoint withSuccessLine(Endpoint e, const char *linePrefix = "")
{
    e.successLine = true;
    e.successLinePrefix = QString::fromLatin1(linePrefix);
    return e;
}

} // namespace EndpointDefs
