// The admin application list with 3,000 applications of 300 publishers:
//   open    - the stored list read into the model, sorted newest first, and the first page of
//             cards built (what the page does when it opens or the list reloads);
//   filter  - one keystroke in the search box or one status choice answered: the filter run over
//             all rows and the new first page of cards built;
//   cards-for-all - the list as it was before: one card per application, built at once (the
//             comparison side).
// Each figure is also given as a share of one 60 Hz frame ("frames": 1.0 is 16 ms).
//
//   bench_admin_list [--benchmark_filter=...]
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "admin/AdminApplicationCards.h"
#include "admin/AdminApplicationFilter.h"
#include "admin/AdminApplicationList.h"
#include "admin/AdminApplicationModel.h"
#include "common/Json.h"

namespace {

constexpr int applications = 3000;
constexpr double frameSeconds = 0.016;

const char *const statuses[] = {"init", "admin_reject_init", "pending_txt", "pending_admin_txt_check",
                                "admin_reject_txt", "pending_admob_approval", "accepted"};

const Json &storedList()
{
    static const Json list = [] {
        Json out = Json::array();
        for (int i = 1; i <= applications; ++i) {
            const std::string name = "App " + std::to_string(i) + (i % 7 == 0 ? " Weather" : " Notes");
            Json adunits = Json::array();
            for (int u = 0; u < i % 4; ++u)
                adunits.push_back(Json{{"_id", "u" + std::to_string(i * 10 + u)}, {"id", i * 10 + u},
                                       {"name", "unit " + std::to_string(u)}, {"type", "banner"}, {"is_deleted", false}});
            out.push_back(Json{{"_id", "a" + std::to_string(i)},
                               {"id", i},
                               {"user_id", Json{{"_id", "u" + std::to_string(i % 300)},
                                                {"username", "publisher" + std::to_string(i % 300)},
                                                {"created_at", 1'600'000'000}}},
                               {"name", name},
                               {"description", "A description of " + name},
                               {"url", "https://store.localhost/apps/details?id=app" + std::to_string(i)},
                               {"platform", i % 2 ? "ANDROID" : "IOS"},
                               {"status", statuses[i % 7]},
                               {"txt_content", "example.com, pub-1234567890123456, DIRECT"},
                               {"created_at", 1'700'000'000 + i * 613},
                               {"last_status_change", 1'700'000'000 + i * 613},
                               {"adunits", adunits}});
        }
        return out;
    }();
    return list;
}

// The first page of the filtered rows as cards, the way the page builds them.
int buildPage(const AdminApplicationModel &model, const AdminApplicationFilter &filter, QWidget *context)
{
    QList<AdminApplication> apps;
    const int end = std::min(filter.rowCount(), AdminApplicationList::pageSize);
    for (int row = 0; row < end; ++row)
        apps.append(model.application(filter.mapToSource(filter.index(row, 0)).row()));
    const QList<QWidget *> cards = AdminApplicationCards::build(apps, context);
    const int built = int(cards.size());
    qDeleteAll(cards);
    return built;
}

void frames(benchmark::State &state)
{
    // Seconds per iteration over the seconds of one frame.
    state.counters["frames"] =
        benchmark::Counter(frameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void open(benchmark::State &state)
{
    QWidget context;
    for (auto _ : state) {
        AdminApplicationModel model;
        AdminApplicationFilter filter;
        filter.setSourceModel(&model);
        model.setApplications(storedList());
        benchmark::DoNotOptimize(buildPage(model, filter, &context));
    }
    frames(state);
}
BENCHMARK(open)->Unit(benchmark::kMillisecond);

void filter(benchmark::State &state)
{
    QWidget context;
    AdminApplicationModel model;
    AdminApplicationFilter filter;
    filter.setSourceModel(&model);
    model.setApplications(storedList());
    const QString typed[] = {QStringLiteral("w"), QStringLiteral("we"), QStringLiteral("wea"),
                             QStringLiteral("publisher12"), QString()};
    const QString chosen[] = {QString(), AdminApplicationFilter::waiting, QStringLiteral("pending_txt")};
    std::size_t step = 0;
    for (auto _ : state) {
        if (state.range(0) == 0)
            filter.setSearch(typed[step++ % std::size(typed)]);
        else
            filter.setStatus(chosen[step++ % std::size(chosen)]);
        benchmark::DoNotOptimize(buildPage(model, filter, &context));
    }
    frames(state);
}
BENCHMARK(filter)->Arg(0)->Arg(1)->ArgName("status")->Unit(benchmark::kMillisecond);

void cardsForAll(benchmark::State &state)
{
    QWidget context;
    for (auto _ : state) {
        const QList<QWidget *> cards =
            AdminApplicationCards::build(AdminApplication::listFrom(storedList()), &context);
        benchmark::DoNotOptimize(cards.size());
        qDeleteAll(cards);
    }
    frames(state);
}
BENCHMARK(cardsForAll)->Name("cards-for-all")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
