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
    m_io.waitForDone();
    m_disk->close();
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
    try {
        BoxContents contents = m_disk->open();
        m_index = std::move(contents.index);
        m_end = contents.validEnd;
        m_diskValueFrames = contents.valueFrames;
    } catch (...) {
        m_state = State::Failed;
        m_opened.reject(std::current_exception());
        return;
    }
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

QCoro::Task<void> Box::put(BoxKey key, BoxValue value)
{
    Change change(std::move(key), std::move(value));
    auto done = enqueueWrite(&change, 1);
    co_await done;
}

QCoro::Task<void> Box::putAll(std::vector<Change> changes)
{
    auto done = enqueueWrite(changes.data(), changes.size());
    co_await done;
}

QCoro::Task<void> Box::remove(BoxKey key)
{
    Change change(std::move(key), std::nullopt);
    auto done = enqueueWrite(&change, 1);
    co_await done;
}

QCoro::Task<quint64> Box::clear()
{
    requireOpen();
    const quint64 count = m_index.size();
    // The index empties now, so that no read sees an entry the clear will cut from the file;
    // writes started before it no longer own any entry.
    m_index.clear();
    m_undo.clear();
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
    Op op;
    op.kind = Op::Kind::Write;
    op.epoch = m_epoch;
    op.frames.reserve(count);
    if (m_pending.capacity() < 4096)
        m_pending.reserve(4096);
    const size_t start = m_pending.size();
    // Encode first: a value the format cannot hold fails the write before the index changes.
    try {
        for (size_t i = 0; i < count; ++i) {
            const auto &[key, value] = changes[i];
            const quint32 length = BoxCodec::appendFrame(m_pending, key, value ? &*value : nullptr);
            op.frames.push_back(FrameRecord{key, length, value.has_value()});
        }
    } catch (...) {
        m_pending.resize(start);
        throw;
    }
    op.bytesBegin = m_pendingBase + start;
    op.bytesEnd = m_pendingBase + m_pending.size();
    for (size_t i = 0; i < count; ++i)
        applyChange(changes[i].first, std::move(changes[i].second), op.frames[i].length);
    auto done = op.done;
    m_queue.push_back(std::move(op));
    if (!m_joinWindow)
        pump();
    return done;
}

Completion<quint64> Box::enqueue(Op::Kind kind)
{
    Op op;
    op.kind = kind;
    op.epoch = m_epoch;
    auto done = op.done;
    m_queue.push_back(std::move(op));
    pump();
    return done;
}

void Box::applyChange(const BoxKey &key, std::optional<BoxValue> value, quint32 length)
{
    const auto hint = m_index.lower_bound(key);
    const auto it = hint != m_index.end() && !(key < hint->first) ? hint : m_index.end();
    std::optional<BoxEntry> current;
    if (it != m_index.end())
        current = std::move(it->second);
    auto u = m_undo.find(key);
    if (u == m_undo.end())
        u = m_undo.emplace(key, Undo{std::move(current), 0, {}}).first;
    else
        u->second.superseded.push_back(std::move(current));
    ++u->second.pending;

    if (value) {
        BoxEntry entry{std::move(*value), 0, length};
        if (it != m_index.end())
            it->second = std::move(entry);
        else
            m_index.emplace_hint(hint, key, std::move(entry));
        ++m_pendingValueFrames;
    } else if (it != m_index.end()) {
        m_index.erase(it);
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

void Box::runHere(const std::function<quint64()> &job, const std::function<void(const DiskResult &)> &finish)
{
    DiskResult result;
    try {
        result.value = job();
    } catch (...) {
        result.error = std::current_exception();
    }
    if (!m_joinWindow) {
        m_joinWindow = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_joinWindow = false;
                pump();
            },
            Qt::QueuedConnection);
    }
    finish(result);
}

void Box::pump()
{
    while (!m_queue.empty()) {
        if (m_state != State::Open) {
            Op op = std::move(m_queue.front());
            m_queue.pop_front();
            if (op.kind == Op::Kind::Write) {
                m_pending.erase(0, op.size());
                m_pendingBase += op.size();
            }
            op.done.reject(std::make_exception_ptr(StoreError(QStringLiteral("Box \"%1\" is closed.").arg(m_name))));
            continue;
        }
        if (m_busy) {
            // While a compaction copies and flushes on the I/O thread, small writes still go to
            // the data file from here, behind the frames it copies; its commit takes them along.
            const Op &next = m_queue.front();
            if (m_compaction && next.kind == Op::Kind::Write && !m_clearPending && next.size() <= writeHereBytes) {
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
    auto ops = std::make_shared<std::vector<Op>>();
    size_t total = 0;
    while (!m_queue.empty() && m_queue.front().kind == Op::Kind::Write
           && (ops->empty() || total + m_queue.front().size() <= limit)) {
        total += m_queue.front().size();
        ops->push_back(std::move(m_queue.front()));
        m_queue.pop_front();
    }
    // Queued writes take their bytes from the front of the pending stream, in order.
    Q_ASSERT(ops->front().bytesBegin == m_pendingBase);
    const bool here = total <= writeHereBytes || hereOnly;
    std::shared_ptr<std::string> buffer;
    if (here) {
        // Written straight from the pending buffer, which keeps its capacity for the next writes.
    } else if (total == m_pending.size()) {
        buffer = std::make_shared<std::string>(std::move(m_pending));
        m_pending = std::string();
    } else {
        buffer = std::make_shared<std::string>(m_pending, 0, total);
    }
    const auto consume = [this, total] {
        if (total == m_pending.size())
            m_pending.clear();
        else
            m_pending.erase(0, total);
        m_pendingBase += total;
    };
    if (!here)
        consume();
    // The index no longer holds what a failed clear left in the file: clear it first.
    const bool redoClear = m_clearPending;
    const quint64 start = redoClear ? 0 : m_end;
    auto disk = m_disk;
    char *data = here ? m_pending.data() : buffer->data();
    auto job = [disk, start, buffer, data, total, redoClear] {
        if (redoClear)
            disk->truncate(0);
        disk->append(start, data, total);
        return quint64(0);
    };
    auto finish = [this, start, redoClear, ops, here, consume](const DiskResult &r) {
        // Before any completion runs: a caller woken by it may queue the next write.
        if (here)
            consume();
        if (!r.error && redoClear)
            m_clearPending = false;
        if (r.error) {
            // The whole append failed: each joined write fails and is undone, oldest first.
            for (auto &op : *ops)
                rollBackWrite(op);
        } else {
            quint64 pos = start;
            for (auto &op : *ops)
                settleWrite(op, &pos);
            m_end = pos;
            checkCompaction();
        }
        for (auto &op : *ops) {
            if (r.error)
                op.done.reject(r.error);
            else
                op.done.resolve();
        }
    };
    if (here)
        runHere(job, finish);
    else
        runOnDisk(job, finish);
}

void Box::settleWrite(Op &op, quint64 *pos)
{
    const bool owned = op.epoch == m_epoch;
    for (const auto &record : op.frames) {
        if (owned) {
            auto u = m_undo.find(record.key);
            Undo &undo = u->second;
            if (record.isValue) {
                BoxEntry &entry = undo.pending == 1 ? m_index.find(record.key)->second : *undo.superseded.front();
                entry.offset = *pos;
                --m_pendingValueFrames;
                ++m_diskValueFrames;
            }
            if (undo.pending == 1) {
                m_undo.erase(u);
            } else {
                undo.base = std::move(undo.superseded.front());
                undo.superseded.erase(undo.superseded.begin());
                --undo.pending;
            }
        }
        *pos += record.length;
    }
}

void Box::rollBackWrite(Op &op)
{
    if (op.epoch != m_epoch)
        return;
    for (const auto &record : op.frames) {
        auto u = m_undo.find(record.key);
        Undo &undo = u->second;
        if (undo.pending == 1) {
            // No later write changed the key: it returns to what the file holds.
            if (undo.base)
                m_index.insert_or_assign(record.key, std::move(*undo.base));
            else
                m_index.erase(record.key);
            m_undo.erase(u);
        } else {
            // A later pending write changed the key again; its change stands.
            undo.superseded.erase(undo.superseded.begin());
            --undo.pending;
        }
        if (record.isValue)
            --m_pendingValueFrames;
    }
}

void Box::forEachCommitted(const std::function<void(BoxEntry &)> &fn)
{
    for (auto &[key, entry] : m_index) {
        if (m_undo.count(key) == 0)
            fn(entry);
    }
    for (auto &[key, undo] : m_undo) {
        if (undo.base)
            fn(*undo.base);
    }
}

std::vector<std::pair<quint64, quint32>> Box::committedFrames() const
{
    std::vector<std::pair<quint64, quint32>> frames;
    frames.reserve(m_index.size());
    const_cast<Box *>(this)->forEachCommitted([&](BoxEntry &e) { frames.emplace_back(e.offset, e.length); });
    std::sort(frames.begin(), frames.end());
    return frames;
}

void Box::dispatchCompaction()
{
    m_compaction = std::move(m_queue.front());
    m_queue.pop_front();
    auto frames = std::make_shared<std::vector<std::pair<quint64, quint32>>>(committedFrames());
    const quint64 copiedEnd = m_end;
    const quint64 framesBefore = m_diskValueFrames;
    auto disk = m_disk;
    runOnDisk([disk, frames] { return disk->prepareCompaction(*frames); },
              [this, frames, copiedEnd, framesBefore](const DiskResult &r) {
                  Op op = std::move(*m_compaction);
                  m_compaction.reset();
                  m_compactionPending.reset();
                  quint64 end = 0;
                  std::exception_ptr error = r.error;
                  if (!error) {
                      try {
                          end = m_disk->commitCompaction(r.value, copiedEnd, m_end);
                      } catch (...) {
                          error = std::current_exception();
                      }
                  }
                  if (error) {
                      try {
                          std::rethrow_exception(error);
                      } catch (const std::exception &e) {
                          Console::line(QString::fromUtf8(e.what()));
                      }
                      op.done.reject(error);
                      return;
                  }
                  const quint64 copied = r.value;
                  m_end = end;
                  // The copy holds only what the index holds, so a failed clear is done now.
                  m_clearPending = false;
                  if (op.epoch == m_epoch) {
                      // Copied frames keep their order; each one's new offset is the sum of the
                      // lengths before it. Frames written meanwhile moved down by the same amount.
                      std::vector<quint64> newOffsets(frames->size());
                      quint64 at = 0;
                      for (size_t i = 0; i < frames->size(); ++i) {
                          newOffsets[i] = at;
                          at += (*frames)[i].second;
                      }
                      forEachCommitted([&](BoxEntry &e) {
                          if (e.offset >= copiedEnd) {
                              e.offset = copied + (e.offset - copiedEnd);
                              return;
                          }
                          const auto it = std::lower_bound(frames->begin(), frames->end(),
                                                           std::make_pair(e.offset, quint32(0)));
                          e.offset = newOffsets[size_t(it - frames->begin())];
                      });
                      m_diskValueFrames = frames->size() + (m_diskValueFrames - framesBefore);
                  }
                  op.done.resolve();
              });
}

void Box::checkCompaction()
{
    const quint64 dead = deadCount();
    const quint64 live = m_index.size();
    if (dead > compactionMinDead && double(dead) / double(live) > compactionRatio && !m_compactionPending) {
        // Nobody waits for an automatic compaction; a failure is on the console and retried later.
        m_compactionPending = enqueue(Op::Kind::Compact);
    }
}
