/*
 * Reads the stored personal-information record. `current()` converts a JSON object into
 * UserInformation, and gives an empty one for non-objects or when `fromMap` throws. `isEmpty()`
 * checks for null or empty.
 */
#include "shell/StoredUser.h"

#include <nlohmann/json.hpp>
#include <exception>

#include "store/PersonalInformation.h"

UserInformation StoredUser::current()
{
    const Json &record = PersonalInformation::instance().infoData.get();
    if (!record.is_object())
        return {};
    try {
        return UserInformation::fromMap(record);
    } catch (const std::exception &) {
        return {};
    }
}

bool StoredUser::isEmpty()
{
    const Json &record = PersonalInformation::instance().infoData.get();
    return record.is_null() || record.empty();
}
