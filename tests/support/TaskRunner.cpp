/*
 * Adapts void tasks to runTask and lets tests run queued event-loop work for a fixed time.
 */
#include "TaskRunner.h"

namespace {

// runTask needs a value type, so a void task is wrapped to yield 0.
QCoro::Task<int> asInt(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return 0;
}

} // namespace

QString finish(QCoro::Task<void> task, int boundMs)
{
    const TaskOutcome<int> outcome = runTask(asInt(std::move(task)), boundMs);
    return outcome.done ? outcome.error : QStringLiteral("the task did not end");
}

void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
