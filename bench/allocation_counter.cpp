// The counting allocator: glibc's allocator behind a counter, by interposing its entry points.
#include "allocation_counter.h"

#include <atomic>
#include <cstddef>

extern "C" {
// glibc's own names for its allocator: the replacements below forward here, since calling malloc
// by name would re-enter them.
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
}

namespace {

// Constant-initialized, so allocations made before main, by static constructors for instance, are
// counted too.
std::atomic<long> allocations{0};

} // namespace

long heapAllocations() { return allocations.load(std::memory_order_relaxed); }

extern "C" {

void *malloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size)
{
    // One call counts once, even when the block is resized in place or the request fails.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

} // extern "C"
