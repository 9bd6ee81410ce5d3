/*
 * Reads one box's file read-only for inspection. It checks the name and directory, then picks the
 * data file or, failing that, the leftover compaction file. It reads all of that file's bytes into
 * memory and decodes them with BoxCodec. Nothing on disk is created or changed, and no lock is
 * taken.
 */
#include "store/BoxSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <limits>
#include <string>

#include "store/BoxDisk.h"
#include "store/OsFile.h"
#include "store/StoreError.h"

BoxSnapshot BoxSnapshot::read(const QString &directory, const QString &name)
{
    if (!BoxDisk::isPlainName(name))
        throw StoreError(QStringLiteral("The box name \"%1\" is not a plain name (no separators, no \"..\").").arg(name));
    if (!QFileInfo(directory).isDir())
        throw StoreError(QStringLiteral("The directory %1 does not exist.").arg(directory));
    BoxSnapshot out;
    const QString data = directory + QLatin1Char('/') + name + QStringLiteral(".qbox");
    const QString compacted = directory + QLatin1Char('/') + name + QStringLiteral(".qboxc");
    // Opening would put a finished compaction's file in place of a missing data file: read that.
    const auto present = [](const QString &path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); };
    if (present(data))
        out.path = data;
    else if (present(compacted))
        out.path = compacted;
    else
        return out;

    QFile file;
    QString error;
    if (!OsFile::open(file, out.path, OsFile::Access::ReadOnly, &error))
        throw StoreError(error);
    const qint64 size = file.size();
    // The length is capped at half of size_t's range before a buffer of that many bytes is
    // allocated below.
    if (size < 0 || quint64(size) > quint64(std::numeric_limits<size_t>::max() / 2))
        throw StoreError(QStringLiteral("The box file %1 is too large to read.").arg(out.path));
    std::string bytes(size_t(size), '\0');
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got < 0)
            throw StoreError(QStringLiteral("Cannot read %1: %2").arg(out.path, file.errorString()));
        // A zero read means the file ended before its earlier reported size; what was read is
        // kept, and fileBytes records that shorter count.
        if (got == 0)
            break;
        done += got;
    }
    out.fileBytes = quint64(done);
    out.contents = BoxCodec::read(bytes.data(), size_t(done));
    return out;
}
