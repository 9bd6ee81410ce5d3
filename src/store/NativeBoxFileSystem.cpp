/*
 * Backs BoxFileSystem with real files: NativeFile wraps a QFile opened through OsFile, NativeLock
 * holds an OsFile lock, and NativeBoxFileSystem turns each failure into a StoreError exception. On
 * Unix, reads and writes use pread and pwrite at explicit positions; elsewhere they seek and then
 * loop. On Linux, copyFrom and map use copy_file_range and mmap, and NativeFile tracks its
 * mappings so that its destructor can unmap any that are left.
 */
#include "store/NativeBoxFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "store/OsFile.h"
#include "store/StoreError.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

class NativeFile : public BoxFileSystem::File
{
public:
    explicit NativeFile(const QString &path) : m_file(path) {}

    void open(BoxFileSystem::OpenMode mode)
    {
        QString error;
        // Only Truncate empties the file; any other mode opens it read-write and creates it when
        // missing.
        const auto access = mode == BoxFileSystem::OpenMode::Truncate ? OsFile::Access::Truncate : OsFile::Access::ReadWrite;
        if (!OsFile::open(m_file, m_file.fileName(), access, &error))
            throw StoreError(error);
    }

    quint64 size() override { return quint64(m_file.size()); }

    size_t read(quint64 pos, char *data, size_t n) override
    {
        size_t done = 0;
#ifdef Q_OS_UNIX
        // Positioned reads and writes: one system call each instead of a seek and the call.
        while (done < n) {
            // EINTR means the call was interrupted, so the same read is simply retried.
            const ssize_t got = ::pread(m_file.handle(), data + done, n - done, off_t(pos + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failErrno(QStringLiteral("read"));
            // End of file: the count returned may then be less than n, and the caller sees the
            // short read.
            if (got == 0)
                break;
            done += size_t(got);
        }
#else
        // One seek, then the reads continue from the file position.
        if (!m_file.seek(qint64(pos)))
            fail(QStringLiteral("seek in"));
        while (done < n) {
            const qint64 got = m_file.read(data + done, qint64(n - done));
            if (got < 0)
                fail(QStringLiteral("read"));
            if (got == 0)
                break;
            done += size_t(got);
        }
#endif
        return done;
    }

    void write(quint64 pos, const char *data, size_t n) override
    {
        size_t done = 0;
#ifdef Q_OS_UNIX
        // A partial write advances done, and the loop writes the rest at pos + done.
        while (done < n) {
            const ssize_t put = ::pwrite(m_file.handle(), data + done, n - done, off_t(pos + done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put == 0)
                errno = ENOSPC; // nothing written and no reason given: the disk is full
            if (put <= 0)
                failErrno(QStringLiteral("write"));
            done += size_t(put);
        }
#else
        if (!m_file.seek(qint64(pos)))
            fail(QStringLiteral("seek in"));
        while (done < n) {
            const qint64 put = m_file.write(data + done, qint64(n - done));
            if (put <= 0)
                fail(QStringLiteral("write"));
            done += size_t(put);
        }
#endif
    }

    // Returns how many bytes the kernel copied, which may be fewer than n, or nullopt when the
    // caller must copy through memory itself.
    std::optional<size_t> copyFrom(File &from, quint64 fromPos, quint64 toPos, size_t n) override
    {
#ifdef Q_OS_LINUX
        // The kernel copies between the files' cached pages: no buffer, one call for a long run.
        auto *source = dynamic_cast<NativeFile *>(&from);
        // Only two native files have handles the kernel can copy between.
        if (!source)
            return std::nullopt;
        // copy_file_range uses and advances these offsets, leaving both files' own positions
        // alone.
        loff_t in = loff_t(fromPos);
        loff_t out = loff_t(toPos);
        for (;;) {
            const ssize_t done = ::copy_file_range(source->m_file.handle(), &in, m_file.handle(), &out, n, 0);
            if (done >= 0)
                return size_t(done);
            if (errno == EINTR)
                continue;
            // Not offered for these files here: copied through memory instead.
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                return std::nullopt;
            failErrno(QStringLiteral("copy into"));
        }
#else
        Q_UNUSED(from);
        Q_UNUSED(fromPos);
        Q_UNUSED(toPos);
        Q_UNUSED(n);
        return std::nullopt;
#endif
    }

    void truncate(quint64 size) override
    {
        if (!m_file.resize(qint64(size)))
            fail(QStringLiteral("truncate"));
    }

    void sync() override
    {
        if (!OsFile::sync(m_file))
            fail(QStringLiteral("flush"));
    }

    const char *map(quint64 size) override
    {
#ifdef Q_OS_LINUX
        // Every page is read anyway: mapping them all in one call spares a page fault for each
        // few of them.
        void *data = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED | MAP_POPULATE, m_file.handle(), 0);
        // nullptr tells the caller that no mapping was made.
        if (data == MAP_FAILED)
            return nullptr;
        // Kept so that unmap and the destructor can pass munmap the same length.
        m_mapped.emplace_back(data, size_t(size));
        return static_cast<const char *>(data);
#else
        return reinterpret_cast<const char *>(m_file.map(0, qint64(size)));
#endif
    }

    void unmap(const char *data) override
    {
#ifdef Q_OS_LINUX
        // A pointer that is not found here is ignored.
        for (auto it = m_mapped.begin(); it != m_mapped.end(); ++it) {
            if (it->first == data) {
                ::munmap(it->first, it->second);
                m_mapped.erase(it);
                return;
            }
        }
#else
        m_file.unmap(reinterpret_cast<uchar *>(const_cast<char *>(data)));
#endif
    }

#ifdef Q_OS_LINUX
    // Unmaps any mapping the caller did not release.
    ~NativeFile() override
    {
        for (const auto &[data, size] : m_mapped)
            ::munmap(data, size);
    }
#endif

private:
    [[noreturn]] void fail(const QString &what)
    {
        throw StoreError(QStringLiteral("Cannot %1 %2: %3").arg(what, m_file.fileName(), m_file.errorString()));
    }
#ifdef Q_OS_UNIX
    // errno is copied first because building the message may overwrite it.
    [[noreturn]] void failErrno(const QString &what)
    {
        const int e = errno;
        throw StoreError(QStringLiteral("Cannot %1 %2: %3").arg(what, m_file.fileName(), QString::fromLocal8Bit(std::strerror(e))));
    }
#endif

    QFile m_file;
#ifdef Q_OS_LINUX
    std::vector<std::pair<void *, size_t>> m_mapped;
#endif
};

class NativeLock : public BoxFileSystem::Lock
{
public:
    // Destroying the lock deletes the lock file and then releases it.
    ~NativeLock() override { file.unlockAndRemove(); }
    OsFile file;
};

} // namespace

std::shared_ptr<BoxFileSystem> BoxFileSystem::native()
{
    // One shared instance for the whole process, made on the first call.
    static const auto fs = std::make_shared<NativeBoxFileSystem>();
    return fs;
}

bool NativeBoxFileSystem::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

void NativeBoxFileSystem::makeDirectory(const QString &path)
{
    if (!QDir().mkpath(path))
        throw StoreError(QStringLiteral("Cannot create the directory %1.").arg(path));
}

std::unique_ptr<BoxFileSystem::File> NativeBoxFileSystem::open(const QString &path, OpenMode mode)
{
    // open throws on failure, so a returned file is always open.
    auto file = std::make_unique<NativeFile>(path);
    file->open(mode);
    return file;
}

void NativeBoxFileSystem::remove(const QString &path)
{
    QFile file(path);
    // A path that does not exist is not an error.
    if (file.exists() && !file.remove())
        throw StoreError(QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
}

void NativeBoxFileSystem::rename(const QString &from, const QString &to)
{
    QString error;
    // OsFile::replace puts from over an existing to in one step.
    if (!OsFile::replace(from, to, &error))
        throw StoreError(QStringLiteral("Cannot rename %1 to %2: %3").arg(from, to, error));
}

void NativeBoxFileSystem::syncDirectory(const QString &path)
{
    // On Windows this always succeeds; see OsFile::syncDirectory.
    if (!OsFile::syncDirectory(path))
        throw StoreError(QStringLiteral("Cannot flush the directory %1.").arg(path));
}

std::unique_ptr<BoxFileSystem::Lock> NativeBoxFileSystem::lock(const QString &path)
{
    auto lock = std::make_unique<NativeLock>();
    QString error;
    // The message comes straight from OsFile, for example that the box is in use.
    if (!lock->file.lockExclusive(path, &error))
        throw StoreError(error);
    return lock;
}
