#pragma once
// Counts the bytes allocated through operator new in this test program, so that a test can see
// the most that one call held at once.
#include <cstddef>

class AllocationCounter
{
public:
    // Starts measuring from what is allocated now.
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter &) = delete;
    AllocationCounter &operator=(const AllocationCounter &) = delete;

    // The most bytes held at once beyond the start, up to now.
    size_t peak() const;
};
