/*
 * Drives the command-line tool's box commands as child processes against temporary folders and
 * checks their output, exit codes and effect on the files. Box files are built byte by byte with
 * BoxCodec or held open by a live Box in this process, so each test knows the exact frames, bytes
 * or lock the tool meets. The cases cover dump order and formatting with a torn tail, diagnostics
 * on damaged, linked, escaping or missing data that must leave every file as it was, write and
 * maintenance commands with their statistics, and refusal of a box another program holds.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <nlohmann/json.hpp>

#include "AwaitTask.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/Box.h"
#include "store/BoxCodec.h"

namespace {

// Exit code and both captured output streams of one tool run.
struct Run
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run cli(const QStringList &args)
{
    QProcess p;
    // Every call runs the box subcommand, with the given arguments after it.
    p.start(QStringLiteral(QUILLET_CLI_PATH), QStringList{QStringLiteral("box")} + args);
    p.waitForFinished(30000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace

class BoxCliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dumpShowsEveryTypeInIndexOrder()
    {
        TempDataDir tmp;
        std::string file;
        // Entries are written out of order, with one integer key and a key that a later frame
        // deletes.
        const std::vector<std::pair<BoxKey, BoxValue>> entries = {
            {"z", BoxValue::fromReal(2.0)},
            {"m", BoxValue::fromMap({{BoxValue::fromInt(1), BoxValue::fromText("one")}})},
            {"o", BoxValue::fromJson(Json::parse(R"({"k": [true, null]})"))},
            {"d", BoxValue::fromDate(1700000000000.0)},
            {"u", BoxValue::fromDateUtc(5.0, true)},
            {"b", BoxValue::fromBigInt("123456789012345678901234567890")},
            {"t", BoxValue::fromTextList({"a"})},
            {9u, BoxValue::fromInt(-3)},
            {"gone", BoxValue()},
        };
        for (const auto &[key, value] : entries)
            BoxCodec::appendFrame(file, key, &value);
        // A null value writes a deletion frame, so gone must be absent from the dump.
        BoxCodec::appendFrame(file, "gone", nullptr);
        // Four stray bytes after the last frame form a torn tail.
        file += "torn";
        QFile f(tmp.filePath(QStringLiteral("data.qbox")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.data(), qint64(file.size()));
        f.close();

        // The name is given in capitals and still finds data.qbox.
        const Run r = cli({QStringLiteral("dump"), tmp.path(), QStringLiteral("DATA")});
        QCOMPARE(r.exitCode, 0);
        // Integer key 9 comes first, then the text keys in alphabetical order, not write order.
        QCOMPARE(r.out, QByteArray(R"({"key":9,"type":1,"value":-3}
{"key":"b","type":17,"value":{"$bigint":"123456789012345678901234567890"}}
{"key":"d","type":16,"value":{"$date":1700000000000}}
{"key":"m","type":11,"value":[[1,"one"]]}
{"key":"o","type":11,"value":{"k":[true,null]}}
{"key":"t","type":9,"value":["a"]}
{"key":"u","type":18,"value":{"$date":5,"utc":true}}
{"key":"z","type":2,"value":2.0}
)"));
        // Nothing is repaired: the torn tail is reported and left where it is.
        QVERIFY2(r.err.contains(QStringLiteral("readable part ends at byte %1 of %2").arg(file.size() - 4).arg(file.size()).toUtf8()),
                 r.err.constData());
        // The file size is unchanged, so the torn tail was not cut off.
        QCOMPARE(QFileInfo(f.fileName()).size(), qint64(file.size()));
    }

    // What a diagnosis meets in a hostile or damaged data directory: it reports, and changes
    // no file. Write commands refuse links too.
    void diagnosticsChangeNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("args"); // DIR stands for the directory
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const QStringList dump{QStringLiteral("dump"), QStringLiteral("DIR"), QStringLiteral("data")};
        const QStringList stats{QStringLiteral("stats"), QStringLiteral("DIR"), QStringLiteral("data")};
        const QStringList put{QStringLiteral("put"), QStringLiteral("DIR"), QStringLiteral("data"), QStringLiteral("k"), QStringLiteral("1")};
        QTest::newRow("flipped bit, stats") << "flip" << stats << 0 << "readable part ends at byte";
        QTest::newRow("flipped bit, dump") << "flip" << dump << 0 << "readable part ends at byte";
        QTest::newRow("data file a link, stats") << "link data" << stats << 1 << "symbolic link";
        QTest::newRow("data file a link, put") << "link data" << put << 1 << "symbolic link";
        QTest::newRow("lock file a link, put") << "link lock" << put << 1 << "symbolic link";
        // Stats accepts a linked lock file and exits 0; an empty expected message matches any
        // stderr.
        QTest::newRow("lock file a link, stats") << "link lock" << stats << 0 << "";
        QTest::newRow("name leaving the directory")
            << "" << QStringList{QStringLiteral("stats"), QStringLiteral("DIR"), QStringLiteral("../other")} << 1 << "not a plain name";
        QTest::newRow("name leaving the directory, put")
            << "" << QStringList{QStringLiteral("put"), QStringLiteral("DIR"), QStringLiteral("../other"), QStringLiteral("k"), QStringLiteral("1")}
            << 1 << "not a plain name";
        QTest::newRow("missing directory, stats") << "no dir" << stats << 1 << "does not exist";
        QTest::newRow("missing directory, put") << "no dir" << put << 1 << "does not exist";
    }
    void diagnosticsChangeNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        TempDataDir tmp;
        // The box folder sits inside the temporary folder, next to the other files a link or
        // ../other could reach.
        const QString dir = tmp.filePath(QStringLiteral("box"));
        QVERIFY(QDir().mkpath(dir));
        // Files outside the box's names that a link or "../other" could reach.
        const QString other = tmp.filePath(QStringLiteral("other"));
        std::string frames;
        // Fifty frames with integer keys 0 to 49 and text values.
        for (int i = 0; i < 50; ++i) {
            const BoxValue value = BoxValue::fromText("value " + std::to_string(i));
            BoxCodec::appendFrame(frames, BoxKey(quint32(i)), &value);
        }
        auto write = [](const QString &path, const std::string &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes.data(), qint64(bytes.size()));
        };
        write(other, frames);
        write(other + QStringLiteral(".lock"), "held");
        if (setup == QLatin1String("flip")) {
            std::string damaged = frames;
            // Flips one bit in the middle byte, damaging a frame so the readable part ends before
            // the file does.
            damaged[damaged.size() / 2] ^= 0x10;
            write(dir + QStringLiteral("/data.qbox"), damaged);
        } else if (setup == QLatin1String("link data")) {
            QVERIFY(QFile::link(other, dir + QStringLiteral("/data.qbox")));
        } else if (setup == QLatin1String("link lock")) {
            write(dir + QStringLiteral("/data.qbox"), frames);
            QVERIFY(QFile::link(other + QStringLiteral(".lock"), dir + QStringLiteral("/data.lock")));
        } else if (setup == QLatin1String("no dir")) {
            QVERIFY(QDir(dir).removeRecursively());
        }
        // Lists names and sizes in both folders, links in the box folder as -1, plus the bytes of
        // data.qbox in hex, so any change the tool makes shows as a difference.
        auto snapshot = [&] {
            QStringList files;
            for (const QFileInfo &info : QDir(tmp.path()).entryInfoList(QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot))
                files << info.fileName() + QLatin1Char(' ') + QString::number(info.size());
            for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
                files << info.fileName() + QLatin1Char(' ') + QString::number(info.isSymLink() ? -1 : info.size());
            QFile f(dir + QStringLiteral("/data.qbox"));
            if (f.open(QIODevice::ReadOnly))
                files << QString::fromLatin1(f.readAll().toHex());
            return files;
        };
        const QStringList before = snapshot();
        // DIR in the arguments becomes the box folder.
        const Run r = cli(args.replaceInStrings(QStringLiteral("DIR"), dir));
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(err.toUtf8()), r.err.constData());
        QCOMPARE(snapshot(), before);
        // The files outside the box keep their sizes: the 50 frames and the four bytes of held.
        QCOMPARE(QFileInfo(other).size(), qint64(frames.size()));
        QCOMPARE(QFileInfo(other + QStringLiteral(".lock")).size(), qint64(4));
        // A missing folder must not be created by the tool.
        QCOMPARE(QFileInfo::exists(dir), setup != QLatin1String("no dir"));
    }

    void writesAndMaintenance()
    {
        TempDataDir tmp;
        const QString d = tmp.path();
        const QString n = QStringLiteral("data");
        // Key 7 is written and later deleted, and name is written twice; only name = y stays live.
        QCOMPARE(cli({QStringLiteral("put"), d, n, QStringLiteral("7"), QStringLiteral(R"(["a", 1.5])")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("put"), d, n, QStringLiteral("name"), QStringLiteral(R"("x")")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("put"), d, n, QStringLiteral("name"), QStringLiteral(R"("y")")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("delete"), d, n, QStringLiteral("7")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("dump"), d, n}).out, QByteArray("{\"key\":\"name\",\"type\":4,\"value\":\"y\"}\n"));
        const QByteArray before = cli({QStringLiteral("stats"), d, n}).out;
        // Before compaction the box counts one live entry and two dead ones, left by the overwrite
        // and the delete.
        QVERIFY2(before.startsWith(R"({"live":1,"dead":2,"bytes":)"), before.constData());
        QCOMPARE(cli({QStringLiteral("compact"), d, n}).exitCode, 0);
        // Compaction keeps only the live frame: no dead frames and 20 bytes.
        QCOMPARE(cli({QStringLiteral("stats"), d, n}).out, QByteArray(R"({"live":1,"dead":0,"bytes":20})" "\n"));
        QCOMPARE(cli({QStringLiteral("clear"), d, n}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("stats"), d, n}).out, QByteArray(R"({"live":0,"dead":0,"bytes":0})" "\n"));

        // Unparsable JSON fails with a nonzero exit and writes nothing to stdout.
        const Run bad = cli({QStringLiteral("put"), d, n, QStringLiteral("k"), QStringLiteral("{oops")});
        QVERIFY(bad.exitCode != 0);
        QVERIFY(bad.out.isEmpty());
    }

    void lockedBoxIsRefused()
    {
        TempDataDir tmp;
        // The holder opens the box in this process and keeps it open for the rest of the test.
        Box holder(tmp.path(), QStringLiteral("data"), BoxFileSystem::native());
        holder.startOpening();
        awaitTask(holder.ready());
        const Run r = cli({QStringLiteral("put"), tmp.path(), QStringLiteral("data"), QStringLiteral("k"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("in use by another running program"), r.err.constData());
        // The holder's box is still empty, so the refused put wrote no entry.
        QCOMPARE(holder.size(), size_t(0));
    }
};

QUILLET_TEST(BoxCliTest)
#include "BoxCliTest.moc"
