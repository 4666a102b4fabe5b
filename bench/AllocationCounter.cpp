// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>

// The executable's malloc takes precedence over the C library's for every
// shared library of the process; the C library's own entry points do the work.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void __libc_free(void *block);
}

namespace
{
std::atomic<qint64> requests{0};
}

extern "C" {

void *malloc(size_t size)
{
    requests.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    requests.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *block, size_t size)
{
    requests.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

void free(void *block) { __libc_free(block); }
}

qint64 allocationCount() { return requests.load(std::memory_order_relaxed); }
