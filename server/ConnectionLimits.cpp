/*
 * Serves HTTP connections with bounds on idle time, request time, response time and requests per
 * connection, on a thread pool that grows on demand. process_and_close_socket loops over one
 * socket's requests. For each one, awaitRequest waits for it to begin and a fresh DeadlineStream
 * gives it read and write deadlines. Bytes already read past one request move into the next
 * stream. GrowingThreadPool adds a worker only when queued jobs outnumber idle ones, up to its
 * maximum, and its workers empty the queue before shutdown returns.
 */
#include "ConnectionLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#ifndef _WIN32
#include <poll.h>
#endif

namespace {
using Clock = std::chrono::steady_clock;

#ifdef _WIN32
// WSAPoll is called once; the POSIX version below retries calls interrupted by a signal.
int pollOne(socket_t sock, short events, int timeoutMs)
{
    WSAPOLLFD p{};
    p.fd = sock;
    p.events = events;
    return WSAPoll(&p, 1, timeoutMs);
}
constexpr int sendFlags = 0;
#else
int pollOne(socket_t sock, short events, int timeoutMs)
{
    pollfd p{};
    p.fd = sock;
    p.events = events;
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r;
}
// MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE.
constexpr int sendFlags = MSG_NOSIGNAL;
#endif

// A deadline already past gives 0, so poll returns at once; the 24-hour cap keeps the count within
// int.
int msUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

void addressOf(const sockaddr_storage &addr, socklen_t len, std::string &ip, int &port)
{
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&addr), len, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        // ip and port are left unchanged when the lookup fails.
        port = std::atoi(service);
    }
}

// One connection's stream: reads end at the request's deadline, writes at the response's.
class DeadlineStream : public httplib::Stream
{
public:
    DeadlineStream(socket_t sock, Clock::time_point readDeadline, int responseMs)
        : m_sock(sock), m_readDeadline(readDeadline), m_responseMs(responseMs)
    {}

    bool is_readable() const override
    {
        return m_start < m_end || pollOne(m_sock, POLLIN, msUntil(m_readDeadline)) > 0;
    }

    bool is_writable() const override
    {
        // The response clock starts at the first write, not when the stream is made, so time spent
        // handling the request is not counted against it.
        if (!m_writeDeadline)
            m_writeDeadline = Clock::now() + std::chrono::milliseconds(m_responseMs);
        return pollOne(m_sock, POLLOUT, msUntil(*m_writeDeadline)) > 0;
    }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_start == m_end) {
            // The library reads request lines a byte at a time: fill a buffer instead of asking
            // the socket for each byte.
            if (pollOne(m_sock, POLLIN, msUntil(m_readDeadline)) <= 0)
                return -1;
            const auto got = ::recv(m_sock, m_buffer, sizeof m_buffer, 0);
            // 0 (peer closed) or -1 is passed straight back to the caller.
            if (got <= 0)
                return got;
            m_start = 0;
            m_end = std::size_t(got);
        }
        const std::size_t n = std::min(size, m_end - m_start);
        std::memcpy(ptr, m_buffer + m_start, n);
        m_start += n;
        return ssize_t(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        return ::send(m_sock, ptr, int(size), sendFlags);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (getpeername(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (getsockname(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }

    socket_t socket() const override { return m_sock; }

    // Bytes of the next request already read with this one's.
    bool hasBuffered() const { return m_start < m_end; }
    // Copies the unread tail of the previous stream; it always fits, since both buffers are 4096
    // bytes.
    void takeOver(DeadlineStream &previous)
    {
        std::memcpy(m_buffer, previous.m_buffer + previous.m_start, previous.m_end - previous.m_start);
        m_start = 0;
        m_end = previous.m_end - previous.m_start;
    }

private:
    socket_t m_sock;
    Clock::time_point m_readDeadline;
    int m_responseMs;
    // Set on first use by the const is_writable, hence mutable.
    mutable std::optional<Clock::time_point> m_writeDeadline;
    char m_buffer[4096];
    std::size_t m_start = 0;
    std::size_t m_end = 0;
};
} // namespace

bool BoundedHttpServer::awaitRequest(socket_t sock) const
{
    // In slices, so that a stopping server does not wait out every idle connection.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_bounds.keepAliveMs);
    // The loop ends once svr_sock_ is INVALID_SOCKET, which is checked at least every 100 ms.
    while (svr_sock_ != INVALID_SOCKET) {
        const int r = pollOne(sock, POLLIN, std::min(100, msUntil(deadline)));
        // A ready socket gives true and a poll error gives false; 0 means only that the slice ran
        // out.
        if (r != 0)
            return r > 0;
        if (Clock::now() >= deadline)
            return false;
    }
    return false;
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock)
{
    bool ok = false;
    std::unique_ptr<DeadlineStream> previous;
    for (std::size_t served = 0; served < m_bounds.maxRequests && svr_sock_ != INVALID_SOCKET; ++served) {
        // Idle until the next request begins, then the whole request within its own bound.
        if (!(previous && previous->hasBuffered()) && !awaitRequest(sock))
            break;
        auto stream = std::make_unique<DeadlineStream>(sock, Clock::now() + std::chrono::milliseconds(m_bounds.requestMs),
                                                       m_bounds.responseMs);
        if (previous)
            stream->takeOver(*previous);
        bool closed = false;
        // The last allowed request is processed as the connection's last, so the response closes
        // the connection.
        const bool last = served + 1 == m_bounds.maxRequests;
        ok = process_request(*stream, last, closed, nullptr);
        if (!ok || closed)
            break;
        // The previous stream is kept only for its leftover bytes.
        previous = std::move(stream);
    }
#ifdef _WIN32
    shutdown(sock, SD_BOTH);
    closesocket(sock);
#else
    shutdown(sock, SHUT_RDWR);
    close(sock);
#endif
    return ok;
}

// At least one thread is allowed even for a maximum of 0, and the initial count is capped at the
// maximum.
GrowingThreadPool::GrowingThreadPool(std::size_t initial, std::size_t maximum) : m_max(std::max<std::size_t>(1, maximum))
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < std::min(initial, m_max); ++i)
        m_threads.emplace_back([this] { work(); });
}

GrowingThreadPool::~GrowingThreadPool()
{
    shutdown();
}

void GrowingThreadPool::enqueue(std::function<void()> fn)
{
    {
        std::lock_guard lock(m_mutex);
        // Jobs sent after shutdown began are dropped without running.
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(fn));
        // Idle workers take the waiting jobs; only those beyond them need new threads.
        if (m_jobs.size() > m_idle && m_threads.size() < m_max)
            m_threads.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

void GrowingThreadPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Threads are moved out under the lock and joined outside it, since workers need the lock
        // to finish; a second call finds nothing to join.
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto &t : threads)
        t.join();
}

std::size_t GrowingThreadPool::threadCount()
{
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void GrowingThreadPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            // m_idle counts the workers waiting here, which enqueue uses to decide whether to
            // grow.
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            // A worker exits only when the pool is stopping and the queue is empty, so queued jobs
            // still run during shutdown.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // The job runs without the lock, so other threads can enqueue and take jobs meanwhile.
        job();
    }
}
