// Start-up, login (at the real Argon2id cost) and the heaviest read, over loopback.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <random>

#include "DemoServer.h"
#include "common/Json.h"
#include <nlohmann/json.hpp>

namespace {
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("quillet-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

DemoServerOptions optionsFor(const TempDir &dir, bool cheap)
{
    DemoServerOptions o;
    o.dataDir = dir.path.string();
    o.seed = true;
    o.cheapPasswordHashing = cheap;
    o.log = [](const std::string &) {};
    return o;
}

std::string login(httplib::Client &client, const DemoCredentials &who)
{
    const Json body = {{"username", who.user}, {"password", who.password}};
    auto res = client.Post("/login", body.dump(), "application/json");
    return Json::parse(res->body)["msg"]["token"].get<std::string>();
}

// A fresh data folder each time, seeded, at the real hashing cost: what quillet --demo waits for.
void BM_StartSeededAndStop(benchmark::State &state)
{
    for (auto _ : state) {
        TempDir dir;
        DemoServer server;
        benchmark::DoNotOptimize(server.start(optionsFor(dir, false)));
        server.stop();
    }
}
BENCHMARK(BM_StartSeededAndStop)->Unit(benchmark::kMillisecond)->Iterations(5);

// The re-login that precedes every authorised request of the client.
void BM_Login(benchmark::State &state)
{
    TempDir dir;
    DemoServer server;
    server.start(optionsFor(dir, state.range(0) == 1));
    httplib::Client client("127.0.0.1", server.port());
    for (auto _ : state)
        benchmark::DoNotOptimize(login(client, server.publisher()));
    state.SetLabel(state.range(0) == 1 ? "cheap test cost" : "19 MiB, 2 passes");
}
BENCHMARK(BM_Login)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Seventy days of rows for four ad units.
void BM_AppStatistics(benchmark::State &state)
{
    TempDir dir;
    DemoServer server;
    server.start(optionsFor(dir, true));
    httplib::Client client("127.0.0.1", server.port());
    const std::string token = login(client, server.publisher());
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto res = client.Post("/get_app_statistics", headers, R"({"app_id":"7"})", "application/json");
        bytes = res->body.size();
    }
    state.counters["body_bytes"] = double(bytes);
}
BENCHMARK(BM_AppStatistics)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
