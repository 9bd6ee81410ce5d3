#pragma once
// How the demo server holds connections. The HTTP library gives every connection a worker thread
// for as long as it stays open and restarts its read time-out with every byte, so a few clients
// sending one byte now and then could hold every worker. Here a worker serves a connection only
// under bounds: an idle connection waits for its next request at most keepAliveMs, a request
// (line, headers and body) must arrive whole within requestMs of its first byte, a response must
// be written within responseMs, and a connection serves at most maxRequests requests. Workers
// are started as connections need them, up to maxWorkers, so that slow clients cost threads
// rather than the service of everyone else.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct ConnectionBounds
{
    int keepAliveMs = 5000;
    int requestMs = 10'000;
    int responseMs = 30'000;
    std::size_t maxRequests = 100;
};

// The server with the bounds above applied to every connection.
class BoundedHttpServer : public httplib::Server
{
public:
    explicit BoundedHttpServer(ConnectionBounds bounds) : m_bounds(bounds) {}

private:
    bool process_and_close_socket(socket_t sock) override;
    bool awaitRequest(socket_t sock) const;
    ConnectionBounds m_bounds;
};

// Worker threads started on demand: a waiting job gets a new thread while fewer than the
// maximum run; threads stay until shutdown.
class GrowingThreadPool : public httplib::TaskQueue
{
public:
    GrowingThreadPool(std::size_t initial, std::size_t maximum);
    ~GrowingThreadPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    std::size_t threadCount();

private:
    void work();

    std::size_t m_max;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};
