#pragma once
// A stack allocator laid over a caller's work area (an archive bind's): each
// allocation is placed after the previous one, aligned as asked, and
// followed by a small block header; only the most recent allocation goes
// back at once, and the whole area comes back when nothing is held.

#include <cstddef>
#include <cstdint>

class CHeap {
public:
    enum eReport { kReportSilent = 0, kReportFull = 1 };

    // The heap record at the start of memory, the rest for allocations;
    // null when memory is null or too small to hold the record.
    static CHeap* Create(void* memory, std::size_t size, int reportMode);

    bool Contains(const void* pointer) const;
    int Live() const { return live_; }
    std::size_t Used() const { return top_; }
    std::size_t Capacity() const { return size_; }

private:
    friend void* CHeapAlloc(CHeap* heap, std::size_t size, std::size_t alignment);
    friend int CHeapFree(CHeap* heap, void* pointer);

    std::uint8_t* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t top_ = 0;
    int live_ = 0;
    int reportMode_ = kReportSilent;
};

// size bytes at a power-of-two alignment (0 or 1: none); null when the
// area is full (reported in kReportFull mode) or the alignment is not a
// power of two.
void* CHeapAlloc(CHeap* heap, std::size_t size, std::size_t alignment);
// 1 when the pointer is a live block of the heap (the area above it comes
// back when it was the most recent); 0 otherwise.
int CHeapFree(CHeap* heap, void* pointer);
