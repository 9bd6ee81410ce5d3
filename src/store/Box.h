#pragma once
// One open box: the in-memory index that every read is served from, and the ordered queue of
// disk operations (writes, clearing, compaction) that its own I/O thread carries out.
// Lives on the UI thread; completions come back on it.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/BoxCodec.h"
#include "store/BoxFileSystem.h"
#include "store/Completion.h"

class BoxDisk;

// One frame of a write on its way, with what undoing it needs. Writes of one key finish in the
// order they started, so each key's writes on their way form a chain, oldest first.
struct BoxPendingFrame
{
    BoxKey key{0u};
    quint32 length = 0;
    bool isValue = false;
    // An older write of the key is still on its way.
    bool hasOlder = false;
    // The next write of the key, once one started.
    BoxPendingFrame *next = nullptr;
    // What the key held before this write (std::nullopt: nothing); holds this write's
    // predecessor's value, so the oldest one's is what the file holds.
    std::optional<BoxEntry> prev;
    // This write's index entry while it is the key's latest value write.
    BoxEntry *entry = nullptr;
};

// What a write returns. Awaiting it waits until the write's frames are in the file, and asks
// for writes held back to be joined with later ones to go now; it may also simply be dropped.
class BoxWrite
{
public:
    explicit BoxWrite(Completion<quint64> done) : m_done(std::move(done)) {}

    bool isDone() const { return m_done.isDone(); }

    struct Awaiter
    {
        Completion<quint64>::Awaiter inner;
        bool await_ready() const noexcept { return inner.await_ready(); }
        bool await_suspend(std::coroutine_handle<> h) { return inner.await_suspend(h); }
        void await_resume() { inner.await_resume(); }
    };
    Awaiter operator co_await() const { return Awaiter{m_done.operator co_await()}; }

    // For code that takes tasks; starts waiting at once.
    operator QCoro::Task<void>() const { return wait(m_done); }

private:
    static QCoro::Task<void> wait(Completion<quint64> done);

    Completion<quint64> m_done;
};

class Box : public QObject
{
    Q_OBJECT
public:
    // A key with its new value, or std::nullopt to delete it.
    using Change = std::pair<BoxKey, std::optional<BoxValue>>;

    Box(QString directory, QString name, std::shared_ptr<BoxFileSystem> fs);
    ~Box() override;

    const QString &name() const { return m_name; }
    const QString &directory() const { return m_directory; }
    QString dataPath() const;

    // Opens the box, reading its file on the calling thread; ready() completes when the box is
    // open or throws why not.
    void startOpening();
    // The same on the box's I/O thread, for a box big enough that reading it would hold up the
    // caller: ready() completes back on this thread once it is read.
    void startOpeningAside();
    // Blocks until an opening started aside is done and settles it here (a no-op otherwise).
    void finishOpening();
    QCoro::Task<void> ready();
    bool isOpen() const { return m_state == State::Open; }

    // Reads, from the index: the live value of a key or nullptr.
    const BoxValue *get(const BoxKey &key) const;
    bool contains(const BoxKey &key) const { return m_index.count(key) != 0; }
    size_t size() const { return m_index.size(); }
    // Every live entry in key order. Offsets are final only once no write is pending.
    const BoxIndex &entries() const { return m_index; }
    // Frames in the data file that no longer hold a live value (writes counted when started).
    quint64 deadCount() const;
    // Length of the data file as written so far.
    quint64 fileLength() const { return m_end; }

    // Writes: the index changes at once; they complete when the frames are in the file and
    // fail (with the index change undone) when they could not be written. Writes made in one
    // turn of the event loop go to the file together unless one of them is awaited.
    BoxWrite put(BoxKey key, BoxValue value);
    BoxWrite putAll(std::vector<Change> changes);
    BoxWrite remove(BoxKey key);
    // Empties the box; returns how many entries it held.
    QCoro::Task<quint64> clear();
    QCoro::Task<void> compact();
    // Completes when every operation started before it has finished.
    QCoro::Task<void> flush();
    // Finishes every started operation, closes the files and deletes the lock file.
    QCoro::Task<void> close();
    // Blocks until every started operation has finished, without an event loop (the program
    // is quitting and would otherwise drop writes still queued).
    void drain();

    // Appends up to this size are written on the box's own thread: a small write then costs
    // one system call instead of two thread switches.
    static constexpr size_t writeHereBytes = 64 * 1024;

    // Compaction threshold: strictly more dead frames than this...
    static constexpr quint64 compactionMinDead = 60;
    // ...and strictly more dead per live frame than this.
    static constexpr double compactionRatio = 0.15;
    // Or: strictly more bytes dead than this and than the live frames hold. A large value
    // rewritten a few times (a big publisher's report, tens of MB at each load) would otherwise
    // leave up to 60 dead copies in the file, each read again at every start.
    static constexpr quint64 compactionMinDeadBytes = 8 * 1024 * 1024;

private:
    enum class State { Closed, Opening, Open, Failed };
    using Frame = BoxPendingFrame;
    // A write from its start until it is settled or rolled back, in start order.
    struct Write
    {
        quint64 epoch = 0;
        // Where the write's frames lie in the stream of pending bytes (see m_pending).
        quint64 bytesBegin = 0;
        quint64 bytesEnd = 0;
        size_t size() const { return size_t(bytesEnd - bytesBegin); }
        // Nearly every write has one frame, kept here; more go to a vector of their own.
        size_t frameCount = 0;
        Frame one;
        std::unique_ptr<Frame[]> many;
        Frame *frames() { return frameCount == 1 ? &one : many.get(); }
        Completion<quint64> done;
    };
    // The queue in order; a Write entry stands for the next queued element of m_writes.
    struct Op
    {
        enum class Kind { Write, Clear, Compact, Barrier, Close } kind;
        quint64 epoch = 0;
        Completion<quint64> done;
    };
    struct DiskResult
    {
        quint64 value = 0;
        std::exception_ptr error;
    };

    void requireOpen() const;
    void settleOpening(BoxContents contents);
    BoxWrite startWrite(Change *changes, size_t count);
    static void demandWrites(void *box);
    Completion<quint64> enqueueWrite(Change *changes, size_t count);
    Completion<quint64> enqueue(Op::Kind kind);
    void applyChange(Frame &frame, std::optional<BoxValue> value);
    void pump();
    void runOnDisk(std::function<quint64()> job, std::function<void(const DiskResult &)> finish);
    void openJoinWindow();
    void dispatchWrites();
    void finishWrites(size_t count, quint64 start, bool redoClear, const std::exception_ptr &error);
    void dropQueuedWrite();
    void settleWrite(Write &write, quint64 *pos);
    void rollBackWrite(Write &write);
    // A live frame in the file as a compaction finds it: where it lies and whose value it holds.
    struct CommittedFrame
    {
        quint64 offset;
        quint32 length;
        BoxEntry *entry;
    };
    std::vector<CommittedFrame> committedFrames();
    void dispatchCompaction();
    void finishCompaction(const std::vector<CommittedFrame> &frames, quint64 copied, quint64 copiedEnd,
                          quint64 framesBefore, bool indexUntouched);
    void forEachCommitted(const std::function<void(BoxEntry &)> &fn);
    void checkCompaction();
    void retire(std::unique_ptr<BoxFileSystem::File> old);
    void finishRetiring();

    QString m_directory;
    QString m_name;
    std::shared_ptr<BoxDisk> m_disk;
    QThreadPool m_io;
    // Close the data files compactions replaced, at idle priority.
    std::vector<std::unique_ptr<QThread>> m_retiring;
    State m_state = State::Closed;
    Completion<> m_opened;
    std::exception_ptr m_openError;
    // What an opening on the I/O thread read (or why it failed), until it is settled here.
    struct AsideOpening
    {
        BoxContents contents;
        std::exception_ptr error;
    };
    std::shared_ptr<AsideOpening> m_asideOpening;

    BoxIndex m_index;
    // Keys whose latest write on its way deletes them (they have no index entry to note it in).
    std::unordered_map<BoxKey, Frame *, BoxKey::Hash> m_deleting;
    quint64 m_end = 0;
    quint64 m_diskValueFrames = 0;
    quint64 m_pendingValueFrames = 0;
    // Bumped by clear(): writes started before it no longer own any index entry.
    quint64 m_epoch = 0;
    // Writes started so far: unchanged across a compaction, nothing in the index moved meanwhile.
    quint64 m_writesStarted = 0;
    // A clear failed on disk after the index was emptied: the next write or compaction does it.
    bool m_clearPending = false;

    // The frames of every queued write, one after the other, encoded straight into one reused
    // buffer; m_pendingBase counts the bytes already taken from its front.
    std::string m_pending;
    quint64 m_pendingBase = 0;
    // Open from a write done on this thread until the event loop turns: writes made meanwhile
    // wait and go to the file together.
    bool m_joinWindow = false;
    // Every write not yet settled: first those handed to the disk (m_writesOut of them), then
    // the queued ones. Elements never move, so frames can point at each other.
    std::deque<Write> m_writes;
    size_t m_writesOut = 0;
    std::deque<Op> m_queue;
    // Clearing or closing under way on the I/O thread.
    std::vector<Op> m_inFlight;
    // A compaction under way; small writes may go on beside it.
    std::optional<Op> m_compaction;
    bool m_busy = false;
    std::optional<Completion<quint64>> m_compactionPending;
};
