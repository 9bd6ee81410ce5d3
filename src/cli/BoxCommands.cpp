// quillet-cli box: the client's own boxes. dump and stats only look: they read the file as it
// is and never lock, repair, create or cut it. The other commands open the box as the client
// does, in a directory that must exist.
#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/CliCommands.h"
#include "common/JsonText.h"
#include "store/Box.h"
#include "store/BoxSnapshot.h"
#include "store/StoreError.h"

namespace Cli {

namespace {

// Runs a task to its end in a nested event loop; rethrows its failure.
template <typename T>
T run(QCoro::Task<T> task)
{
    std::exception_ptr error;
    // A void task stores a placeholder 0, so one optional serves both cases; std::optional<void>
    // would not compile.
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    // Any exception is caught inside the coroutine and kept in error, so after waitFor returns the
    // caller sees it as an ordinary throw.
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result = 0;
            } else {
                result = co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
    };
    // waitFor blocks in a nested event loop until the wrapper finishes; the by-reference captures
    // hold because this frame outlives that wait.
    QCoro::waitFor(wrapper());
    if (error)
        std::rethrow_exception(error);
    // For a non-void T, a task that finished without throwing has always set result.
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Decimal digits name an integer key; anything else a text key.
BoxKey parseKey(const QString &text)
{
    // Only unsigned decimal digits make an integer key; "-1" or "12a" become text keys.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (digits.match(text).hasMatch()) {
        bool ok = false;
        const qulonglong n = text.toULongLong(&ok);
        // Leading zeros drop, so "007" names integer key 7; "4294967296" exceeds 32 bits and
        // throws, while "4294967295" is kept.
        if (!ok || n > 0xFFFFFFFFull)
            throw StoreError(QStringLiteral("Integer keys go up to 4294967295: %1").arg(text));
        return BoxKey(quint32(n));
    }
    return BoxKey(text);
}

Json keyJson(const BoxKey &key)
{
    // Integer keys print as JSON numbers and text keys as strings, so the two kinds stay apart in
    // dump output.
    if (key.isInteger())
        return key.integer();
    return key.text();
}

// Owns a Box for one command: the constructor opens it and waits until it is ready, and the
// destructor closes it on return or on a thrown StoreError. If opening throws, the destructor
// never runs and no close is attempted.
class OpenBox
{
public:
    // The name is lowercased, as on the read-only path, so "Stats" and "stats" name the same box.
    OpenBox(const QString &dir, const QString &name)
        : m_box(dir, name.toLower(), BoxFileSystem::native())
    {
        m_box.startOpening();
        run(m_box.ready());
    }
    ~OpenBox()
    {
        // A close failure is swallowed, since a destructor must not throw and may already be
        // running while another error unwinds.
        try {
            run(m_box.close());
        } catch (const std::exception &) {
        }
    }
    Box *operator->() { return &m_box; }

private:
    Box m_box;
};

// Lists what a damaged file still holds and says where it breaks.
void reportDamage(const BoxSnapshot &snapshot)
{
    // An intact file reports nothing, and the caller goes on to print it.
    if (!snapshot.contents.damaged)
        return;
    // Exit code 0 is passed and the return value is dropped, so the damage note goes to stderr
    // while dump or stats still print the readable part.
    fail(QStringLiteral("The box file %1 is damaged: its readable part ends at byte %2 of %3. Nothing was changed.")
                  .arg(snapshot.path)
                  .arg(snapshot.contents.validEnd)
                  .arg(snapshot.fileBytes),
         0);
}

// Exit code 2, fail's default, marks a usage error; a failed store operation exits 1 instead.
int usage()
{
    return fail(QStringLiteral("usage: quillet-cli box dump|put|delete|compact|clear|stats DIR NAME [KEY [JSON]]"));
}

} // namespace

int box(const QStringList &args)
{
    if (args.size() < 3)
        return usage();
    const QString &command = args.at(0);
    const QString &dir = args.at(1);
    const QString &name = args.at(2);
    // The counts include the command, directory and name: put adds KEY and JSON (5), delete adds
    // KEY (4), the rest add nothing (3).
    const qsizetype expected = command == QLatin1String("put") ? 5 : command == QLatin1String("delete") ? 4 : 3;
    static const QStringList commands = {QStringLiteral("dump"),    QStringLiteral("put"),   QStringLiteral("delete"),
                                         QStringLiteral("compact"), QStringLiteral("clear"), QStringLiteral("stats")};
    // An unknown command or a wrong count, such as stats given a key, prints usage.
    if (!commands.contains(command) || args.size() != expected)
        return usage();

    try {
        std::optional<BoxKey> key;
        Json value;
        // Key and JSON are parsed before anything opens, so a bad key or bad JSON fails without
        // touching the box.
        if (command == QLatin1String("put") || command == QLatin1String("delete"))
            key = parseKey(args.at(3));
        if (command == QLatin1String("put")) {
            // Non-throwing parse: invalid text yields a discarded value, which is checked next.
            value = Json::parse(JsonText::toStd(args.at(4)), nullptr, false);
            if (value.is_discarded())
                return fail(QStringLiteral("not valid JSON: %1").arg(args.at(4)));
        }

        // These skip the directory check and OpenBox and read through BoxSnapshot alone.
        if (command == QLatin1String("dump") || command == QLatin1String("stats")) {
            const BoxSnapshot snapshot = BoxSnapshot::read(dir, name.toLower());
            reportDamage(snapshot);
            const BoxIndex &index = snapshot.contents.index;
            if (command == QLatin1String("dump")) {
                for (const auto &[k, entry] : index)
                    printJson(Json{{"key", keyJson(k)}, {"type", int(entry.value.type())}, {"value", entry.value.toJson()}});
            } else {
                const quint64 frames = snapshot.contents.valueFrames;
                // dead counts value frames beyond the live keys, e.g. 10 frames over 7 keys gives
                // 3; the comparison keeps the unsigned subtraction from wrapping when frames are
                // fewer.
                printJson(Json{{"live", index.size()},
                               {"dead", frames > index.size() ? frames - index.size() : 0},
                               {"bytes", snapshot.fileBytes}});
            }
            return 0;
        }
        // Only the writing commands need an existing directory; a missing one exits 1, as a store
        // failure does.
        if (!QFileInfo(dir).isDir())
            return fail(QStringLiteral("The directory %1 does not exist.").arg(dir), 1);
        OpenBox box(dir, name);
        if (command == QLatin1String("put")) {
            run<void>(box->put(*key, BoxValue::fromJson(value)));
        } else if (command == QLatin1String("delete")) {
            run<void>(box->remove(*key));
        } else if (command == QLatin1String("compact")) {
            run(box->compact());
        } else {
            run(box->clear());
        }
        // Each writing command ends with a flush before OpenBox's destructor closes the box.
        run(box->flush());
        return 0;
    } catch (const StoreError &e) {
        // Store failures, including an out-of-range integer key from parseKey, exit with 1.
        return fail(e.message(), 1);
    }
}

} // namespace Cli
