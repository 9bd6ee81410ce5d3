// Start-up benchmark: wall time from launch to the first painted frame and the peak resident
// memory of
//   floor  - a one-window, one-label Qt Widgets program (built next to this one),
//   login  - quillet with an empty data directory (its first frame of the login screen),
//   home   - quillet with stored credentials against a local demo backend (first frame of the
//            home shell),
//   home-cheap - the same against a second backend started with --cheap-password-hashing, which
//            shows how much of the home figure is the server's password hashing per login,
//   home-full - the same against a third backend started with --login-memory 0: every one of the
//            start's logins pays a full Argon2id check (the backend otherwise lets a password it
//            has just verified in again from a keyed digest; a user's first start of the day pays
//            one full check, between home and home-full),
// measured side by side, round after round, in one run. Prints a table, the CPU time each backend
// spent per home start, and a JSON document.
//
//   bench_startup [--runs N] [--json FILE] [--client QUILLET]
//
// Run it inside a keyring session (scripts/with-keyring.sh) so that the credential store
// answers at once; without one the client waits for the store's time-out and the figures show
// that wait. The display is the environment's (xvfb-run for X11); without DISPLAY or
// QT_QPA_PLATFORM the offscreen platform is used for every program alike.
// Linux only: the children's peak memory comes from wait4().
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Env = std::map<std::string, std::string>;

const char *const probeLine = "startup-probe: first frame of ";

struct Child
{
    pid_t pid = -1;
    int output = -1; // stdout and stderr together
};

Child spawn(const std::vector<std::string> &args, const Env &env)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(2);
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        for (const auto &[name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char *> argv;
        for (const auto &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::fprintf(stderr, "could not start %s: %s\n", args[0].c_str(), std::strerror(errno));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads one line (without the newline) within the deadline; nullopt at end of output or time-out.
std::optional<std::string> readLine(int fd, std::string &buffer, Clock::time_point deadline)
{
    for (;;) {
        if (const auto end = buffer.find('\n'); end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return std::nullopt;
        buffer.append(chunk, size_t(n));
    }
}

struct Run
{
    bool ok = false;
    double firstFrameMs = 0;
    double peakMb = 0;
    double cpuMs = 0; // user + system time of the whole run, which a busy machine inflates far less
    std::string route;
    std::string tail; // the last lines, when the run failed
};

Run measure(const std::vector<std::string> &args, const Env &env, int timeoutMs)
{
    Run run;
    const auto start = Clock::now();
    Child child = spawn(args, env);
    std::string buffer;
    std::vector<std::string> lines;
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    while (auto line = readLine(child.output, buffer, deadline)) {
        if (line->rfind(probeLine, 0) == 0) {
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            run.route = line->substr(std::strlen(probeLine));
            run.ok = true;
            break;
        }
        lines.push_back(*line);
    }
    // Let it leave on its own for a moment (its exit is not timed), then make sure it has.
    const auto leave = Clock::now() + std::chrono::seconds(5);
    while (readLine(child.output, buffer, leave)) {
    }
    kill(child.pid, SIGKILL);
    close(child.output);
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    run.peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    if (!run.ok) {
        for (size_t i = lines.size() > 4 ? lines.size() - 4 : 0; i < lines.size(); ++i)
            run.tail += "    " + lines[i].substr(0, 160) + (lines[i].size() > 160 ? "...\n" : "\n");
    }
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Backend
{
    Child process;
    std::string baseUrl;
    std::string user;
    std::string password;
    std::thread drain;
};

// Starts the demo backend, seeded, on a free loopback port; keeps reading its output so that
// it never blocks on a full pipe.
bool startBackend(Backend &backend, const std::string &dataDir, std::vector<std::string> extraArgs)
{
    std::vector<std::string> args{QUILLET_SERVER_BIN, "--port", "0", "--bind", "127.0.0.1", "--data", dataDir,
                                  "--seed", "--approval-delay", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    backend.process = spawn(args, {});
    std::string buffer;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    const std::string publisher = "demo publisher: ";
    const std::string listening = "listening on ";
    while (auto line = readLine(backend.process.output, buffer, deadline)) {
        if (line->rfind(publisher, 0) == 0) {
            // "demo publisher: USER password: PASSWORD"
            const std::string rest = line->substr(publisher.size());
            const auto mark = rest.find(" password: ");
            if (mark != std::string::npos) {
                backend.user = rest.substr(0, mark);
                backend.password = rest.substr(mark + std::strlen(" password: "));
            }
        } else if (line->rfind(listening, 0) == 0) {
            backend.baseUrl = line->substr(listening.size());
            break;
        }
    }
    const int fd = backend.process.output;
    backend.drain = std::thread([fd] {
        char chunk[4096];
        while (read(fd, chunk, sizeof chunk) > 0) {
        }
    });
    return !backend.baseUrl.empty() && !backend.user.empty() && !backend.password.empty();
}

void stopBackend(Backend &backend)
{
    if (backend.process.pid > 0) {
        kill(backend.process.pid, SIGTERM);
        waitpid(backend.process.pid, nullptr, 0);
    }
    if (backend.drain.joinable())
        backend.drain.join();
    close(backend.process.output);
}

// User plus system CPU time of a process so far, in milliseconds (Linux /proc).
double cpuMs(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which may hold spaces, start past the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = fields[11].toDouble() + fields[12].toDouble(); // utime, stime
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

bool runCli(const std::vector<std::string> &args)
{
    std::vector<std::string> all{QUILLET_CLI_BIN};
    all.insert(all.end(), args.begin(), args.end());
    Child child = spawn(all, {});
    std::string buffer;
    while (readLine(child.output, buffer, Clock::now() + std::chrono::seconds(20))) {
    }
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string jsonText(const std::string &text)
{
    return QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact).mid(1).chopped(1).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 7;
    std::string jsonFile;
    std::string client = QUILLET_BIN; // another build of the client, to compare two builds
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--json" && i + 1 < argc)
            jsonFile = argv[++i];
        else if (arg == "--client" && i + 1 < argc)
            client = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--json FILE] [--client QUILLET]\n", argv[0]);
            return 2;
        }
    }

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "could not create a temporary folder\n");
        return 2;
    }
    const std::string root = QDir(work.path()).absolutePath().toStdString();
    Env common;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        common["QT_QPA_PLATFORM"] = "offscreen";
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = root + "/runtime";
        QDir().mkpath(QString::fromStdString(runtime));
        QFile::setPermissions(QString::fromStdString(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        common["XDG_RUNTIME_DIR"] = runtime;
    }
    // A settings file of the user must not point the client elsewhere.
    {
        QFile empty(QString::fromStdString(root + "/settings.ini"));
        empty.open(QIODevice::WriteOnly);
    }
    common["QUILLET_SETTINGS"] = root + "/settings.ini";
    const char *platform = common.count("QT_QPA_PLATFORM") ? "offscreen"
                           : std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM")
                                                            : "default (DISPLAY)";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        std::fprintf(stderr, "note: no D-Bus session; the credential store will time out (run under scripts/with-keyring.sh)\n");

    Backend backend, cheapBackend, fullBackend;
    const bool started = startBackend(backend, root + "/server", {})
                         && startBackend(cheapBackend, root + "/server-cheap", {"--cheap-password-hashing"})
                         && startBackend(fullBackend, root + "/server-full", {"--login-memory", "0"});
    auto stopBackends = [&] {
        for (Backend *server : {&backend, &cheapBackend, &fullBackend}) {
            if (server->process.pid > 0)
                stopBackend(*server);
        }
    };
    if (!started) {
        std::fprintf(stderr, "the demo backend did not start\n");
        stopBackends();
        return 1;
    }

    // Stored credentials: written to the session box as an earlier version kept them; the
    // client's first start moves the password into the credential store and logs in, which the
    // warm-up runs below do.
    auto homeData = [&](const Backend &server, const std::string &dir) {
        QDir().mkpath(QString::fromStdString(dir));
        return runCli({"box", "put", dir, "data", "userName", jsonText(server.user)})
               && runCli({"box", "put", dir, "data", "password", jsonText(server.password)});
    };
    const std::string homeDir = root + "/home-data";
    const std::string cheapHomeDir = root + "/home-cheap-data";
    const std::string fullHomeDir = root + "/home-full-data";
    if (!homeData(backend, homeDir) || !homeData(cheapBackend, cheapHomeDir) || !homeData(fullBackend, fullHomeDir)) {
        std::fprintf(stderr, "could not store the credentials with quillet-cli\n");
        stopBackends();
        return 1;
    }

    Env loginEnv = common;
    loginEnv["QUILLET_BASE_URL"] = backend.baseUrl;
    loginEnv["QUILLET_STARTUP_PROBE"] = "/sighUp_app,/Login_app";
    Env homeEnv = common;
    homeEnv["QUILLET_BASE_URL"] = backend.baseUrl;
    homeEnv["QUILLET_DATA_DIR"] = homeDir;
    homeEnv["QUILLET_STARTUP_PROBE"] = "/Home_app";
    Env cheapEnv = homeEnv;
    cheapEnv["QUILLET_BASE_URL"] = cheapBackend.baseUrl;
    cheapEnv["QUILLET_DATA_DIR"] = cheapHomeDir;
    Env fullEnv = homeEnv;
    fullEnv["QUILLET_BASE_URL"] = fullBackend.baseUrl;
    fullEnv["QUILLET_DATA_DIR"] = fullHomeDir;

    struct Subject
    {
        const char *name;
        std::vector<double> times;
        std::vector<double> peaks;
        std::vector<double> cpu;
        int failures = 0;
    };
    Subject bare{"floor"}, login{"login"}, home{"home"}, cheap{"home-cheap"}, full{"home-full"};
    const int timeoutMs = 20'000;

    // Warm-up: loads the shared libraries once and completes the first login of the home data.
    measure({FLOOR_BIN}, common, timeoutMs);
    {
        Env env = loginEnv;
        env["QUILLET_DATA_DIR"] = root + "/login-warmup";
        measure({client}, env, timeoutMs);
    }
    for (const Env *env : {&homeEnv, &cheapEnv, &fullEnv}) {
        const Run first = measure({client}, *env, timeoutMs);
        if (!first.ok)
            std::fprintf(stderr, "warm-up of the home shell did not reach its first frame:\n%s", first.tail.c_str());
    }

    auto record = [](Subject &subject, const Run &run) {
        if (run.ok) {
            subject.times.push_back(run.firstFrameMs);
            subject.peaks.push_back(run.peakMb);
            subject.cpu.push_back(run.cpuMs);
        } else {
            ++subject.failures;
            std::fprintf(stderr, "%s: no first frame\n%s", subject.name, run.tail.c_str());
        }
    };
    const double serverStart = cpuMs(backend.process.pid);
    const double cheapStart = cpuMs(cheapBackend.process.pid);
    const double fullStart = cpuMs(fullBackend.process.pid);
    for (int round = 0; round < runs; ++round) {
        record(bare, measure({FLOOR_BIN}, common, timeoutMs));
        Env env = loginEnv;
        env["QUILLET_DATA_DIR"] = root + "/login-" + std::to_string(round); // empty: created by the client
        record(login, measure({client}, env, timeoutMs));
        record(home, measure({client}, homeEnv, timeoutMs));
        record(cheap, measure({client}, cheapEnv, timeoutMs));
        record(full, measure({client}, fullEnv, timeoutMs));
    }
    // The login screen sends nothing, so each backend's CPU time belongs to its home starts.
    const double serverMsPerStart = (cpuMs(backend.process.pid) - serverStart) / runs;
    const double cheapServerMsPerStart = (cpuMs(cheapBackend.process.pid) - cheapStart) / runs;
    const double fullServerMsPerStart = (cpuMs(fullBackend.process.pid) - fullStart) / runs;
    stopBackends();

    const double floorMs = median(bare.times);
    std::printf("start-up to first frame, %d rounds, platform %s\n", runs, platform);
    std::printf("%-10s %12s %10s %12s %12s %8s %8s\n", "program", "median ms", "min ms", "peak MB", "ratio", "cpu ms",
                "failed");
    QJsonObject report;
    report["runs"] = runs;
    report["platform"] = QString::fromLatin1(platform);
    for (const Subject *subject : {&bare, &login, &home, &cheap, &full}) {
        const double med = median(subject->times);
        const double min = subject->times.empty() ? 0 : *std::min_element(subject->times.begin(), subject->times.end());
        const double peak = subject->peaks.empty() ? 0 : *std::max_element(subject->peaks.begin(), subject->peaks.end());
        const double ratio = floorMs > 0 ? med / floorMs : 0;
        std::printf("%-10s %12.1f %10.1f %12.1f %11.2fx %8.1f %8d\n", subject->name, med, min, peak, ratio,
                    median(subject->cpu), subject->failures);
        QJsonObject entry;
        entry["medianMs"] = med;
        entry["minMs"] = min;
        entry["peakMb"] = peak;
        entry["ratioToFloor"] = ratio;
        entry["medianCpuMs"] = median(subject->cpu);
        entry["failures"] = subject->failures;
        QJsonArray times;
        for (double t : subject->times)
            times.append(t);
        entry["timesMs"] = times;
        report[QString::fromLatin1(subject->name)] = entry;
    }
    const double loginRatio = floorMs > 0 ? median(login.times) / floorMs : 0;
    const double homeRatio = floorMs > 0 ? median(home.times) / floorMs : 0;
    const double cheapRatio = floorMs > 0 ? median(cheap.times) / floorMs : 0;
    const double fullRatio = floorMs > 0 ? median(full.times) / floorMs : 0;
    std::printf("backend CPU per home start: %.1f ms (default), %.1f ms (cheap hashing), %.1f ms (every login "
                "checked in full)\n",
                serverMsPerStart, cheapServerMsPerStart, fullServerMsPerStart);
    report["backendCpuMsPerHomeStart"] = serverMsPerStart;
    report["cheapBackendCpuMsPerHomeStart"] = cheapServerMsPerStart;
    report["fullCheckBackendCpuMsPerHomeStart"] = fullServerMsPerStart;
    double peak = 0;
    for (const Subject *subject : {&login, &home, &cheap, &full}) {
        for (double p : subject->peaks)
            peak = std::max(peak, p);
    }
    const bool loginOk = login.failures == 0 && loginRatio <= 2.0;
    const bool homeOk = home.failures == 0 && homeRatio <= 3.0;
    const bool cheapOk = cheap.failures == 0 && cheapRatio <= 3.0;
    const bool fullOk = full.failures == 0 && fullRatio <= 3.0;
    // The client's own processor time, which does not shrink with a faster floor.
    const double floorCpu = median(bare.cpu);
    const double cpuRatio = floorCpu > 0 ? median(home.cpu) / floorCpu : 0;
    const bool cpuOk = home.failures == 0 && cpuRatio <= 4.0;
    const bool memoryOk = peak < 150.0;
    std::printf("goals: login <= 2x floor: %s (%.2fx); home <= 3x floor: %s (%.2fx; with cheap hashing %s, %.2fx; "
                "every login checked in full %s, %.2fx); home cpu <= 4x floor cpu: %s (%.2fx); peak < 150 MB: %s "
                "(%.1f MB)\n",
                loginOk ? "met" : "MISSED", loginRatio, homeOk ? "met" : "MISSED", homeRatio,
                cheapOk ? "met" : "MISSED", cheapRatio, fullOk ? "met" : "MISSED", fullRatio,
                cpuOk ? "met" : "MISSED", cpuRatio, memoryOk ? "met" : "MISSED", peak);
    QJsonObject goals;
    goals["loginWithin2xFloor"] = loginOk;
    goals["homeWithin3xFloor"] = homeOk;
    goals["homeWithCheapHashingWithin3xFloor"] = cheapOk;
    goals["homeWithEveryLoginCheckedWithin3xFloor"] = fullOk;
    goals["homeCpuWithin4xFloorCpu"] = cpuOk;
    goals["peakBelow150Mb"] = memoryOk;
    report["goals"] = goals;
    const QByteArray json = QJsonDocument(report).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    if (!jsonFile.empty()) {
        if (FILE *out = std::fopen(jsonFile.c_str(), "w")) {
            std::fwrite(json.constData(), 1, size_t(json.size()), out);
            std::fclose(out);
        }
    }
    return 0;
}
