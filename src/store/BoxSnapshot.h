#pragma once
// A box read for looking only: no lock file, no repair, no compaction file restored, nothing
// created, cut or written. What a damaged file still holds is read up to where it breaks, and
// where that is gets reported, so that a diagnosis never destroys what it looks at.
#include <QString>

#include "store/BoxCodec.h"

class BoxSnapshot
{
public:
    BoxContents contents;
    QString path;           // the file read (empty: the box has no file yet)
    quint64 fileBytes = 0;  // its length on disk

    // Throws StoreError when the directory is missing, the name is not plain, a file is a
    // symbolic link or not a regular file, or it cannot be read.
    static BoxSnapshot read(const QString &directory, const QString &name);
};
