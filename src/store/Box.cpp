#include "store/Box.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>

#include "common/Console.h"
#include "store/BoxDisk.h"
#include "store/StoreError.h"

namespace {
// Writes that queued up behind a running one are joined into one append up to this size.
constexpr size_t maxJoinedBytes = 8 * 1024 * 1024;
} // namespace

Box::Box(QString directory, QString name, std::shared_ptr<BoxFileSystem> fs)
    : m_directory(std::move(directory)), m_name(std::move(name)),
      m_disk(std::make_shared<BoxDisk>(std::move(fs), m_directory, m_name))
{
    // One thread: the box's disk operations run strictly one after the other.
    m_io.setMaxThreadCount(1);
    m_io.setExpiryTimeout(-1);
}

Box::~Box()
{
    for (auto &write : m_writes)
        write.done.clearDemand();
    m_io.waitForDone();
    m_disk->close();
    finishRetiring();
}

QString Box::dataPath() const
{
    return m_disk->dataPath();
}

void Box::startOpening()
{
    if (m_state != State::Closed)
        return;
    // Nothing else can use the box before it is open, so it is read right here: a hand-off to
    // the I/O thread would cost more than reading a session box takes.
    m_state = State::Opening;
    BoxContents contents;
    try {
        contents = m_disk->open();
    } catch (...) {
        m_state = State::Failed;
        m_opened.reject(std::current_exception());
        return;
    }
    settleOpening(std::move(contents));
}

void Box::startOpeningAside()
{
    if (m_state != State::Closed)
        return;
    m_state = State::Opening;
    const auto opening = std::make_shared<AsideOpening>();
    m_asideOpening = opening;
    m_io.start([this, disk = m_disk, opening] {
        try {
            opening->contents = disk->open();
        } catch (...) {
            opening->error = std::current_exception();
        }
        // Dropped if the box is destroyed first (it waits for this job).
        QMetaObject::invokeMethod(this, [this] { finishOpening(); }, Qt::QueuedConnection);
    });
}

void Box::finishOpening()
{
    const auto opening = std::exchange(m_asideOpening, nullptr);
    if (!opening)
        return;
    m_io.waitForDone();
    if (opening->error) {
        m_state = State::Failed;
        m_opened.reject(opening->error);
        return;
    }
    settleOpening(std::move(opening->contents));
}

void Box::settleOpening(BoxContents contents)
{
    m_index = std::move(contents.index);
    m_end = contents.validEnd;
    m_diskValueFrames = contents.valueFrames;
    m_state = State::Open;
    m_opened.resolve();
}

QCoro::Task<void> Box::ready()
{
    co_await m_opened;
}

const BoxValue *Box::get(const BoxKey &key) const
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &it->second.value;
}

quint64 Box::deadCount() const
{
    const quint64 frames = m_diskValueFrames + m_pendingValueFrames;
    return frames > m_index.size() ? frames - m_index.size() : 0;
}

void Box::requireOpen() const
{
    if (m_state != State::Open)
        throw StoreError(QStringLiteral("Box \"%1\" is not open.").arg(m_name));
}

QCoro::Task<void> BoxWrite::wait(Completion<quint64> done)
{
    co_await done;
}

BoxWrite Box::put(BoxKey key, BoxValue value)
{
    Change change(std::move(key), std::move(value));
    return startWrite(&change, 1);
}

BoxWrite Box::putAll(std::vector<Change> changes)
{
    return startWrite(changes.data(), changes.size());
}

BoxWrite Box::remove(BoxKey key)
{
    Change change(std::move(key), std::nullopt);
    return startWrite(&change, 1);
}

BoxWrite Box::startWrite(Change *changes, size_t count)
{
    try {
        return BoxWrite(enqueueWrite(changes, count));
    } catch (...) {
        // Whoever awaits the write learns why it was refused; a write that is dropped unawaited
        // must not throw into its caller.
        Completion<quint64> refused;
        refused.reject(std::current_exception());
        return BoxWrite(std::move(refused));
    }
}

void Box::demandWrites(void *box)
{
    static_cast<Box *>(box)->pump();
}

QCoro::Task<quint64> Box::clear()
{
    requireOpen();
    const quint64 count = m_index.size();
    // The index empties now, so that no read sees an entry the clear will cut from the file;
    // writes started before it no longer own any entry.
    m_index.clear();
    m_deleting.clear();
    ++m_epoch;
    m_diskValueFrames = 0;
    m_pendingValueFrames = 0;
    auto done = enqueue(Op::Kind::Clear);
    co_await done;
    co_return count;
}

QCoro::Task<void> Box::compact()
{
    requireOpen();
    if (!m_compactionPending)
        m_compactionPending = enqueue(Op::Kind::Compact);
    auto done = *m_compactionPending;
    co_await done;
}

QCoro::Task<void> Box::flush()
{
    if (m_state != State::Open)
        co_return;
    auto done = enqueue(Op::Kind::Barrier);
    co_await done;
}

QCoro::Task<void> Box::close()
{
    finishOpening();
    if (m_state != State::Open) {
        m_io.waitForDone();
        m_disk->close();
        m_state = State::Closed;
        co_return;
    }
    auto done = enqueue(Op::Kind::Close);
    co_await done;
}

void Box::drain()
{
    finishOpening();
    while (m_busy || (!m_queue.empty() && m_state == State::Open)) {
        m_io.waitForDone();
        // Delivers the completion the I/O thread queued for us, which starts the next operation.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        pump();
    }
}

Completion<quint64> Box::enqueueWrite(Change *changes, size_t count)
{
    requireOpen();
    Write &write = m_writes.emplace_back();
    write.epoch = m_epoch;
    write.frameCount = count;
    if (count != 1)
        write.many = std::make_unique<Frame[]>(count);
    Frame *frames = write.frames();
    if (m_pending.capacity() < 4096)
        m_pending.reserve(4096);
    const size_t start = m_pending.size();
    // Encode first: a value the format cannot hold fails the write before the index changes.
    try {
        for (size_t i = 0; i < count; ++i) {
            const auto &[key, value] = changes[i];
            frames[i].length = BoxCodec::appendFrame(m_pending, key, value ? &*value : nullptr);
            frames[i].isValue = value.has_value();
        }
    } catch (...) {
        m_pending.resize(start);
        m_writes.pop_back();
        throw;
    }
    ++m_writesStarted;
    write.bytesBegin = m_pendingBase + start;
    write.bytesEnd = m_pendingBase + m_pending.size();
    for (size_t i = 0; i < count; ++i) {
        frames[i].key = std::move(changes[i].first);
        applyChange(frames[i], std::move(changes[i].second));
    }
    Completion<quint64> done = write.done;
    done.setDemand(&Box::demandWrites, this);
    Op op{Op::Kind::Write, m_epoch, {}};
    op.done = done;
    m_queue.push_back(std::move(op));
    if (!m_joinWindow)
        pump();
    return done;
}

Completion<quint64> Box::enqueue(Op::Kind kind)
{
    Op op{kind, m_epoch, {}};
    auto done = op.done;
    m_queue.push_back(std::move(op));
    pump();
    return done;
}

void Box::applyChange(Frame &frame, std::optional<BoxValue> value)
{
    // One search of the index finds the key's entry, what undoing the write restores and the
    // key's previous write on its way.
    const BoxKey &key = frame.key;
    const auto hint = m_index.lower_bound(key);
    const bool found = hint != m_index.end() && !(key < hint->first);
    Frame *older = nullptr;
    if (found) {
        older = hint->second.pending;
        frame.prev = std::move(hint->second);
        frame.prev->pending = nullptr;
    } else if (!m_deleting.empty()) {
        const auto d = m_deleting.find(key);
        if (d != m_deleting.end()) {
            older = d->second;
            m_deleting.erase(d);
        }
    }
    if (older) {
        older->next = &frame;
        frame.hasOlder = true;
    }
    if (value) {
        BoxEntry entry{std::move(*value), 0, frame.length, &frame};
        if (found) {
            hint->second = std::move(entry);
            frame.entry = &hint->second;
        } else {
            frame.entry = &m_index.emplace_hint(hint, key, std::move(entry))->second;
        }
        ++m_pendingValueFrames;
    } else {
        if (found)
            m_index.erase(hint);
        m_deleting.emplace(key, &frame);
    }
}

void Box::runOnDisk(std::function<quint64()> job, std::function<void(const DiskResult &)> finish)
{
    m_busy = true;
    m_io.start([this, job = std::move(job), finish = std::move(finish)]() {
        DiskResult result;
        try {
            result.value = job();
        } catch (...) {
            result.error = std::current_exception();
        }
        // Queued to the box's thread; dropped if the box is destroyed first (it waits for us).
        QMetaObject::invokeMethod(
            this,
            [this, result, finish]() {
                m_busy = false;
                finish(result);
                pump();
            },
            Qt::QueuedConnection);
    });
}

void Box::openJoinWindow()
{
    if (m_joinWindow)
        return;
    m_joinWindow = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_joinWindow = false;
            pump();
        },
        Qt::QueuedConnection);
}

void Box::dropQueuedWrite()
{
    // Only once every write handed to the disk has finished: the box is closed.
    Q_ASSERT(m_writesOut == 0);
    Write &write = m_writes.front();
    m_pending.erase(0, write.size());
    m_pendingBase += write.size();
    write.done.clearDemand();
    Completion<quint64> done = write.done;
    m_writes.pop_front();
    done.reject(std::make_exception_ptr(StoreError(QStringLiteral("Box \"%1\" is closed.").arg(m_name))));
}

void Box::pump()
{
    while (!m_queue.empty()) {
        if (m_state != State::Open) {
            Op op = std::move(m_queue.front());
            m_queue.pop_front();
            if (op.kind == Op::Kind::Write) {
                dropQueuedWrite();
                continue;
            }
            op.done.reject(std::make_exception_ptr(StoreError(QStringLiteral("Box \"%1\" is closed.").arg(m_name))));
            continue;
        }
        if (m_busy) {
            // While a compaction copies and flushes on the I/O thread, small writes still go to
            // the data file from here, behind the frames it copies; its commit takes them along.
            if (m_compaction && m_queue.front().kind == Op::Kind::Write && !m_clearPending
                && m_writes[m_writesOut].size() <= writeHereBytes) {
                dispatchWrites();
                continue;
            }
            break;
        }
        switch (m_queue.front().kind) {
        case Op::Kind::Write:
            dispatchWrites();
            break;
        case Op::Kind::Compact:
            dispatchCompaction();
            break;
        case Op::Kind::Barrier: {
            Op op = std::move(m_queue.front());
            m_queue.pop_front();
            op.done.resolve();
            break;
        }
        case Op::Kind::Clear: {
            m_inFlight.push_back(std::move(m_queue.front()));
            m_queue.pop_front();
            auto disk = m_disk;
            runOnDisk([disk] { disk->truncate(0); return quint64(0); },
                      [this](const DiskResult &r) {
                          Op op = std::move(m_inFlight.front());
                          m_inFlight.clear();
                          if (r.error) {
                              m_clearPending = true;
                              op.done.reject(r.error);
                              return;
                          }
                          m_clearPending = false;
                          m_end = 0;
                          op.done.resolve();
                      });
            break;
        }
        case Op::Kind::Close: {
            m_inFlight.push_back(std::move(m_queue.front()));
            m_queue.pop_front();
            auto disk = m_disk;
            runOnDisk([disk] { disk->close(); return quint64(0); },
                      [this](const DiskResult &) {
                          Op op = std::move(m_inFlight.front());
                          m_inFlight.clear();
                          m_state = State::Closed;
                          op.done.resolve();
                      });
            break;
        }
        }
    }
}

void Box::dispatchWrites()
{
    // Beside a running compaction only what can be written from here may go.
    const bool hereOnly = m_busy;
    const size_t limit = hereOnly ? writeHereBytes : maxJoinedBytes;
    // Queued writes take their bytes from the front of the pending stream, in order.
    Q_ASSERT(m_writes[m_writesOut].bytesBegin == m_pendingBase);
    size_t count = 0;
    size_t total = 0;
    while (!m_queue.empty() && m_queue.front().kind == Op::Kind::Write) {
        Write &write = m_writes[m_writesOut + count];
        if (count > 0 && total + write.size() > limit)
            break;
        total += write.size();
        write.done.clearDemand();
        m_queue.pop_front();
        ++count;
    }
    m_writesOut += count;
    // The index no longer holds what a failed clear left in the file: clear it first.
    const bool redoClear = m_clearPending;
    const quint64 start = redoClear ? 0 : m_end;
    const auto consume = [this, total] {
        if (total == m_pending.size())
            m_pending.clear();
        else
            m_pending.erase(0, total);
        m_pendingBase += total;
    };
    if (total <= writeHereBytes || hereOnly) {
        // A small append costs one system call here, less than two thread switches. It is
        // written straight from the pending buffer, which keeps its capacity.
        std::exception_ptr error;
        try {
            if (redoClear)
                m_disk->truncate(0);
            m_disk->append(start, m_pending.data(), total);
        } catch (...) {
            error = std::current_exception();
        }
        openJoinWindow();
        // Before any completion runs: a caller woken by it may queue the next write.
        consume();
        finishWrites(count, start, redoClear, error);
        return;
    }
    std::shared_ptr<std::string> buffer;
    if (total == m_pending.size()) {
        buffer = std::make_shared<std::string>(std::move(m_pending));
        m_pending = std::string();
    } else {
        buffer = std::make_shared<std::string>(m_pending, 0, total);
    }
    consume();
    auto disk = m_disk;
    runOnDisk(
        [disk, start, buffer, redoClear] {
            if (redoClear)
                disk->truncate(0);
            disk->append(start, buffer->data(), buffer->size());
            return quint64(0);
        },
        [this, count, start, redoClear](const DiskResult &r) { finishWrites(count, start, redoClear, r.error); });
}

void Box::finishWrites(size_t count, quint64 start, bool redoClear, const std::exception_ptr &error)
{
    if (!error && redoClear)
        m_clearPending = false;
    // Settled in order and taken off the list before any completion runs.
    std::vector<Completion<quint64>> many;
    std::optional<Completion<quint64>> one;
    if (count > 1)
        many.reserve(count);
    quint64 pos = start;
    for (size_t i = 0; i < count; ++i) {
        Write &write = m_writes.front();
        // The whole append failed: each joined write fails and is undone, oldest first.
        if (error)
            rollBackWrite(write);
        else
            settleWrite(write, &pos);
        if (count == 1)
            one = std::move(write.done);
        else
            many.push_back(std::move(write.done));
        m_writes.pop_front();
    }
    m_writesOut -= count;
    if (!error) {
        m_end = pos;
        checkCompaction();
    }
    const auto complete = [&error](Completion<quint64> &done) {
        if (error)
            done.reject(error);
        else
            done.resolve();
    };
    if (one)
        complete(*one);
    for (auto &done : many)
        complete(done);
}

void Box::settleWrite(Write &write, quint64 *pos)
{
    const bool owned = write.epoch == m_epoch;
    Frame *frames = write.frames();
    for (size_t i = 0; i < write.frameCount; ++i) {
        Frame &frame = frames[i];
        if (owned) {
            // The oldest write of its key: the next one (if any) holds this one's value.
            if (frame.isValue) {
                BoxEntry &entry = frame.next ? *frame.next->prev : *frame.entry;
                entry.offset = *pos;
                --m_pendingValueFrames;
                ++m_diskValueFrames;
            }
            if (frame.next)
                frame.next->hasOlder = false;
            else if (frame.isValue)
                frame.entry->pending = nullptr;
            else
                m_deleting.erase(frame.key);
        }
        *pos += frame.length;
    }
}

void Box::rollBackWrite(Write &write)
{
    if (write.epoch != m_epoch)
        return;
    Frame *frames = write.frames();
    for (size_t i = 0; i < write.frameCount; ++i) {
        Frame &frame = frames[i];
        if (frame.next) {
            // A later write changed the key again; its change stands, over what this one found.
            frame.next->prev = std::move(frame.prev);
            frame.next->hasOlder = false;
        } else if (frame.isValue) {
            // No later write changed the key: it returns to what the file holds.
            if (frame.prev) {
                *frame.entry = std::move(*frame.prev);
                frame.entry->pending = nullptr;
            } else {
                m_index.erase(frame.key);
            }
        } else {
            m_deleting.erase(frame.key);
            if (frame.prev) {
                frame.prev->pending = nullptr;
                m_index.insert_or_assign(frame.key, std::move(*frame.prev));
            }
        }
        if (frame.isValue)
            --m_pendingValueFrames;
    }
}

void Box::forEachCommitted(const std::function<void(BoxEntry &)> &fn)
{
    for (auto &[key, entry] : m_index) {
        if (!entry.pending)
            fn(entry);
    }
    // A key with writes on its way: what the oldest of them found is what the file holds.
    for (auto &write : m_writes) {
        if (write.epoch != m_epoch)
            continue;
        Frame *frames = write.frames();
        for (size_t i = 0; i < write.frameCount; ++i) {
            if (!frames[i].hasOlder && frames[i].prev)
                fn(*frames[i].prev);
        }
    }
}

std::vector<Box::CommittedFrame> Box::committedFrames()
{
    std::vector<CommittedFrame> frames;
    frames.reserve(m_index.size());
    forEachCommitted([&](BoxEntry &e) { frames.push_back({e.offset, e.length, &e}); });
    return frames;
}

void Box::dispatchCompaction()
{
    m_compaction = std::move(m_queue.front());
    m_queue.pop_front();
    auto frames = std::make_shared<std::vector<CommittedFrame>>(committedFrames());
    const quint64 copiedEnd = m_end;
    const quint64 framesBefore = m_diskValueFrames;
    // With no write on its way now or started meanwhile, every index entry stays where it is.
    const bool quiet = m_writes.empty();
    const quint64 writesStarted = m_writesStarted;
    auto disk = m_disk;
    // Sorted on the I/O thread, which alone touches the list until the compaction finishes.
    runOnDisk(
        [disk, frames] {
            std::sort(frames->begin(), frames->end(),
                      [](const CommittedFrame &a, const CommittedFrame &b) { return a.offset < b.offset; });
            std::vector<std::pair<quint64, quint32>> spans;
            spans.reserve(frames->size());
            for (const CommittedFrame &f : *frames)
                spans.emplace_back(f.offset, f.length);
            return disk->prepareCompaction(spans);
        },
        [this, frames, copiedEnd, framesBefore, quiet, writesStarted](const DiskResult &r) {
            Op op = std::move(*m_compaction);
            m_compaction.reset();
            m_compactionPending.reset();
            quint64 end = 0;
            std::exception_ptr error = r.error;
            std::unique_ptr<BoxFileSystem::File> retired;
            if (!error) {
                try {
                    end = m_disk->commitCompaction(r.value, copiedEnd, m_end, &retired);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            if (retired)
                retire(std::move(retired));
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception &e) {
                    Console::line(QString::fromUtf8(e.what()));
                }
                op.done.reject(error);
                return;
            }
            m_end = end;
            // The copy holds only what the index holds, so a failed clear is done now.
            m_clearPending = false;
            if (op.epoch == m_epoch)
                finishCompaction(*frames, r.value, copiedEnd, framesBefore,
                                 quiet && writesStarted == m_writesStarted);
            op.done.resolve();
        });
}

void Box::finishCompaction(const std::vector<CommittedFrame> &frames, quint64 copied, quint64 copiedEnd,
                           quint64 framesBefore, bool indexUntouched)
{
    // Copied frames keep their order; each one's new offset is the sum of the lengths before it.
    if (indexUntouched) {
        quint64 at = 0;
        for (const CommittedFrame &f : frames) {
            f.entry->offset = at;
            at += f.length;
        }
        m_diskValueFrames = frames.size();
        return;
    }
    // Writes went on meanwhile and may have moved entries: find each committed one by its old
    // offset. Frames written meanwhile moved down by the same amount.
    std::vector<quint64> newOffsets(frames.size());
    quint64 at = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        newOffsets[i] = at;
        at += frames[i].length;
    }
    forEachCommitted([&](BoxEntry &e) {
        if (e.offset >= copiedEnd) {
            e.offset = copied + (e.offset - copiedEnd);
            return;
        }
        const auto it = std::lower_bound(frames.begin(), frames.end(), e.offset,
                                         [](const CommittedFrame &f, quint64 offset) { return f.offset < offset; });
        e.offset = newOffsets[size_t(it - frames.begin())];
    });
    m_diskValueFrames = frames.size() + (m_diskValueFrames - framesBefore);
}

void Box::checkCompaction()
{
    if (m_compactionPending)
        return;
    const quint64 dead = deadCount();
    const quint64 live = m_index.size();
    bool due = dead > compactionMinDead && double(dead) / double(live) > compactionRatio;
    if (!due && m_end > compactionMinDeadBytes) {
        quint64 liveBytes = 0;
        forEachCommitted([&liveBytes](BoxEntry &e) { liveBytes += e.length; });
        const quint64 deadBytes = m_end > liveBytes ? m_end - liveBytes : 0;
        due = deadBytes > compactionMinDeadBytes && deadBytes > liveBytes;
    }
    if (due) {
        // Nobody waits for an automatic compaction; a failure is on the console and retried later.
        m_compactionPending = enqueue(Op::Kind::Compact);
    }
}

void Box::retire(std::unique_ptr<BoxFileSystem::File> old)
{
    // Closing the last handle of the replaced file frees its space, which takes milliseconds
    // for a large file. Nothing waits for that, so it runs only when a processor is idle:
    // woken at normal priority it would take the processor from the UI thread.
    std::erase_if(m_retiring, [](const std::unique_ptr<QThread> &t) { return t->isFinished(); });
    std::shared_ptr<BoxFileSystem::File> file(std::move(old));
    auto &thread = m_retiring.emplace_back(QThread::create([file]() mutable { file.reset(); }));
    thread->start(QThread::IdlePriority);
}

void Box::finishRetiring()
{
    for (auto &thread : m_retiring)
        thread->wait();
    m_retiring.clear();
}
