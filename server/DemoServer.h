#pragma once
// The demo backend: speaks the client's whole protocol over HTTP with SQLite persistence.
// Start it in-process (port 0 picks a free port) or through quillet-demo-server.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "module/DemoServerModule.h"

class DemoServer
{
public:
    DemoServer();
    ~DemoServer();
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    // Opens the data, binds and starts serving on worker threads; returns the bound port.
    // Throws std::runtime_error when the data cannot be opened or the address cannot be bound.
    int start(const DemoServerOptions &options);
    // Stops serving and waits for the workers; safe to call twice.
    void stop();

    bool isRunning() const;
    int port() const;
    std::string baseUrl() const;

    DemoCredentials admin() const;
    // The seeded demo publisher; empty when started without seed.
    DemoCredentials publisher() const;

    // Test hook: the last one-time code sent to a user, if any.
    std::optional<int> lastCode(const std::string &user) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
