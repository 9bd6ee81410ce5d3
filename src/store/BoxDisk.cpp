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

BoxContents BoxDisk::open()
{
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

void BoxDisk::copyFrames(BoxFileSystem::File &in, BoxFileSystem::File &out,
                         const std::vector<std::pair<quint64, quint32>> &frames, quint64 *written)
{
    // Large buffers: a few big writes instead of many, and no more than one read per buffer.
    std::string buffer(copyBufferSize, '\0');
    quint64 inStart = 0;
    size_t inLength = 0;
    std::string pending;
    pending.reserve(copyBufferSize);
    *written = 0;
    for (const auto &[offset, length] : frames) {
        quint64 pos = offset;
        const quint64 frameEnd = offset + length;
        while (pos < frameEnd) {
            if (pos < inStart || pos >= inStart + inLength) {
                inStart = pos;
                inLength = in.read(pos, buffer.data(), copyBufferSize);
                if (inLength == 0)
                    throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
            }
            const size_t at = size_t(pos - inStart);
            const size_t take = size_t(std::min<quint64>(frameEnd - pos, std::min<quint64>(inLength - at, copyBufferSize - pending.size())));
            pending.append(buffer.data() + at, take);
            pos += take;
            if (pending.size() >= copyBufferSize) {
                out.write(*written, pending.data(), pending.size());
                *written += pending.size();
                pending.clear();
            }
        }
    }
    if (!pending.empty()) {
        out.write(*written, pending.data(), pending.size());
        *written += pending.size();
    }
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
        std::string buffer;
        for (quint64 pos = tailFrom; pos < tailTo;) {
            buffer.resize(size_t(std::min<quint64>(copyBufferSize, tailTo - pos)));
            const size_t got = m_data->read(pos, buffer.data(), buffer.size());
            if (got == 0)
                throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
            m_compaction->write(end, buffer.data(), got);
            end += got;
            pos += got;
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
