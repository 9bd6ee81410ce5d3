// Every disk operation of a box under injected I/O failures: the Nth write, truncate, flush or
// rename fails, once or from then on, for N from 1 until the operation gets through untouched.
// Whatever fails, the caller hears of it, and the files hold the state before or after each
// operation, never a mixture, and no compaction file is left behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <nlohmann/json.hpp>

#include "../store/AwaitTask.h"
#include "BoxTrialKit.h"
#include "ScheduledFaults.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "store/Box.h"
#include "store/BoxDisk.h"

namespace {

using namespace BoxTrialKit;

// Thirty texts that fill more than one compaction buffer, dead frames, and the keys the
// scenarios change.
void writeBase(const QString &dir)
{
    auto box = openBox(dir);
    const size_t textSize = BoxDisk::copyBufferSize / 25;
    for (int i = 0; i < 30; ++i)
        box->put(QStringLiteral("text%1").arg(i), BoxValue::fromText(std::string(textSize, char('a' + i % 26))));
    for (int i = 0; i < 10; ++i)
        box->put("hot", BoxValue::fromInt(i));
    box->put("w", BoxValue::fromText("to delete"));
    box->put("x", BoxValue::fromText("old x"));
    awaitTask(box->flush());
}

// Appends a frame that lacks its last byte, as a torn write leaves it.
void appendTornFrame(const QString &path)
{
    std::string frame;
    const BoxValue value = BoxValue::fromText("torn");
    BoxCodec::appendFrame(frame, BoxKey("torn"), &value);
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(frame.data(), qint64(frame.size() - 1));
}

State with(State s, const BoxKey &key, std::optional<BoxValue> value)
{
    if (value)
        s[key] = value->toJson().dump();
    else
        s.erase(key);
    return s;
}

struct Run
{
    int trials = 0;
    int faults = 0;
};

} // namespace

class BoxFaultTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFailurePointLeavesBeforeOrAfter_data()
    {
        QTest::addColumn<QString>("scenario");
        for (const char *s : {"append", "lone append", "compaction", "clear", "repair", "restore"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void everyFailurePointLeavesBeforeOrAfter()
    {
        QFETCH(QString, scenario);
        Run run;
        for (const bool persistent : {false, true}) {
            for (int failAt = 1;; ++failAt) {
                QVERIFY2(failAt < 100, "the operation never completed");
                bool tripped = false;
                trial(scenario, failAt, persistent, &tripped);
                if (QTest::currentTestFailed()) {
                    qWarning("failed at call %d, %s", failAt, persistent ? "persistently" : "once");
                    return;
                }
                ++run.trials;
                if (!tripped)
                    break;
                ++run.faults;
            }
        }
        qInfo("%s: %d trials, %d with a fault", qPrintable(scenario), run.trials, run.faults);
    }

private:
    // One run of the scenario with call failAt failing; tells whether a fault was injected.
    void trial(const QString &scenario, int failAt, bool persistent, bool *injected)
    {
        Console::Capture console;
        TempDataDir tmp;
        const QString dir = tmp.path();
        const QString data = dataPath(dir);
        writeBase(dir);
        const State base = stateOf(*openBox(dir));
        if (scenario == QLatin1String("repair") || scenario == QLatin1String("restore")) {
            appendTornFrame(data);
            if (scenario == QLatin1String("restore"))
                QFile::rename(data, compactionPath(dir));
        }
        const QByteArray bytesBefore = fileBytes(data);

        auto fs = std::make_shared<ScheduledFaults>();
        std::unique_ptr<Box> box;
        bool anyFailed = false;
        auto attempt = [&](auto &task) {
            try {
                awaitTask(task);
                return true;
            } catch (const StoreError &) {
                anyFailed = true;
                return false;
            }
        };

        State diskModel = base;
        State memoryModel = base;
        if (scenario == QLatin1String("repair") || scenario == QLatin1String("restore")) {
            fs->arm(failAt, persistent);
            box = std::make_unique<Box>(dir, QStringLiteral("data"), fs);
            box->startOpening();
            auto opening = box->ready();
            if (!attempt(opening))
                box.reset();
            else if (scenario == QLatin1String("repair"))
                QCOMPARE(QFileInfo(data).size(), bytesBefore.size() - qint64(encodedLength("torn", BoxValue::fromText("torn")) - 1));
        } else {
            box = openBox(dir, fs);
            fs->arm(failAt, persistent);
            if (scenario.endsWith(QLatin1String("append"))) {
                std::vector<Box::Change> changes;
                changes.emplace_back("x", BoxValue::fromText("new x"));
                changes.emplace_back("y", BoxValue::fromText(std::string(5000, 'y')));
                changes.emplace_back("w", std::nullopt);
                auto a = box->putAll(std::move(changes));
                const bool lone = scenario.startsWith(QLatin1String("lone"));
                // Queued behind a; left out, nothing writes over what a failed write left.
                std::optional<BoxWrite> b;
                if (!lone)
                    b.emplace(box->put("z", BoxValue::fromInt(7)));
                const bool aOk = attempt(a);
                const bool bOk = b && attempt(*b);
                if (aOk)
                    diskModel = with(with(with(diskModel, "x", BoxValue::fromText("new x")), "y",
                                          BoxValue::fromText(std::string(5000, 'y'))),
                                     "w", std::nullopt);
                if (bOk)
                    diskModel = with(diskModel, "z", BoxValue::fromInt(7));
                memoryModel = diskModel;
            } else if (scenario == QLatin1String("compaction")) {
                const quint64 liveBytes = liveLength(*box);
                auto c = box->compact();
                if (attempt(c))
                    QCOMPARE(quint64(QFileInfo(data).size()), liveBytes);
                else
                    QCOMPARE(fileBytes(data), bytesBefore);
            } else if (scenario == QLatin1String("clear")) {
                auto c = box->clear();
                auto b = box->put("z", BoxValue::fromInt(7)); // started after the clear
                bool cleared = false;
                try {
                    QCOMPARE(awaitTask(c), quint64(base.size()));
                    cleared = true;
                } catch (const StoreError &) {
                    anyFailed = true;
                }
                const bool bOk = attempt(b);
                // A failed clear is done again before the next write reaches the file.
                memoryModel = bOk ? State{{BoxKey("z"), "7"}} : State{};
                diskModel = bOk ? memoryModel : cleared ? State{} : base;
            }
        }
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(!fs->trippedMoreThanDirectorySync() || anyFailed, "a failure did not reach the caller");
        if (box) {
            awaitTask(box->flush());
            QVERIFY(stateOf(*box) == memoryModel);
        }
        // What a crash right now would leave: opened from a copy of the files.
        QVERIFY(!QFileInfo::exists(compactionPath(dir)) || !QFileInfo::exists(data));
        QVERIFY2(stateOnDisk(dir) == diskModel, qPrintable(describe(stateOnDisk(dir)) + QStringLiteral(" != ") + describe(diskModel)));

        // Healed, the box goes on: a write the length of the first failed frame, then compaction.
        const int tripped = fs->tripped();
        fs->heal();
        if (!box)
            box = openBox(dir, fs);
        awaitTask(box->put("x", BoxValue::fromText("NEW X")));
        awaitTask(box->compact());
        awaitTask(box->put("after", BoxValue::fromBool(true)));
        const State final = stateOf(*box);
        QCOMPARE(final.at("x"), std::string("\"NEW X\""));
        box.reset();
        QVERIFY2(stateOf(*openBox(dir)) == final, "the file differs from what the box showed");
        QVERIFY(!QFileInfo::exists(compactionPath(dir)));
        *injected = tripped > 0;
    }
};

QUILLET_TEST(BoxFaultTest)
#include "BoxFaultTest.moc"
