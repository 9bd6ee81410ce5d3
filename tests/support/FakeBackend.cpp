#include "FakeBackend.h"

#include <QTest>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

struct FakeBackend::Private
{
    httplib::Server server;
    std::thread thread;
    // Stays 0 when binding fails.
    int port = 0;

    // Mutable so that const readers such as requests() can lock it.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<QString, Reply> replies;
    std::map<QString, std::deque<Reply>> queued;
    QList<Request> requests;

    // A queued reply is moved out and used once, while the standing reply is copied and stays.
    // Example: after on("/a", R1) and onceOn("/a", R2), the first request gets R2 and every later
    // one gets R1.
    Reply replyFor(const QString &path)
    {
        std::lock_guard lock(mutex);
        auto q = queued.find(path);
        if (q != queued.end() && !q->second.empty()) {
            Reply r = std::move(q->second.front());
            q->second.pop_front();
            return r;
        }
        auto it = replies.find(path);
        if (it != replies.end())
            return it->second;
        return FakeBackend::json(Json{{"error", "no reply scripted"}}, 404);
    }

    void handle(const httplib::Request &req, httplib::Response &res)
    {
        Request recorded;
        recorded.method = QString::fromStdString(req.method);
        recorded.path = QString::fromStdString(req.path);
        for (const auto &[name, value] : req.headers) {
            // The server library adds the socket addresses as pseudo headers.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
                continue;
            recorded.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        }
        recorded.body = QByteArray(req.body.data(), qsizetype(req.body.size()));
        const QString path = recorded.path;
        {
            // The request is recorded before a reply is chosen, so unscripted and delayed requests
            // count at once for waitForRequests(). The lock is released before replyFor(), which
            // takes the same non-recursive mutex.
            std::lock_guard lock(mutex);
            requests.append(std::move(recorded));
        }

        const Reply reply = replyFor(path);
        if (reply.delayMs > 0) {
            std::unique_lock lock(mutex);
            // The predicate ends the wait early once the destructor sets stopping, so a long delay
            // never holds up teardown.
            stopped.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
            if (stopping)
                return;
        }
        res.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            res.set_header(name.toStdString(), value.toStdString());
        const std::string contentType = reply.contentType.toStdString();
        if (reply.chunked) {
            auto body = std::make_shared<std::string>(reply.body.toStdString());
            // The shared body outlives handle(), since the provider runs later.
            res.set_chunked_content_provider(contentType, [body](size_t offset, httplib::DataSink &sink) {
                constexpr size_t piece = 64 * 1024;
                // Each call sends at most 64 KiB from offset and calls done() once the rest fits.
                // Example: for a 100 KiB body, offset 0 sends 65536 bytes, then offset 65536 sends
                // 36864 bytes and finishes because 131072 >= 102400.
                if (offset < body->size())
                    sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                if (offset + piece >= body->size())
                    sink.done();
                return true;
            });
        } else if (contentType.empty()) {
            // Setting the body directly sends no Content-Type header.
            res.body = reply.body.toStdString();
        } else {
            res.set_content(reply.body.toStdString(), contentType);
        }
    }
};

FakeBackend::FakeBackend() : d(std::make_unique<Private>())
{
    const auto handler = [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); };
    // The ".*" pattern routes every path to the one handler for each method.
    d->server.Post(".*", handler);
    d->server.Get(".*", handler);
    d->server.Put(".*", handler);
    d->server.Delete(".*", handler);
    d->server.Patch(".*", handler);
    d->server.Options(".*", handler);
    // Raised to 256 MiB so large uploads in tests are accepted.
    d->server.set_payload_max_length(size_t(256) * 1024 * 1024);
    // One request per connection: an idle kept-alive connection would hold up stop() for seconds.
    d->server.set_keep_alive_max_count(1);
    // Picks a free port, so tests running in parallel do not collide.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port > 0) {
        d->thread = std::thread([this] { d->server.listen_after_bind(); });
        // stop() before the accept loop runs would be missed and the destructor would hang.
        while (!d->server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else
        qWarning("FakeBackend: could not bind to 127.0.0.1");
}

FakeBackend::~FakeBackend()
{
    {
        std::lock_guard lock(d->mutex);
        // Set under the lock and notified before server.stop(), so delayed handlers wake and
        // return before the join.
        d->stopping = true;
    }
    d->stopped.notify_all();
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

int FakeBackend::port() const
{
    return d->port;
}

QString FakeBackend::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

void FakeBackend::on(const QString &path, Reply reply)
{
    std::lock_guard lock(d->mutex);
    // Replaces any earlier standing reply for the path; queued replies are unaffected.
    d->replies[path] = std::move(reply);
}

void FakeBackend::onceOn(const QString &path, Reply reply)
{
    std::lock_guard lock(d->mutex);
    d->queued[path].push_back(std::move(reply));
}

FakeBackend::Reply FakeBackend::json(const Json &body, int status)
{
    Reply r;
    r.status = status;
    r.body = QByteArray::fromStdString(body.dump());
    return r;
}

FakeBackend::Reply FakeBackend::envelope(qint64 code, const Json &msg, int status)
{
    Json body = Json::object();
    // The envelope status is "success" only for code 200 and is independent of the HTTP status.
    // For example, envelope(500, msg) is still sent with HTTP 200.
    body["status"] = code == 200 ? "success" : "error";
    body["code"] = code;
    body["msg"] = msg;
    return json(body, status);
}

QList<FakeBackend::Request> FakeBackend::requests() const
{
    std::lock_guard lock(d->mutex);
    // Returns a copy taken under the lock, so the caller can iterate while handlers keep
    // appending.
    return d->requests;
}

QList<FakeBackend::Request> FakeBackend::requestsTo(const QString &path) const
{
    QList<Request> out;
    for (const Request &r : requests()) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

FakeBackend::Request FakeBackend::lastRequest(const QString &path) const
{
    const QList<Request> list = requestsTo(path);
    return list.isEmpty() ? Request() : list.last();
}

void FakeBackend::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

bool FakeBackend::waitForRequests(int count, int timeoutMs) const
{
    // qWaitFor keeps processing Qt events, so the code under test can send its requests while this
    // waits.
    return QTest::qWaitFor([&] { return requests().size() >= count; }, timeoutMs);
}

bool FakeBackend::Request::hasHeader(const QByteArray &name) const
{
    // Returns on the first name that matches.
    for (const auto &[n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray FakeBackend::Request::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

Json FakeBackend::Request::json() const
{
    // Parsing without exceptions yields a discarded value on empty or invalid input, which becomes
    // null.
    Json value = Json::parse(body.toStdString(), nullptr, false);
    return value.is_discarded() ? Json() : value;
}
