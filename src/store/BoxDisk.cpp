#include "store/BoxDisk.h"

#include <algorithm>
#include <cstring>
#include <limits>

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
        std::string buffer;
        buffer.resize(size_t(size));
        const size_t got = m_data->read(0, buffer.data(), buffer.size());
        buffer.resize(got);

        BoxContents contents = BoxCodec::read(buffer.data(), buffer.size());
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

void BoxDisk::append(quint64 pos, const std::string &bytes)
{
    if (!m_data)
        throw StoreError(QStringLiteral("The box file %1 is not open.").arg(dataPath()));
    try {
        m_data->write(pos, bytes.data(), bytes.size());
    } catch (...) {
        // Leave the file as it was before this write; the next write starts at pos anyway.
        try {
            m_data->truncate(pos);
        } catch (const StoreError &) {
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

void BoxDisk::copyFrames(BoxFileSystem::File &out, const std::vector<std::pair<quint64, quint32>> &frames,
                         quint64 *written)
{
    std::string in(copyBufferSize, '\0');
    quint64 inStart = 0;
    size_t inLength = 0;
    std::string pending;
    pending.reserve(copyBufferSize * 2);
    *written = 0;
    for (const auto &[offset, length] : frames) {
        quint64 pos = offset;
        const quint64 frameEnd = offset + length;
        while (pos < frameEnd) {
            if (pos < inStart || pos >= inStart + inLength) {
                inStart = pos;
                inLength = m_data->read(pos, in.data(), copyBufferSize);
                if (inLength == 0)
                    throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
            }
            const size_t at = size_t(pos - inStart);
            const size_t take = size_t(std::min<quint64>(frameEnd - pos, inLength - at));
            pending.append(in.data() + at, take);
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

quint64 BoxDisk::compact(const std::vector<std::pair<quint64, quint32>> &frames)
{
    if (!m_data)
        throw StoreError(QStringLiteral("The box file %1 is not open.").arg(dataPath()));
    quint64 written = 0;
    try {
        auto out = m_fs->open(compactionPath(), BoxFileSystem::OpenMode::Truncate);
        copyFrames(*out, frames, &written);
        // The copy must be on stable storage before it replaces the data file.
        out->sync();
    } catch (...) {
        try {
            m_fs->remove(compactionPath());
        } catch (const StoreError &) {
        }
        throw;
    }
    m_data.reset();
    try {
        m_fs->rename(compactionPath(), dataPath());
    } catch (...) {
        reopenData();
        throw;
    }
    // The new file is in place: from here on a failure must not be reported as a failed
    // compaction, or the caller would keep the old frame offsets.
    try {
        m_fs->syncDirectory(m_directory);
    } catch (const StoreError &e) {
        Console::line(e.message());
    }
    try {
        reopenData();
    } catch (const StoreError &e) {
        Console::line(e.message());
    }
    return written;
}

void BoxDisk::reopenData()
{
    m_data = m_fs->open(dataPath(), BoxFileSystem::OpenMode::ReadWrite);
}

void BoxDisk::close()
{
    m_data.reset();
    m_lock.reset();
}
