#pragma once
// Render targets: texture holders that can also be bound for drawing. A
// target owns one 2D render-target texture and, optionally, its own
// (possibly multisampled) surface that Resolve copies into the texture, and
// a lockable copy for reading pixels back. The cube target draws into six
// face targets and assembles them into a cube texture.

#include "hw/graphic/HwSurface.h"
#include "hw/graphic/HwTexture.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/memory/HwHeap.h"

#include <cstdint>

namespace Hw {

// A texture the processor reads or writes: one level, record kind 4.
class cLockableTexture {
public:
    enum eType : int { kTypeSystem = 0, kTypeArgb = 1, kTypeA8 = 2, kTypeFloat4 = 3 };

    cLockableTexture() = default;
    ~cLockableTexture();
    cLockableTexture(const cLockableTexture&) = delete;
    cLockableTexture& operator=(const cLockableTexture&) = delete;

    int Create(std::int32_t w, std::int32_t h, int type);
    int CreateWithHeap(cHeap* heap, std::int32_t w, std::int32_t h, int type);
    void Release();
    int Lock(std::uint32_t i, void** bits, std::int32_t* pitch);
    int LockWrite(std::uint32_t i, void** bits, std::int32_t* pitch);
    void Unlock(std::uint32_t i);
    bool IsBound() const { return view.IsBound(); }

    cTextureBank view;
    cTextureRecord record;
    void* block = nullptr;

private:
    int LockWith(std::uint32_t i, void** bits, std::int32_t* pitch, DWORD flags);
    int type_ = kTypeSystem;
};

} // namespace Hw

class cTargetTexture {
public:
    cTargetTexture() = default;
    virtual ~cTargetTexture();
    cTargetTexture(const cTargetTexture&) = delete;
    cTargetTexture& operator=(const cTargetTexture&) = delete;

    virtual int Slot1() { return 0; }
    virtual IDirect3DBaseTexture9* GetTexture(std::uint32_t i) const { return view.GetTexture(i); }
    // The own surface (no reference added), else null; i must be 0.
    virtual IDirect3DSurface9* GetSurface(std::uint32_t i) const;
    // Copies the own surface into the texture.
    virtual int Resolve();

    int Create(std::int32_t w, std::int32_t h, int multisample, int ignored, int readback, std::int32_t extraWord);
    int CreateSurface(std::int32_t w, std::int32_t h, int multisample, D3DFORMAT format);
    void Release();
    void ReleaseAll();
    int Recreate(std::int32_t w, std::int32_t h, int multisample, int ignored);
    int ReadBack(std::uint32_t i, void** bits, std::int32_t* pitch);
    void ReadBackUnlock(std::uint32_t i);

    bool IsBound() const { return view.IsBound(); }
    bool HasOwnSurface() const { return surface.surface != nullptr; }
    bool IsMultisampled() const { return multisampled != 0; }
    const cTextureBank& View() const { return view; }
    cTextureBank& View() { return view; }
    // Width and height of texture 0 (0 when not created).
    UINT GetWidth() const { return view.GetWidth(0); }
    UINT GetHeight() const { return view.GetHeight(0); }

protected:
    // The texture part of creation, with the format the caller chose.
    int CreateTexture(std::int32_t w, std::int32_t h, D3DFORMAT format);

    cTextureBank view;
    int readbackMode = 0;
    Hw::cTextureRecord record;
    int multisampled = 0;
    std::int32_t extra = 0;
    std::int32_t countedBytes = 0; // video memory counted for the texture
    std::int32_t surfaceWidth = 0, surfaceHeight = 0;
    Hw::cRenderSurface surface;
    Hw::cLockableTexture readback;

    friend class cCubeTargetTexture;
};

class cTargetSourceTexture : public cTargetTexture {
public:
    int Create(std::int32_t w, std::int32_t h, int multisample, int ignored, int floatFormat, int readback,
               std::int32_t extraWord);
    int CreateWithSurface(std::int32_t w, std::int32_t h, int multisample, int ignored, int floatFormat,
                          int readback, std::int32_t extraWord);
    int CreateWithin(const cTargetTexture& other, std::int32_t w, std::int32_t h, int multisample, int ignored,
                     int floatFormat, int readback, int checkSize, std::int32_t extraWord);
};

class cFloatTargetTexture : public cTargetSourceTexture {
public:
    int Create(std::int32_t w, std::int32_t h, std::int32_t flagWord, int floatFormatChoice);
    int Recreate(std::int32_t w, std::int32_t h, std::int32_t flagWord);

private:
    std::int32_t flag_ = 0;
    int floatFormat_ = 0;
};

class cCubeTargetTexture : public cTargetTexture {
public:
    IDirect3DBaseTexture9* GetTexture(std::uint32_t i) const override;
    IDirect3DSurface9* GetSurface(std::uint32_t i) const override;
    int Resolve() override;

    int Create(int ignored, std::int32_t w, std::int32_t h);
    void SelectFace(int face);
    void DeselectFace() { selectedTexture_ = nullptr; }
    cTargetTexture& Face(int face) { return faces_[face]; }

private:
    cTargetTexture faces_[Hw::cTexture::kFaces];
    IDirect3DBaseTexture9* selectedTexture_ = nullptr;
    int selectedFace_ = 0;
};
