/*
 * Makes 2D and cube textures through D3DX, either empty or from an image in memory, and keeps the
 * result behind one base pointer. The empty-texture functions store their parameters first, and
 * OnReset feeds those back into the same functions, with creationKind choosing the shape. They
 * also refill the new texture from source surfaces or face textures when these are set. The record
 * functions wrap the creators and add kind and image information on success.
 */
#include "hw/graphic/HwTexture.h"

#include "hw/graphic/HwGraphicDevice.h"
#include "platform/gpu/D3DX.h"

namespace Hw {

cTexture::~cTexture()
{
    Release();
}

// The object itself is asked for its type, since the base pointer may hold either shape and
// static_cast checks nothing at run time.
IDirect3DTexture9* cTexture::Get2D() const
{
    return texture != nullptr && texture->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(texture)
                                                                         : nullptr;
}

IDirect3DCubeTexture9* cTexture::GetCube() const
{
    return texture != nullptr && texture->GetType() == D3DRTYPE_CUBETEXTURE
               ? static_cast<IDirect3DCubeTexture9*>(texture)
               : nullptr;
}

int cTexture::OnReset()
{
    // The fields are passed by value and stored back unchanged. A cube needs only width because
    // its edges are equal: 256 means six faces of 256 by 256.
    if (creationKind == kCreatedCube) {
        return CreateCube(width, levels, static_cast<DWORD>(usage), static_cast<D3DFORMAT>(format),
                          static_cast<D3DPOOL>(pool)) ? 1 : 0;
    }
    return Create2D(width, height, levels, static_cast<DWORD>(usage), static_cast<D3DFORMAT>(format),
                    static_cast<D3DPOOL>(pool)) ? 1 : 0;
}

void cTexture::OnLost(int keepSource)
{
    // sourceSurface is released only when keepSource is 0; otherwise it stays to refill the next
    // texture. The faceSources entries are left alone in both cases.
    if (keepSource == 0 && sourceSurface != nullptr) {
        sourceSurface->Release();
        sourceSurface = nullptr;
    }
    if (texture != nullptr) {
        texture->Release();
        texture = nullptr;
    }
}

bool cTexture::Create2D(std::int32_t w, std::int32_t h, std::int32_t levelCount, DWORD use, D3DFORMAT fmt,
                        D3DPOOL where)
{
    width = w;
    height = h;
    levels = levelCount;
    usage = static_cast<std::int32_t>(use);
    format = static_cast<std::int32_t>(fmt);
    pool = static_cast<std::int32_t>(where);
    creationKind = kCreatedEmpty;
    IDirect3DDevice9* device = GetDevice();
    // A level count of 0 is accepted and asks D3DX for the full mip chain: 256 by 256 gives 9
    // levels, down to 1 by 1.
    if (device == nullptr || w <= 0 || h <= 0 || levelCount < 0) {
        return false;
    }
    IDirect3DTexture9* made = nullptr;
    if (FAILED(D3DXCreateTexture(device, static_cast<UINT>(w), static_cast<UINT>(h), static_cast<UINT>(levelCount),
                                 use, fmt, where, &made))) {
        return false;
    }
    // The old pointer is overwritten, not released, so a texture already held must go through
    // OnLost first.
    texture = made;
    if (sourceSurface != nullptr) {
        IDirect3DSurface9* level0 = nullptr;
        if (SUCCEEDED(made->GetSurfaceLevel(0, &level0))) {
            // Only level 0 is filled, and UpdateSurface converts no formats, so the source must
            // have the texture's format.
            device->UpdateSurface(sourceSurface, nullptr, level0, nullptr);
            // GetSurfaceLevel added a reference; keeping it would hold the texture alive after its
            // own release.
            level0->Release();
        }
    }
    return true;
}

bool cTexture::CreateCube(std::int32_t size, std::int32_t levelCount, DWORD use, D3DFORMAT fmt, D3DPOOL where)
{
    width = height = size;
    levels = levelCount;
    usage = static_cast<std::int32_t>(use);
    format = static_cast<std::int32_t>(fmt);
    pool = static_cast<std::int32_t>(where);
    creationKind = kCreatedCube;
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || size <= 0 || levelCount < 0) {
        return false;
    }
    IDirect3DCubeTexture9* made = nullptr;
    if (FAILED(D3DXCreateCubeTexture(device, static_cast<UINT>(size), static_cast<UINT>(levelCount), use, fmt,
                                     where, &made))) {
        return false;
    }
    texture = made;
    // Face 0 decides whether any copying happens. A later entry that is null or holds no 2D
    // texture is skipped. The index is the D3DCUBEMAP_FACES value, so faceSources[2] goes to the
    // positive Y face.
    if (faceSources[0] != nullptr) {
        for (int face = 0; face < kFaces; ++face) {
            IDirect3DTexture9* source = faceSources[face] != nullptr ? faceSources[face]->Get2D() : nullptr;
            IDirect3DSurface9* from = nullptr;
            IDirect3DSurface9* to = nullptr;
            if (source != nullptr && SUCCEEDED(source->GetSurfaceLevel(0, &from)) &&
                SUCCEEDED(made->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), 0, &to))) {
                // StretchRect scales, so a source of 128 by 128 still covers a face of 256 by 256.
                device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_LINEAR);
            }
            if (from != nullptr) {
                from->Release();
            }
            if (to != nullptr) {
                to->Release();
            }
        }
    }
    return true;
}

bool cTexture::CreateFromFile(const void* data, std::size_t size, UINT levelCount, int lockable,
                              D3DXIMAGE_INFO* info)
{
    creationKind = kCreatedFromFile;
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || data == nullptr) {
        return false;
    }
    IDirect3DTexture9* made = nullptr;
    // lockable picks usage and pool together: nonzero gives a dynamic texture in system memory,
    // zero one in the default pool. D3DX_DEFAULT takes the size from the file, rounded up to a
    // power of two, so an image 200 wide gives a texture 256 wide while info reports 200.
    const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
        device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, levelCount, lockable != 0 ? D3DUSAGE_DYNAMIC : 0,
        static_cast<D3DFORMAT>(D3DFMT_FROM_FILE), lockable != 0 ? D3DPOOL_SYSTEMMEM : D3DPOOL_DEFAULT, D3DX_DEFAULT,
        D3DX_DEFAULT, 0, info, nullptr, &made);
    if (FAILED(hr)) {
        return false;
    }
    texture = made;
    return true;
}

bool cTexture::CreateCubeFromFile(const void* data, std::size_t size, D3DXIMAGE_INFO* info)
{
    creationKind = kCreatedCube;
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || data == nullptr) {
        return false;
    }
    IDirect3DCubeTexture9* made = nullptr;
    const HRESULT hr = D3DXCreateCubeTextureFromFileInMemoryEx(
        device, data, size, D3DX_DEFAULT, 1, D3DUSAGE_DYNAMIC, static_cast<D3DFORMAT>(D3DFMT_FROM_FILE),
        D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, info, nullptr, &made);
    if (FAILED(hr)) {
        return false;
    }
    texture = made;
    return true;
}

void cTexture::Release()
{
    OnLost(0);
    RemoveDeviceResource(this);
}

bool cTextureRecord::Create2DKind(std::int32_t kindValue, std::int32_t w, std::int32_t h, std::int32_t levelCount,
                                  DWORD use, D3DFORMAT fmt, D3DPOOL where)
{
    if (!Create2D(w, h, levelCount, use, fmt, where)) {
        return false;
    }
    // Written only after success, so a failed call leaves the earlier kind and info in place.
    kind = kindValue;
    info.Width = static_cast<UINT>(w);
    info.Height = static_cast<UINT>(h);
    // This is the requested count, so 0 stays 0 here even though the texture then has a full
    // chain.
    info.MipLevels = static_cast<UINT>(levelCount);
    return true;
}

bool cTextureRecord::CreateCubeKind(std::int32_t kindValue, std::int32_t size, std::int32_t levelCount, DWORD use,
                                    D3DFORMAT fmt, D3DPOOL where)
{
    if (!CreateCube(size, levelCount, use, fmt, where)) {
        return false;
    }
    kind = kindValue;
    info.Width = info.Height = static_cast<UINT>(size);
    info.MipLevels = static_cast<UINT>(levelCount);
    return true;
}

bool cTextureRecord::CreateFromFileKind(std::int32_t kindValue, const void* data, std::size_t size, UINT levelCount,
                                        int lockable)
{
    // D3DX writes the file's image data straight into info, so only kind is left to set.
    if (!CreateFromFile(data, size, levelCount, lockable, &info)) {
        return false;
    }
    kind = kindValue;
    return true;
}

bool cTextureRecord::CreateCubeFromFileKind(std::int32_t kindValue, const void* data, std::size_t size)
{
    if (!CreateCubeFromFile(data, size, &info)) {
        return false;
    }
    kind = kindValue;
    return true;
}

} // namespace Hw
