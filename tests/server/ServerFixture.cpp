/*
 * Runs a demo server inside the test process. Its data sits in a temporary directory, passwords
 * are hashed cheaply, its clock carries an offset the test can push forward, and its log lines are
 * collected under a mutex. post and postRaw send JSON over a loopback HTTP client and wrap the
 * reply in an Answer; login and signup read the token from the reply's msg. The client is reset
 * before the server both on destruction and on restart.
 */
#include "ServerFixture.h"

#include <httplib.h>

#include <fstream>

namespace {

std::int64_t systemMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

ServerFixture::ServerFixture(bool seed, int approvalDelaySeconds,
                             const std::function<void(DemoServerOptions &)> &adjust)
{
    options.dataDir = dir.path().toStdString();
    options.seed = seed;
    options.approvalDelaySeconds = approvalDelaySeconds;
    options.cheapPasswordHashing = true;
    options.log = [this](const std::string &line) {
        std::lock_guard lock(logMutex);
        lines.push_back(line);
    };
    // The offset is kept in microseconds and divided here. Advancing by 1500 µs moves the clock by
    // 1 ms.
    options.now = [this] { return systemMs() + offsetUs.load() / 1000; };
    // adjust runs after the defaults above, so it can override any of them.
    if (adjust)
        adjust(options);
    start();
}

ServerFixture::~ServerFixture()
{
    // The client is dropped first, so no connection is open while the server shuts down.
    client.reset();
    server.reset();
}

void ServerFixture::start()
{
    server = std::make_unique<DemoServer>();
    server->start(options);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_connection_timeout(5);
    client->set_read_timeout(30);
}

void ServerFixture::restart()
{
    client.reset();
    // The new server gets the same options, including the same data directory.
    server->stop();
    start();
}

Answer ServerFixture::post(const std::string &path, const Json &body, const std::string &token)
{
    // A null body is sent as an empty request body, not as the text "null".
    return postRaw(path, body.is_null() ? std::string() : body.dump(), token);
}

Answer ServerFixture::postRaw(const std::string &path, const std::string &raw, const std::string &token)
{
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    auto res = client->Post(path.c_str(), headers, raw, "application/json");
    Answer out;
    // With no response, http stays 0 and body stays null, so code() gives -1.
    if (!res)
        return out;
    out.http = res->status;
    // Parsing without exceptions: a non-JSON body yields a discarded value, which is not an
    // object, so code() gives -1.
    out.body = Json::parse(res->body, nullptr, false);
    return out;
}

std::string ServerFixture::login(const std::string &user, const std::string &password)
{
    const Answer a = post("/login", {{"username", user}, {"password", password}});
    // This tests the code inside the body, not the HTTP status.
    if (a.code() != 200)
        return {};
    return a.msg()["token"].get<std::string>();
}

std::string ServerFixture::signup(const std::string &user, const std::string &password)
{
    const Answer a = post("/signup", {{"username", user}, {"email", user + "@gmail.com"}, {"password", password}});
    return a.code() == 200 ? a.msg()["token"].get<std::string>() : std::string();
}

std::vector<std::string> ServerFixture::log()
{
    std::lock_guard lock(logMutex);
    return lines;
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        // Skips the rest of a line whose first word is not the key. A missing file or a missing
        // key ends the loop and returns 0.
        status.ignore(4096, '\n');
    }
    return 0;
}
