// A box writer for the crash trials: writes numbered entries until it is killed and prints
// "ok N" on standard output once write N is complete.
//   box_trial_writer DIR FIRST   write from number FIRST on
//   box_trial_writer DIR --probe open the box once and exit: 0 opened, 3 refused
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <vector>

#include "common/Console.h"
#include "store/Box.h"
#include "store/StoreError.h"

namespace {

// The value of entry n: its number, padded to a length that varies with n.
std::string itemText(qint64 n)
{
    std::string text = std::to_string(n) + ':';
    text.resize(text.size() + size_t(50 + (n * 37) % 300), char('a' + n % 26));
    return text;
}

QCoro::Task<void> run(QString dir, qint64 first, bool probe)
{
    Box box(dir, QStringLiteral("data"), BoxFileSystem::native());
    box.startOpening();
    try {
        co_await box.ready();
    } catch (const StoreError &e) {
        Console::line(e.message());
        QCoreApplication::exit(3);
        co_return;
    }
    std::printf("open\n");
    std::fflush(stdout);
    if (probe) {
        QCoreApplication::exit(0);
        co_return;
    }
    // Four writes in flight at a time; each reported as it completes, in start order.
    for (qint64 n = first;; n += 4) {
        std::vector<BoxWrite> writes;
        for (qint64 k = n; k < n + 4; ++k) {
            std::vector<Box::Change> changes;
            changes.emplace_back(BoxKey("item" + std::to_string(k)), BoxValue::fromText(itemText(k)));
            changes.emplace_back(BoxKey("hot" + std::to_string(k % 5)), BoxValue::fromInt(k));
            writes.push_back(box.putAll(std::move(changes)));
        }
        for (qint64 k = n; k < n + 4; ++k) {
            co_await writes[size_t(k - n)];
            std::printf("ok %lld\n", static_cast<long long>(k));
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: box_trial_writer DIR FIRST|--probe\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool probe = qstrcmp(argv[2], "--probe") == 0;
    const qint64 first = probe ? 0 : QByteArray(argv[2]).toLongLong();
    std::optional<QCoro::Task<void>> task;
    QTimer::singleShot(0, &app, [&] { task.emplace(run(dir, first, probe)); });
    return app.exec();
}
