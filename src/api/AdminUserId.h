#pragma once
// The owner of an application inside an administrator's record: checked, nothing kept.
#include "common/Json.h"

class AdminUserId
{
public:
    static AdminUserId fromJson(const Json &map);
};
