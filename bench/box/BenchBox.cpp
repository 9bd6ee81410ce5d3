// The box against SQLite used as a key-value store, on the same data, case by case:
// BM_Box<Case> and BM_Sqlite<Case> run side by side, round after round, and the median of the
// rounds' ratios (box / SQLite, wall time) is printed at the end with its goal.
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "BoxBenchData.h"
#include "SqliteStore.h"
#include "common/Console.h"
#include "store/Box.h"
#include "store/StoreError.h"

namespace {

QTemporaryDir *root = nullptr;

QString place(const QString &name)
{
    return root->filePath(name);
}

// Awaits a task or a write the way a coroutine of the client would, turning the event loop only
// while it is not finished: one that finishes at once costs no loop turn.
template <typename Awaitable>
void wait(Awaitable &&awaitable)
{
    std::exception_ptr error;
    bool finished = false;
    auto waiter = [&]() -> QCoro::Task<void> {
        try {
            co_await awaitable;
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    };
    auto task = waiter();
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error)
        std::rethrow_exception(error);
}

std::unique_ptr<Box> openBox(const QString &dir)
{
    auto box = std::make_unique<Box>(dir, QStringLiteral("data"), BoxFileSystem::native());
    box->startOpening();
    wait(box->ready());
    return box;
}

BoxValue boxValueOf(const std::string &key, const Json &json)
{
    // The stores keep this one list of six integers as a typed list.
    if (key == "chartDatas")
        return BoxValue::fromIntList(json.get<std::vector<qint64>>());
    return BoxValue::fromJson(json);
}

void fresh(const QString &dir)
{
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
}

// ---- OpenSession: the session box opened and every value decoded.

void prepareSession()
{
    const auto values = BoxBenchData::session();
    fresh(place(QStringLiteral("session")));
    {
        auto box = openBox(place(QStringLiteral("session")));
        std::vector<Box::Change> changes;
        for (const auto &[key, json] : values)
            changes.emplace_back(BoxKey(key), boxValueOf(key, json));
        wait(box->putAll(std::move(changes)));
    }
    SqliteStore db(place(QStringLiteral("session.db")));
    db.begin();
    for (const auto &[key, json] : values)
        db.put(key, json.dump());
    db.commit();
}

void BM_BoxOpenSession(benchmark::State &state)
{
    for (auto _ : state) {
        auto box = openBox(place(QStringLiteral("session")));
        benchmark::DoNotOptimize(box->size());
    }
}

void BM_SqliteOpenSession(benchmark::State &state)
{
    for (auto _ : state) {
        SqliteStore db(place(QStringLiteral("session.db")));
        std::map<std::string, Json> values;
        db.forEach([&](std::string_view key, std::string_view value) {
            values.emplace(std::string(key), Json::parse(value));
        });
        benchmark::DoNotOptimize(values.size());
    }
}

// ---- OpenBlobs: 2,000 texts of a few KB loaded into memory.

void prepareBlobs()
{
    const auto blobs = BoxBenchData::blobs(2000);
    fresh(place(QStringLiteral("blobs")));
    {
        auto box = openBox(place(QStringLiteral("blobs")));
        std::vector<Box::Change> changes;
        for (const auto &[key, text] : blobs)
            changes.emplace_back(BoxKey(key), BoxValue::fromText(text));
        wait(box->putAll(std::move(changes)));
    }
    SqliteStore db(place(QStringLiteral("blobs.db")));
    db.begin();
    for (const auto &[key, text] : blobs)
        db.put(key, text);
    db.commit();
}

void BM_BoxOpenBlobs(benchmark::State &state)
{
    for (auto _ : state) {
        auto box = openBox(place(QStringLiteral("blobs")));
        benchmark::DoNotOptimize(box->size());
    }
}

void BM_SqliteOpenBlobs(benchmark::State &state)
{
    for (auto _ : state) {
        SqliteStore db(place(QStringLiteral("blobs.db")));
        std::map<std::string, std::string> values;
        db.forEach([&](std::string_view key, std::string_view value) {
            values.emplace(std::string(key), std::string(value));
        });
        benchmark::DoNotOptimize(values.size());
    }
}

// The same box file's bytes read into memory: the floor under any reader.
void BM_ReadFileOnly(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(place(QStringLiteral("blobs/data.qbox")));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            state.SkipWithError("cannot open the blob box file");
        std::string bytes;
        bytes.resize(size_t(f.size()));
        f.read(bytes.data(), qint64(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

// ---- WriteOne: one small write until it is complete, in a store of 1,000 entries.

constexpr int writeOneKeys = 1000;

void BM_BoxWriteOne(benchmark::State &state)
{
    const QString dir = place(QStringLiteral("writeone"));
    fresh(dir);
    auto box = openBox(dir);
    for (int i = 0; i < writeOneKeys; ++i)
        box->put(BoxKey("k" + std::to_string(i)), BoxValue::fromText(BoxBenchData::smallValue(i)));
    wait(box->flush());
    int n = 0;
    for (auto _ : state) {
        wait(box->put(BoxKey("k" + std::to_string(n % writeOneKeys)), BoxValue::fromText(BoxBenchData::smallValue(n))));
        ++n;
    }
}

void BM_SqliteWriteOne(benchmark::State &state)
{
    const QString dir = place(QStringLiteral("writeone-db"));
    fresh(dir);
    SqliteStore db(dir + QStringLiteral("/kv.db"));
    db.begin();
    for (int i = 0; i < writeOneKeys; ++i)
        db.put("k" + std::to_string(i), BoxBenchData::smallValue(i));
    db.commit();
    int n = 0;
    for (auto _ : state) {
        db.put("k" + std::to_string(n % writeOneKeys), BoxBenchData::smallValue(n));
        ++n;
    }
}

// ---- Write10k: 10,000 writes of 200-byte values into an empty store.

void BM_BoxWrite10k(benchmark::State &state)
{
    const QString dir = place(QStringLiteral("write10k"));
    std::vector<std::string> values;
    for (int i = 0; i < 10000; ++i)
        values.push_back(BoxBenchData::smallValue(i));
    for (auto _ : state) {
        state.PauseTiming();
        fresh(dir);
        auto box = openBox(dir);
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            box->put(BoxKey("k" + std::to_string(i)), BoxValue::fromText(values[size_t(i)]));
        wait(box->flush());
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}

void BM_SqliteWrite10k(benchmark::State &state)
{
    const QString dir = place(QStringLiteral("write10k-db"));
    std::vector<std::string> values;
    for (int i = 0; i < 10000; ++i)
        values.push_back(BoxBenchData::smallValue(i));
    for (auto _ : state) {
        state.PauseTiming();
        fresh(dir);
        auto db = std::make_unique<SqliteStore>(dir + QStringLiteral("/kv.db"));
        state.ResumeTiming();
        db->begin();
        for (int i = 0; i < 10000; ++i)
            db->put("k" + std::to_string(i), values[size_t(i)]);
        db->commit();
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

// ---- Compact: 10,000 live entries and as many dead ones.

void prepareCompact()
{
    // Written frame by frame, so that no automatic compaction runs while it is built.
    std::string file;
    for (int version = 0; version < 2; ++version) {
        for (int i = 0; i < 10000; ++i) {
            const BoxValue value = BoxValue::fromText(BoxBenchData::smallValue(i + version));
            BoxCodec::appendFrame(file, BoxKey("k" + std::to_string(i)), &value);
        }
    }
    fresh(place(QStringLiteral("compact-template")));
    QFile f(place(QStringLiteral("compact-template/data.qbox")));
    f.open(QIODevice::WriteOnly);
    f.write(file.data(), qint64(file.size()));
    f.close();

    fresh(place(QStringLiteral("compact-db-template")));
    SqliteStore db(place(QStringLiteral("compact-db-template/kv.db")));
    db.begin();
    for (int i = 0; i < 10000; ++i) {
        db.put("k" + std::to_string(i), BoxBenchData::smallValue(i + 1));
        db.put("dead" + std::to_string(i), BoxBenchData::smallValue(i));
    }
    db.commit();
    db.begin();
    for (int i = 0; i < 10000; ++i)
        db.remove("dead" + std::to_string(i));
    db.commit();
}

void BM_BoxCompact(benchmark::State &state)
{
    const QString dir = place(QStringLiteral("compact"));
    for (auto _ : state) {
        state.PauseTiming();
        fresh(dir);
        QFile::copy(place(QStringLiteral("compact-template/data.qbox")), dir + QStringLiteral("/data.qbox"));
        auto box = openBox(dir);
        if (box->deadCount() != 10000)
            state.SkipWithError("the box does not hold 10,000 dead entries");
        state.ResumeTiming();
        wait(box->compact());
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}

void BM_SqliteCompact(benchmark::State &state)
{
    const QString dir = place(QStringLiteral("compact-db"));
    for (auto _ : state) {
        state.PauseTiming();
        fresh(dir);
        // Closing the template's connection folded its log into the database file.
        QFile::copy(place(QStringLiteral("compact-db-template/kv.db")), dir + QStringLiteral("/kv.db"));
        auto db = std::make_unique<SqliteStore>(dir + QStringLiteral("/kv.db"));
        state.ResumeTiming();
        db->vacuum();
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

// ---- Reporting.

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Wall and CPU time (all threads) per iteration of each run, in run order, by benchmark name.
    std::map<std::string, std::vector<double>> real;
    std::map<std::string, std::vector<double>> cpu;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                real[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
                cpu[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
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

// The median of the rounds' ratios a / b.
double medianRatio(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    }
    return median(ratios);
}

struct Case
{
    const char *name;
    void (*box)(benchmark::State &);
    void (*sqlite)(benchmark::State &);
    double goal;
};

const Case cases[] = {
    {"OpenSession", BM_BoxOpenSession, BM_SqliteOpenSession, 0.33},
    {"OpenBlobs", BM_BoxOpenBlobs, BM_SqliteOpenBlobs, 0.75},
    {"WriteOne", BM_BoxWriteOne, BM_SqliteWriteOne, 0.2},
    {"Write10k", BM_BoxWrite10k, BM_SqliteWrite10k, 0.5},
    {"Compact", BM_BoxCompact, BM_SqliteCompact, 0.75},
};

constexpr int rounds = 5;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Console::setQuiet(true);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quillet-bench-box-XXXXXX"));
    root = &dir;
    prepareSession();
    prepareBlobs();
    prepareCompact();

    // Round after round, each pair back to back, so that a busy moment of the machine hits
    // both sides of a ratio alike.
    for (int round = 0; round < rounds; ++round) {
        for (const Case &c : cases) {
            benchmark::RegisterBenchmark((std::string("BM_Box") + c.name).c_str(), c.box)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(0.2);
            benchmark::RegisterBenchmark((std::string("BM_Sqlite") + c.name).c_str(), c.sqlite)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(0.2);
            if (std::string(c.name) == "OpenBlobs")
                benchmark::RegisterBenchmark("BM_ReadFileOnly", BM_ReadFileOnly)
                    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(0.2);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The goals are on wall time; on a machine shared with other work the CPU time ratio (which
    // leaves out waiting for the disk) shows what the wall time ratio would be without that noise.
    std::printf("\nmedian ratio box / SQLite over %d rounds (wall time; CPU time of all threads beside):\n", rounds);
    for (const Case &c : cases) {
        const std::string box = std::string("BM_Box") + c.name;
        const std::string sqlite = std::string("BM_Sqlite") + c.name;
        if (reporter.real[box].empty() || reporter.real[sqlite].empty())
            continue;
        const double ratio = medianRatio(reporter.real[box], reporter.real[sqlite]);
        std::printf("  %-12s box %9.3f ms  SQLite %9.3f ms  ratio %.3f  goal <= %.2f  %-6s  cpu ratio %.3f\n", c.name,
                    median(reporter.real[box]), median(reporter.real[sqlite]), ratio, c.goal,
                    ratio <= c.goal ? "met" : "MISSED", medianRatio(reporter.cpu[box], reporter.cpu[sqlite]));
    }
    const auto &blobs = reporter.real["BM_BoxOpenBlobs"];
    const auto &floor = reporter.real["BM_ReadFileOnly"];
    if (!blobs.empty() && !floor.empty()) {
        const double ratio = medianRatio(blobs, floor);
        std::printf("  %-12s box %9.3f ms  file read %6.3f ms  ratio %.3f  goal <= 3.00  %-6s  cpu ratio %.3f\n",
                    "OpenBlobs", median(blobs), median(floor), ratio, ratio <= 3.0 ? "met" : "MISSED",
                    medianRatio(reporter.cpu["BM_BoxOpenBlobs"], reporter.cpu["BM_ReadFileOnly"]));
    }
    return 0;
}
