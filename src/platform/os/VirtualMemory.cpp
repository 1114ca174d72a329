#include "platform/os/VirtualMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ASAN 1
#endif
#endif
#if defined(ZV_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace Platform {

namespace {

#if defined(ZV_ASAN)
// Heaps may have poisoned parts of a mapping by hand; the sanitizer keeps that
// state after munmap, so a later mapping at the same address would report
// false errors. Clearing the shadow page-wise keeps it from being committed.
void ClearShadow(void* address, std::size_t size)
{
    std::size_t scale = 0, offset = 0;
    __asan_get_shadow_mapping(&scale, &offset);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t shadowBegin = (begin >> scale) + offset;
    const std::uintptr_t shadowEnd = ((begin + size) >> scale) + offset;
    const std::uintptr_t page = GetPageSize();
    const std::uintptr_t innerBegin = (shadowBegin + page - 1) & ~(page - 1);
    const std::uintptr_t innerEnd = shadowEnd & ~(page - 1);
    if (innerEnd <= innerBegin) {
        __asan_unpoison_memory_region(address, size);
        return;
    }
    const std::uintptr_t headBytes = (innerBegin - offset) << scale;
    const std::uintptr_t tailBytes = (innerEnd - offset) << scale;
    __asan_unpoison_memory_region(address, headBytes - begin);
    __asan_unpoison_memory_region(reinterpret_cast<void*>(tailBytes), begin + size - tailBytes);
    madvise(reinterpret_cast<void*>(innerBegin), innerEnd - innerBegin, MADV_DONTNEED);
}
#endif

} // namespace

std::size_t GetPageSize()
{
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

void* MapMemory(std::size_t size)
{
    if (size == 0) {
        return nullptr;
    }
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void UnmapMemory(void* address, std::size_t size)
{
    if (address == nullptr || size == 0) {
        return;
    }
#if defined(ZV_ASAN)
    ClearShadow(address, size);
#endif
    munmap(address, size);
}

void ClearPages(void* address, std::size_t size)
{
    const std::uintptr_t page = GetPageSize();
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t innerBegin = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t innerEnd = (begin + size) & ~(page - 1);
    if (innerEnd <= innerBegin) {
        std::memset(address, 0, size);
        return;
    }
    std::memset(address, 0, innerBegin - begin);
    std::memset(reinterpret_cast<void*>(innerEnd), 0, begin + size - innerEnd);
    if (madvise(reinterpret_cast<void*>(innerBegin), innerEnd - innerBegin, MADV_DONTNEED) != 0) {
        std::memset(reinterpret_cast<void*>(innerBegin), 0, innerEnd - innerBegin);
    }
}

std::size_t GetResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    unsigned long total = 0, resident = 0;
    const int n = std::fscanf(f, "%lu %lu", &total, &resident);
    std::fclose(f);
    return n == 2 ? resident * GetPageSize() : 0;
}

} // namespace Platform
