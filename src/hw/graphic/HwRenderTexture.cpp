/*
 * Creates single-level A8R8G8B8 render targets and releases them, using the bound view as the mark
 * that a texture exists. One kind adds its texels to the video-memory counter; the other holds a
 * heap block for as long as the texture exists.
 */
#include "hw/graphic/HwRenderTexture.h"

#include "hw/graphic/HwGraphicDevice.h"

namespace Hw {

namespace {

constexpr std::int32_t kBytesPerTexel = 4;
// Room beyond the texels that the heap block keeps free for the device.
constexpr std::size_t kHeapBlockSlack = 0x10000;

} // namespace

cRenderTexture::~cRenderTexture()
{
    cRenderTexture::Release();
}

bool cRenderTexture::Make(cTextureRecord& into, std::int32_t width, std::int32_t height)
{
    if (!into.Create2DKind(cTextureRecord::kEmpty2D, width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                           D3DPOOL_DEFAULT)) {
        return false;
    }
    // Attached only on success, so after a failure the view stays unbound and Create can be tried
    // again.
    view.Attach(&into, 1);
    return true;
}

int cRenderTexture::Create(std::int32_t width, std::int32_t height)
{
    if (view.IsBound() || !Make(record, width, height)) {
        return 0;
    }
    AddVideoMemory(width * height * kBytesPerTexel);
    return 1;
}

void cRenderTexture::Release()
{
    if (view.IsBound() && view.GetCount() == 1) {
        // The size is read before the record is released and equals what Create added: 1280 by 720
        // gives 3686400 bytes.
        SubVideoMemory(record.width * record.height * kBytesPerTexel);
        record.Release();
    }
    view.Clear();
}

cHeapRenderTexture::~cHeapRenderTexture()
{
    // Runs before the base destructor, which then finds the view cleared and subtracts nothing
    // from the counter.
    cHeapRenderTexture::Release();
}

int cHeapRenderTexture::Create(cHeap* heap, std::int32_t width, std::int32_t height)
{
    if (heap == nullptr || view.IsBound() || width <= 0 || height <= 0) {
        return 0;
    }
    // 256 by 256 asks for 262144 + 65536 = 327680 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerTexel + kHeapBlockSlack;
    block_ = heap->Alloc(bytes, kPageAlignment, kAllocPage);
    if (block_ == nullptr) {
        return 0;
    }
    if (!Make(heapRecord, width, height)) {
        Free(block_);
        block_ = nullptr;
        return 0;
    }
    return 1;
}

void cHeapRenderTexture::Release()
{
    if (view.IsBound()) {
        heapRecord.Release();
        view.Clear();
        Free(block_);
        block_ = nullptr;
    }
}

} // namespace Hw
