#pragma once
// The demo backend behind a small interface, built as a module that `quillet --demo` loads only
// when asked: an ordinary start of the client then never loads the server's libraries (HTTP
// server, TLS, SQLite, libsodium), which cost every start time to map and relocate. This header
// is all the client sees of the server.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct DemoServerOptions
{
    std::string dataDir;                    // database file and the images folder
    std::string bindAddress = "127.0.0.1";
    int port = 0;                           // 0: any free port
    int approvalDelaySeconds = 10;          // simulated ad-network approval
    bool seed = false;                      // add the demo publisher and its applications
    // With seed: the demo publisher is a big one (300 applications, 200 ad units, three years of
    // statistics), for measuring the client with a long-standing publisher's data.
    bool seedBig = false;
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
