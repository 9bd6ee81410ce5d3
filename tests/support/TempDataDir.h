#pragma once
// A temporary data directory for one test; never the user's Documents folder.
#include <QDir>
#include <QTemporaryDir>

class TempDataDir
{
public:
    TempDataDir() : m_dir(QDir::tempPath() + QStringLiteral("/quillet-test-XXXXXX")) {}
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
