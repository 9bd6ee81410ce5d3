#pragma once
// Small helpers shared by the fault and crash trials: opening boxes, their contents as
// comparable states, and what the files on disk would open as.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../store/AwaitTask.h"
#include "common/Console.h"
#include "store/Box.h"

namespace BoxTrialKit {

// Every live key with its value as JSON text.
using State = std::map<BoxKey, std::string>;

inline std::unique_ptr<Box> openBox(const QString &dir, std::shared_ptr<BoxFileSystem> fs = BoxFileSystem::native())
{
    auto box = std::make_unique<Box>(dir, QStringLiteral("data"), std::move(fs));
    box->startOpening();
    awaitTask(box->ready());
    return box;
}

inline QString dataPath(const QString &dir)
{
    return dir + QStringLiteral("/data.qbox");
}

inline QString compactionPath(const QString &dir)
{
    return dir + QStringLiteral("/data.qboxc");
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline State stateOf(const Box &box)
{
    State s;
    for (const auto &[key, entry] : box.entries())
        s.emplace(key, entry.value.toJson().dump());
    return s;
}

inline quint64 liveLength(const Box &box)
{
    quint64 total = 0;
    for (const auto &[key, entry] : box.entries())
        total += entry.length;
    return total;
}

inline quint32 encodedLength(const BoxKey &key, const BoxValue &value)
{
    std::string out;
    return BoxCodec::appendFrame(out, key, &value);
}

// Opens a copy of the box files elsewhere, as the next start after a crash would find them,
// without disturbing the files or the box that has them open.
inline State stateOnDisk(const QString &dir)
{
    QTemporaryDir copy(QDir::tempPath() + QStringLiteral("/quillet-copy-XXXXXX"));
    for (const QString &name : {QStringLiteral("data.qbox"), QStringLiteral("data.qboxc")}) {
        if (QFile::exists(dir + QLatin1Char('/') + name))
            QFile::copy(dir + QLatin1Char('/') + name, copy.filePath(name));
    }
    Console::Capture quiet;
    return stateOf(*openBox(copy.path()));
}

inline QString describe(const State &s)
{
    QStringList parts;
    for (const auto &[key, json] : s)
        parts << key.toString() + QLatin1Char('=') + QString::fromStdString(json).left(20);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace BoxTrialKit
