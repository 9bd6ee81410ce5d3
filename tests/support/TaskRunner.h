#pragma once
// Runs a coroutine to its end inside the event loop (a task that finishes at once included).
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

template <typename T>
struct TaskOutcome
{
    bool done = false;
    std::optional<T> value;
    QString error; // the exception's text when the task threw
};

template <typename T>
QCoro::Task<void> collectInto(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        outcome->value = co_await std::move(task);
    } catch (const std::exception &e) {
        outcome->error = QString::fromUtf8(e.what());
        if (outcome->error.isEmpty())
            outcome->error = QStringLiteral("failed");
    }
    outcome->done = true;
}

template <typename T>
TaskOutcome<T> runTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    auto outcome = std::make_shared<TaskOutcome<T>>();
    auto runner = collectInto(std::move(task), outcome);
    QDeadlineTimer deadline(timeoutMs);
    while (!outcome->done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return *outcome;
}

// Runs a task without a result to its end within boundMs; returns what escaped it ("" when
// nothing did, "the task did not end" when the bound passed).
QString finish(QCoro::Task<void> task, int boundMs = 20000);

// Processes events for a moment (work started without being awaited, queued banners and pages).
void settle(int ms = 150);
