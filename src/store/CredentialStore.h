#pragma once
// Where the password and the bearer token are kept: the operating system's credential store,
// reached asynchronously. "Not found" means nothing is stored, never a wrong secret.
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class CredentialStore
{
public:
    enum class Status { Ok, NotFound, Unavailable };
    struct Result
    {
        Status status = Status::NotFound;
        QString secret;
    };

    virtual ~CredentialStore() = default;
    virtual QCoro::Task<Result> read(QString key) = 0;
    virtual QCoro::Task<Status> write(QString key, QString secret) = 0;
    virtual QCoro::Task<Status> remove(QString key) = 0;

    // Entries are kept per data directory, so that a demo run or a test never meets the user's own.
    static QString serviceName(const QString &dataDirectory);

    // The store of this run: the system's store behind a time bound, created on first use for the
    // box directory. Tests install their own.
    static std::shared_ptr<CredentialStore> current();
    static void setCurrent(std::shared_ptr<CredentialStore> store);
};
