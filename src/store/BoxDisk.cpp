#include "store/BoxDisk.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include "common/Console.h"
#include "store/StoreError.h"

BoxDisk::BoxDisk(std::shared_ptr<BoxFileSystem> fs, QString directory, QString name)
    : m_fs(std::move(fs)), m_directory(std::move(directory)), m_name(std::move(name))
{}

BoxDisk::~BoxDisk()
{
    close();
}

QString BoxDisk::dataPath() const
{
    return m_directory + QLatin1Char('/') + m_name + QStringLiteral(".qbox");
}

QString BoxDisk::compactionPath() const
{
    return m_directory + QLatin1Char('/') + m_name + QStringLiteral(".qboxc");
}

QString BoxDisk::lockPath() const
{
    return m_directory + QLatin1Char('/') + m_name + QStringLiteral(".lock");
}

bool BoxDisk::isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 200 || name.contains(QLatin1String("..")))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20;
    });
}

BoxContents BoxDisk::open()
{
    if (!isPlainName(m_name))
        throw StoreError(QStringLiteral("The box name \"%1\" is not a plain name (no separators, no \"..\").").arg(m_name));
    m_fs->makeDirectory(m_directory);
    // Lock before touching the other files: a running holder may be in the middle of compacting.
    m_lock = m_fs->lock(lockPath());
    try {
        if (m_fs->exists(dataPath())) {
            if (m_fs->exists(compactionPath()))
                m_fs->remove(compactionPath());
        } else if (m_fs->exists(compactionPath())) {
            Console::line(QStringLiteral("Restoring compacted file."));
            m_fs->rename(compactionPath(), dataPath());
        }
        m_data = m_fs->open(dataPath(), BoxFileSystem::OpenMode::ReadWrite);

        const quint64 size = m_data->size();
        if (size > quint64(std::numeric_limits<size_t>::max() / 2))
            throw StoreError(QStringLiteral("The box file %1 is too large to open.").arg(dataPath()));
        // Decoded straight from the file's pages where the file can be mapped; every value is
        // copied out, so the mapping goes before the file may be cut.
        std::string buffer;
        const char *bytes = size > 0 ? m_data->map(size) : nullptr;
        size_t length = size_t(size);
        struct Unmap
        {
            BoxFileSystem::File *file;
            const char *data;
            ~Unmap()
            {
                if (data)
                    file->unmap(data);
            }
        } unmap{m_data.get(), bytes};
        if (!bytes && size > 0) {
            buffer.resize(size_t(size));
            length = m_data->read(0, buffer.data(), buffer.size());
            bytes = buffer.data();
        }
        BoxContents contents = BoxCodec::read(bytes, length);
        if (unmap.data) {
            m_data->unmap(unmap.data);
            unmap.data = nullptr;
        }
        if (contents.damaged) {
            Console::line(QStringLiteral("Recovering corrupted box."));
            m_data->truncate(contents.validEnd);
        }
        return contents;
    } catch (...) {
        m_data.reset();
        m_lock.reset();
        throw;
    }
}

void BoxDisk::append(quint64 pos, char *bytes, size_t size)
{
    if (!m_data)
        throw StoreError(QStringLiteral("The box file %1 is not open.").arg(dataPath()));
    try {
        if (m_staleTail) {
            // Left over, the failed write's whole frames would read as live after ours.
            m_data->truncate(pos);
            m_staleTail = false;
        }
        const quint32 first = size >= 4 ? qFromLittleEndian<quint32>(bytes) : 0;
        if (first >= 8 && first < size) {
            // Several frames: the first one's CRC goes in last, spoilt until then, so that a
            // write torn anywhere leaves none of them readable.
            char *crc = bytes + first - 4;
            char saved[4];
            std::memcpy(saved, crc, 4);
            for (char &b : std::span(crc, 4))
                b = char(~b);
            try {
                m_data->write(pos, bytes, size);
            } catch (...) {
                std::memcpy(crc, saved, 4);
                throw;
            }
            std::memcpy(crc, saved, 4);
            m_data->write(pos + first - 4, saved, 4);
        } else {
            m_data->write(pos, bytes, size);
        }
    } catch (...) {
        // Leave the file as it was before this write; the next write starts at pos anyway.
        try {
            m_data->truncate(pos);
        } catch (const StoreError &) {
            m_staleTail = true;
        }
        throw;
    }
}

void BoxDisk::truncate(quint64 size)
{
    if (!m_data)
        throw StoreError(QStringLiteral("The box file %1 is not open.").arg(dataPath()));
    m_data->truncate(size);
}

namespace {

// Copies byte ranges of one file into another, from outStart on: long runs straight from file to
// file where the file system can, the rest gathered through buffers into few large writes.
class FrameCopier
{
public:
    FrameCopier(BoxFileSystem::File &in, BoxFileSystem::File &out, quint64 outStart, quint64 span, quint64 total)
        : m_in(in), m_out(out), m_written(outStart),
          // Never larger than what they will hold: small copies stay cheap.
          m_readSize(size_t(std::min<quint64>(BoxDisk::copyBufferSize, span))),
          m_pendingSize(size_t(std::min<quint64>(BoxDisk::copyBufferSize, total)))
    {}

    // Where the next copied byte goes.
    quint64 written() const { return m_written; }

    void copy(quint64 from, quint64 to)
    {
        if (m_direct && to - from >= directRunBytes) {
            flush();
            while (from < to) {
                const std::optional<size_t> done =
                    m_out.copyFrom(m_in, from, m_written, size_t(std::min<quint64>(to - from, 1ull << 30)));
                if (!done) {
                    m_direct = false;
                    break;
                }
                if (*done == 0)
                    throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
                from += *done;
                m_written += *done;
            }
        }
        while (from < to) {
            if (from < m_inStart || from >= m_inStart + m_inLength) {
                if (!m_read)
                    m_read = std::make_unique_for_overwrite<char[]>(m_readSize);
                m_inStart = from;
                m_inLength = m_in.read(from, m_read.get(), m_readSize);
                if (m_inLength == 0)
                    throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
            }
            if (!m_pending)
                m_pending = std::make_unique_for_overwrite<char[]>(m_pendingSize);
            const size_t at = size_t(from - m_inStart);
            const size_t take =
                size_t(std::min<quint64>(to - from, std::min<quint64>(m_inLength - at, m_pendingSize - m_pendingLength)));
            std::memcpy(m_pending.get() + m_pendingLength, m_read.get() + at, take);
            m_pendingLength += take;
            from += take;
            if (m_pendingLength == m_pendingSize)
                flush();
        }
    }

    void flush()
    {
        if (m_pendingLength == 0)
            return;
        m_out.write(m_written, m_pending.get(), m_pendingLength);
        m_written += m_pendingLength;
        m_pendingLength = 0;
    }

private:
    // Shorter runs are gathered: one system call each would cost more than copying them.
    static constexpr quint64 directRunBytes = 64 * 1024;

    BoxFileSystem::File &m_in;
    BoxFileSystem::File &m_out;
    quint64 m_written;
    bool m_direct = true;
    const size_t m_readSize;
    std::unique_ptr<char[]> m_read;
    quint64 m_inStart = 0;
    size_t m_inLength = 0;
    const size_t m_pendingSize;
    std::unique_ptr<char[]> m_pending;
    size_t m_pendingLength = 0;
};

} // namespace

void BoxDisk::copyFrames(BoxFileSystem::File &in, BoxFileSystem::File &out,
                         const std::vector<std::pair<quint64, quint32>> &frames, quint64 *written)
{
    *written = 0;
    if (frames.empty())
        return;
    quint64 total = 0;
    for (const auto &frame : frames)
        total += frame.second;
    FrameCopier copier(in, out, 0, frames.back().first + frames.back().second - frames.front().first, total);
    for (size_t i = 0; i < frames.size();) {
        // Frames that follow each other without a gap are copied as one run.
        const quint64 from = frames[i].first;
        quint64 to = from + frames[i].second;
        for (++i; i < frames.size() && frames[i].first == to; ++i)
            to += frames[i].second;
        copier.copy(from, to);
    }
    copier.flush();
    *written = copier.written();
}

quint64 BoxDisk::prepareCompaction(const std::vector<std::pair<quint64, quint32>> &frames)
{
    if (!m_data)
        throw StoreError(QStringLiteral("The box file %1 is not open.").arg(dataPath()));
    quint64 written = 0;
    try {
        // A handle of our own: appends go on through m_data meanwhile, past the frames we copy.
        auto in = m_fs->open(dataPath(), BoxFileSystem::OpenMode::ReadWrite);
        m_compaction = m_fs->open(compactionPath(), BoxFileSystem::OpenMode::Truncate);
        copyFrames(*in, *m_compaction, frames, &written);
        // The copy must be on stable storage before it replaces the data file. This is the
        // slow part, which is why it runs while writes go on.
        m_compaction->sync();
    } catch (...) {
        abandonCompaction();
        throw;
    }
    return written;
}

quint64 BoxDisk::commitCompaction(quint64 copied, quint64 tailFrom, quint64 tailTo,
                                  std::unique_ptr<BoxFileSystem::File> *retired)
{
    if (!m_data || !m_compaction)
        throw StoreError(QStringLiteral("The box file %1 is not open.").arg(dataPath()));
    quint64 end = copied;
    try {
        // Frames written while the copy was made follow the copied ones, in the order written.
        // Like any write they are not flushed: at worst a power cut loses them, as it would
        // have lost them in the data file.
        if (tailTo > tailFrom) {
            FrameCopier copier(*m_data, *m_compaction, copied, tailTo - tailFrom, tailTo - tailFrom);
            copier.copy(tailFrom, tailTo);
            copier.flush();
            end = copier.written();
        }
    } catch (...) {
        abandonCompaction();
        throw;
    }
#ifdef Q_OS_WIN
    // Windows does not rename over a file that is open.
    m_compaction.reset();
    m_data.reset();
#endif
    try {
        m_fs->rename(compactionPath(), dataPath());
    } catch (...) {
        // The data file is whole; a copy left beside it would only be dropped at the next opening.
        abandonCompaction();
#ifdef Q_OS_WIN
        reopenData();
#endif
        throw;
    }
    // No directory flush: until the rename reaches the disk, a power cut leaves the old data
    // file, which holds every frame the copy holds.
    // The new file is in place: from here on a failure must not be reported as a failed
    // compaction, or the caller would keep the old frame offsets.
    m_staleTail = false;
#ifdef Q_OS_WIN
    try {
        reopenData();
    } catch (const StoreError &e) {
        Console::line(e.message());
    }
#else
    // The copy's handle now names the data file. The old file's blocks are freed when its last
    // handle closes, which takes a while: the caller closes it where nobody waits for it.
    *retired = std::move(m_data);
    m_data = std::move(m_compaction);
#endif
    return end;
}

void BoxDisk::abandonCompaction()
{
    m_compaction.reset();
    try {
        m_fs->remove(compactionPath());
    } catch (const StoreError &) {
    }
}

void BoxDisk::reopenData()
{
    m_data = m_fs->open(dataPath(), BoxFileSystem::OpenMode::ReadWrite);
}

void BoxDisk::close()
{
    if (m_compaction)
        abandonCompaction();
    m_data.reset();
    m_lock.reset();
}
