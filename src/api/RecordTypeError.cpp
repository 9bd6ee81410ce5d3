/*
 * Builds the exception text from its three parts: record "App", member "name" and problem "is
 * required" give Type error in App: member "name" is required.
 */
#include "api/RecordTypeError.h"

RecordTypeError::RecordTypeError(const QString &record, const QString &member, const QString &problem)
    : std::runtime_error((QStringLiteral("Type error in %1: member \"%2\" %3").arg(record, member, problem))
                             .toStdString()),
      m_record(record), m_member(member)
{
}
