#pragma once
// The data of the box benchmarks, generated the same way every run.
#include <string>
#include <utility>
#include <vector>

#include "common/Json.h"

namespace BoxBenchData {

// A realistic session: a user record, 100 application records, 20,000 report rows and
// about twenty small values; 25 keys.
std::vector<std::pair<std::string, Json>> session();
// count texts of a few KB each (mostly ASCII, some accents).
std::vector<std::pair<std::string, std::string>> blobs(int count);
// A 200-byte value for write n.
std::string smallValue(int n);

} // namespace BoxBenchData
