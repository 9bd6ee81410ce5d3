#pragma once
// The file operations a box needs, behind one interface so that tests can make any of them fail.
// Every operation throws StoreError on failure. All calls for one box come from its I/O thread.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class BoxFileSystem
{
public:
    class File
    {
    public:
        virtual ~File() = default;
        virtual quint64 size() = 0;
        // Reads up to n bytes at pos; fewer at the end of the file.
        virtual size_t read(quint64 pos, char *data, size_t n) = 0;
        virtual void write(quint64 pos, const char *data, size_t n) = 0;
        virtual void truncate(quint64 size) = 0;
        // Flushes the file's data to stable storage.
        virtual void sync() = 0;
        // Maps the first size bytes for reading, or returns nullptr when it cannot (the caller
        // then reads them). The mapping lasts until unmap() or until the file is closed.
        virtual const char *map(quint64 size)
        {
            Q_UNUSED(size);
            return nullptr;
        }
        virtual void unmap(const char *data) { Q_UNUSED(data); }
        // Copies up to n bytes at fromPos of another file of the same file system to toPos of
        // this one without passing them through the caller's memory. Returns how many were
        // copied (0: from ends at fromPos), or std::nullopt when it cannot (the caller then
        // reads and writes them).
        virtual std::optional<size_t> copyFrom(File &from, quint64 fromPos, quint64 toPos, size_t n)
        {
            Q_UNUSED(from);
            Q_UNUSED(fromPos);
            Q_UNUSED(toPos);
            Q_UNUSED(n);
            return std::nullopt;
        }
    };

    // Held while a box is open; releasing it deletes the lock file.
    class Lock
    {
    public:
        virtual ~Lock() = default;
    };

    enum class OpenMode {
        ReadWrite, // creates the file when missing
        Truncate,  // creates or empties it
    };

    virtual ~BoxFileSystem() = default;
    virtual bool exists(const QString &path) = 0;
    virtual void makeDirectory(const QString &path) = 0;
    virtual std::unique_ptr<File> open(const QString &path, OpenMode mode) = 0;
    virtual void remove(const QString &path) = 0;
    // Replaces to with from in one step.
    virtual void rename(const QString &from, const QString &to) = 0;
    virtual void syncDirectory(const QString &path) = 0;
    // Locks exclusively without waiting; throws when another process holds the lock.
    virtual std::unique_ptr<Lock> lock(const QString &path) = 0;

    // The real file system.
    static std::shared_ptr<BoxFileSystem> native();
};
