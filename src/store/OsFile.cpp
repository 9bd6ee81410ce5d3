/*
 * Holds every direct call to the operating system for box files, with one implementation for
 * Windows and one for other systems chosen at compile time. open refuses symbolic links and files
 * that are not regular before handing the handle to a QFile. lockExclusive opens and locks a lock
 * file, keeping its handle and path in m_handle and m_path until unlockAndRemove or the
 * destructor. sync, syncDirectory and replace keep no state; they report failure through their
 * return value and, for replace, through an error text.
 */
#include "store/OsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

OsFile::~OsFile()
{
    // Only a held lock owns a handle; the destructor closes it but, unlike unlockAndRemove, leaves
    // the lock file on disk.
    if (!isLocked())
        return;
#ifdef Q_OS_WIN
    CloseHandle(reinterpret_cast<HANDLE>(m_handle));
#else
    ::close(int(m_handle));
#endif
}

#ifdef Q_OS_WIN

namespace {
QString lastError()
{
    return QStringLiteral("system error %1").arg(GetLastError());
}

QString linkRefused(const QString &path)
{
    return QStringLiteral("%1 is a symbolic link or a junction; box files are never opened through one.").arg(path);
}

bool isLink(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.isJunction();
}

} // namespace

bool OsFile::open(QFile &file, const QString &path, Access access, QString *error)
{
    // The link check happens here, before QFile opens the path.
    if (isLink(path)) {
        *error = linkRefused(path);
        return false;
    }
    // Unbuffered, so QFile keeps no write buffer of its own between the program and the file.
    QIODevice::OpenMode flags = QIODevice::Unbuffered
        | (access == Access::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite);
    if (access == Access::Truncate)
        flags |= QIODevice::Truncate;
    file.setFileName(path);
    if (!file.open(flags)) {
        *error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool OsFile::lockExclusive(const QString &path, QString *error)
{
    if (isLink(path)) {
        *error = linkRefused(path);
        return false;
    }
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    // The link itself is opened, never its target, and then refused: no race with the check above.
    HANDLE h = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = QStringLiteral("Cannot open the lock file %1: %2").arg(path, lastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    // Checked on the opened handle itself, so a link that appeared after isLink is still refused.
    if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(h);
        *error = linkRefused(path);
        return false;
    }
    OVERLAPPED overlapped = {};
    // Locks one byte at offset 0 and fails at once if another process holds it, rather than
    // waiting.
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        CloseHandle(h);
        *error = QStringLiteral("The box is in use by another running program (lock file %1).").arg(path);
        return false;
    }
    // The handle was just opened at offset 0, so this empties the lock file.
    SetEndOfFile(h);
    m_handle = reinterpret_cast<qintptr>(h);
    m_path = path;
    return true;
}

void OsFile::unlockAndRemove()
{
    if (!isLocked())
        return;
    HANDLE h = reinterpret_cast<HANDLE>(m_handle);
    const std::wstring native = QDir::toNativeSeparators(m_path).toStdWString();
    // Deleted while still locked: FILE_SHARE_DELETE keeps the open handle valid, and the unlock
    // and close follow.
    DeleteFileW(native.c_str());
    OVERLAPPED overlapped = {};
    UnlockFileEx(h, 0, 1, 0, &overlapped);
    CloseHandle(h);
    m_handle = invalidHandle;
}

bool OsFile::sync(QFileDevice &file)
{
    if (!file.flush())
        return false;
    // QFile's handle is a C runtime descriptor; _get_osfhandle turns it into the Windows handle
    // that FlushFileBuffers needs, or into -1.
    const intptr_t h = _get_osfhandle(file.handle());
    return h != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(h));
}

bool OsFile::syncDirectory(const QString &)
{
    // NTFS journals the rename itself; MoveFileEx below writes through.
    return true;
}

bool OsFile::replace(const QString &from, const QString &to, QString *error)
{
    const std::wstring f = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring t = QDir::toNativeSeparators(to).toStdWString();
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on disk.
    if (MoveFileExW(f.c_str(), t.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *error = lastError();
    return false;
}

#else

namespace {

// Opens without following a link at the last component; O_NONBLOCK keeps a FIFO planted there
// from blocking the open (it is refused below as not a regular file).
int openNoFollow(const QString &path, int flags, QString *error)
{
    // O_CLOEXEC keeps the descriptor out of child processes; 0644 applies only when O_CREAT makes
    // a new file.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int e = errno;
        *error = e == ELOOP
            ? QStringLiteral("%1 is a symbolic link; box files are never opened through one.").arg(path)
            : QStringLiteral("Cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e)));
        return -1;
    }
    struct stat st = {};
    // fstat checks the file that was actually opened, not the path, so nothing can swap it in
    // between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = QStringLiteral("%1 is not a regular file.").arg(path);
        return -1;
    }
    // Back to blocking reads and writes for the file itself.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool OsFile::open(QFile &file, const QString &path, Access access, QString *error)
{
    const int flags = access == Access::ReadOnly ? O_RDONLY
        : access == Access::Truncate             ? O_RDWR | O_CREAT | O_TRUNC
                                                 : O_RDWR | O_CREAT;
    const int fd = openNoFollow(path, flags, error);
    if (fd < 0)
        return false;
    const QIODevice::OpenMode mode = QIODevice::Unbuffered
        | (access == Access::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite);
    file.setFileName(path);
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds; on failure it is
    // closed here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool OsFile::lockExclusive(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    // A holder that closes removes the file while locked; if our open raced with that, the file we
    // locked is no longer the one at the path, so open again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QString openError;
        const int fd = openNoFollow(path, O_RDWR | O_CREAT, &openError);
        if (fd < 0) {
            *error = openError.startsWith(QLatin1String("Cannot open "))
                ? openError.replace(0, 12, QStringLiteral("Cannot open the lock file "))
                : openError;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            // EWOULDBLOCK under LOCK_NB means another open file already holds the lock.
            if (e == EWOULDBLOCK)
                *error = QStringLiteral("The box is in use by another running program (lock file %1).").arg(path);
            else
                *error = QStringLiteral("Cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e)));
            return false;
        }
        struct stat held = {};
        struct stat atPath = {};
        // Same device and inode means the locked file is still the one at the path; lstat is used
        // so that a link now at the path never matches.
        if (::fstat(fd, &held) == 0 && ::lstat(native.constData(), &atPath) == 0 && held.st_dev == atPath.st_dev
            && held.st_ino == atPath.st_ino) {
            // The lock file is kept empty; nothing depends on its content.
            (void)!::ftruncate(fd, 0);
            m_handle = fd;
            m_path = path;
            return true;
        }
        ::close(fd);
    }
    *error = QStringLiteral("Cannot lock %1: it keeps being replaced.").arg(path);
    return false;
}

void OsFile::unlockAndRemove()
{
    if (!isLocked())
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(int(m_handle));
    m_handle = invalidHandle;
}

bool OsFile::sync(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_LINUX
    // The data and what reading it back needs (its size); not the times.
    return ::fdatasync(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool OsFile::syncDirectory(const QString &path)
{
    // A directory must be opened to fsync it; O_DIRECTORY refuses anything else.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool OsFile::replace(const QString &from, const QString &to, QString *error)
{
    // rename replaces an existing target in one step within a file system.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

#endif
