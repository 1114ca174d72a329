#pragma once
// Hand poisoning of heap metadata and gaps for AddressSanitizer builds with
// ZV_HEAP_DEBUG: user bytes stay addressable, headers and the start of every
// gap are not, so an overrun into a neighbour is reported. Heap code that
// walks headers is marked ZV_HEAP_METADATA.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_HEAP_ASAN 1
#endif
#endif

#if defined(ZV_HEAP_DEBUG) && defined(ZV_HEAP_ASAN)
#include <sanitizer/asan_interface.h>
#define ZV_HEAP_POISON 1
#define ZV_HEAP_METADATA __attribute__((no_sanitize_address))
#else
#define ZV_HEAP_METADATA
#endif

namespace Hw {

// Bytes poisoned after the end of a block (the rest of a large gap is left).
constexpr std::size_t kPoisonSpan = 4096;

// Blocks up to this size are unpoisoned whole before they go back to their
// parent; larger ones are mappings whose release clears their poisoning.
constexpr std::size_t kUnpoisonLimit = 256 * 1024;

inline void HeapPoison(const void* address, std::size_t size)
{
#if defined(ZV_HEAP_POISON)
    if (size != 0) {
        __asan_poison_memory_region(address, size);
    }
#else
    (void)address;
    (void)size;
#endif
}

inline void HeapUnpoison(const void* address, std::size_t size)
{
#if defined(ZV_HEAP_POISON)
    if (size != 0) {
        __asan_unpoison_memory_region(address, size);
    }
#else
    (void)address;
    (void)size;
#endif
}

} // namespace Hw
