#pragma once
// A demo server on a free loopback port with its own temporary data, cheap password hashing,
// a clock the test can move, and its console lines collected.
#include <httplib.h>

#include <QtGlobal>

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
                           const std::function<void(DemoServerOptions &)> &adjust = {})
    {
        options.dataDir = dir.path().toStdString();
        options.seed = seed;
        options.approvalDelaySeconds = approvalDelaySeconds;
        options.cheapPasswordHashing = true;
        options.log = [this](const std::string &line) {
            std::lock_guard lock(logMutex);
            lines.push_back(line);
        };
        options.now = [this] { return systemMs() + offsetUs.load() / 1000; };
        if (adjust)
            adjust(options);
        start();
    }

    ~ServerFixture()
    {
        client.reset();
        server.reset();
    }

    void start()
    {
        server = std::make_unique<DemoServer>();
        server->start(options);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_connection_timeout(5);
        client->set_read_timeout(30);
    }
    void restart()
    {
        client.reset();
        server->stop();
        start();
    }
    void advance(std::chrono::microseconds by) { offsetUs += by.count(); }

    Answer post(const std::string &path, const Json &body, const std::string &token = {})
    {
        return postRaw(path, body.is_null() ? std::string() : body.dump(), token);
    }
    Answer postRaw(const std::string &path, const std::string &raw, const std::string &token = {})
    {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        auto res = client->Post(path.c_str(), headers, raw, "application/json");
        Answer out;
        if (!res)
            return out;
        out.http = res->status;
        out.body = Json::parse(res->body, nullptr, false);
        return out;
    }

    std::string login(const std::string &user, const std::string &password)
    {
        const Answer a = post("/login", {{"username", user}, {"password", password}});
        if (a.code() != 200)
            return {};
        return a.msg()["token"].get<std::string>();
    }
    std::string adminToken() { return login(server->admin().user, server->admin().password); }
    // Signs a verified-or-not publisher up and returns its token.
    std::string signup(const std::string &user, const std::string &password = "Secret#123")
    {
        const Answer a = post("/signup", {{"username", user}, {"email", user + "@gmail.com"}, {"password", password}});
        return a.code() == 200 ? a.msg()["token"].get<std::string>() : std::string();
    }

    std::vector<std::string> log()
    {
        std::lock_guard lock(logMutex);
        return lines;
    }

    TempDataDir dir;
    DemoServerOptions options;
    std::unique_ptr<DemoServer> server;
    std::unique_ptr<httplib::Client> client;

private:
    static std::int64_t systemMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    std::atomic<std::int64_t> offsetUs{0};
    std::mutex logMutex;
    std::vector<std::string> lines;
};

// QTest's QCOMPARE over std::string prints badly; these keep messages readable.
inline QString q(const std::string &s) { return QString::fromStdString(s); }
inline QString q(const Json &j) { return QString::fromStdString(j.dump()); }
