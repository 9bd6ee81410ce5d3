#pragma once
// A demo server on a free loopback port with its own temporary data, cheap password hashing,
// a clock the test can move, and its console lines collected.
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DemoServer.h"
#include "TempDataDir.h"
#include "common/Json.h"
#include <nlohmann/json.hpp>

namespace httplib {
class Client;
}

struct Answer
{
    int http = 0;
    Json body;
    std::int64_t code() const { return body.is_object() && body.contains("code") ? body["code"].get<std::int64_t>() : -1; }
    const Json &msg() const { return body["msg"]; }
    std::string text() const { return body.is_object() && body["msg"].is_string() ? body["msg"].get<std::string>() : std::string(); }
};

class ServerFixture
{
public:
    explicit ServerFixture(bool seed = false, int approvalDelaySeconds = 10,
                           const std::function<void(DemoServerOptions &)> &adjust = {});
    ~ServerFixture();

    void start();
    void restart();
    void advance(std::chrono::microseconds by) { offsetUs += by.count(); }

    Answer post(const std::string &path, const Json &body, const std::string &token = {});
    Answer postRaw(const std::string &path, const std::string &raw, const std::string &token = {});

    std::string login(const std::string &user, const std::string &password);
    std::string adminToken() { return login(server->admin().user, server->admin().password); }
    // Signs a verified-or-not publisher up and returns its token.
    std::string signup(const std::string &user, const std::string &password = "Secret#123");

    std::vector<std::string> log();

    TempDataDir dir;
    DemoServerOptions options;
    std::unique_ptr<DemoServer> server;
    std::unique_ptr<httplib::Client> client;

private:
    std::atomic<std::int64_t> offsetUs{0};
    std::mutex logMutex;
    std::vector<std::string> lines;
};

// Resident memory of this process (a fixture's server runs in it) in KiB, 0 where unknown.
long residentKiB();

// QTest's QCOMPARE over std::string prints badly; these keep messages readable.
inline QString q(const std::string &s) { return QString::fromStdString(s); }
inline QString q(const Json &j) { return QString::fromStdString(j.dump()); }
