// Replaces the global operator new and delete of the program that links it
// with counting forms over malloc / aligned_alloc.

#include "alloccount/AllocCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Both atomics are constant-initialised, so allocations made by static constructors before main
// are counted correctly.
std::atomic<std::int64_t> gNews{0};
std::atomic<bool> gArmed{false};

// Returns null on failure instead of throwing, so the nothrow forms call it directly and the
// throwing ones go through CountedOrThrow. An align of 0 marks the plain forms and always takes
// the malloc branch.
void* Counted(std::size_t size, std::size_t align)
{
    // Counted before the memory is requested, so a failed request counts too. Relaxed order is
    // enough because no other data is published through the counter.
    gNews.fetch_add(1, std::memory_order_relaxed);
    if (gArmed.load(std::memory_order_relaxed))
        alloc_count::OnArmedAlloc(size);
    // malloc(0) may return null, which CountedOrThrow would take for a failure.
    if (size == 0)
        size = 1;
    if (align <= alignof(std::max_align_t))
        return std::malloc(size);
    // The size is rounded up to a multiple of the alignment: 40 bytes at align 32 become (40 + 31)
    // / 32 * 32 = 64.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* CountedOrThrow(std::size_t size, std::size_t align)
{
    if (void* p = Counted(size, align))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace alloc_count {

std::int64_t Count() { return gNews.load(std::memory_order_relaxed); }
void Arm(bool on) { gArmed.store(on, std::memory_order_relaxed); }
__attribute__((noinline)) void OnArmedAlloc(std::size_t size)
{
    // The empty asm uses size and clobbers memory, so the call is not optimised away. Allocating
    // here while armed would re-enter Counted and recurse.
    asm volatile("" : : "r"(size) : "memory");
}

} // namespace alloc_count

void* operator new(std::size_t size) { return CountedOrThrow(size, 0); }
void* operator new[](std::size_t size) { return CountedOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Counted(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Counted(size, static_cast<std::size_t>(a));
}
// Memory from malloc and aligned_alloc both goes back through free, so each delete form can ignore
// its size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
