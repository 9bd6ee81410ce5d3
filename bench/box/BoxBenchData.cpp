/*
 * Builds fixed benchmark inputs from three independent generators. session() returns 23 named JSON
 * values: a user record, 100 application records, 20,000 report rows, small lists, ten strings,
 * four numbers and two flags. blobs() makes long random texts, and smallValue() makes one
 * fixed-size string. Each random generator is a std::mt19937 with its own constant seed, so
 * repeated calls in one build produce identical data.
 */
#include "BoxBenchData.h"

#include <nlohmann/json.hpp>
#include <random>

namespace BoxBenchData {

std::vector<std::pair<std::string, Json>> session()
{
    // Only the report-row loop draws from this engine, so the other records are fixed literals and
    // the rows repeat on every call.
    std::mt19937 random(0x5eed);
    std::vector<std::pair<std::string, Json>> values;
    Json user = {{"id", 4711},          {"userName", "zoe.publisher"},     {"name", "Zoë"},
                 {"family", "Example"}, {"email", "zoe@example.localhost"}, {"mobile", "09120000000"},
                 {"role", "publisher"}, {"isVerified", true},              {"wallet", "TQ1234567890abcdef"},
                 {"balance", 12500000}, {"createdAt", "2026-01-02T03:04:05Z"}, {"avatar", nullptr}};
    values.emplace_back("infoData", user);
    Json apps = Json::array();
    // Status cycles by index: i = 0, 3, 6 … get "under review" and the others "APPROVED"; even i
    // are verified.
    for (int i = 0; i < 100; ++i) {
        apps.push_back({{"id", 1000 + i},
                        {"name", "Application " + std::to_string(i)},
                        {"packageName", "com.example.app" + std::to_string(i)},
                        {"status", i % 3 ? "APPROVED" : "under review"},
                        {"storeLink", "https://store.localhost/app" + std::to_string(i)},
                        {"admobAppId", "ca-app-pub-0000000000000000~" + std::to_string(1000000 + i)},
                        {"appAdsTxt", "example.com, pub-0000000000000000, DIRECT, f08c47fec0942fa0"},
                        {"icon", "/files/images/icon" + std::to_string(i) + ".png"},
                        {"screenShots", {"/files/images/a.png", "/files/images/b.png"}},
                        {"adUnits", Json::array({{{"name", "banner"}, {"token", nullptr}}})},
                        {"rating", 4.5},
                        {"verified", i % 2 == 0}});
    }
    values.emplace_back("applicationDate", apps);
    values.emplace_back("adminApplicationDate", Json::array());
    Json rows = Json::array();
    std::uniform_int_distribution<int> clicks(0, 500);
    std::uniform_int_distribution<int> micros(0, 5000000);
    // DATE advances once every 20 rows while AD_UNIT cycles through 20 ids, so each DATE string
    // appears with each of the 20 units once. For example, rows 0–19 carry "20240101" and row 20
    // starts "20240102".
    for (int i = 0; i < 20000; ++i) {
        // impressions is a multiple of 40 in 0..20000. MATCHED_REQUESTS adds a further draw, so it
        // is never below IMPRESSIONS. Braced-list elements are evaluated left to right, so the
        // draw order is fixed.
        const int impressions = clicks(random) * 40;
        // SHOW_RATE lies in [0, 1] in steps of 1/500.
        rows.push_back({{"DATE", std::to_string(20240101 + i / 20)},
                        {"AD_UNIT", "ca-app-pub-0000000000000000/" + std::to_string(1000000000 + i % 20)},
                        {"ESTIMATED_EARNINGS", micros(random)},
                        {"CLICKS", clicks(random)},
                        {"IMPRESSIONS", impressions},
                        {"MATCHED_REQUESTS", impressions + clicks(random)},
                        {"SHOW_RATE", double(clicks(random)) / 500.0}});
    }
    values.emplace_back("admobData", rows);
    values.emplace_back("admobAdUnitData", Json::array({{{"adUnitId", "u1"}, {"displayName", "banner"}, {"adFormat", "BANNER"}}}));
    values.emplace_back("admobAppInfo", Json::array({{{"appId", "a1"}, {"name", "Application 0"}}}));
    const char *texts[] = {"TokenPersonalInformation", "allPersonalInformation", "userName", "dateAdmob",
                           "selectedApp", "payDate", "walletAddress", "versionText", "lastLogin", "deviceName"};
    // Each text value is its key plus " value", for example "payDate value".
    for (const char *key : texts)
        values.emplace_back(key, std::string(key) + " value");
    const char *numbers[] = {"hourTime", "selectedIndex", "incomeMicros", "hiddenCount"};
    // These four keys get 13, 14, 15 and 16 in order.
    for (int i = 0; i < 4; ++i)
        values.emplace_back(numbers[i], 13 + i);
    values.emplace_back("isModeDark", true);
    values.emplace_back("firstTime", false);
    values.emplace_back("chartDatas", Json::array({0, 0, 1, 0, 0, 0}));
    return values;
}

std::vector<std::pair<std::string, std::string>> blobs(int count)
{
    // This uses a separate seed from session(), so the two generators do not affect each other.
    std::mt19937 random(0xb10b);
    std::uniform_int_distribution<int> length(8000, 12000);
    std::uniform_int_distribution<int> letter(0, 25);
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        std::string text;
        // The target length is counted in bytes, between 8000 and 12000.
        const int n = length(random);
        text.reserve(size_t(n) + 2);
        // The loop stops once the size reaches n. A multi-byte "é" appended last can overshoot by
        // one byte, which the extra reserve covers.
        while (int(text.size()) < n) {
            const int l = letter(random);
            // Draw 0 gives "é" and draw 1 gives a space. Draws 2–25 give 'a' + l, which is 'c' to
            // 'z'.
            if (l == 0)
                text += "é";
            else
                text += char(l == 1 ? ' ' : 'a' + l);
        }
        out.emplace_back("blob" + std::to_string(i), std::move(text));
    }
    return out;
}

std::string smallValue(int n)
{
    // The numeric prefix keeps values distinct, and resize pads with one letter chosen by n % 26.
    // For example, n = 3 gives "3:" followed by 198 'd' characters, and n = 27 pads with 'b'.
    std::string value = std::to_string(n) + ':';
    value.resize(200, char('a' + n % 26));
    return value;
}

} // namespace BoxBenchData
