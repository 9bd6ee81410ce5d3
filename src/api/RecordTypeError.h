#pragma once
// A stored record that cannot be read: a required member is missing or a member has the
// wrong type. The text names the record and the member.
#include <QString>
#include <stdexcept>

class RecordTypeError : public std::runtime_error
{
public:
    RecordTypeError(const QString &record, const QString &member, const QString &problem);
    const QString &record() const { return m_record; }
    const QString &member() const { return m_member; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    QString m_record;
    QString m_member;
};
