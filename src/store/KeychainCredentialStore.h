#pragma once
// The operating system's credential store through QtKeychain (Secret Service, Credential Manager).
// No time bound and no fallback of its own: GuardedCredentialStore adds them.
#include "store/CredentialStore.h"

class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service) : m_service(std::move(service)) {}
    const QString &service() const { return m_service; }

    QCoro::Task<Result> read(QString key) override;
    QCoro::Task<Status> write(QString key, QString secret) override;
    QCoro::Task<Status> remove(QString key) override;

private:
    QString m_service;
};
