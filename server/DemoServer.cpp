/*
 * Runs the demo service over an embedded HTTP library server on a thread of its own. start() sets
 * up a server with bounded connections and a growing thread pool, binds the port, builds the
 * backend and its accounts, registers the routes and then starts listening; stop() stops and joins
 * it. POST requests to a one-word path are decoded and passed to the backend's handle(), while GET
 * routes serve sample images, store pages, a home page and the panel authorisation callback.
 * Library errors and uncaught exceptions are answered with the same JSON envelope the backend
 * uses.
 */
#include "DemoServer.h"

#include "ConnectionLimits.h"
#include "DemoBackend.h"
#include "RequestDecoder.h"
#include "DemoSeeder.h"
#include "SampleImages.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <thread>

namespace {
void sendJson(httplib::Response &res, int httpStatus, const Json &body)
{
    res.status = httpStatus;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

// The reply's HTTP status becomes the response status and its envelope becomes the JSON body.
void sendEnvelope(httplib::Response &res, const Reply &reply)
{
    sendJson(res, reply.httpStatus, reply.envelope());
}

// The extension after the last dot is compared case-sensitively: "shot.PNG" or a name with no dot
// falls back to octet-stream.
std::string contentType(const std::string &name)
{
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (ext == "png")
        return "image/png";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "gif")
        return "image/gif";
    if (ext == "webp")
        return "image/webp";
    return "application/octet-stream";
}

// A wildcard bind address cannot be connected to, so URLs use loopback instead; an IPv6 literal
// such as "::1" becomes "[::1]" so the port can follow it.
std::string hostForUrl(const std::string &bind)
{
    if (bind.empty() || bind == "0.0.0.0" || bind == "::")
        return "127.0.0.1";
    if (bind.find(':') != std::string::npos)
        return "[" + bind + "]";
    return bind;
}
} // namespace

struct DemoServer::Private
{
    DemoServerOptions options;
    std::unique_ptr<DemoBackend> backend;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    // Filled in by the socket-options callback during bind, so start() can widen the listen
    // backlog afterwards.
    socket_t listening = INVALID_SOCKET;

    void addRoutes();
};

void DemoServer::Private::addRoutes()
{
    httplib::Server &svr = *http;
    DemoBackend &api = *backend;

    // Names of 1 to 64 letters or underscores only; an unknown endpoint is refused before the body
    // is decoded.
    svr.Post(R"(/([A-Za-z_]{1,64}))", [&api](const httplib::Request &req, httplib::Response &res) {
        const std::string endpoint = req.matches[1];
        if (!api.hasEndpoint(endpoint)) {
            sendEnvelope(res, Reply{404, 404, Json("unknown endpoint")});
            return;
        }
        std::string error;
        const std::optional<Json> body = RequestDecoder::decode(req.body, &error);
        if (!body) {
            sendEnvelope(res, Reply{400, 400, Json(error)});
            return;
        }
        sendEnvelope(res, api.handle(endpoint, req.get_header_value("Authorization"), *body, req.remote_addr));
    });

    // The plain-name check comes before the path is joined, so a name cannot reach outside the
    // images folder.
    svr.Get(R"(/files/images/(.*))", [this](const httplib::Request &req, httplib::Response &res) {
        const std::string name = req.matches[1];
        if (!SampleImages::isPlainName(name)) {
            res.status = 400;
            res.set_content("bad image name", "text/plain");
            return;
        }
        const auto path = std::filesystem::path(options.dataDir) / "images" / name;
        std::ifstream in(path, std::ios::binary);
        // Directories and missing files both give 404; the whole file is then read into memory.
        if (!in || !std::filesystem::is_regular_file(path)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_header("Cache-Control", "public, max-age=3600");
        res.set_content(bytes.str(), contentType(name));
    });

    svr.Get(R"(/store/([^/]+))", [&api](const httplib::Request &req, httplib::Response &res) {
        // storePage takes the backend lock itself.
        const auto page = DemoSeeder::storePage(api, req.matches[1]);
        if (!page) {
            res.status = 404;
            res.set_content("<!DOCTYPE html><html><body><h1>Not found</h1></body></html>", "text/html; charset=utf-8");
            return;
        }
        res.set_content(*page, "text/html; charset=utf-8");
    });

    // The service's own web site in the demo (the client's "web site address").
    svr.Get("/", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Quillet demo</title></head>"
                        "<body><h1>Quillet demo backend</h1><p>This local server stands in for the service during a "
                        "demo run. Nothing here is real money or a real ad network.</p></body></html>",
                        "text/html; charset=utf-8");
    });

    // Where the panel authorisation address leads: the demo authorises the panel at once.
    svr.Get("/oauth_callback", [&api](const httplib::Request &req, httplib::Response &res) {
        // The panel id must be digits only and at most 18 of them, so stoll cannot overflow.
        const std::string state = req.get_param_value("state");
        const std::string panel = req.get_param_value("panel_id");
        bool ok = false;
        if (!state.empty() && !panel.empty() && panel.size() < 19
            && panel.find_first_not_of("0123456789") == std::string::npos) {
            auto guard = api.lock();
            // The update matches only when the state equals the one stored, and clears it, so each
            // link works once; changes() is read under the same lock.
            api.db()
                .prepare("UPDATE panels SET authorized = 1, auth_state = NULL, updated_at = ? WHERE id = ? AND auth_state = ?")
                .bind(1, api.nowSeconds())
                .bind(2, std::int64_t(std::stoll(panel)))
                .bind(3, state)
                .run();
            ok = api.db().changes() == 1;
        }
        res.status = ok ? 200 : 400;
        res.set_content(ok ? "<!DOCTYPE html><html><body><h1>Panel authorised</h1><p>You can close this page.</p></body></html>"
                           : "<!DOCTYPE html><html><body><h1>This authorisation link is not valid</h1></body></html>",
                        "text/html; charset=utf-8");
    });

    svr.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
        // A handler that already wrote a body keeps its response; only empty library errors get
        // the JSON envelope.
        if (!res.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        const char *text = res.status == 413 ? "the request body is too large"
            : res.status == 404            ? "not found"
            : res.status == 405            ? "method not allowed"
                                           : "the request was refused";
        sendEnvelope(res, Reply{res.status, res.status, Json(text)});
        return httplib::Server::HandlerResponse::Handled;
    }));

    // The exception text goes only to the log; the client sees a generic 500 envelope.
    svr.set_exception_handler([this](const httplib::Request &req, httplib::Response &res, std::exception_ptr ep) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
        backend->log("internal error on " + req.path + ": " + what);
        sendEnvelope(res, Reply{500, 500, Json("internal server error")});
    });
}

DemoServer::DemoServer() = default;

DemoServer::~DemoServer()
{
    stop();
}

int DemoServer::start(const DemoServerOptions &options)
{
    // A non-null d means a server is already running.
    if (d)
        throw std::runtime_error("the demo server is running already");
    auto p = std::make_unique<Private>();
    p->options = options;
    if (p->options.dataDir.empty())
        throw std::runtime_error("no data folder given");
    std::filesystem::create_directories(std::filesystem::path(p->options.dataDir) / "images");

    ConnectionBounds bounds;
    // Every bound is at least 1, and the pool starts with at least 20 threads and can grow to the
    // larger of that and maxWorkerThreads.
    bounds.keepAliveMs = std::max(1, p->options.keepAliveMs);
    bounds.requestMs = std::max(1, p->options.requestTimeoutMs);
    bounds.maxRequests = std::size_t(std::max(1, p->options.maxRequestsPerConnection));
    p->http = std::make_unique<BoundedHttpServer>(bounds);
    const std::size_t threads = std::size_t(std::max(20, p->options.workerThreads));
    const std::size_t maxThreads = std::max(threads, std::size_t(std::max(0, p->options.maxWorkerThreads)));
    p->http->new_task_queue = [threads, maxThreads] { return new GrowingThreadPool(threads, maxThreads); };
    // Without the library's SO_REUSEPORT, a second server on a busy port fails instead of sharing it.
    Private *self = p.get();
    // Runs on the listening socket during bind, recording it and setting the address-reuse option
    // for the platform.
    p->http->set_socket_options([self](socket_t sock) {
        self->listening = sock;
        int yes = 1;
#ifdef _WIN32
        setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&yes), sizeof yes);
#else
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
#endif
    });
    p->http->set_payload_max_length(p->options.maxBodyBytes);
    // A reply goes out as headers then body; with Nagle's algorithm the body waits for the
    // client's delayed acknowledgement, some 40 ms on every request.
    p->http->set_tcp_nodelay(true);

    // Port 0 asks for any free port; a fixed port that cannot be bound becomes -1, which the check
    // below rejects.
    const int port = p->options.port == 0 ? p->http->bind_to_any_port(p->options.bindAddress)
                                          : (p->http->bind_to_port(p->options.bindAddress, p->options.port) ? p->options.port : -1);
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + p->options.bindAddress + ":" + std::to_string(p->options.port));
    p->port = port;
    p->options.port = port;
    // The library listens with a backlog of 5; twenty clients connecting at once overflow it.
    if (p->listening != INVALID_SOCKET)
        ::listen(p->listening, SOMAXCONN);

    try {
        p->backend = std::make_unique<DemoBackend>(p->options,
                                                   (std::filesystem::path(p->options.dataDir) / "quillet-demo.sqlite").string());
        p->backend->setBaseUrl("http://" + hostForUrl(p->options.bindAddress) + ":" + std::to_string(port));
        p->backend->prepareAccounts();
    } catch (...) {
        p->http->stop();
        throw;
    }
    p->addRoutes();
    httplib::Server *http = p->http.get();
    // Listening runs on its own thread; the loop below waits at most about two seconds.
    p->thread = std::thread([http] { http->listen_after_bind(); });
    // stop() is a no-op until the listener runs; wait for it so that an early stop cannot hang.
    for (int i = 0; i < 2000 && !http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // d is set last, so isRunning() stays false until start() has fully succeeded.
    d = std::move(p);
    return port;
}

void DemoServer::stop()
{
    // Does nothing when not running, so the destructor and repeated calls are harmless.
    if (!d)
        return;
    d->http->stop();
    if (d->thread.joinable())
        d->thread.join();
    d.reset();
}

bool DemoServer::isRunning() const
{
    return d != nullptr;
}

int DemoServer::port() const
{
    return d ? d->port : 0;
}

std::string DemoServer::baseUrl() const
{
    return d ? d->backend->baseUrl() : std::string();
}

// The credential and code accessors return empty values when no server is running.
DemoCredentials DemoServer::admin() const
{
    return d ? d->backend->adminCredentials() : DemoCredentials{};
}

DemoCredentials DemoServer::publisher() const
{
    return d ? d->backend->publisherCredentials() : DemoCredentials{};
}

std::optional<int> DemoServer::lastCode(const std::string &user) const
{
    return d ? d->backend->lastCode(user) : std::nullopt;
}
