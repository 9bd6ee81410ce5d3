/*
 * Routes every mutating call through check, which counts calls under one mutex that is shared with
 * the files it opens. The count therefore runs across renames, directory flushes and every file's
 * writes, truncates and flushes, in the order they happen. Reads, sizes, locks, removes and
 * existence checks go straight to the native file system and are not counted. arm sets the
 * schedule and zeroes the counters, and heal turns failures off.
 */
#pragma once
// The real file system with the Nth mutating call (write, truncate, flush, directory flush,
// rename) failing, either that call alone or every call from it on.
#include <atomic>
#include <mutex>

#include "store/BoxFileSystem.h"
#include "store/StoreError.h"

class ScheduledFaults : public BoxFileSystem
{
public:
    // failAt 0: nothing fails. Resets the call count.
    void arm(int failAt, bool persistent)
    {
        std::lock_guard lock(m_mutex);
        m_failAt = failAt;
        m_persistent = persistent;
        m_calls = 0;
        m_tripped = 0;
        m_trippedOtherThanDirectorySync = false;
    }
    void heal() { arm(0, false); }
    int tripped() const
    {
        std::lock_guard lock(m_mutex);
        return m_tripped;
    }
    // A failed directory flush after a finished compaction is only reported on the console.
    bool trippedMoreThanDirectorySync() const
    {
        std::lock_guard lock(m_mutex);
        return m_trippedOtherThanDirectorySync;
    }

    bool exists(const QString &path) override { return m_real->exists(path); }
    void makeDirectory(const QString &path) override { m_real->makeDirectory(path); }
    void remove(const QString &path) override { m_real->remove(path); }
    void rename(const QString &from, const QString &to) override
    {
        check("rename");
        m_real->rename(from, to);
    }
    void syncDirectory(const QString &path) override
    {
        check("directory flush");
        m_real->syncDirectory(path);
    }
    std::unique_ptr<Lock> lock(const QString &path) override { return m_real->lock(path); }
    std::unique_ptr<File> open(const QString &path, OpenMode mode) override
    {
        // Each opened file is wrapped, so its writes, truncates and flushes share this object's
        // count.
        return std::make_unique<FaultyFile>(this, m_real->open(path, mode));
    }

private:
    void check(const char *what)
    {
        std::lock_guard lock(m_mutex);
        ++m_calls;
        // With failAt 3 and a single failure, calls 1 and 2 pass, call 3 throws and call 4 onward
        // pass. When persistent, call 3 and every later call throw.
        if (m_failAt == 0 || m_calls < m_failAt || (m_calls > m_failAt && !m_persistent))
            return;
        // m_tripped counts failures since the last arm, so after heal it reads 0 until arm is
        // called again.
        ++m_tripped;
        if (qstrcmp(what, "directory flush") != 0)
            m_trippedOtherThanDirectorySync = true;
        throw StoreError(QStringLiteral("injected %1 failure").arg(QLatin1String(what)));
    }

    class FaultyFile : public File
    {
    public:
        FaultyFile(ScheduledFaults *fs, std::unique_ptr<File> real) : m_fs(fs), m_real(std::move(real)) {}
        quint64 size() override { return m_real->size(); }
        size_t read(quint64 pos, char *data, size_t n) override { return m_real->read(pos, data, n); }
        void write(quint64 pos, const char *data, size_t n) override
        {
            try {
                m_fs->check("write");
            } catch (...) {
                // A failing write still lands part of its bytes, as a torn write would.
                m_real->write(pos, data, n / 2);
                // The half write lands first, and then the same injected StoreError goes to the
                // caller.
                throw;
            }
            m_real->write(pos, data, n);
        }
        void truncate(quint64 size) override
        {
            m_fs->check("truncate");
            m_real->truncate(size);
        }
        void sync() override
        {
            m_fs->check("flush");
            m_real->sync();
        }

    private:
        // This is a raw pointer back to the owner, so a FaultyFile must not outlive the
        // ScheduledFaults that opened it.
        ScheduledFaults *m_fs;
        std::unique_ptr<File> m_real;
    };

    // The mutex is mutable so that the const getters can lock it.
    mutable std::mutex m_mutex;
    int m_failAt = 0;
    bool m_persistent = false;
    int m_calls = 0;
    int m_tripped = 0;
    bool m_trippedOtherThanDirectorySync = false;
    std::shared_ptr<BoxFileSystem> m_real = BoxFileSystem::native();
};
