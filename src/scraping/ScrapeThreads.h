#pragma once
// Where store pages are loaded and parsed: threads of their own, so that a page the UI thread
// would choke on costs it nothing, with a deadline after which the caller gives up (the work runs
// on and its result is dropped). The threads have large stacks: the HTML parser frees its tree by
// recursion, one frame per level.
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ScrapeThreads
{
public:
    static QThreadPool &pool();

    // job's result, or nothing when it did not finish within timeoutMs.
    template <typename T>
    static QCoro::Task<std::optional<T>> run(std::function<T()> job, int timeoutMs)
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        pool().start([promise, job = std::move(job)] {
            promise->addResult(job());
            promise->finish();
        });
        if (!future.isFinished()) {
            QFutureWatcher<T> watcher;
            watcher.setFuture(future);
            // Finished between the check and here: the watcher still reports it.
            const auto finished = co_await qCoro(&watcher, &QFutureWatcherBase::finished, std::chrono::milliseconds(timeoutMs));
            if (!finished)
                co_return std::nullopt;
        }
        co_return future.result();
    }
};
