#pragma once
// A small texture of four 32-bit floats per texel that skinned meshes keep
// their bone matrices in. Stand-in: a lockable float texture in a heap
// block; it counts as created while it holds a device texture.

#include "hw/graphic/cTargetTexture.h"

#include <cstdint>

class cPaletteTexture {
public:
    static constexpr int kFormatFloat4 = 3;

    // 1/0: width x height texels of `format` (only 3 is known) in `heap`;
    // 0 when already created.
    int Create(Hw::cHeap* heap, std::int32_t width, std::int32_t height, int format);
    // Level 0's texels and the bytes of one row; 0 with null outputs unless
    // created.
    int Lock(int level, void** bits, std::int32_t* pitch);
    // 1 when a lock was open.
    int Unlock();
    // Releases the device texture and its block; it can be created again.
    void Release();
    bool IsCreated() const { return texture_.IsBound(); }
    std::int32_t GetWidth() const { return static_cast<std::int32_t>(texture_.view.GetWidth(0)); }
    std::int32_t GetHeight() const { return static_cast<std::int32_t>(texture_.view.GetHeight(0)); }
    // The binding the draw code samples.
    const cTextureBank* View() const { return &texture_.view; }

private:
    Hw::cLockableTexture texture_;
    bool locked_ = false;
};
