#pragma once
// The only place that speaks to the operating system directly: opening box files without
// following symbolic links, the exclusive lock on a box's lock file, flushing to stable storage,
// and the replacing rename. Everything else uses Qt.
#include <QFile>
#include <QFileDevice>
#include <QString>

class OsFile
{
public:
    OsFile() = default;
    ~OsFile();
    OsFile(const OsFile &) = delete;
    OsFile &operator=(const OsFile &) = delete;

    enum class Access {
        ReadOnly,  // never creates
        ReadWrite, // creates the file when missing
        Truncate,  // creates or empties it
    };
    // Opens path into file (unbuffered). A symbolic link at the path is refused rather than
    // followed, and so is anything but a regular file: a link planted where a box lives must
    // not make the program write, empty or lock the file it points to.
    static bool open(QFile &file, const QString &path, Access access, QString *error);

    // Opens (creating or emptying) the file and locks it exclusively without waiting. The lock
    // belongs to this open file alone, so closing another handle of the same file keeps it.
    // A symbolic link at the path is refused.
    bool lockExclusive(const QString &path, QString *error);
    // Deletes the lock file while still holding the lock, then releases it.
    void unlockAndRemove();
    bool isLocked() const { return m_handle != invalidHandle; }

    // Flushes a file's data to stable storage.
    static bool sync(QFileDevice &file);
    // Flushes a directory entry change (a rename) to stable storage.
    static bool syncDirectory(const QString &path);
    // Renames from over to, replacing to in one step.
    static bool replace(const QString &from, const QString &to, QString *error);

private:
    static constexpr qintptr invalidHandle = -1;
    qintptr m_handle = invalidHandle;
    QString m_path;
};
