#pragma once
// The process-wide boxes: where they live and the one open box per name.
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "store/BoxFileSystem.h"

class Box;

class BoxStore
{
public:
    // Sets the box directory (empty: the data directory of the settings). Harmless to repeat.
    static void initialise(const QString &directory = {});
    static QString directory();
    // The file layer for boxes opened from now on (tests inject faults here); nullptr: the real one.
    static void setFileSystem(std::shared_ptr<BoxFileSystem> fs);

    enum class Reading { Here, Aside };
    // Opens the box (name lower-cased). A box that is open, or being opened, is shared. Read
    // aside, its file is read on the box's I/O thread while the caller goes on.
    static QCoro::Task<Box *> open(QString name, Reading reading = Reading::Here);
    // The box of that name, open or being opened; nullptr if none.
    static Box *find(QString name);
    // Finishes every box's operations, closes them and forgets them.
    static QCoro::Task<void> closeAll();
    // Blocks until every box has finished its started operations (the program is quitting).
    static void drainAll();
    // Forgets every box at once, waiting only for the disk operation in progress (tests).
    static void reset();
};
