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
    static constexpr size_t copyBufferSize = 64000;

    BoxDisk(std::shared_ptr<BoxFileSystem> fs, QString directory, QString name);
    ~BoxDisk();

    QString dataPath() const;
    QString compactionPath() const;
    QString lockPath() const;

    // Locks the box, settles an interrupted compaction, reads every frame and cuts a damaged tail.
    BoxContents open();
    // Writes bytes at pos (the end); on failure cuts the file back to pos before rethrowing.
    void append(quint64 pos, const std::string &bytes);
    void truncate(quint64 size);
    // Copies the given frames (offset, length), sorted by offset, into a fresh data file and
    // returns its length. On failure the data file is left as it was.
    quint64 compact(const std::vector<std::pair<quint64, quint32>> &frames);
    // Closes the files and releases the lock (deleting the lock file).
    void close();

private:
    void copyFrames(BoxFileSystem::File &out, const std::vector<std::pair<quint64, quint32>> &frames,
                    quint64 *written);
    void reopenData();

    std::shared_ptr<BoxFileSystem> m_fs;
    QString m_directory;
    QString m_name;
    std::unique_ptr<BoxFileSystem::Lock> m_lock;
    std::unique_ptr<BoxFileSystem::File> m_data;
};
