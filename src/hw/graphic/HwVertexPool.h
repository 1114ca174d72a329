#pragma once
// Dynamic vertex and index pools. Callers reserve regions with one atomic
// addition, so several workers can fill their own regions of one pool at the
// same time; the pool is discarded and its fill reset once per frame. Once a
// reservation overflows, the counter stays past the end and every later
// reservation of the frame fails too.

#include "platform/gpu/GpuDevice.h"

#include <atomic>
#include <cstdint>

namespace Hw {

class cVertexStream;
class cIndexStream;

constexpr DWORD kPoolUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

class cVertexPool {
public:
    cVertexPool() = default;
    ~cVertexPool();
    cVertexPool(const cVertexPool&) = delete;
    cVertexPool& operator=(const cVertexPool&) = delete;

    int Create(UINT bytes);
    HRESULT Discard();
    void ResetFill() { fill_.store(0); }
    int Reserve(cVertexStream* stream, UINT stride, UINT count);
    void Release();

    IDirect3DVertexBuffer9* GetBuffer() const { return buffer_; }
    std::uint64_t GetSize() const { return size_; }
    std::uint64_t GetFill() const { return fill_.load(); }

private:
    IDirect3DVertexBuffer9* buffer_ = nullptr;
    std::uint64_t size_ = 0;
    std::atomic<std::uint64_t> fill_{0};
    void* locked_ = nullptr;
};

class cIndexPool {
public:
    cIndexPool() = default;
    ~cIndexPool();
    cIndexPool(const cIndexPool&) = delete;
    cIndexPool& operator=(const cIndexPool&) = delete;

    // width 2 gives 16-bit indices, anything else 32-bit.
    int Create(UINT width, UINT count);
    HRESULT Discard();
    void ResetFill() { fill_.store(0); }
    int Reserve(cIndexStream* stream, UINT count);
    void Release();

    IDirect3DIndexBuffer9* GetBuffer() const { return buffer_; }
    UINT GetWidth() const { return width_; }
    std::uint64_t GetSize() const { return size_; }
    std::uint64_t GetFill() const { return fill_.load(); }

private:
    IDirect3DIndexBuffer9* buffer_ = nullptr;
    UINT width_ = 0;
    std::uint64_t size_ = 0; // in indices
    std::atomic<std::uint64_t> fill_{0};
    void* locked_ = nullptr;
};

} // namespace Hw
