/*
 * Exercises Box, a key-value store kept in a data file beside a lock file, through opening,
 * writes, compaction, recovery of damaged or leftover files, locking and failure handling, and
 * BoxStore's sharing of one box per name. The helpers open a box and wait on its ready task, dump
 * its entries as JSON in key order, and compare the offset and length the box keeps for each live
 * frame with those BoxCodec::read finds in the file. Writes return tasks and change the in-memory
 * entries at once. Many tests start several writes before awaiting any, so the writes meet the
 * event-loop batching and the compaction running on the I/O thread. A FaultyFileSystem injects
 * write, sync, rename and short-read failures to check that the file, the in-memory entries and
 * the dead count stay in step.
 */
#include <QCoreApplication>
#include <QDir>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <nlohmann/json.hpp>

#include "AwaitTask.h"
#include "FaultyFileSystem.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "store/Box.h"
#include "store/BoxCodec.h"
#include "store/BoxStore.h"

namespace {

std::unique_ptr<Box> openBox(const QString &dir, std::shared_ptr<BoxFileSystem> fs = BoxFileSystem::native())
{
    // startOpening must run before ready() is awaited. Opening errors, such as a lock held
    // elsewhere, reach the caller of openBox as StoreError, which lockHeldElsewhereFailsTheOpening
    // relies on.
    auto box = std::make_unique<Box>(dir, QStringLiteral("data"), std::move(fs));
    box->startOpening();
    awaitTask(box->ready());
    return box;
}

Json contentsOf(const Box &box)
{
    Json out = Json::array();
    // Same shape as snapshot in the format tests: entries() is walked in key order, so the dump
    // shows both contents and order.
    for (const auto &[key, entry] : box.entries())
        out.push_back(Json::array({key.toString().toStdString(), entry.value.toJson()}));
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

// Where the box believes each live frame lies, against where reading its file finds them.
QString offsetsAgainstFile(const Box &box)
{
    const QByteArray bytes = fileBytes(box.dataPath());
    const BoxContents onDisk = BoxCodec::read(bytes.constData(), size_t(bytes.size()));
    QStringList wrong;
    // Each live key's offset and length must match what a fresh read of the file finds. A key the
    // reader does not find is listed by name.
    for (const auto &[key, entry] : box.entries()) {
        const auto it = onDisk.index.find(key);
        if (it == onDisk.index.end() || it->second.offset != entry.offset || it->second.length != entry.length)
            wrong << key.toString();
    }
    // Keys present in the file but not in the box are caught by comparing counts. An empty result
    // means the box and the file agree.
    if (onDisk.index.size() != box.size())
        wrong << QStringLiteral("(%1 keys in the file)").arg(onDisk.index.size());
    return wrong.join(QLatin1Char(' '));
}

// Open handles of files under dir that were deleted or replaced (Linux; -1 elsewhere).
int openDeletedFilesUnder(const QString &dir)
{
#ifdef Q_OS_LINUX
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Each open descriptor appears under /proc/self/fd as a symlink. Its target gains the "
    // (deleted)" suffix once the file is unlinked or renamed over, which is how a replaced data
    // file still held open shows up.
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(dir) && target.endsWith(QLatin1String(" (deleted)")))
            ++count;
    }
    return count;
#else
    Q_UNUSED(dir);
    // -1 means the check is unavailable, so callers test with <= 0.
    return -1;
#endif
}

} // namespace

class BoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstOpenCreatesDirectoryAndFiles()
    {
        TempDataDir tmp;
        // The nested directories do not exist yet, so opening has to create them.
        const QString dir = tmp.filePath(QStringLiteral("a/b"));
        auto box = openBox(dir);
        QCOMPARE(box->size(), size_t(0));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/data.qbox")));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/data.lock")));
        // Closing removes the lock file and leaves an empty data file, since nothing was written.
        awaitTask(box->close());
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/data.lock")));
        QCOMPARE(fileSize(dir + QStringLiteral("/data.qbox")), 0);
    }

    void valuesSurviveReopenInKeyOrder()
    {
        TempDataDir tmp;
        Json before;
        {
            auto box = openBox(tmp.path());
            // These writes are not awaited; the entries change at once, and putAll is awaited
            // after them, so all five writes are in the file before the checks.
            box->put("name", BoxValue::fromText("Zoë"));
            box->put(5u, BoxValue::fromJson(Json::parse(R"({"a": [1, 2.5, null]})")));
            box->put("gone", BoxValue::fromBool(true));
            box->remove("gone");
            awaitTask(box->putAll({{"chart", BoxValue::fromIntList({0, 0, 1, 0, 0, 0})},
                                        {"name", BoxValue::fromText("second")}}));
            before = contentsOf(*box);
            // Integer key 5 sorts before the text keys, and "gone" is absent after its removal.
            QCOMPARE(before.dump(), std::string(R"([["5",{"a":[1,2.5,null]}],["chart",[0,0,1,0,0,0]],["name","second"]])"));
            // Two dead frames: the first "name" and the removed "gone". Reopening rebuilds the
            // same count from the file alone.
            QCOMPARE(box->deadCount(), quint64(2));
        }
        auto box = openBox(tmp.path());
        QCOMPARE(contentsOf(*box).dump(), before.dump());
        QCOMPARE(box->deadCount(), quint64(2));
        QCOMPARE(box->get("chart")->type(), BoxValue::Type::IntList);
        QVERIFY(box->get("gone") == nullptr);
    }

    void compactionRule_data()
    {
        QTest::addColumn<int>("hotWrites");
        QTest::addColumn<bool>("compacted");
        // Each row writes "hot" that many times, leaving hotWrites − 1 dead frames beside 24 live
        // keys. 60 dead frames leave the file as it is, and 61 make it compact.
        QTest::newRow("60 dead: stays") << 61 << false;
        QTest::newRow("61 dead over 24 live: compacts") << 62 << true;
    }
    void compactionRule()
    {
        QFETCH(int, hotWrites);
        QFETCH(bool, compacted);
        TempDataDir tmp;
        auto box = openBox(tmp.path());
        for (int i = 0; i < 23; ++i)
            box->put(QStringLiteral("key%1").arg(i), BoxValue::fromInt(i));
        for (int i = 0; i < hotWrites; ++i)
            awaitTask(box->put("hot", BoxValue::fromInt(i)));
        // flush also waits for the 23 puts above that were never awaited.
        awaitTask(box->flush());
        QCOMPARE(box->size(), size_t(24));
        quint64 liveBytes = 0;
        for (const auto &[key, entry] : box->entries())
            liveBytes += entry.length;
        QCOMPARE(box->deadCount(), compacted ? quint64(0) : quint64(60));
        // Only after a compaction does the file hold nothing but live frames, so its length equals
        // the summed entry lengths; otherwise the 60 dead frames make it longer.
        QCOMPARE(box->fileLength() == liveBytes, compacted);
        QCOMPARE(quint64(fileSize(box->dataPath())), box->fileLength());
        QCOMPARE(offsetsAgainstFile(*box), QString());
        const Json before = contentsOf(*box);
        // The box is destroyed before reopening, so its lock is gone and the second open can
        // proceed.
        box.reset();
        box = openBox(tmp.path());
        QCOMPARE(contentsOf(*box).dump(), before.dump());
        // Offsets stayed right: a second compaction copies the same frames.
        awaitTask(box->compact());
        box.reset();
        QCOMPARE(contentsOf(*openBox(tmp.path())).dump(), before.dump());
    }

    // A large value rewritten a few times: compacted once the dead bytes pass the threshold and
    // outweigh the live ones, long before 60 dead frames.
    void largeRewritesCompactByTheirSize()
    {
        TempDataDir tmp;
        auto box = openBox(tmp.path());
        box->put("small", BoxValue::fromInt(1));
        // Each value is 5 MiB of one repeated letter, so the letter shows which write survived.
        const auto large = [](char c) { return BoxValue::fromText(std::string(5 * 1024 * 1024, c)); };
        awaitTask(box->put("report", large('a')));
        awaitTask(box->put("report", large('b')));
        awaitTask(box->flush());
        // 5 MB dead: under the threshold, kept.
        QCOMPARE(box->deadCount(), quint64(1));
        awaitTask(box->put("report", large('c')));
        awaitTask(box->flush());
        // The compaction set off by the third write may finish after flush returns, so the count
        // is polled while events run.
        QTRY_COMPARE(box->deadCount(), quint64(0));
        quint64 liveBytes = 0;
        for (const auto &[key, entry] : box->entries())
            liveBytes += entry.length;
        QCOMPARE(box->fileLength(), liveBytes);
        QCOMPARE(quint64(fileSize(box->dataPath())), box->fileLength());
        box.reset();
        box = openBox(tmp.path());
        // The latest value survived both the compaction and the reopen.
        QCOMPARE(box->get("report")->text().front(), 'c');
        QCOMPARE(box->get("small")->toInt(), 1);
    }

    void writesDuringCompactionSurviveIt()
    {
        TempDataDir tmp;
        auto box = openBox(tmp.path());
        for (int i = 0; i < 3; ++i) {
            box->put("a", BoxValue::fromInt(i));
            box->put("b", BoxValue::fromText(std::string(100, char('b' + i))));
        }
        box->put("c", BoxValue::fromText("cee"));
        awaitTask(box->flush());
        // "a" and "b" are each written three times, leaving two dead frames apiece.
        QCOMPARE(box->deadCount(), quint64(4));

        // The compaction's copy is under way on the I/O thread until the event loop turns, so
        // these writes reach the data file beside it and must be carried into the new one.
        auto compaction = box->compact();
        auto replaced = box->put("a", BoxValue::fromText("new a"));
        auto added = box->put("d", BoxValue::fromBool(true));
        auto removed = box->remove("c");
        awaitTask(compaction);
        awaitTask(replaced);
        awaitTask(added);
        awaitTask(removed);
        const std::string expected =
            Json::array({Json::array({"a", "new a"}), Json::array({"b", std::string(100, 'd')}), Json::array({"d", true})}).dump();
        QCOMPARE(contentsOf(*box).dump(), expected);
        // The copied a and c are dead again, the new frames live.
        QCOMPARE(box->deadCount(), quint64(2));
        QCOMPARE(quint64(fileSize(box->dataPath())), box->fileLength());
        // A successful compaction leaves no data.qboxc behind.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("data.qboxc"))));
        QCOMPARE(offsetsAgainstFile(*box), QString());

        // Offsets are right: another compaction, with nothing written beside it, copies exactly
        // the live frames, and so does one more after a write.
        awaitTask(box->compact());
        quint64 liveBytes = 0;
        for (const auto &[key, entry] : box->entries())
            liveBytes += entry.length;
        // With nothing written beside it, a compaction leaves exactly the live frames, so the file
        // length equals their summed lengths.
        QCOMPARE(box->fileLength(), liveBytes);
        QCOMPARE(offsetsAgainstFile(*box), QString());
        awaitTask(box->put("a", BoxValue::fromText("new a")));
        awaitTask(box->compact());
        // Writing "a" again with the same text gives a frame of the same length, so compacting
        // once more returns the file to the same size.
        QCOMPARE(box->fileLength(), liveBytes);
        QCOMPARE(offsetsAgainstFile(*box), QString());
        box.reset();
        box = openBox(tmp.path());
        QCOMPARE(contentsOf(*box).dump(), expected);
        // The frames carried over during the first compaction were dropped by the later ones, so
        // reopening finds no dead frames.
        QCOMPARE(box->deadCount(), quint64(0));
    }

    void compactionCopiesLongAndShortRunsOfFrames()
    {
        // Long texts among small values, every small value written twice: the live frames form
        // runs long enough to be copied file to file and short ones gathered through memory.
        TempDataDir tmp;
        auto box = openBox(tmp.path());
        // Four texts of 100000 + i bytes each, each followed by 20 small keys written twice, which
        // leaves 80 dead frames spread between the large live ones.
        for (int i = 0; i < 4; ++i) {
            box->put(QStringLiteral("big%1").arg(i), BoxValue::fromText(std::string(100000 + i, char('a' + i))));
            for (int j = 0; j < 20; ++j) {
                box->put(QStringLiteral("s%1-%2").arg(i).arg(j), BoxValue::fromInt(j));
                box->put(QStringLiteral("s%1-%2").arg(i).arg(j), BoxValue::fromInt(100 + j));
            }
        }
        awaitTask(box->flush());
        const std::string before = contentsOf(*box).dump();
        awaitTask(box->compact());
        QCOMPARE(box->deadCount(), quint64(0));
        QCOMPARE(quint64(fileSize(box->dataPath())), box->fileLength());
        QCOMPARE(offsetsAgainstFile(*box), QString());
        // The replaced file is closed in the background, and for good once the box is gone.
        box.reset();
        // <= 0 also accepts -1 from systems without /proc.
        QVERIFY(openDeletedFilesUnder(tmp.path()) <= 0);
        QCOMPARE(contentsOf(*openBox(tmp.path())).dump(), before);
    }

    void compactionFileRules()
    {
        TempDataDir tmp;
        const QString data = tmp.filePath(QStringLiteral("data.qbox"));
        const QString compaction = tmp.filePath(QStringLiteral("data.qboxc"));
        {
            auto box = openBox(tmp.path());
            awaitTask(box->put("k", BoxValue::fromText("compacted")));
        }
        // Only the compaction file is left, holding the frame just written, and opening must take
        // it as the data file.
        QVERIFY(QFile::rename(data, compaction));
        {
            // Console::Capture records console lines only while it is in scope.
            Console::Capture console;
            auto box = openBox(tmp.path());
            QVERIFY(console.contains(QStringLiteral("Restoring compacted file.")));
            QCOMPARE(box->get("k")->text(), std::string("compacted"));
            QVERIFY(!QFileInfo::exists(compaction));
        }
        // With the data file present, a leftover compaction file is dropped.
        QVERIFY(QFile::copy(data, compaction));
        {
            auto box = openBox(tmp.path());
            // The new value goes into the data file, so it must win over the stale copy in the
            // leftover compaction file.
            awaitTask(box->put("k", BoxValue::fromText("data")));
        }
        auto box = openBox(tmp.path());
        QCOMPARE(box->get("k")->text(), std::string("data"));
        QVERIFY(!QFileInfo::exists(compaction));
    }

    void damagedTailIsCutAndWrittenOver()
    {
        TempDataDir tmp;
        const QString data = tmp.filePath(QStringLiteral("data.qbox"));
        quint64 twoFrames = 0;
        {
            auto box = openBox(tmp.path());
            awaitTask(box->put("a", BoxValue::fromInt(1)));
            awaitTask(box->put("b", BoxValue::fromInt(2)));
            // The file length after two frames, so the size after recovery can be checked against
            // it.
            twoFrames = box->fileLength();
            awaitTask(box->put("c", BoxValue::fromInt(3)));
        }
        QFile f(data);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() - 1)); // the last frame loses its final CRC byte
        f.close();
        {
            Console::Capture console;
            auto box = openBox(tmp.path());
            // Opening logs the recovery, keeps "a" and "b", and cuts the file back to their end,
            // so the next frame follows "b" directly.
            QVERIFY(console.contains(QStringLiteral("Recovering corrupted box.")));
            QCOMPARE(contentsOf(*box).dump(), std::string(R"([["a",1],["b",2]])"));
            QCOMPARE(quint64(fileSize(data)), twoFrames);
            awaitTask(box->put("d", BoxValue::fromInt(4)));
        }
        Console::Capture console;
        QCOMPARE(contentsOf(*openBox(tmp.path())).dump(), std::string(R"([["a",1],["b",2],["d",4]])"));
        // A clean file opens without any console message.
        QVERIFY(console.lines().isEmpty());
    }

    void clearEmptiesTheBoxForGood()
    {
        TempDataDir tmp;
        {
            auto box = openBox(tmp.path());
            box->put("a", BoxValue::fromInt(1));
            box->put(1u, BoxValue::fromInt(2));
            // clear is started before its task is awaited, so the put below is issued after it.
            auto cleared = box->clear();
            // A write started after the clear belongs after it.
            box->put("after", BoxValue::fromBool(true));
            // clear reports how many entries it removed: "a" and key 1.
            QCOMPARE(awaitTask(cleared), quint64(2));
            awaitTask(box->flush());
            QCOMPARE(box->deadCount(), quint64(0));
        }
        QCOMPARE(contentsOf(*openBox(tmp.path())).dump(), std::string(R"([["after",true]])"));
        auto box = openBox(tmp.path());
        // A box holding only "after" reports one entry cleared, and the data file is empty once
        // the box is closed.
        QCOMPARE(awaitTask(box->clear()), quint64(1));
        box.reset();
        QCOMPARE(fileSize(tmp.filePath(QStringLiteral("data.qbox"))), 0);
        QCOMPARE(openBox(tmp.path())->size(), size_t(0));
    }

    void lockHeldElsewhereFailsTheOpening()
    {
        TempDataDir tmp;
        const QString lockFile = tmp.filePath(QStringLiteral("data.lock"));
        {
            auto first = openBox(tmp.path());
            // Even inside one process a second opening is refused.
            QVERIFY_THROWS_EXCEPTION(StoreError, openBox(tmp.path()));
            // Another handle of the lock file closing does not drop the lock.
            { QFile other(lockFile); QVERIFY(other.open(QIODevice::ReadOnly)); }
            QVERIFY_THROWS_EXCEPTION(StoreError, openBox(tmp.path()));
        }
        if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
            QSKIP("flock(1) is not installed");
        // One process that holds the lock on its own descriptor until it is killed.
        QProcess holder;
        // sh -c puts the path given after the script into $0. The script opens that file on
        // descriptor 9, takes flock without waiting, prints "held" only once it has the lock, and
        // execs sleep so the descriptor stays open.
        holder.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                            QStringLiteral("exec 9>\"$0\"; flock -n 9 && echo held && exec sleep 30"),
                                            lockFile});
        // Waiting for "held" makes sure the open below runs while the other process holds the
        // lock.
        QVERIFY(holder.waitForReadyRead(10000));
        try {
            openBox(tmp.path());
            QFAIL("opened a box locked by another process");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("in use by another running program")), qPrintable(e.message()));
        }
        // Once the holder is dead its lock is gone, and an ordinary open succeeds.
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(openBox(tmp.path())->size(), size_t(0));
    }

    void failedWriteIsUndoneButLaterWritesStand()
    {
        TempDataDir tmp;
        auto fs = std::make_shared<FaultyFileSystem>();
        auto box = openBox(tmp.path(), fs);
        awaitTask(box->put("k", BoxValue::fromInt(1)));
        const quint64 oneFrame = box->fileLength();
        // Writes of one turn of the event loop go to the file together; these start on the next.
        QCoreApplication::processEvents();

        fs->failWrite = 1;
        auto failing = box->put("k", BoxValue::fromInt(2));
        auto later = box->put("k", BoxValue::fromInt(3));
        auto other = box->put("j", BoxValue::fromInt(9));
        // The in-memory value is the latest put before any write finishes.
        QCOMPARE(box->get("k")->toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(failing));
        // The failed write of 2 does not roll "k" back, because a later write for the same key is
        // still pending.
        QCOMPARE(box->get("k")->toInt(), 3);
        awaitTask(later);
        awaitTask(other);

        // Alone, a failed write returns the key to what the file holds, or removes a new key.
        fs->failWrite = 1;
        auto lone = box->putAll({{"k", BoxValue::fromInt(4)}, {"new", BoxValue::fromInt(5)}});
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(lone));
        QCOMPARE(box->get("k")->toInt(), 3);
        QVERIFY(box->get("new") == nullptr);
        // "k" held 1 and then 3 in the file, so one frame is dead; the failed putAll adds to
        // neither the entries nor the dead count.
        QCOMPARE(box->deadCount(), quint64(1));
        QCOMPARE(quint64(fileSize(box->dataPath())), box->fileLength());
        // The file holds frames beyond the first one, and its size still equals fileLength, so the
        // failed putAll is not counted in fileLength.
        QVERIFY(box->fileLength() > oneFrame);

        box.reset();
        box = openBox(tmp.path());
        QCOMPARE(contentsOf(*box).dump(), std::string(R"([["j",9],["k",3]])"));
        QCOMPARE(box->deadCount(), quint64(1));
    }

    void failedJoinedAppendFailsEachOfItsWrites()
    {
        TempDataDir tmp;
        auto fs = std::make_shared<FaultyFileSystem>();
        auto box = openBox(tmp.path(), fs);
        fs->failWrite = 2;
        auto first = box->put("a", BoxValue::fromInt(1));
        auto second = box->put("b", BoxValue::fromInt(2)); // these two queue behind the first
        auto third = box->remove("a");
        // The first write succeeds while the two queued behind it fail together.
        awaitTask(first);
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(second));
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(third));
        // The removal of "a" failed, so "a" keeps its value in memory and in the file.
        QCOMPARE(contentsOf(*box).dump(), std::string(R"([["a",1]])"));
        box.reset();
        QCOMPARE(contentsOf(*openBox(tmp.path())).dump(), std::string(R"([["a",1]])"));
    }

    void failedCompactionLeavesTheDataFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("rename") << "rename" << "injected rename failure";
        QTest::newRow("sync") << "sync" << "injected sync failure";
        QTest::newRow("data file ends early") << "short" << "Could not compact box: Unexpected EOF.";
    }
    void failedCompactionLeavesTheDataFile()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TempDataDir tmp;
        auto fs = std::make_shared<FaultyFileSystem>();
        auto box = openBox(tmp.path(), fs);
        for (int i = 0; i < 3; ++i)
            box->put("a", BoxValue::fromInt(i));
        awaitTask(box->put("b", BoxValue::fromText("bee")));
        const QByteArray bytes = fileBytes(box->dataPath());

        // Only the fault named by the row is switched on. Short reads stay on until the failed
        // compaction is over.
        fs->failRename = fault == QLatin1String("rename") ? 1 : 0;
        fs->failSync = fault == QLatin1String("sync") ? 1 : 0;
        fs->shortReads = fault == QLatin1String("short");
        Console::Capture console;
        try {
            awaitTask(box->compact());
            QFAIL("compaction did not fail");
        } catch (const StoreError &e) {
            QCOMPARE(e.message(), message);
        }
        QVERIFY(console.contains(message));
        // A failed compaction leaves the data file byte for byte as it was.
        QCOMPARE(fileBytes(box->dataPath()), bytes);
        fs->shortReads = false;

        // The box goes on working, and the next compaction succeeds.
        awaitTask(box->put("c", BoxValue::fromInt(7)));
        awaitTask(box->compact());
        QCOMPARE(box->deadCount(), quint64(0));
        box.reset();
        // "a" ends at 2, the last value of its loop, and the compaction after the failure keeps
        // it.
        QCOMPARE(contentsOf(*openBox(tmp.path())).dump(), std::string(R"([["a",2],["b","bee"],["c",7]])"));
    }

    void drainFinishesQueuedWritesWithoutAnEventLoop()
    {
        TempDataDir tmp;
        auto box = openBox(tmp.path());
        // Fifty puts over seven keys, none awaited. k0 last gets 49, since 49 mod 7 is 0.
        for (int i = 0; i < 50; ++i)
            box->put(QStringLiteral("k%1").arg(i % 7), BoxValue::fromInt(i));
        // drain writes the queued frames without the event loop turning, so the file can be read
        // right after it.
        box->drain();
        const QByteArray bytes = fileBytes(box->dataPath());
        const BoxContents onDisk = BoxCodec::read(bytes.constData(), size_t(bytes.size()));
        QCOMPARE(onDisk.index.size(), size_t(7));
        QCOMPARE(onDisk.index.at("k0").value.toInt(), 49);
        // The file ends exactly where the box believes it does.
        QCOMPARE(quint64(bytes.size()), box->fileLength());
    }

    void storeSharesOneBoxPerName()
    {
        TempDataDir tmp;
        BoxStore::initialise(tmp.path());
        auto a = BoxStore::open(QStringLiteral("Data"));
        // "Data" and "data" resolve to the same box, whose file is data.qbox.
        auto b = BoxStore::open(QStringLiteral("data"));
        Box *first = awaitTask(a);
        QCOMPARE(awaitTask(b), first);
        QVERIFY(QFileInfo::exists(tmp.filePath(QStringLiteral("data.qbox"))));
        QCOMPARE(awaitTask(BoxStore::open(QStringLiteral("maps")))->name(), QStringLiteral("maps"));
        // closeAll closes every box the store opened, and each lock file goes with it.
        awaitTask(BoxStore::closeAll());
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("data.lock"))));
        // reset clears the store's global state so that later tests start without open boxes.
        BoxStore::reset();
    }
};

QUILLET_TEST(BoxTest)
#include "BoxTest.moc"
