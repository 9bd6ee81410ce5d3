#include "store/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QThread>
#include <qt6keychain/keychain.h>

#include "store/Completion.h"

namespace {

CredentialStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    default:
        return CredentialStore::Status::Unavailable;
    }
}

// QtKeychain's jobs run on a thread of their own. Reaching the Secret Service takes several
// round trips, each answered on the thread that asked; on the UI thread they waited behind the
// building of the first window. Results are settled back on the UI thread.
struct KeychainThread
{
    QThread *thread = nullptr;
    QObject *worker = nullptr;  // lives on the thread: jobs are made and run there
    QObject *replies = nullptr; // lives on the UI thread: results are settled there
};

KeychainThread &keychainThread()
{
    static KeychainThread running;
    if (!running.thread) {
        running.thread = new QThread;
        running.thread->setObjectName(QStringLiteral("credentials"));
        running.worker = new QObject;
        running.worker->moveToThread(running.thread);
        running.replies = new QObject;
        running.thread->start();
        // Stops with the application, before the objects the jobs answer to go.
        auto *stopper = new QObject(QCoreApplication::instance());
        QObject::connect(stopper, &QObject::destroyed, [] {
            running.worker->deleteLater();
            running.thread->quit();
            running.thread->wait();
            delete running.thread;
            delete running.replies;
            running = {};
        });
    }
    return running;
}

// Makes a job on the credential thread, starts it and completes with it; the job deletes itself
// once finished.
template <typename MakeJob>
Completion<CredentialStore::Result> run(MakeJob makeJob, const QString &key)
{
    Completion<CredentialStore::Result> done;
    const KeychainThread &running = keychainThread();
    QObject *replies = running.replies;
    QMetaObject::invokeMethod(
        running.worker,
        [makeJob, key, done, replies]() mutable {
            QKeychain::Job *job = makeJob();
            job->setAutoDelete(true);
            // Never a plain-text file, whatever the platform offers.
            job->setInsecureFallback(false);
            job->setKey(key);
            QObject::connect(job, &QKeychain::Job::finished, [done, replies](QKeychain::Job *finished) mutable {
                CredentialStore::Result result;
                result.status = statusOf(finished->error());
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished);
                    read && result.status == CredentialStore::Status::Ok)
                    result.secret = read->textData();
                QMetaObject::invokeMethod(
                    replies, [done, result = std::move(result)]() mutable { done.resolve(std::move(result)); },
                    Qt::QueuedConnection);
            });
            job->start();
        },
        Qt::QueuedConnection);
    return done;
}

} // namespace

QCoro::Task<CredentialStore::Result> KeychainCredentialStore::read(QString key)
{
    auto done = run([service = m_service] { return new QKeychain::ReadPasswordJob(service); }, key);
    co_return co_await done;
}

QCoro::Task<CredentialStore::Status> KeychainCredentialStore::write(QString key, QString secret)
{
    auto done = run(
        [service = m_service, secret] {
            auto *job = new QKeychain::WritePasswordJob(service);
            job->setTextData(secret);
            return job;
        },
        key);
    co_return (co_await done).status;
}

QCoro::Task<CredentialStore::Status> KeychainCredentialStore::remove(QString key)
{
    auto done = run([service = m_service] { return new QKeychain::DeletePasswordJob(service); }, key);
    const Status status = (co_await done).status;
    co_return status == Status::NotFound ? Status::Ok : status;
}
