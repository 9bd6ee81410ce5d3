/*
 * Keeps a process-wide registry in one function-local static: the box directory, an optional
 * injected file layer, and the boxes keyed by directory plus lower-cased name. open() creates and
 * registers a Box on first request, and every caller then awaits its ready(). closeAll(),
 * drainAll() and reset() all walk the same map. The directory is initialised lazily from the
 * settings the first time a key is built.
 */
#include "store/BoxStore.h"

#include <QCoreApplication>
#include <QDir>
#include <map>
#include <vector>

#include "settings/Settings.h"
#include "store/Box.h"

namespace {

struct Registry
{
    QString directory;
    std::shared_ptr<BoxFileSystem> fs;
    std::map<QString, Box *> boxes; // by absolute data path
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void BoxStore::initialise(const QString &directory)
{
    const QString dir = directory.isEmpty() ? Settings::current().dataDir : directory;
    // Made absolute and cleaned, so the same directory given as "/tmp/a/../b" or "/tmp/b" yields
    // one key prefix.
    registry().directory = QDir::cleanPath(QDir(dir).absolutePath());
}

QString BoxStore::directory()
{
    if (registry().directory.isEmpty())
        initialise();
    return registry().directory;
}

void BoxStore::setFileSystem(std::shared_ptr<BoxFileSystem> fs)
{
    registry().fs = std::move(fs);
}

QCoro::Task<Box *> BoxStore::open(QString name, Reading reading)
{
    name = name.toLower();
    const QString dir = directory();
    const QString id = dir + QLatin1Char('/') + name;
    auto &boxes = registry().boxes;
    Box *box = nullptr;
    const auto it = boxes.find(id);
    if (it != boxes.end()) {
        box = it->second;
    } else {
        static bool finishOnQuit = false;
        if (!finishOnQuit && QCoreApplication::instance()) {
            finishOnQuit = true;
            // Writes still queued when the event loop ends must reach the file all the same.
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { drainAll(); });
        }
        box = new Box(dir, name, registry().fs ? registry().fs : BoxFileSystem::native());
        boxes.emplace(id, box);
        if (reading == Reading::Aside)
            box->startOpeningAside();
        else
            box->startOpening();
    }
    try {
        co_await box->ready();
    } catch (...) {
        // Forget the failed box so that a later open tries again; it may still be on the stack.
        const auto failed = boxes.find(id);
        // Erase the entry only if it still holds this box: another awaiter of the same failed box
        // may already have erased it, and a fresh open may have registered a new box under that
        // id.
        if (failed != boxes.end() && failed->second == box) {
            boxes.erase(failed);
            box->deleteLater();
        }
        throw;
    }
    co_return box;
}

Box *BoxStore::find(QString name)
{
    const auto it = registry().boxes.find(directory() + QLatin1Char('/') + name.toLower());
    return it == registry().boxes.end() ? nullptr : it->second;
}

QCoro::Task<void> BoxStore::closeAll()
{
    std::vector<Box *> boxes;
    for (const auto &[id, box] : registry().boxes)
        boxes.push_back(box);
    // The map is emptied before awaiting, so an open during the closes builds a new box instead of
    // sharing one that is being closed; boxes close one after another.
    registry().boxes.clear();
    for (Box *box : boxes) {
        co_await box->close();
        box->deleteLater();
    }
}

void BoxStore::drainAll()
{
    for (const auto &[id, box] : registry().boxes)
        box->drain();
}

void BoxStore::reset()
{
    for (const auto &[id, box] : registry().boxes)
        delete box;
    registry().boxes.clear();
    // Clearing the directory makes the next directory() call read the settings again.
    registry().directory.clear();
}
