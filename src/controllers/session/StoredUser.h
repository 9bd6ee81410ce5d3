#pragma once
// The stored user record (the session's "infoData"), read leniently: a record the views cannot
// read shows as an empty one instead of failing the view.
#include "api/records/UserRecord.h"

class StoredUser
{
public:
    static UserRecord current();
    // True when no user record is stored (an empty map, or nothing).
    static bool isEmpty();
};
