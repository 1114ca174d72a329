#pragma once
// Base of every heap kind: the virtual operations, the lock, the fall-back
// chain and the marker bits; the process-wide default heap; freeing through
// the owner word that sits immediately below every block a heap hands out.

#include "hw/thread/HwCriticalSection.h"

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace Platform {
struct OsHeap;
}

namespace Hw {

// Allocation modes.
enum eAllocMode : int {
    kAllocNormal = 0,
    kAllocPage = 1,    // alignment 4096
    kAllocPageTop = 2, // alignment 4096, placed high in a variable heap
    kAllocPageOs = 3,  // OS-backed heaps only
};

// Alignment every heap raises smaller requests to, so that block headers of
// pointer-sized words are naturally aligned.
constexpr std::size_t kMinAlignment = alignof(void*);
constexpr std::size_t kPageAlignment = 4096;

class cHeap {
public:
    cHeap() = default;
    virtual ~cHeap();
    cHeap(const cHeap&) = delete;
    cHeap& operator=(const cHeap&) = delete;

    virtual void Reset() {}
    virtual void Destroy() = 0;
    virtual void Deallocate(void* block) = 0;
    virtual int IsCreated() const = 0;
    virtual std::size_t GetSize() const = 0;
    virtual std::size_t GetUsedSize() const = 0;
    virtual std::size_t GetMaxAllocSize() = 0;
    virtual void* NextUsedBlock(void* block) const = 0;
    virtual void DebugHookA() {}
    virtual void DebugHookB(void*) {}
    virtual void DebugHookC() {}
    virtual Platform::OsHeap* CreateSubHeap(std::size_t size) = 0;
    virtual void DestroySubHeap(Platform::OsHeap* handle, std::size_t size) = 0;
    virtual void* Allocate(std::size_t size, std::size_t alignment, int mode) = 0;
    // True when this kind's blocks come back zero-filled.
    virtual bool HandsOutZeroed() const { return true; }

    // Chain allocation: this heap, then each fall-back in turn.
    void* Alloc(std::size_t size, std::size_t alignment, int mode);
    void SetNext(cHeap* heap) { next_ = heap; }
    void ClearNext() { next_ = nullptr; }
    cHeap* GetNext() const { return next_; }
    std::uint32_t SetFlags(std::uint32_t bits, int on);
    int TestFlags(std::uint32_t bits) const { return (flags_ & bits) != 0 ? 1 : 0; }
    void ClearFlags() { flags_ = 0; }

protected:
    HwCriticalSection lock_;

private:
    cHeap* next_ = nullptr;
    std::uint32_t flags_ = 0;
};

// The heap a block was handed out by (the owner word), or null for null.
cHeap* OwnerOf(const void* block);
void Free(void* block);

int SetDefaultHeap(cHeap* heap);
void ClearDefaultHeap();
cHeap* GetDefaultHeap();
void* DefaultAlloc(std::size_t size, std::size_t alignment);
void DefaultFree(void* block);

// Zero-fills kinds 0 to 3 (the allocation modes); other kinds are left.
void ClearBlock(void* address, std::size_t size, int kind);

// A zero-filled block (chain allocation), cleared here only when the heap
// that handed it out does not hand out zeroed blocks; null when full.
void* AllocZeroed(cHeap* heap, std::size_t size, std::size_t alignment, int mode);

// Alignment of plain object allocations.
constexpr std::size_t kObjectAlignment = 32;

// Constructs a T in `heap` (chain allocation); null when the heap is full.
template <typename T, typename... Args>
T* New(cHeap* heap, Args&&... args)
{
    static_assert(alignof(T) <= kObjectAlignment);
    void* p = heap != nullptr ? heap->Alloc(sizeof(T), kObjectAlignment, kAllocNormal) : nullptr;
    return p != nullptr ? ::new (p) T(std::forward<Args>(args)...) : nullptr;
}

// A zero-filled block of sizeof(T) (32-byte aligned), then T's constructor;
// null (nothing touched) when the heap has no room.
template <typename T>
T* NewZeroed(cHeap* heap)
{
    static_assert(alignof(T) <= kObjectAlignment);
    void* block = AllocZeroed(heap, sizeof(T), kObjectAlignment, kAllocNormal);
    return block != nullptr ? ::new (block) T : nullptr;
}

// Destroys an object made by New (or by operator new with a heap) and frees it.
template <typename T>
void Delete(T* object)
{
    if (object != nullptr) {
        object->~T();
        Free(const_cast<std::remove_cv_t<T>*>(object));
    }
}

} // namespace Hw

// Heap-taking allocation: alignment 32, mode 0, null on failure. Free the
// memory with Hw::Free (or objects with Hw::Delete).
void* operator new(std::size_t size, Hw::cHeap* heap) noexcept;
void* operator new[](std::size_t size, Hw::cHeap* heap) noexcept;
void operator delete(void* block, Hw::cHeap* heap) noexcept;
void operator delete[](void* block, Hw::cHeap* heap) noexcept;
