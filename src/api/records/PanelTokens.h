#pragma once
// The OAuth tokens the backend holds for a panel. Their values are never kept on this side:
// the record only tells whether the panel has them.
#include "common/Json.h"

class PanelTokens
{
public:
    bool present = false;

    static PanelTokens fromJson(const Json &map);
};
