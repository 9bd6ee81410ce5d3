/*
 * Builds records shaped like backend list entries, and pages holding consecutive ids with a
 * separate total so tests can make controllers request further pages.
 */
#pragma once
// Small backend records for the controller tests.
#include <nlohmann/json.hpp>

#include "common/Json.h"

// Screenshots are present by default; false gives a record without that key.
inline Json applicationRecord(qint64 id, bool withScreenshots = true)
{
    Json app = {{"platform", "android"},     {"status", "pending"},  {"id", id},
                {"user_id", 1},             {"name", "App " + std::to_string(id)},
                {"description", ""},        {"url", "https://example.invalid/app"},
                {"created_at", 1},          {"last_status_change", 1},
                {"thumbnail", "thumb.png"}};
    if (withScreenshots)
        app["screenshots"] = Json::array({"s1.png", "s2.png"});
    return app;
}

inline Json applicationPage(qint64 firstId, int count, qint64 total)
{
    // applicationPage(31, 15, 45) gives ids 31 to 45 with total 45, the second page of a 45-record
    // list.
    Json data = Json::array();
    for (int i = 0; i < count; ++i)
        data.push_back(applicationRecord(firstId + i));
    return Json{{"data", data}, {"total", total}};
}
