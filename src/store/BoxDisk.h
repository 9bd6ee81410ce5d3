#pragma once
// A box's files as its I/O thread sees them: preparing and reading at opening, appending,
// cutting, compacting. Synchronous; every failure throws StoreError.
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/BoxCodec.h"
#include "store/BoxFileSystem.h"

class BoxDisk
{
public:
    // Compaction reads and writes through buffers of this size.
    static constexpr size_t copyBufferSize = 1024 * 1024;

    BoxDisk(std::shared_ptr<BoxFileSystem> fs, QString directory, QString name);
    ~BoxDisk();

    QString dataPath() const;
    QString compactionPath() const;
    QString lockPath() const;

    // A name that stays inside its directory: no separators, no "..", no control characters.
    static bool isPlainName(const QString &name);

    // Locks the box, settles an interrupted compaction, reads every frame and cuts a damaged tail.
    BoxContents open();
    // Writes the frames in bytes at pos (the end); on failure cuts the file back to pos before
    // rethrowing. Several frames land all or none. bytes is restored before returning.
    void append(quint64 pos, char *bytes, size_t size);
    void truncate(quint64 size);
    // Compaction in two steps. The first copies the given frames (offset, length), sorted by
    // offset and all before the current end, into the compaction file and flushes it; it reads
    // through a handle of its own and may run on another thread while appends go on. Returns
    // the bytes copied. On failure the compaction file is gone.
    quint64 prepareCompaction(const std::vector<std::pair<quint64, quint32>> &frames);
    // The second, with no append running: copies the data file's bytes from tailFrom to tailTo
    // (written since the first step) behind them and puts the compaction file in place of the
    // data file. Returns the new data file's length. On failure the data file is left as it was.
    // The old data file's handle may come back in retired: closing it frees the old file's
    // space, which can take milliseconds.
    quint64 commitCompaction(quint64 copied, quint64 tailFrom, quint64 tailTo,
                             std::unique_ptr<BoxFileSystem::File> *retired);
    // Drops a prepared compaction.
    void abandonCompaction();
    // Closes the files and releases the lock (deleting the lock file).
    void close();

private:
    void copyFrames(BoxFileSystem::File &in, BoxFileSystem::File &out,
                    const std::vector<std::pair<quint64, quint32>> &frames, quint64 *written);
    void reopenData();

    std::shared_ptr<BoxFileSystem> m_fs;
    QString m_directory;
    QString m_name;
    std::unique_ptr<BoxFileSystem::Lock> m_lock;
    std::unique_ptr<BoxFileSystem::File> m_data;
    // The compaction file between the two steps of a compaction.
    std::unique_ptr<BoxFileSystem::File> m_compaction;
    // A failed write whose bytes could not be cut off: cut them before the next write.
    bool m_staleTail = false;
};
