#pragma once
// co_await ReplyFinished(reply): resumes once, when the reply has finished.
//
// QCoro's own awaiter for a QNetworkReply stays connected to finished(). A reply aborted while
// the network stack is ending it (a body cut at the size limit as more arrives, on a loaded
// machine) can emit finished() twice, and the second resumed a coroutine that had already
// returned: a garbage body, a request that never ends, a crash.
#include <QNetworkReply>
#include <QPointer>
#include <coroutine>

class ReplyFinished
{
public:
    explicit ReplyFinished(QNetworkReply *reply)
        : m_reply(reply)
    {
    }

    bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply, [waiting] { waiting.resume(); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> m_reply;
};

// Aborting inside one of the reply's own signals (readyRead, downloadProgress) finishes it in
// the middle of the network stack's delivery; the abort waits for the stack to return first.
inline void abortSoon(QNetworkReply *reply)
{
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}
