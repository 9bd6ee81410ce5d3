#pragma once
// The real file system with chosen operations made to fail (the Nth write, every rename, ...).
#include <atomic>

#include "store/BoxFileSystem.h"
#include "store/StoreError.h"

class FaultyFileSystem : public BoxFileSystem
{
public:
    // Counted down per call; the call that brings a counter from 1 to 0 fails. 0 = never.
    std::atomic<int> failWrite{0};
    std::atomic<int> failSync{0};
    std::atomic<int> failRename{0};
    std::atomic<bool> shortReads{false}; // reads past the first byte return nothing

    bool exists(const QString &path) override { return m_real->exists(path); }
    void makeDirectory(const QString &path) override { m_real->makeDirectory(path); }
    void remove(const QString &path) override { m_real->remove(path); }
    void rename(const QString &from, const QString &to) override
    {
        trip(failRename, "rename");
        m_real->rename(from, to);
    }
    void syncDirectory(const QString &path) override { m_real->syncDirectory(path); }
    std::unique_ptr<Lock> lock(const QString &path) override { return m_real->lock(path); }
    std::unique_ptr<File> open(const QString &path, OpenMode mode) override
    {
        return std::make_unique<FaultyFile>(this, m_real->open(path, mode));
    }

    static void trip(std::atomic<int> &counter, const char *what)
    {
        int n = counter.load();
        while (n > 0 && !counter.compare_exchange_weak(n, n - 1)) {
        }
        if (n == 1)
            throw StoreError(QStringLiteral("injected %1 failure").arg(QLatin1String(what)));
    }

private:
    class FaultyFile : public File
    {
    public:
        FaultyFile(FaultyFileSystem *fs, std::unique_ptr<File> real) : m_fs(fs), m_real(std::move(real)) {}
        quint64 size() override { return m_real->size(); }
        size_t read(quint64 pos, char *data, size_t n) override
        {
            if (m_fs->shortReads && pos > 0)
                return 0;
            return m_real->read(pos, data, n);
        }
        void write(quint64 pos, const char *data, size_t n) override
        {
            // A failing write still lands half its bytes, as a torn write would.
            try {
                trip(m_fs->failWrite, "write");
            } catch (...) {
                m_real->write(pos, data, n / 2);
                throw;
            }
            m_real->write(pos, data, n);
        }
        void truncate(quint64 size) override { m_real->truncate(size); }
        void sync() override
        {
            trip(m_fs->failSync, "sync");
            m_real->sync();
        }

    private:
        FaultyFileSystem *m_fs;
        std::unique_ptr<File> m_real;
    };

    std::shared_ptr<BoxFileSystem> m_real = BoxFileSystem::native();
};
