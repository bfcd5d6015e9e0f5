#pragma once

namespace ombrix::test
{

// Counts the heap allocations one thread makes between begin() and end(), so a test can
// show that a stretch of audio-thread code never touches the heap, through operator new or
// through malloc and realloc as the framework's containers do. Other threads are not
// counted. A binary links AllocationCounter.cpp at most once: in a plain build it stands in
// for the C library's malloc family, under a sanitizer it hooks the sanitizer's allocator.
class AllocationCounter
{
public:
    static void begin();
    static int end();

    // Allocates once with malloc and once with operator new while counting: true when both
    // were seen, so a count of 0 elsewhere means no allocation rather than a blind counter.
    static bool probe();
};

template <typename Function> int allocationsDuring(Function&& function)
{
    AllocationCounter::begin();
    function();
    return AllocationCounter::end();
}

} // namespace ombrix::test
