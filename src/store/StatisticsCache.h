#pragma once
// The last statistics the backend sent, with when they came and whose they are, kept in box
// "statistics" of their own: the start resets the session's copies, this one outlives it so that
// a start without the backend can show them. One user's data at a time; logging out clears it.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "store/Observable.h"

class Box;

class StatisticsCache : public QObject
{
    Q_OBJECT
public:
    static StatisticsCache &instance();
    // Replaces the instance with an empty one (tests, restarts; the session store does it too).
    static void reset();

    // Starts opening the box on its own thread (at a big publisher it holds tens of megabytes):
    // the session store does it with its own boxes and goes on. Until it is open, keep() and
    // clear() wait in line, in the order they came; hasFor() and restoreFor() wait for it.
    void startOpening();
    // Completes once the box is open, or failed to open (then nothing is kept).
    QCoro::Task<void> opened();
    Box *box() const { return m_box; }

    // When the shown statistics came (ms since the epoch, 0: none yet) and whether they are the
    // kept ones shown while the backend is out of reach.
    Observable<qint64> receivedAtMs;
    Observable<bool> offline;

    // Statistics just arrived: keeps the session's copies with the clock's now for its user,
    // and tells arrived().
    void keep();
    // Whether kept statistics of this user exist.
    bool hasFor(const QString &userName) const;
    // Puts this user's kept statistics back into the session and marks them offline; false
    // (and nothing changed) when there are none of this user's.
    bool restoreFor(const QString &userName);
    // Forgets the kept statistics (logout).
    QCoro::Task<void> clear();

Q_SIGNALS:
    void arrived();

private:
    static QCoro::Task<void> open(QPointer<StatisticsCache> self);
    // Runs op on the box at once when it is open, or in line once it is; with nullptr if it
    // failed to open.
    void onBox(std::function<void(Box *)> op);
    // Blocks until an opening under way is done.
    void finishOpening() const;

    Box *m_box = nullptr;
    bool m_opening = false;
    std::vector<std::function<void(Box *)>> m_waiting;
};
