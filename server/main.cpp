// quillet-demo-server: the demo backend as a program.
#include "DemoServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
std::atomic<bool> stopRequested{false};

void onSignal(int)
{
    stopRequested = true;
}

void usage(FILE *out)
{
    std::fputs("usage: quillet-demo-server [--port N] [--data DIR] [--bind ADDR] [--approval-delay SECONDS]\n"
               "                           [--admin USER:PASSWORD] [--seed] [--cheap-password-hashing]\n"
               "                           [--login-memory SECONDS]\n"
               "  --port N                 port to listen on; 0 picks a free one (default 8080)\n"
               "  --data DIR               database and images folder (default ./quillet-demo-data)\n"
               "  --bind ADDR              address to listen on (default 127.0.0.1)\n"
               "  --approval-delay SECONDS simulated ad-network approval time (default 10)\n"
               "  --admin USER:PASSWORD    create or reset this administrator\n"
               "  --seed                   add the demo publisher with sample applications\n"
               "  --cheap-password-hashing for benchmarks only: hash passwords set in this run with the\n"
               "                           cheapest Argon2id setting (trivial to crack; never for real data)\n"
               "  --login-memory SECONDS   how long a verified login lets the same password in again without\n"
               "                           a full Argon2id check, from a keyed digest held in memory only\n"
               "                           (default 300; 0 checks every login in full)\n",
               out);
}

bool parseInt(const char *text, int min, int max, int &out)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < min || value > max)
        return false;
    out = int(value);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    DemoServerOptions options;
    options.port = 8080;
    options.dataDir = "quillet-demo-data";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--seed") {
            options.seed = true;
        } else if (arg == "--cheap-password-hashing") {
            options.cheapPasswordHashing = true;
        } else if (arg == "--port" && hasValue) {
            if (!parseInt(argv[++i], 0, 65535, options.port)) {
                std::fprintf(stderr, "--port needs a number from 0 to 65535\n");
                return 2;
            }
        } else if (arg == "--login-memory" && hasValue) {
            if (!parseInt(argv[++i], 0, 86400, options.loginMemorySeconds)) {
                std::fprintf(stderr, "--login-memory needs a number of seconds from 0 to 86400\n");
                return 2;
            }
        } else if (arg == "--approval-delay" && hasValue) {
            if (!parseInt(argv[++i], 0, 86400, options.approvalDelaySeconds)) {
                std::fprintf(stderr, "--approval-delay needs a number of seconds from 0 to 86400\n");
                return 2;
            }
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--bind" && hasValue) {
            options.bindAddress = argv[++i];
        } else if (arg == "--admin" && hasValue) {
            const std::string value = argv[++i];
            const auto colon = value.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
                std::fprintf(stderr, "--admin needs USER:PASSWORD\n");
                return 2;
            }
            options.adminUser = value.substr(0, colon);
            options.adminPassword = value.substr(colon + 1);
        } else {
            std::fprintf(stderr, "unknown or incomplete option: %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    DemoServer server;
    try {
        server.start(options);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillet-demo-server: %s\n", e.what());
        return 1;
    }
    std::printf("listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.stop();
    return 0;
}
