// Writer processes killed with SIGKILL at random moments, and a second process trying to open a
// box that a running one holds.
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <random>
#include <set>

#include "BoxTrialKit.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/StoreError.h"

namespace {

using namespace BoxTrialKit;

// Same as the writer's.
std::string itemText(qint64 n)
{
    std::string text = std::to_string(n) + ':';
    text.resize(text.size() + size_t(50 + (n * 37) % 300), char('a' + n % 26));
    return text;
}

std::string textJson(const std::string &s)
{
    return Json(s).dump();
}

void startWriter(QProcess &writer, const QString &dir, const QString &arg)
{
    writer.setProgram(QStringLiteral(BOX_TRIAL_WRITER));
    writer.setArguments({dir, arg});
    writer.start();
}

// Reads the writer's output until it says the box is open.
bool waitUntilOpen(QProcess &writer)
{
    QByteArray seen;
    while (!seen.contains("open\n")) {
        if (!writer.waitForReadyRead(20000))
            return false;
        seen += writer.peek(1 << 20);
    }
    return true;
}

} // namespace

class BoxCrashTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLosesNoCompletedWrite()
    {
        TempDataDir tmp;
        const QString dir = tmp.path();
        std::mt19937 random(20261215);
        std::set<qint64> completed;
        std::map<int, qint64> lastHot; // per key "hotR": the latest write reported complete
        const int trials = 40;
        int killedWhileWriting = 0;
        for (int trial = 0; trial < trials; ++trial) {
            QProcess writer;
            // Numbers grow from trial to trial, so a later value of a hot key is always larger.
            startWriter(writer, dir, QString::number(qint64(trial) * 1000000));
            QVERIFY(writer.waitForStarted());
            if (trial % 2 == 1) {
                // Every other kill waits for a first completed write, so it surely lands mid-stream
                // however fast or slow the machine starts the writer.
                QElapsedTimer waited;
                waited.start();
                while (!writer.peek(1 << 20).contains("ok ") && waited.elapsed() < 10000)
                    writer.waitForReadyRead(100);
            }
            // Some kills land while the box opens (and repairs the last kill's torn tail).
            QTest::qWait(int(std::uniform_int_distribution<>(0, 150)(random)));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            const QByteArray out = writer.readAllStandardOutput();
            bool wrote = false;
            for (const QByteArray &line : out.split('\n')) {
                if (!line.startsWith("ok "))
                    continue;
                const qint64 n = line.mid(3).toLongLong();
                completed.insert(n);
                lastHot[int(n % 5)] = n;
                wrote = true;
            }
            killedWhileWriting += wrote ? 1 : 0;

            // As the next start would find the files (the next writer repairs the originals).
            const State state = stateOnDisk(dir);
            for (qint64 n : completed) {
                const auto it = state.find(BoxKey("item" + std::to_string(n)));
                QVERIFY2(it != state.end(), qPrintable(QStringLiteral("completed write %1 is missing").arg(n)));
                QCOMPARE(it->second, textJson(itemText(n)));
            }
            for (const auto &[key, json] : state) {
                const std::string name = key.text();
                if (name.rfind("hot", 0) == 0) {
                    const qint64 n = std::stoll(json);
                    const int residue = std::stoi(name.substr(3));
                    QVERIFY(lastHot.count(residue) == 0 || n >= lastHot[residue]);
                    // Both entries of one write land together or not at all.
                    QCOMPARE(state.count(BoxKey("item" + std::to_string(n))), size_t(1));
                } else {
                    QCOMPARE(json, textJson(itemText(std::stoll(name.substr(4)))));
                }
            }
        }
        QVERIFY2(killedWhileWriting >= trials / 2, "too few kills landed while writing");
        qInfo("%d kills, %d while writing, %zu writes reported complete, all present", trials,
              killedWhileWriting, completed.size());
    }

    void secondProcessIsRefusedUntilTheFirstIsKilled()
    {
        TempDataDir tmp;
        const QString dir = tmp.path();
        for (int round = 0; round < 3; ++round) {
            QProcess first;
            startWriter(first, dir, QString::number(round * 1000000));
            QVERIFY(waitUntilOpen(first));

            QProcess second;
            startWriter(second, dir, QStringLiteral("--probe"));
            QVERIFY(second.waitForFinished(20000));
            QCOMPARE(second.exitCode(), 3);
            QVERIFY(second.readAllStandardError().contains("in use by another running program"));
            QVERIFY_THROWS_EXCEPTION(StoreError, openBox(dir));

            ::kill(pid_t(first.processId()), SIGKILL);
            QVERIFY(first.waitForFinished());

            QProcess next;
            startWriter(next, dir, QStringLiteral("--probe"));
            QVERIFY(next.waitForFinished(20000));
            QCOMPARE(next.exitCode(), 0);
        }
        Console::Capture quiet;
        QVERIFY(openBox(dir)->isOpen());
    }
};

QUILLET_TEST(BoxCrashTest)
#include "BoxCrashTest.moc"
