/*
 * Bridges QCoro tasks into plain test code: the task runs inside a wrapper coroutine that stores
 * any exception, QCoro::waitFor runs that wrapper to completion, and the caller gets the value or
 * the rethrown exception.
 */
#pragma once
// Waits for a task in a nested event loop and rethrows its failure (QCoro::waitFor would
// wait forever on a task that throws).
#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

#include "store/Box.h"

template <typename T>
T awaitTask(QCoro::Task<T> &task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        auto wrapper = [&]() -> QCoro::Task<void> {
            try {
                co_await task;
            } catch (...) {
                error = std::current_exception();
            }
        };
        QCoro::waitFor(wrapper());
        if (error)
            std::rethrow_exception(error);
    } else {
        // An optional, so T needs no default constructor; it is read only after a run that stored
        // no exception, and then holds the awaited value.
        std::optional<T> result;
        auto wrapper = [&]() -> QCoro::Task<void> {
            try {
                result = co_await task;
            } catch (...) {
                error = std::current_exception();
            }
        };
        QCoro::waitFor(wrapper());
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

template <typename T>
T awaitTask(QCoro::Task<T> &&task)
{
    return awaitTask(task);
}

// A BoxWrite converts to Task<void>, so a box write is awaited like any task.
inline void awaitTask(const BoxWrite &write)
{
    QCoro::Task<void> task = write;
    awaitTask(task);
}
