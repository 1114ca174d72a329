#pragma once
// Device texture objects: a texture created empty (2D or cube) or from an
// image file in memory, with the parameters to create it again, and the
// texture record of a holder that adds the texture's kind, image
// information and bank flags.

#include "hw/graphic/HwDeviceResource.h"
#include "platform/gpu/D3DXTypes.h"
#include "platform/gpu/GpuResource.h"

#include <cstddef>
#include <cstdint>

namespace Hw {

class cTexture : public cDeviceResource {
public:
    enum eCreation : std::int32_t { kCreatedEmpty = 0, kCreatedFromFile = 1, kCreatedCube = 2 };
    static constexpr int kFaces = 6;

    cTexture() = default;
    ~cTexture() override;
    cTexture(const cTexture&) = delete;
    cTexture& operator=(const cTexture&) = delete;

    int OnReset() override;
    void OnLost(int keepSource) override;

    bool Create2D(std::int32_t w, std::int32_t h, std::int32_t levelCount, DWORD use, D3DFORMAT fmt, D3DPOOL where);
    bool CreateCube(std::int32_t size, std::int32_t levelCount, DWORD use, D3DFORMAT fmt, D3DPOOL where);
    // `info` (optional) receives the file's image information.
    bool CreateFromFile(const void* data, std::size_t size, UINT levelCount, int lockable,
                        D3DXIMAGE_INFO* info = nullptr);
    bool CreateCubeFromFile(const void* data, std::size_t size, D3DXIMAGE_INFO* info = nullptr);
    void Release();
    IDirect3DBaseTexture9* GetTexture() const { return texture; }
    // The 2D texture or cube texture; null when the texture is of the other shape.
    IDirect3DTexture9* Get2D() const;
    IDirect3DCubeTexture9* GetCube() const;

    std::int32_t width = 0, height = 0, levels = 0, usage = 0, format = 0, pool = 0;
    IDirect3DBaseTexture9* texture = nullptr;
    std::int32_t creationKind = kCreatedEmpty;
    cTexture* faceSources[kFaces] = {};
    IDirect3DSurface9* sourceSurface = nullptr;
};

class cTextureRecord : public cTexture {
public:
    enum eKind : std::int32_t { kNone = 0, kBank2D = 1, kBankCube = 3, kEmpty2D = 4, kEmptyCube = 5 };

    bool Create2DKind(std::int32_t kindValue, std::int32_t w, std::int32_t h, std::int32_t levelCount, DWORD use,
                      D3DFORMAT fmt, D3DPOOL where);
    bool CreateCubeKind(std::int32_t kindValue, std::int32_t size, std::int32_t levelCount, DWORD use,
                        D3DFORMAT fmt, D3DPOOL where);
    bool CreateFromFileKind(std::int32_t kindValue, const void* data, std::size_t size, UINT levelCount,
                            int lockable);
    bool CreateCubeFromFileKind(std::int32_t kindValue, const void* data, std::size_t size);

    std::int32_t kind = kNone;
    D3DXIMAGE_INFO info{};
    std::int32_t flagA = 0, flagB = 0;
    std::int32_t unavailable = 0;
};

} // namespace Hw
