/*
 * Reads the user record kept in SessionStore. It returns a default UserRecord when the record is
 * not a JSON object or when fromJson throws on it.
 */
#include "controllers/session/StoredUser.h"

#include <nlohmann/json.hpp>
#include <exception>

#include "store/SessionStore.h"

UserRecord StoredUser::current()
{
    const Json &record = SessionStore::instance().userRecord.get();
    if (!record.is_object())
        return {};
    try {
        return UserRecord::fromJson(record);
    } catch (const std::exception &) {
        return {};
    }
}

bool StoredUser::isEmpty()
{
    const Json &record = SessionStore::instance().userRecord.get();
    // A string or number record counts as stored here, though current() reads it as empty.
    return record.is_null() || record.empty();
}
