#include "scraping/ScrapeThreads.h"

QThreadPool &ScrapeThreads::pool()
{
    static QThreadPool *threads = [] {
        auto *pool = new QThreadPool;
        // Two pages at a time at most; a page given up on still holds its thread until done.
        pool->setMaxThreadCount(2);
        pool->setStackSize(256u * 1024 * 1024);
        return pool;
    }();
    return *threads;
}
