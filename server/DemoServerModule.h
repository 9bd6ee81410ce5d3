#pragma once
// The demo backend behind a small interface, built as a module that `quillet --demo` loads only
// when asked: an ordinary start of the client then never loads the server's libraries (HTTP
// server, TLS, SQLite, libsodium), which cost every start time to map and relocate.
#include <string>

#include "DemoServer.h"

class DemoServerHandle
{
public:
    virtual ~DemoServerHandle() = default;
    // As DemoServer::start: returns the bound port, throws std::runtime_error on failure.
    virtual int start(const DemoServerOptions &options) = 0;
    virtual void stop() = 0;
    virtual std::string baseUrl() const = 0;
    virtual DemoCredentials admin() const = 0;
    virtual DemoCredentials publisher() const = 0;
};

// The module's one exported function: a new, stopped backend the caller owns.
using DemoServerFactory = DemoServerHandle *(*)();
inline constexpr const char *demoServerFactoryName = "quilletCreateDemoServer";
// File name of the module without the platform's prefix and suffix.
inline constexpr const char *demoServerModuleName = "quillet-demo-backend";
