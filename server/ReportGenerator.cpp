/*
 * Produces a synthetic, repeatable report for ad units. Only units with a non-empty token take
 * part; for each, forEachRow walks dayCount local days ending today, seeds from the token and the
 * date, and derives that day's figures. rows and totalMicros share that walk, so for the same
 * arguments the total equals the sum of ESTIMATED_EARNINGS in the report.
 */
#include "ReportGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
using namespace std::chrono;

std::uint64_t mix(std::uint64_t x)
{
    // Adding a constant and then two xor-shift-and-multiply rounds spreads a small change in the
    // input over all 64 bits.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t hashText(const std::string &text)
{
    std::uint64_t h = 1469598103934665603ULL;
    // Folds each byte in by xor then multiply, so equal text always gives the same value and hence
    // the same figures.
    for (const unsigned char c : text)
        h = (h ^ c) * 1099511628211ULL;
    return h;
}

sys_days localToday(std::int64_t nowMs)
{
    // Takes the calendar date in the server's local time zone, so day boundaries follow the local
    // clock.
    const std::time_t seconds = std::time_t(nowMs / 1000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return sys_days(year(local.tm_year + 1900) / month(unsigned(local.tm_mon + 1)) / day(unsigned(local.tm_mday)));
}

std::string dateText(sys_days d)
{
    const year_month_day ymd(d);
    char buffer[16];
    // Eight digits, year then month then day, zero-padded.
    std::snprintf(buffer, sizeof buffer, "%04d%02u%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return buffer;
}

// Revenue per thousand impressions, in micros, by format.
std::int64_t ecpmMicros(const std::string &type)
{
    if (type == "interstitial")
        return 3'500'000;
    if (type == "rewarded" || type == "rewarded_interstitial")
        return 6'000'000;
    if (type == "app_open")
        return 2'500'000;
    if (type == "native_advanced")
        return 1'800'000;
    // Banner and any type not listed above.
    return 700'000;
}

struct DayFigures
{
    std::int64_t impressions;
    std::int64_t clicks;
    std::int64_t matched;
    double showRate;
    std::int64_t earnings;
};

DayFigures figures(const Records::AdUnit &unit, sys_days d, std::uint64_t seed)
{
    const unsigned dayOfWeek = std::chrono::weekday(d).c_encoding();
    // c_encoding numbers Sunday 0 and Saturday 6; those days get 30% more impressions.
    const double weekend = (dayOfWeek == 0 || dayOfWeek == 6) ? 1.3 : 1.0;
    // base depends on the token alone (300 to 2799), so a unit keeps its size from day to day and
    // the seed only adds per-day noise.
    const std::int64_t base = 300 + std::int64_t(mix(hashText(*unit.token)) % 2500);
    const double noise = 0.7 + double(seed % 600) / 1000.0;
    // Worked: base 1000 on a weekday with noise 1.0 gives 1000 impressions; show rate 0.8 gives
    // matched = ceil(1000 / 0.8) = 1250; a banner at ecpmNoise 1.0 earns 1000 * 700,000 / 1000 =
    // 700,000 micros.
    const std::int64_t impressions = std::max<std::int64_t>(1, std::int64_t(double(base) * weekend * noise));
    const double showRate = 0.62 + double((seed >> 12) % 350) / 1000.0;
    const std::int64_t matched = std::int64_t(std::ceil(double(impressions) / showRate));
    const double ctr = 0.004 + double((seed >> 24) % 250) / 10000.0;
    const std::int64_t clicks = std::int64_t(double(impressions) * ctr);
    const double ecpmNoise = 0.8 + double((seed >> 36) % 400) / 1000.0;
    const std::int64_t earnings = std::int64_t(double(impressions) * double(ecpmMicros(unit.type)) * ecpmNoise / 1000.0);
    return {impressions, clicks, matched, std::round(showRate * 10000.0) / 10000.0, earnings};
}

Json row(const std::string &date, const std::string &token, const DayFigures &f)
{
    Json out = Json::object();
    out["DATE"] = date;
    out["AD_UNIT"] = token;
    out["ESTIMATED_EARNINGS"] = f.earnings;
    out["CLICKS"] = f.clicks;
    out["IMPRESSIONS"] = f.impressions;
    out["MATCHED_REQUESTS"] = f.matched;
    out["SHOW_RATE"] = f.showRate;
    return out;
}

template<typename Visit>
void forEachRow(const std::vector<Records::AdUnit> &units, std::int64_t nowMs, int dayCount, Visit visit)
{
    const sys_days today = localToday(nowMs);
    for (const auto &unit : ReportGenerator::earning(units)) {
        for (int i = dayCount - 1; i >= 0; --i) {
            const sys_days d = today - std::chrono::days(i);
            const std::string date = dateText(d);
            const std::uint64_t seed = mix(hashText(*unit.token + "|" + date));
            const DayFigures f = figures(unit, d, seed);
            // Some days come as two rows (as the network splits by country), never changing the day's sums.
            if (seed % 4 == 0 && f.impressions > 1) {
                // Worked: 1000 impressions split into 333 and 667; each second part is the
                // remainder, so every figure's two parts add up to the whole.
                const std::int64_t part = f.impressions / 3;
                DayFigures a{part, f.clicks / 3, f.matched / 3, f.showRate, f.earnings / 3};
                DayFigures b{f.impressions - a.impressions, f.clicks - a.clicks, f.matched - a.matched, f.showRate,
                             f.earnings - a.earnings};
                visit(date, *unit.token, a);
                visit(date, *unit.token, b);
            } else {
                visit(date, *unit.token, f);
            }
        }
    }
}
} // namespace

std::vector<Records::AdUnit> ReportGenerator::earning(const std::vector<Records::AdUnit> &units)
{
    std::vector<Records::AdUnit> out;
    for (const auto &unit : units) {
        // A missing token and an empty one both leave the unit out.
        if (unit.token && !unit.token->empty())
            out.push_back(unit);
    }
    return out;
}

Json ReportGenerator::rows(const std::vector<Records::AdUnit> &units, std::int64_t nowMs, int dayCount)
{
    Json out = Json::array();
    forEachRow(units, nowMs, dayCount, [&](const std::string &date, const std::string &token, const DayFigures &f) {
        out.push_back(row(date, token, f));
    });
    return out;
}

std::int64_t ReportGenerator::totalMicros(const std::vector<Records::AdUnit> &units, std::int64_t nowMs, int dayCount)
{
    std::int64_t sum = 0;
    forEachRow(units, nowMs, dayCount, [&](const std::string &, const std::string &, const DayFigures &f) { sum += f.earnings; });
    return sum;
}

Json ReportGenerator::networkUnits(const std::vector<Records::AdUnit> &units)
{
    Json out = Json::array();
    for (const auto &unit : earning(units)) {
        std::string format = unit.type;
        // Formats go out upper-cased, "banner" as "BANNER".
        std::transform(format.begin(), format.end(), format.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        out.push_back({{"adUnitId", *unit.token}, {"displayName", unit.name}, {"adFormat", format}});
    }
    return out;
}
