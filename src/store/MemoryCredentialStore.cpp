/*
 * An in-memory store steered by the public behaviour field: each operation first awaits
 * stallIfAsked, then either answers Unavailable or works on entries.
 */
#include "store/MemoryCredentialStore.h"

#include "store/Completion.h"

QCoro::Task<void> MemoryCredentialStore::stallIfAsked()
{
    if (behaviour == Behaviour::Stalls) {
        // Nothing resolves this completion, so under Stalls the calling task never finishes and
        // only an outer time bound ends the wait.
        Completion<> never;
        co_await never;
    }
}

QCoro::Task<CredentialStore::Result> MemoryCredentialStore::read(QString key)
{
    co_await stallIfAsked();
    if (behaviour == Behaviour::Unavailable)
        co_return Result{Status::Unavailable, {}};
    const auto it = entries.constFind(key);
    co_return it == entries.constEnd() ? Result{Status::NotFound, {}} : Result{Status::Ok, *it};
}

QCoro::Task<CredentialStore::Status> MemoryCredentialStore::write(QString key, QString secret)
{
    co_await stallIfAsked();
    if (behaviour == Behaviour::Unavailable)
        co_return Status::Unavailable;
    entries.insert(key, secret);
    co_return Status::Ok;
}

QCoro::Task<CredentialStore::Status> MemoryCredentialStore::remove(QString key)
{
    co_await stallIfAsked();
    if (behaviour == Behaviour::Unavailable)
        co_return Status::Unavailable;
    entries.remove(key);
    // Removing a key that is not there still answers Ok.
    co_return Status::Ok;
}
