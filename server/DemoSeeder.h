#pragma once
// The demo publisher's data: applications in every workflow state, ad units with and without
// tokens, and store pages on this server for the admin review's image scraping.
#include <cstdint>
#include <optional>
#include <string>

class DemoBackend;

class DemoSeeder
{
public:
    static constexpr const char *publisherName = "demo";

    // The big publisher's sizes.
    static constexpr int bigApplications = 300;
    static constexpr int bigAdUnits = 200;
    static constexpr int bigStatisticsDays = 3 * 365 + 1;

    // Adds the applications of the demo publisher. Call under the backend's lock.
    static void seed(DemoBackend &backend, std::int64_t userId);
    // The same, grown to the big publisher's sizes; the backend then reports bigStatisticsDays
    // days of statistics (kept in the data, so a restart reports the same).
    static void seedBig(DemoBackend &backend, std::int64_t userId);
    // Points seeded applications' links at this run's address and writes missing images.
    static void refreshStoreLinks(DemoBackend &backend);
    // The store page of a seeded application, or nothing for an unknown name.
    static std::optional<std::string> storePage(DemoBackend &backend, const std::string &slug);
};
