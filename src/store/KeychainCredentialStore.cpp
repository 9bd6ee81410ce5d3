#include "store/KeychainCredentialStore.h"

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

// Starts a job and completes with it; the job deletes itself once finished.
template <typename JobType>
Completion<CredentialStore::Result> run(JobType *job, const QString &key)
{
    Completion<CredentialStore::Result> done;
    job->setAutoDelete(true);
    // Never a plain-text file, whatever the platform offers.
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *finished) mutable {
        CredentialStore::Result result;
        result.status = statusOf(finished->error());
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished);
            read && result.status == CredentialStore::Status::Ok)
            result.secret = read->textData();
        done.resolve(std::move(result));
    });
    job->start();
    return done;
}

} // namespace

QCoro::Task<CredentialStore::Result> KeychainCredentialStore::read(QString key)
{
    auto done = run(new QKeychain::ReadPasswordJob(m_service), key);
    co_return co_await done;
}

QCoro::Task<CredentialStore::Status> KeychainCredentialStore::write(QString key, QString secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    auto done = run(job, key);
    co_return (co_await done).status;
}

QCoro::Task<CredentialStore::Status> KeychainCredentialStore::remove(QString key)
{
    auto done = run(new QKeychain::DeletePasswordJob(m_service), key);
    const Status status = (co_await done).status;
    co_return status == Status::NotFound ? Status::Ok : status;
}
