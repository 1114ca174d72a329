#pragma once
// Render textures created empty: a 2D render target of A8R8G8B8 that drawing
// code samples like any other holder's texture, optionally backed by a
// block of a given heap for as long as it exists.

#include "hw/graphic/HwTexture.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/memory/HwHeap.h"

#include <cstdint>

namespace Hw {

class cRenderTexture {
public:
    cRenderTexture() = default;
    virtual ~cRenderTexture();
    cRenderTexture(const cRenderTexture&) = delete;
    cRenderTexture& operator=(const cRenderTexture&) = delete;

    int Create(std::int32_t width, std::int32_t height);
    virtual void Release();
    bool IsBound() const { return view.IsBound(); }

    cTextureBank view;
    cTextureRecord record;

protected:
    // The texture of (width, height) in `into`, viewed by the holder.
    bool Make(cTextureRecord& into, std::int32_t width, std::int32_t height);
};

class cHeapRenderTexture : public cRenderTexture {
public:
    ~cHeapRenderTexture() override;
    int Create(cHeap* heap, std::int32_t width, std::int32_t height);
    void Release() override;

    cTextureRecord heapRecord;

private:
    void* block_ = nullptr;
};

} // namespace Hw
