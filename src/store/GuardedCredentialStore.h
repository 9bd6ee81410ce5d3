#pragma once
// Puts a time bound on every operation of a credential store and runs them one after the other.
// When the store is unavailable, locked or too slow, secrets are kept in memory for the rest of
// the run and one console line says so (never the secret); nothing is written anywhere else.
#include <QHash>

#include "store/Completion.h"
#include "store/CredentialStore.h"

class GuardedCredentialStore : public CredentialStore
{
public:
    static constexpr int defaultBoundMs = 5000;

    explicit GuardedCredentialStore(std::shared_ptr<CredentialStore> inner, int boundMs = defaultBoundMs)
        : m_inner(std::move(inner)), m_boundMs(boundMs)
    {}

    bool isAvailable() const { return !m_unavailable; }

    QCoro::Task<Result> read(QString key) override;
    QCoro::Task<Status> write(QString key, QString secret) override;
    QCoro::Task<Status> remove(QString key) override;

private:
    QCoro::Task<Result> bounded(QCoro::Task<Result> operation);
    void markUnavailable();

    std::shared_ptr<CredentialStore> m_inner;
    int m_boundMs;
    bool m_unavailable = false;
    QHash<QString, QString> m_memory;
    Completion<> m_previous = [] {
        Completion<> c;
        c.resolve();
        return c;
    }();
};
