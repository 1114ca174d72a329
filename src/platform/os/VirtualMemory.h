#pragma once
// Anonymous address space from the OS: reserved lazily (pages are committed
// and zero on first touch), released whole, or handed back page by page.

#include <cstddef>

namespace Platform {

std::size_t GetPageSize();
// Maps `size` bytes of zeroed, lazily committed memory; null on refusal.
void* MapMemory(std::size_t size);
// Unmaps a range returned by MapMemory.
void UnmapMemory(void* address, std::size_t size);
// Zero-fills a range of mapped memory, handing the whole pages inside it
// back to the OS (they read as zero and are committed again on first touch).
void ClearPages(void* address, std::size_t size);
// Resident set size of the process in bytes (0 when unknown).
std::size_t GetResidentBytes();

} // namespace Platform
