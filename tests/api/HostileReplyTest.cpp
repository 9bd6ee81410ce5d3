// Replies a hostile or broken backend sends: dripped, endless, or carrying a secret in a body
// that is not JSON.
#include <QTest>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ApiTestSupport.h"
#include "FakeBackend.h"
#include "TestRegistry.h"
#include "api/AdminApi.h"
#include "api/AccountApi.h"
#include "common/Console.h"
#include "net/ReplyFinished.h"

namespace {

// A backend on loopback whose answers are written as the test wants, on its own threads.
class StreamingBackend
{
public:
    StreamingBackend()
    {
        // One byte of the body at a time, until the client goes.
        m_server.Post("/get_version", [this](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink &sink) {
                if (m_stop)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.write(" ", 1);
            });
        });
        // An endless body in 64 KiB pieces, counting what the client let through.
        m_server.Post("/get_panels", [this](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink &sink) {
                static const std::string piece(64 * 1024, ' ');
                if (m_stop || m_sent > (std::int64_t(1) << 30))
                    return false;
                if (!sink.write(piece.data(), piece.size()))
                    return false;
                m_sent += std::int64_t(piece.size());
                return true;
            });
        });
        // A loaded machine may leave the client slow to read: the body must not end for that.
        m_server.set_write_timeout(120, 0);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~StreamingBackend()
    {
        m_stop = true;
        m_server.stop();
        m_thread.join();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    std::int64_t sent() const { return m_sent; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<std::int64_t> m_sent{0};
};

// A reply that the test finishes by hand, as often as it likes.
class HandFinishedReply : public QNetworkReply
{
public:
    void finishNow()
    {
        setFinished(true);
        Q_EMIT finished();
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

QCoro::Task<> countResumes(QNetworkReply *reply, int *resumes)
{
    co_await ReplyFinished(reply);
    ++*resumes;
}

} // namespace

class HostileReplyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One byte every 50 ms never lets the transfer time-out run out: the request's own
    // deadline does.
    void aDrippedReplyEndsAtTheDeadline()
    {
        StreamingBackend backend;
        ScopedTestSettings settings(backend.baseUrl());
        ScopedNetworkLimits limits(500, 0);
        const auto started = std::chrono::steady_clock::now();
        const RequestOutcome out = runRequest(AccountApi().getVersion(QStringLiteral("tok")), 5000);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        QVERIFY2(out.failure, qPrintable(out.otherError));
        QCOMPARE(out.failure->kind(), RequestFailure::Kind::Transport);
        QCOMPARE(out.failure->text(), QStringLiteral("Error occurred: No answer from the backend within 0.5 seconds"));
        QVERIFY2(took < 2000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }

    // An endless body is refused once the limit is passed. How far the network stack's own
    // thread has read ahead by then is out of our hands; it is printed, not asserted.
    void anEndlessReplyIsCutAtTheLimit()
    {
        StreamingBackend backend;
        ScopedTestSettings settings(backend.baseUrl());
        const qint64 limit = 1024 * 1024;
        ScopedNetworkLimits limits(0, limit);
        const RequestOutcome out = runRequest(AdminApi().getPanels(QStringLiteral("tok")));
        QVERIFY2(out.failure, qPrintable(out.otherError));
        QCOMPARE(out.failure->text(),
                 QStringLiteral("Error occurred: The response body is larger than %1 bytes and was refused").arg(limit));
        qInfo("the backend got %lld bytes out before the refusal", static_cast<long long>(backend.sent()));
    }

    // The network stack can end an aborted reply twice; the waiting request must go on once
    // (a second resume runs a coroutine that has already returned).
    void aReplyFinishedTwiceResumesItsWaiterOnce()
    {
        HandFinishedReply reply;
        int resumes = 0;
        QCoro::Task<> waiting = countResumes(&reply, &resumes);
        QCOMPARE(resumes, 0);
        reply.finishNow();
        reply.finishNow();
        QCOMPARE(resumes, 1);
    }

    // A body withheld from the console is withheld from the failure text as well, which the
    // controllers write to the console.
    void aWithheldBodyStaysWithheld()
    {
        FakeBackend backend;
        ScopedTestSettings settings(backend.baseUrl());
        backend.on(QStringLiteral("/login"), {.status = 500, .body = "access_token=planted-xyz", .contentType = "text/plain"});
        Console::Capture console;
        const RequestOutcome out = runRequest(AccountApi(backend.baseUrl()).login(QStringLiteral("Secret#123"), QStringLiteral("ann_user")));
        QVERIFY(out.failure);
        QVERIFY2(!out.failure->text().contains(QLatin1String("planted-xyz")), qPrintable(out.failure->text()));
        QVERIFY2(out.failure->text().startsWith(QStringLiteral("Error occurred: Failed to login: 500, (body withheld")),
                 qPrintable(out.failure->text()));
        for (const QString &line : console.lines())
            QVERIFY2(!line.contains(QLatin1String("planted-xyz")), qPrintable(line));
    }
};

QUILLET_TEST(HostileReplyTest)
#include "HostileReplyTest.moc"
