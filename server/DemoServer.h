#pragma once
// The demo backend: speaks the client's whole protocol over HTTP with SQLite persistence.
// Start it in-process (port 0 picks a free port) or through quillet-demo-server.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct DemoServerOptions
{
    std::string dataDir;                    // database file and the images folder
    std::string bindAddress = "127.0.0.1";
    int port = 0;                           // 0: any free port
    int approvalDelaySeconds = 10;          // simulated ad-network approval
    bool seed = false;                      // add the demo publisher and its applications
    std::string adminUser;                  // with adminPassword: create or reset this admin
    std::string adminPassword;
    bool cheapPasswordHashing = false;      // tests and benchmarks only: the cheapest Argon2id setting
    // How long a verified login lets the same password in again without a full Argon2id check
    // (the client logs in again before every authorised request); 0: every login is checked.
    int loginMemorySeconds = 300;
    int workerThreads = 32;                 // started at once; at least 20 concurrent connections
    // More are started while connections wait, up to this many: slow clients each hold one.
    int maxWorkerThreads = 512;
    // Connection bounds: an idle keep-alive connection is closed after keepAliveMs; a request
    // must arrive whole within requestTimeoutMs of its first byte; a connection serves at most
    // maxRequestsPerConnection requests.
    int keepAliveMs = 5000;
    int requestTimeoutMs = 10'000;
    int maxRequestsPerConnection = 100;
    std::size_t maxBodyBytes = 1024 * 1024;
    // Where the server's console lines go (codes "delivered" to users, the generated admin
    // password); stderr when empty. Never receives bearer tokens or password hashes.
    std::function<void(const std::string &)> log;
    // Milliseconds since the epoch; the system clock when empty (tests move time forward).
    std::function<std::int64_t()> now;
};

// Credentials known to this run, for the demo login screen.
struct DemoCredentials
{
    std::string user;
    std::string password; // empty when not known to this run (an admin created earlier)
};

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
