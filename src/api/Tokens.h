#pragma once
// The OAuth tokens the backend holds for a panel. Their values are never kept on this side:
// the record only tells whether the panel has them.
#include "common/Json.h"

class Tokens
{
public:
    bool present = false;

    static Tokens fromJson(const Json &map);
};
