#pragma once
// The one failure type of the boxes and the stores: opening, reading, writing, loading.
#include <QString>
#include <stdexcept>

class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
