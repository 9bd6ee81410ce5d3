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

    // Opens the box (name lower-cased). A box that is open, or being opened, is shared.
    static QCoro::Task<Box *> open(QString name);
    // Finishes every box's operations, closes them and forgets them.
    static QCoro::Task<void> closeAll();
    // Forgets every box at once, waiting only for the disk operation in progress (tests).
    static void reset();
};
