/*
 * Runs an HTTP server on a loopback port picked at bind time and answers each GET from a table of
 * scripted answers keyed by path. The constructor installs one catch-all handler, binds, starts
 * the listen loop on its own thread and waits until the loop runs. page, redirect and hang fill
 * the table under the mutex from the test thread. The handler copies its entry under the same
 * mutex and answers outside it. The destructor raises closing before stopping, so hanging handlers
 * can return and the join can finish.
 */
#include "StorePageServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

// Shared by the test thread and the server thread through a raw pointer captured by the lambdas;
// it outlives the thread because the destructor joins before m_state is freed.
struct StorePageServer::State
{
    // One scripted reply; with hang set the handler holds the request until closing is raised.
    struct Answer
    {
        int status = 200;
        std::string body;
        std::string contentType;
        std::string location;
        bool hang = false;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    // Counts every GET, 404s included; atomic because the server thread increments it while the
    // test thread reads it.
    std::atomic<int> requests{0};
    std::atomic<bool> closing{false};
};

StorePageServer::StorePageServer() : m_state(std::make_unique<State>())
{
    State *state = m_state.get();
    // The ".*" pattern routes every path here; the lookup uses request.path, which carries no
    // query, so "/p?x=1" finds the answer stored for "/p".
    state->server.Get(".*", [state](const httplib::Request &request, httplib::Response &response) {
        ++state->requests;
        State::Answer answer;
        {
            std::lock_guard lock(state->mutex);
            const auto found = state->answers.find(request.path);
            if (found == state->answers.end()) {
                response.status = 404;
                return;
            }
            // A copy, so the lock is not held while hanging or writing the response; a later
            // page() for the same path does not change a request already waiting.
            answer = found->second;
        }
        while (answer.hang && !state->closing)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.status = answer.status;
        if (!answer.location.empty())
            response.set_header("Location", answer.location);
        response.set_content(answer.body, answer.contentType.c_str());
    });
    // The port is chosen by the system and kept for url().
    state->port = state->server.bind_to_any_port("127.0.0.1");
    state->thread = std::thread([state] { state->server.listen_after_bind(); });
    // stop() is a no-op until the loop runs, so wait for it.
    while (!state->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StorePageServer::~StorePageServer()
{
    // Must precede stop(): a handler looping on hang would otherwise never return and the join
    // would not finish.
    m_state->closing = true;
    m_state->server.stop();
    m_state->thread.join();
}

void StorePageServer::page(const QString &path, QByteArray body, int status, const QString &contentType)
{
    std::lock_guard lock(m_state->mutex);
    // Replaces any earlier answer for the path; the key must be the path without its query.
    m_state->answers[path.toStdString()]
        = {status, body.toStdString(), contentType.toStdString(), {}, false};
}

void StorePageServer::redirect(const QString &path, const QString &location)
{
    std::lock_guard lock(m_state->mutex);
    m_state->answers[path.toStdString()] = {302, {}, "text/plain", location.toStdString(), false};
}

void StorePageServer::hang(const QString &path)
{
    std::lock_guard lock(m_state->mutex);
    m_state->answers[path.toStdString()] = {200, {}, "text/html", {}, true};
}

QUrl StorePageServer::url(const QString &pathAndQuery) const
{
    // pathAndQuery follows the port directly, so it has to start with '/'.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_state->port).arg(pathAndQuery));
}

int StorePageServer::requestCount() const
{
    return m_state->requests;
}
