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
// Returns the whole pages inside [address, address + size) to the OS; they
// read as zero afterwards. The partial pages at the ends are left alone.
// Returns the number of bytes discarded.
std::size_t DiscardPages(void* address, std::size_t size);
// Resident set size of the process in bytes (0 when unknown).
std::size_t GetResidentBytes();

} // namespace Platform
