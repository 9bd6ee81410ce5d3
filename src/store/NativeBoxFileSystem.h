#pragma once
// The real file system under a box: QFile for data, OsFile for locks, syncs and renames.
#include "store/BoxFileSystem.h"

class NativeBoxFileSystem : public BoxFileSystem
{
public:
    bool exists(const QString &path) override;
    void makeDirectory(const QString &path) override;
    std::unique_ptr<File> open(const QString &path, OpenMode mode) override;
    void remove(const QString &path) override;
    void rename(const QString &from, const QString &to) override;
    void syncDirectory(const QString &path) override;
    std::unique_ptr<Lock> lock(const QString &path) override;
};
