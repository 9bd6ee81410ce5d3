#pragma once
// One open box: the in-memory index that every read is served from, and the ordered queue of
// disk operations (writes, clearing, compaction) that its own I/O thread carries out.
// Lives on the UI thread; completions come back on it.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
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

    // Writes: the index changes at once; the tasks complete when the frames are in the file and
    // fail (with the index change undone) when they could not be written.
    QCoro::Task<void> put(BoxKey key, BoxValue value);
    QCoro::Task<void> putAll(std::vector<Change> changes);
    QCoro::Task<void> remove(BoxKey key);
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

private:
    enum class State { Closed, Opening, Open, Failed };
    struct FrameRecord
    {
        BoxKey key;
        quint32 length;
        bool isValue;
    };
    struct Op
    {
        enum class Kind { Write, Clear, Compact, Barrier, Close } kind;
        quint64 epoch = 0;
        // Where the write's frames lie in the stream of pending bytes (see m_pending).
        quint64 bytesBegin = 0;
        quint64 bytesEnd = 0;
        size_t size() const { return size_t(bytesEnd - bytesBegin); }
        std::vector<FrameRecord> frames;
        quint64 result = 0;
        Completion<quint64> done;
    };
    // The versions of a key that writes still on their way have set, over what the file holds.
    struct Undo
    {
        std::optional<BoxEntry> base;
        quint32 pending = 0; // writes of the key on their way
        // The entries that the pending writes but the last one set, oldest first, as later
        // ones replaced them; empty in the usual case of one pending write.
        std::vector<std::optional<BoxEntry>> superseded;
    };
    struct DiskResult
    {
        quint64 value = 0;
        std::exception_ptr error;
    };

    void requireOpen() const;
    Completion<quint64> enqueueWrite(Change *changes, size_t count);
    Completion<quint64> enqueue(Op::Kind kind);
    void applyChange(const BoxKey &key, std::optional<BoxValue> value, quint32 length);
    void pump();
    void runOnDisk(std::function<quint64()> job, std::function<void(const DiskResult &)> finish);
    void runHere(const std::function<quint64()> &job, const std::function<void(const DiskResult &)> &finish);
    void dispatchWrites();
    void dispatchCompaction();
    void settleWrite(Op &op, quint64 *pos);
    void rollBackWrite(Op &op);
    std::vector<std::pair<quint64, quint32>> committedFrames() const;
    void forEachCommitted(const std::function<void(BoxEntry &)> &fn);
    void checkCompaction();

    QString m_directory;
    QString m_name;
    std::shared_ptr<BoxDisk> m_disk;
    QThreadPool m_io;
    State m_state = State::Closed;
    Completion<> m_opened;
    std::exception_ptr m_openError;

    BoxIndex m_index;
    std::unordered_map<BoxKey, Undo, BoxKey::Hash> m_undo;
    quint64 m_end = 0;
    quint64 m_diskValueFrames = 0;
    quint64 m_pendingValueFrames = 0;
    // Bumped by clear(): writes started before it no longer own any index entry.
    quint64 m_epoch = 0;
    // A clear failed on disk after the index was emptied: the next write or compaction does it.
    bool m_clearPending = false;

    // The frames of every queued write, one after the other, encoded straight into one reused
    // buffer; m_pendingBase counts the bytes already taken from its front.
    std::string m_pending;
    quint64 m_pendingBase = 0;
    // Open from a write done on this thread until the event loop turns: writes made meanwhile
    // wait and go to the file together.
    bool m_joinWindow = false;
    std::deque<Op> m_queue;
    // Clearing or closing under way on the I/O thread.
    std::vector<Op> m_inFlight;
    // A compaction under way; small writes may go on beside it.
    std::optional<Op> m_compaction;
    bool m_busy = false;
    std::optional<Completion<quint64>> m_compactionPending;
};
