/*
 * Replaces the global operator new and delete for the whole test program so that every allocation
 * adds to one shared count of live bytes. Each block carries a size header so that any form of
 * delete can subtract it. While an AllocationCounter exists, each allocation raises peakLive to
 * the new total. The constructor sets both base and peakLive to the current total, so peak() is
 * the high-water mark above that starting point.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> live{0};
std::atomic<long long> peakLive{0};
std::atomic<long long> base{0};
std::atomic<bool> measuring{false};

// Each block carries its size in front, so that every form of delete can count it.
constexpr size_t header = alignof(std::max_align_t);

void *allocate(size_t size)
{
    auto *block = static_cast<char *>(std::malloc(size + header));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<size_t *>(block) = size;
    // fetch_add returns the old total, so size is added again to get the total after this block.
    const long long now = live.fetch_add((long long)size) + (long long)size;
    if (measuring.load(std::memory_order_relaxed)) {
        long long seen = peakLive.load();
        // On failure, compare_exchange_weak reloads seen, so the loop ends once this thread stores
        // now or another thread has stored a larger peak.
        while (now > seen && !peakLive.compare_exchange_weak(seen, now)) {
        }
    }
    return block + header;
}

void release(void *p)
{
    if (!p)
        return;
    char *block = static_cast<char *>(p) - header;
    live.fetch_sub((long long)*reinterpret_cast<size_t *>(block));
    std::free(block);
}

} // namespace

void *operator new(size_t size)
{
    return allocate(size);
}
void *operator new[](size_t size)
{
    return allocate(size);
}
void operator delete(void *p) noexcept
{
    release(p);
}
void operator delete[](void *p) noexcept
{
    release(p);
}
void operator delete(void *p, size_t) noexcept
{
    release(p);
}
void operator delete[](void *p, size_t) noexcept
{
    release(p);
}

AllocationCounter::AllocationCounter()
{
    base = live.load();
    // The peak starts at the base, so peak() is 0 when nothing more is held.
    peakLive = base.load();
    measuring = true;
}

AllocationCounter::~AllocationCounter()
{
    measuring = false;
}

size_t AllocationCounter::peak() const
{
    return size_t(peakLive.load() - base.load());
}
