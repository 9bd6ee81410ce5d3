// The metrics engine against the straightforward reference on generated report data: one year
// of 50 ad units and three years of 200. Both compute everything the dashboard and the ad unit
// list show; their outputs must be identical. The reference runs once per size (it is slow by
// design) and its output is reused for the check. Prints the median ratio per size at the end.
// Then the decoded-columns runs at three years of 200 units: parsing the response's JSON,
// decoding it into columns, the floor (one pass summing the five columns), the dashboard's
// results and the breakdown of 28 days by ad unit, with their ratios against the goals.
#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "MetricsRuns.h"
#include "metrics/Breakdown.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportColumns.h"
#include "metrics/ReportReading.h"

namespace {

const QString referenceDate = QStringLiteral("20261215");

struct Size
{
    int days;
    int adUnits;
    int rows() const { return days * adUnits; }
};
const Size sizes[] = {{365, 50}, {1095, 200}};

struct Data
{
    Json rows;
    QStringList units;
    Json referenceOutput;
};

std::map<int, Data> &data()
{
    static std::map<int, Data> byRows;
    return byRows;
}

Data &dataFor(int rows)
{
    Data &d = data()[rows];
    if (d.rows.is_null()) {
        for (const Size &s : sizes) {
            if (s.rows() == rows) {
                d.rows = MetricsRuns::generateRows(referenceDate, s.days, s.adUnits, 0x5eed + quint64(rows));
                d.units = MetricsRuns::adUnitIds(s.adUnits);
            }
        }
    }
    return d;
}

bool mismatch = false;

void BM_MetricsReference(benchmark::State &state)
{
    Data &d = dataFor(int(state.range(0)));
    for (auto _ : state) {
        Json out = MetricsRuns::runReference(d.rows, referenceDate, d.units);
        benchmark::DoNotOptimize(out);
        d.referenceOutput = std::move(out);
    }
    state.counters["rows"] = double(state.range(0));
}

void BM_MetricsEngine(benchmark::State &state)
{
    Data &d = dataFor(int(state.range(0)));
    Json last;
    for (auto _ : state) {
        Json out = MetricsRuns::runEngine(d.rows, referenceDate, d.units);
        benchmark::DoNotOptimize(out);
        last = std::move(out);
    }
    // Checked once per size, outside the timing.
    if (d.referenceOutput.is_null())
        d.referenceOutput = MetricsRuns::runReference(d.rows, referenceDate, d.units);
    if (last != d.referenceOutput || last.dump() != d.referenceOutput.dump()) {
        mismatch = true;
        state.SkipWithError("engine output differs from the reference");
    }
    state.counters["rows"] = double(state.range(0));
}

// The JSON text of the rows, as the statistics response carries them.
const std::string &rowsText(int rows)
{
    static std::map<int, std::string> texts;
    std::string &text = texts[rows];
    if (text.empty())
        text = dataFor(rows).rows.dump();
    return text;
}

std::shared_ptr<const ReportColumns> columnsFor(int rows)
{
    static std::map<int, std::shared_ptr<const ReportColumns>> decoded;
    auto &c = decoded[rows];
    if (!c)
        c = ReportColumns::decode(dataFor(rows).rows);
    return c;
}

void BM_ParseJson(benchmark::State &state)
{
    const std::string &text = rowsText(int(state.range(0)));
    for (auto _ : state) {
        Json rows = Json::parse(text);
        benchmark::DoNotOptimize(rows);
    }
}

void BM_Decode(benchmark::State &state)
{
    const Json &rows = dataFor(int(state.range(0))).rows;
    for (auto _ : state) {
        auto columns = ReportColumns::decode(rows);
        benchmark::DoNotOptimize(columns);
    }
}

// The floor: one pass summing the five columns of already-decoded rows.
void BM_FloorSum(benchmark::State &state)
{
    const auto columns = columnsFor(int(state.range(0)));
    for (auto _ : state) {
        double sums[ReportReading::MeasureCount] = {};
        const size_t n = columns->size();
        const double *values[ReportReading::MeasureCount];
        for (int m = 0; m < ReportReading::MeasureCount; ++m)
            values[m] = columns->column(m).data();
        for (size_t i = 0; i < n; ++i)
            for (int m = 0; m < ReportReading::MeasureCount; ++m)
                sums[m] += values[m][i];
        benchmark::DoNotOptimize(sums);
    }
}

// The five results and the twenty figures the dashboard and the charts tab show.
void BM_Dashboard(benchmark::State &state)
{
    const Data &d = dataFor(int(state.range(0)));
    const auto columns = columnsFor(int(state.range(0)));
    for (auto _ : state) {
        auto results = MetricsRuns::dashboard(d.rows, columns, referenceDate);
        benchmark::DoNotOptimize(results);
    }
}

void BM_Breakdown(benchmark::State &state)
{
    const auto columns = columnsFor(int(state.range(0)));
    const int today = *CalendarDay::fromText(referenceDate.toStdString());
    for (auto _ : state) {
        BreakdownTable table = computeBreakdown(*columns, BreakdownGrouping::AdUnit, {today - 27, today});
        benchmark::DoNotOptimize(table);
    }
}

// Collects the per-repetition times so the ratio of medians can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Milliseconds per iteration, wall clock and processor.
    std::map<std::string, std::vector<double>> real, cpu;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            {
                real[run.run_name.str()].push_back(run.GetAdjustedRealTime());
                cpu[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const Size &s : sizes) {
        benchmark::RegisterBenchmark("BM_MetricsReference", BM_MetricsReference)
            ->Arg(s.rows())
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_MetricsEngine", BM_MetricsEngine)
            ->Arg(s.rows())
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    }
    const int big = sizes[1].rows();
    using Run = void (*)(benchmark::State &);
    const std::pair<const char *, Run> columnRuns[] = {{"BM_ParseJson", BM_ParseJson},
                                                       {"BM_Decode", BM_Decode},
                                                       {"BM_FloorSum", BM_FloorSum},
                                                       {"BM_Dashboard", BM_Dashboard},
                                                       {"BM_Breakdown", BM_Breakdown}};
    for (const auto &[name, run] : columnRuns)
        benchmark::RegisterBenchmark(name, run)->Arg(big)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The machine may be shared: processor time is the steadier figure, wall time is shown too.
    std::printf("\nmedian ratio reference / engine (processor time; wall time in brackets):\n");
    double engineCpu[2] = {}, engineReal[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Size &s = sizes[i];
        const std::string suffix = "/" + std::to_string(s.rows());
        const std::string referenceName = "BM_MetricsReference" + suffix + "/iterations:1";
        const std::string engineName = "BM_MetricsEngine" + suffix + "/repeats:5";
        const double referenceCpu = median(reporter.cpu[referenceName]);
        const double referenceReal = median(reporter.real[referenceName]);
        engineCpu[i] = median(reporter.cpu[engineName]);
        engineReal[i] = median(reporter.real[engineName]);
        if (referenceCpu > 0 && engineCpu[i] > 0)
            std::printf("  %7d rows: reference %.1f ms, engine %.2f ms, ratio %.0fx  [%.0fx]\n", s.rows(),
                        referenceCpu, engineCpu[i], referenceCpu / engineCpu[i], referenceReal / engineReal[i]);
    }
    if (engineCpu[0] > 0 && engineCpu[1] > 0)
        std::printf("  engine growth for %.0fx the rows: %.2fx the time  [%.2fx]\n",
                    double(sizes[1].rows()) / sizes[0].rows(), engineCpu[1] / engineCpu[0], engineReal[1] / engineReal[0]);
    // Goals at three years of 200 units, on medians of processor time.
    const auto timeOf = [&](const char *name) {
        const std::string prefix = std::string(name) + "/" + std::to_string(big);
        std::vector<double> all;
        for (const auto &[run, times] : reporter.cpu)
            if (run == prefix || run.rfind(prefix + "/", 0) == 0)
                all.insert(all.end(), times.begin(), times.end());
        return median(all);
    };
    const double floor = timeOf("BM_FloorSum"), parse = timeOf("BM_ParseJson"), decode = timeOf("BM_Decode"),
                 dashboard = timeOf("BM_Dashboard"), breakdown = timeOf("BM_Breakdown");
    if (floor > 0) {
        std::printf("\n%d rows, median processor time against the goals:\n", big);
        std::printf("  floor %.3f ms\n", floor);
        if (dashboard > 0)
            std::printf("  dashboard %.3f ms = %.2fx the floor (goal <= 4x)\n", dashboard, dashboard / floor);
        if (breakdown > 0)
            std::printf("  breakdown %.3f ms = %.2fx the floor (goal <= 4x)\n", breakdown, breakdown / floor);
    }
    if (parse > 0 && decode > 0)
        std::printf("  decode %.2f ms = %.2fx the JSON parse %.2f ms (goal <= 2x)\n", decode, decode / parse, parse);
    if (mismatch)
        std::printf("ENGINE OUTPUT DIFFERS FROM THE REFERENCE\n");
    benchmark::Shutdown();
    return mismatch ? 1 : 0;
}
