/*
 * Wraps another credential store so that each call passes through bounded, which queues it behind
 * the call before it and races it against a timer of m_boundMs. An Unavailable answer, a thrown
 * exception or the timer firing all count as an unavailable store. In that case markUnavailable
 * sets m_unavailable once and prints one line. From then on reads and writes use m_memory only,
 * while remove clears m_memory and returns Unavailable.
 */
#include "store/GuardedCredentialStore.h"

#include <QTimer>

#include "common/Console.h"

namespace {

// Gives write and remove a Result with an empty secret, so they can go through bounded too.
QCoro::Task<CredentialStore::Result> asResult(QCoro::Task<CredentialStore::Status> operation)
{
    co_return CredentialStore::Result{co_await operation, {}};
}

// Settles done with the operation's outcome; a failure counts as an unavailable store.
QCoro::Task<void> forward(Completion<CredentialStore::Result> done, QCoro::Task<CredentialStore::Result> operation)
{
    try {
        done.resolve(co_await operation);
    } catch (...) {
        done.resolve(CredentialStore::Result{CredentialStore::Status::Unavailable, {}});
    }
}

} // namespace

void GuardedCredentialStore::markUnavailable()
{
    if (m_unavailable)
        return;
    m_unavailable = true;
    Console::line(QStringLiteral("The system credential store is unavailable; the password and token are kept in "
                                 "memory for this run only."));
}

QCoro::Task<CredentialStore::Result> GuardedCredentialStore::bounded(QCoro::Task<Result> operation)
{
    // One operation at a time, in the order they were started.
    Completion<> previous = m_previous;
    // Each call leaves its own completion in m_previous and awaits the one it found there, so
    // calls run in the order they started.
    Completion<> mine;
    m_previous = mine;
    co_await previous;

    Completion<Result> done;
    forward(done, std::move(operation));
    QTimer::singleShot(m_boundMs, [done]() mutable { done.resolve(Result{Status::Unavailable, {}}); });
    const Result result = co_await done;
    // Resolved whichever way done settled, so a call that timed out still lets the next one start.
    mine.resolve();
    co_return result;
}

QCoro::Task<CredentialStore::Result> GuardedCredentialStore::read(QString key)
{
    if (!m_unavailable) {
        const Result result = co_await bounded(m_inner->read(key));
        if (result.status != Status::Unavailable)
            co_return result;
        markUnavailable();
    }
    const auto it = m_memory.constFind(key);
    co_return it == m_memory.constEnd() ? Result{Status::NotFound, {}} : Result{Status::Ok, *it};
}

QCoro::Task<CredentialStore::Status> GuardedCredentialStore::write(QString key, QString secret)
{
    if (!m_unavailable) {
        const Result result = co_await bounded(asResult(m_inner->write(key, secret)));
        // Any status other than Ok, NotFound included, switches the store to memory.
        if (result.status == Status::Ok)
            co_return Status::Ok;
        markUnavailable();
    }
    m_memory.insert(key, secret);
    // Reported as Unavailable so the caller knows the secret lives only for this run.
    co_return Status::Unavailable;
}

QCoro::Task<CredentialStore::Status> GuardedCredentialStore::remove(QString key)
{
    m_memory.remove(key);
    if (m_unavailable)
        co_return Status::Unavailable;
    const Result result = co_await bounded(asResult(m_inner->remove(key)));
    if (result.status == Status::Unavailable)
        markUnavailable();
    co_return result.status;
}
