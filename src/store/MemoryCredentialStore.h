#pragma once
// A credential store in memory, for tests that do not need the system's one. It can also act
// unavailable or stall, to exercise the time bound and the fallback.
#include <QHash>

#include "store/CredentialStore.h"

class MemoryCredentialStore : public CredentialStore
{
public:
    enum class Behaviour { Works, Unavailable, Stalls };
    Behaviour behaviour = Behaviour::Works;
    QHash<QString, QString> entries;

    QCoro::Task<Result> read(QString key) override;
    QCoro::Task<Status> write(QString key, QString secret) override;
    QCoro::Task<Status> remove(QString key) override;

private:
    QCoro::Task<void> stallIfAsked();
};
