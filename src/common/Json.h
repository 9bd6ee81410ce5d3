#pragma once
// The one JSON type of the program: keeps member order and tells integers from reals.
// Only the forward declaration here; include <nlohmann/json.hpp> in sources that use it.
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
