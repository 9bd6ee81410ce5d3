// quillet-demo-server: the demo backend as a program.
#include "DemoServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {
// Set only by the signal handler and polled by main's wait loop, which stops the server once it
// turns true.
std::atomic<bool> stopRequested{false};

void onSignal(int)
{
    stopRequested = true;
}

void usage(FILE *out)
{
    std::fputs("usage: quillet-demo-server [--port N] [--data DIR] [--bind ADDR] [--approval-delay SECONDS]\n"
               "                           [--admin USER[:PASSWORD]] [--admin-password-file FILE] [--seed] [--seed-big]\n"
               "                           [--cheap-password-hashing] [--login-memory SECONDS]\n"
               "  --port N                 port to listen on; 0 picks a free one (default 8080)\n"
               "  --data DIR               database and images folder (default ./quillet-demo-data)\n"
               "  --bind ADDR              address to listen on (default 127.0.0.1)\n"
               "  --approval-delay SECONDS simulated ad-network approval time (default 10)\n"
               "  --admin USER[:PASSWORD]  create or reset this administrator; a password written here is\n"
               "                           visible to other users of this computer (ps), so prefer\n"
               "  --admin-password-file FILE  the administrator's password: the file's first line\n"
               "                           or the environment variable QUILLET_DEMO_ADMIN_PASSWORD\n"
               "  --seed                   add the demo publisher with sample applications\n"
               "  --seed-big               the same, as a big publisher: 300 applications, 200 ad units and\n"
               "                           three years of statistics (on a new data folder)\n"
               "  --cheap-password-hashing for benchmarks only: hash passwords set in this run with the\n"
               "                           cheapest Argon2id setting (trivial to crack; never for real data)\n"
               "  --login-memory SECONDS   how long a verified login lets the same password in again without\n"
               "                           a full Argon2id check, from a keyed digest held in memory only\n"
               "                           (default 300; 0 checks every login in full)\n",
               out);
}

// The first line of a file, without its line ending.
bool readFirstLine(const std::string &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // In binary mode a Windows line ending leaves a "\r", removed below; an empty file yields an
    // empty out and true, which main then rejects as a missing password.
    std::getline(in, out);
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    return true;
}

bool parseInt(const char *text, int min, int max, int &out)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Rejects an empty text, any trailing characters as in "80x", and values outside min..max; a
    // value beyond long's range comes back clamped by strtol and fails the range check.
    if (!*text || *end || value < min || value > max)
        return false;
    out = int(value);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    // Defaults set here differ from DemoServerOptions: port 8080 instead of any free port, and a
    // relative data folder resolved against the working directory.
    DemoServerOptions options;
    std::string inlinePassword;
    std::string passwordFile;
    options.port = 8080;
    options.dataDir = "quillet-demo-data";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last falls through to the unknown-or-incomplete
        // branch.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--seed") {
            options.seed = true;
        } else if (arg == "--seed-big") {
            options.seed = true;
            options.seedBig = true;
        } else if (arg == "--cheap-password-hashing") {
            options.cheapPasswordHashing = true;
        } else if (arg == "--port" && hasValue) {
            // ++i consumes the value so the loop skips it; repeated options overwrite, so the last
            // one given wins.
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
            // Rejects "", ":pw" and "user:"; "user" alone is accepted, and for "a:b:c" the user is
            // "a" and the password "b:c".
            if (value.empty() || colon == 0 || (colon != std::string::npos && colon + 1 == value.size())) {
                std::fprintf(stderr, "--admin needs USER or USER:PASSWORD\n");
                return 2;
            }
            // With no colon, substr(0, npos) takes the whole value as the user.
            options.adminUser = value.substr(0, colon);
            if (colon != std::string::npos)
                inlinePassword = value.substr(colon + 1);
        } else if (arg == "--admin-password-file" && hasValue) {
            passwordFile = argv[++i];
        } else {
            std::fprintf(stderr, "unknown or incomplete option: %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    // The administrator's password: on the command line, from a file, or from the environment.
    if (!passwordFile.empty() && !inlinePassword.empty()) {
        std::fprintf(stderr, "give the admin password either in --admin or in --admin-password-file\n");
        return 2;
    }
    // Precedence: the file, then the inline password, then the environment, which is read only
    // when an administrator was named; giving both file and inline was refused above.
    if (!passwordFile.empty()) {
        if (options.adminUser.empty()) {
            std::fprintf(stderr, "--admin-password-file needs --admin USER\n");
            return 2;
        }
        if (!readFirstLine(passwordFile, options.adminPassword)) {
            std::fprintf(stderr, "cannot read the admin password file %s\n", passwordFile.c_str());
            return 2;
        }
    } else if (!inlinePassword.empty()) {
        options.adminPassword = inlinePassword;
    } else if (const char *fromEnvironment = std::getenv("QUILLET_DEMO_ADMIN_PASSWORD"); fromEnvironment && !options.adminUser.empty()) {
        options.adminPassword = fromEnvironment;
    }
    // An empty password from any source, such as an empty environment variable or an empty first
    // line, ends here with exit code 2.
    if (!options.adminUser.empty() && options.adminPassword.empty()) {
        std::fprintf(stderr, "--admin USER needs a password: USER:PASSWORD, --admin-password-file FILE or "
                             "QUILLET_DEMO_ADMIN_PASSWORD\n");
        return 2;
    }

    // The handlers are installed before start so that an interrupt or termination during start up
    // sets the flag instead of ending the process with the default action.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    DemoServer server;
    try {
        server.start(options);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quillet-demo-server: %s\n", e.what());
        // Exit code 1 marks a start failure, distinct from 2 for bad arguments.
        return 1;
    }
    std::printf("listening on %s\n", server.baseUrl().c_str());
    // Flushed at once because stdout is usually fully buffered when it is not a terminal, so a
    // process reading the output sees the address without waiting.
    std::fflush(stdout);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Reached only after a signal; stop runs on the main thread rather than inside the handler.
    server.stop();
    return 0;
}
