#pragma once
// The owner of an application inside an administrator's record: checked, nothing kept.
#include "common/Json.h"

class ApplicationOwner
{
public:
    static ApplicationOwner fromJson(const Json &map);
};
