/*
 * Creates Direct3D 9 render targets and lockable textures, moves pixels between them and keeps the
 * video memory count in step. Pixels drawn into a target's own surface reach its texture through
 * Resolve, and ReadBack then copies that texture into a system-memory one the processor can lock.
 * Each holder attaches its view to a record it owns itself, and a bound view marks it as created,
 * so the Create methods refuse until a release. A cube target keeps six 2D face targets beside its
 * cube texture and copies between the two.
 */
#include "hw/graphic/cTargetTexture.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphicDevice.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBytesPerTexel = 4;
constexpr std::int32_t kFloat4BytesPerTexel = 16;
// Video memory counted for a cube target per texel of one face (six faces,
// four bytes, and the face copies made from it).
constexpr std::int32_t kCubeBytesPerTexel = 32;

// Uses four bytes per texel whatever the format, so 256 x 128 counts as 131072. Adding and
// subtracting must both go through the same figure or the running total drifts.
std::int32_t Bytes(std::int32_t w, std::int32_t h)
{
    return w * h * kBytesPerTexel;
}

} // namespace

namespace Hw {

cLockableTexture::~cLockableTexture()
{
    Release();
}

int cLockableTexture::Create(std::int32_t w, std::int32_t h, int type)
{
    if (view.IsBound()) {
        return 0;
    }
    DWORD usage = D3DUSAGE_DYNAMIC;
    D3DFORMAT format = D3DFMT_A8R8G8B8;
    D3DPOOL pool = D3DPOOL_DEFAULT;
    switch (type) {
    case kTypeArgb: break;
    case kTypeA8: format = D3DFMT_A8; break;
    case kTypeFloat4: format = D3DFMT_A32B32G32R32F; break;
    // Takes kTypeSystem and any unlisted value: still A8R8G8B8, but in system memory and without
    // dynamic usage. GetRenderTargetData accepts only a system-memory destination, so
    // cTargetTexture's readback depends on this case.
    default:
        usage = 0;
        pool = D3DPOOL_SYSTEMMEM;
        break;
    }
    if (!record.Create2DKind(cTextureRecord::kEmpty2D, w, h, 1, usage, format, pool)) {
        return 0;
    }
    type_ = type;
    view.Attach(&record, 1);
    // CreateWithHeap sets block before it calls Create, so a texture made that way is not counted
    // here, nor is a float4 one. Release repeats both tests; change them together.
    if (type != kTypeFloat4 && block == nullptr) {
        AddVideoMemory(Bytes(w, h));
    }
    return 1;
}

int cLockableTexture::CreateWithHeap(cHeap* heap, std::int32_t w, std::int32_t h, int type)
{
    // The size must be positive before the casts below, because a negative width would turn into a
    // huge unsigned one.
    if (heap == nullptr || view.IsBound() || w <= 0 || h <= 0) {
        return 0;
    }
    // Widened before multiplying, so the product is not computed in 32-bit signed arithmetic. A 64
    // x 64 float4 texture asks for 65536 bytes.
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                              static_cast<std::size_t>(type == kTypeFloat4 ? kFloat4BytesPerTexel : kBytesPerTexel);
    block = heap->Alloc(bytes, kPageAlignment, kAllocPage);
    if (block == nullptr) {
        return 0;
    }
    if (Create(w, h, type) == 0) {
        Free(block);
        // A block left set would make a later plain Create skip the video memory count.
        block = nullptr;
        return 0;
    }
    return 1;
}

void cLockableTexture::Release()
{
    if (!view.IsBound()) {
        return;
    }
    if (block != nullptr) {
        record.Release();
        Free(block);
        block = nullptr;
    } else {
        if (type_ != kTypeFloat4) {
            // Subtracted ahead of record.Release, while the record still describes the texture
            // that was counted.
            SubVideoMemory(Bytes(record.width, record.height));
        }
        record.Release();
    }
    view.Clear();
}

// Locks the whole of level 0. The type test comes before the cast because a cube texture shares
// the base interface but is no IDirect3DTexture9. On failure both outputs are overwritten with
// null and 0, so bits and pitch must point to real variables.
int cLockableTexture::LockWith(std::uint32_t i, void** bits, std::int32_t* pitch, DWORD flags)
{
    D3DLOCKED_RECT locked{};
    IDirect3DBaseTexture9* texture = view.GetTextureObject(i);
    if (texture != nullptr && texture->GetType() == D3DRTYPE_TEXTURE &&
        SUCCEEDED(static_cast<IDirect3DTexture9*>(texture)->LockRect(0, &locked, nullptr, flags))) {
        *bits = locked.pBits;
        *pitch = locked.Pitch;
        return 1;
    }
    *bits = nullptr;
    *pitch = 0;
    return 0;
}

int cLockableTexture::Lock(std::uint32_t i, void** bits, std::int32_t* pitch)
{
    return LockWith(i, bits, pitch, D3DLOCK_READONLY);
}

int cLockableTexture::LockWrite(std::uint32_t i, void** bits, std::int32_t* pitch)
{
    return LockWith(i, bits, pitch, 0);
}

void cLockableTexture::Unlock(std::uint32_t i)
{
    IDirect3DBaseTexture9* texture = view.GetTextureObject(i);
    if (texture != nullptr && texture->GetType() == D3DRTYPE_TEXTURE) {
        static_cast<IDirect3DTexture9*>(texture)->UnlockRect(0);
    }
}

} // namespace Hw

cTargetTexture::~cTargetTexture()
{
    ReleaseAll();
}

IDirect3DSurface9* cTargetTexture::GetSurface(std::uint32_t i) const
{
    // A nonzero index is only reported; the same surface is returned for it.
    if (i != 0) {
        HwDebugPrint("ASSERT:no == 0"); // there is only the one surface
    }
    return surface.surface;
}

int cTargetTexture::Resolve()
{
    // Without an own surface there is nothing to copy, which counts as success.
    if (surface.surface == nullptr) {
        return 1;
    }
    IDirect3DDevice9* device = Hw::GetDevice();
    IDirect3DSurface9* level = Level0Surface(view.GetTextureObject(0));
    const bool ok = device != nullptr && level != nullptr &&
                    SUCCEEDED(device->StretchRect(surface.surface, nullptr, level, nullptr, D3DTEXF_LINEAR));
    // Level0Surface added a reference, which has to be dropped whether or not the copy worked. A
    // leaked one would keep the texture's memory alive after the record is released.
    if (level != nullptr) {
        level->Release();
    }
    return ok ? 1 : 0;
}

int cTargetTexture::CreateSurface(std::int32_t w, std::int32_t h, int multisample, D3DFORMAT format)
{
    if (surface.surface != nullptr) {
        return 0;
    }
    // The device-wide multisample type and quality apply only when asked for. Zero gives a plain
    // surface, which CreateWithSurface relies on.
    const auto type = multisample != 0 ? static_cast<D3DMULTISAMPLE_TYPE>(Hw::GetMultisampleType())
                                       : D3DMULTISAMPLE_NONE;
    const DWORD quality = multisample != 0 ? static_cast<DWORD>(Hw::GetMultisampleQuality()) : 0;
    if (!surface.Create(w, h, format, type, quality, 0)) {
        return 0;
    }
    Hw::AddVideoMemory(Bytes(w, h));
    // Kept so that Release can subtract exactly what was added, independently of the texture's
    // size.
    surfaceWidth = w;
    surfaceHeight = h;
    return 1;
}

int cTargetTexture::CreateTexture(std::int32_t w, std::int32_t h, D3DFORMAT format)
{
    if (!record.Create2DKind(Hw::cTextureRecord::kEmpty2D, w, h, 1, D3DUSAGE_RENDERTARGET, format,
                             D3DPOOL_DEFAULT)) {
        return 0;
    }
    // Reads readbackMode, so callers must set it before they get here. If the lockable copy cannot
    // be made, creation still succeeds, and ReadBack later returns 0 because it finds no
    // destination surface.
    if (readbackMode == 1) {
        readback.Create(w, h, Hw::cLockableTexture::kTypeSystem);
    }
    view.Attach(&record, 1);
    countedBytes = Bytes(w, h);
    Hw::AddVideoMemory(countedBytes);
    return 1;
}

int cTargetTexture::Create(std::int32_t w, std::int32_t h, int multisample, int, int readbackFlag,
                           std::int32_t extraWord)
{
    if (view.IsBound()) {
        return 0;
    }
    multisampled = multisample;
    readbackMode = readbackFlag;
    extra = extraWord;
    // A failed surface is reported but does not stop creation: the texture is still made, and
    // Resolve then has nothing to copy.
    if (multisample != 0 && CreateSurface(w, h, 1, D3DFMT_A8R8G8B8) == 0) {
        HwDebugPrint("サーフェイスの作成に失敗しました(cTargetTexture)");
    }
    return CreateTexture(w, h, D3DFMT_A8R8G8B8);
}

void cTargetTexture::Release()
{
    if (view.IsBound() && view.GetCount() == 1) {
        // Uses the stored amount instead of recomputing it, since a cube target puts its own
        // larger figure in the same field. Zeroing it afterwards prevents a second subtraction.
        Hw::SubVideoMemory(countedBytes);
        countedBytes = 0;
    }
    record.Release();
    if (surface.surface != nullptr) {
        Hw::SubVideoMemory(Bytes(surfaceWidth, surfaceHeight));
        surface.Release();
    }
    // Unbind, not Clear, because a cube target's view may hold a face row that must go to delayed
    // release.
    view.Unbind();
}

// Release by itself leaves the readback texture in place; this also frees that.
void cTargetTexture::ReleaseAll()
{
    if (readback.IsBound()) {
        readback.Release();
    }
    Release();
}

int cTargetTexture::Recreate(std::int32_t w, std::int32_t h, int multisample, int ignored)
{
    multisampled = multisample;
    // Must be read before ReleaseAll, which unbinds the readback texture. Create is not virtual,
    // so the call below is the base one and makes an A8R8G8B8 target; cFloatTargetTexture has its
    // own Recreate that keeps its format.
    const int hadReadback = readback.IsBound() ? 1 : 0;
    ReleaseAll();
    Create(w, h, multisample, ignored, hadReadback, 0);
    return 1;
}

// Copies the texture, not the own surface, so Resolve has to run first for drawing done on that
// surface to show up. On success the copy stays locked until ReadBackUnlock. If the result is 0
// because the copy step failed, bits and pitch are left unwritten.
int cTargetTexture::ReadBack(std::uint32_t i, void** bits, std::int32_t* pitch)
{
    if (readbackMode == 0) {
        return 0;
    }
    IDirect3DDevice9* device = Hw::GetDevice();
    IDirect3DSurface9* from = Level0Surface(view.GetTextureObject(0));
    IDirect3DSurface9* to = Level0Surface(readback.view.GetTextureObject(0));
    const bool copied = device != nullptr && from != nullptr && to != nullptr &&
                        SUCCEEDED(device->GetRenderTargetData(from, to));
    if (from != nullptr) {
        from->Release();
    }
    if (to != nullptr) {
        to->Release();
    }
    return copied ? readback.Lock(i, bits, pitch) : 0;
}

void cTargetTexture::ReadBackUnlock(std::uint32_t i)
{
    readback.Unlock(i);
}

int cTargetSourceTexture::Create(std::int32_t w, std::int32_t h, int multisample, int, int floatFormat,
                                 int readbackFlag, std::int32_t extraWord)
{
    if (view.IsBound()) {
        return 0;
    }
    multisampled = multisample;
    readbackMode = readbackFlag;
    extra = extraWord;
    // Only the value 1 selects R32F. The surface and the texture get the same format.
    const D3DFORMAT format = floatFormat == 1 ? D3DFMT_R32F : D3DFMT_A8R8G8B8;
    if (multisample != 0 && CreateSurface(w, h, 1, format) == 0) {
        HwDebugPrint("サーフェイスの作成に失敗しました(cTargetSourceTexture)");
    }
    return CreateTexture(w, h, format);
}

int cTargetSourceTexture::CreateWithSurface(std::int32_t w, std::int32_t h, int multisample, int ignored,
                                            int floatFormat, int readbackFlag, std::int32_t extraWord)
{
    if (Create(w, h, multisample, ignored, floatFormat, readbackFlag, extraWord) == 0) {
        return 0;
    }
    // The surface is missing when no multisampling was asked for or when making the multisampled
    // one failed. Either way a plain one is made here, so success means that both texture and
    // surface exist.
    if (surface.surface == nullptr &&
        CreateSurface(w, h, 0, floatFormat == 1 ? D3DFMT_R32F : D3DFMT_A8R8G8B8) == 0) {
        HwDebugPrint("サーフェイスの作成に失敗しました(cTargetSourceTexture)");
        return 0;
    }
    return 1;
}

int cTargetSourceTexture::CreateWithin(const cTargetTexture& other, std::int32_t w, std::int32_t h, int multisample,
                                       int ignored, int floatFormat, int readbackFlag, int checkSize,
                                       std::int32_t extraWord)
{
    // Equal sizes pass: 512 x 512 fits within 512 x 512, while 513 x 512 is refused. An uncreated
    // target reports 0 x 0, so any nonzero size is refused against it.
    if (checkSize != 0 && (other.GetWidth() < static_cast<UINT>(w) || other.GetHeight() < static_cast<UINT>(h))) {
        return 0;
    }
    readbackMode = readbackFlag;
    extra = extraWord;
    return CreateWithSurface(w, h, multisample, ignored, floatFormat, readbackFlag, extraWord);
}

int cFloatTargetTexture::Create(std::int32_t w, std::int32_t h, std::int32_t flagWord, int floatFormatChoice)
{
    if (view.IsBound()) {
        return 0;
    }
    // Both values are stored for the object's lifetime, since Recreate takes no format and reuses
    // floatFormat_.
    flag_ = flagWord;
    floatFormat_ = floatFormatChoice;
    return cTargetSourceTexture::Create(w, h, 0, 0, floatFormatChoice, 0, 0);
}

int cFloatTargetTexture::Recreate(std::int32_t w, std::int32_t h, std::int32_t flagWord)
{
    flag_ = flagWord;
    // Release is enough here, because this class creates its texture with readback off.
    Release();
    if (!view.IsBound()) {
        cTargetSourceTexture::Create(w, h, 0, 0, floatFormat_, 0, 0);
    }
    return 1;
}

// While a face is selected the target stands in for that face's 2D texture; otherwise it answers
// with the cube.
IDirect3DBaseTexture9* cCubeTargetTexture::GetTexture(std::uint32_t i) const
{
    return selectedTexture_ != nullptr ? selectedTexture_ : view.GetTexture(i);
}

IDirect3DSurface9* cCubeTargetTexture::GetSurface(std::uint32_t i) const
{
    // Create gives the faces no surface of their own, so this stays null until CreateSurface has
    // been called on the face.
    return selectedTexture_ != nullptr ? faces_[selectedFace_].GetSurface(i) : nullptr;
}

void cCubeTargetTexture::SelectFace(int face)
{
    // An index outside 0..5 leaves the earlier selection in force.
    if (face < 0 || face >= Hw::cTexture::kFaces) {
        return;
    }
    selectedFace_ = face;
    // This pointer doubles as the "face selected" mark and holds no reference, so it is valid only
    // as long as the face's texture. A face without a texture yields null, meaning nothing is
    // selected.
    selectedTexture_ = faces_[face].GetTexture(0);
}

int cCubeTargetTexture::Create(int, std::int32_t w, std::int32_t h)
{
    // Cube faces are square, so the larger side wins: 640 x 480 makes 640 x 640 faces.
    const std::int32_t size = std::max(w, h);
    for (cTargetTexture& face : faces_) {
        if (face.IsBound()) {
            return 0;
        }
        face.readbackMode = 0;
        face.multisampled = 0;
        face.extra = 1;
        if (!face.record.Create2DKind(Hw::cTextureRecord::kEmpty2D, size, size, 1, D3DUSAGE_RENDERTARGET,
                                      D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT)) {
            return 0;
        }
        face.view.Attach(&face.record, 1);
        face.countedBytes = Bytes(size, size);
        Hw::AddVideoMemory(face.countedBytes);
    }
    if (!record.CreateCubeKind(Hw::cTextureRecord::kEmptyCube, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                               D3DPOOL_DEFAULT)) {
        return 0;
    }
    for (int face = 0; face < Hw::cTexture::kFaces; ++face) {
        record.faceSources[face] = &faces_[face].record;
    }
    selectedTexture_ = nullptr;
    view.Attach(&record, 1);
    // Needs the view attached above, since the row is looked up through it. Pointing the overrides
    // at the face records makes GetCubeFace return the very textures that are drawn into.
    if (cCubeFaceRow* row = view.GetCubeFaceRow(0)) {
        for (int face = 0; face < Hw::cTexture::kFaces; ++face) {
            row->overrides[face] = &faces_[face].record;
        }
    }
    // The face textures were already counted one by one; this adds 2097152 bytes for a size of
    // 256.
    countedBytes = size * size * kCubeBytesPerTexel;
    Hw::AddVideoMemory(countedBytes);
    return 1;
}

// The direction depends on the selection. With a face selected, its own surface goes into its 2D
// texture and that into the cube; with none, the cube's six faces are copied out to the 2D face
// textures.
int cCubeTargetTexture::Resolve()
{
    IDirect3DDevice9* device = Hw::GetDevice();
    IDirect3DCubeTexture9* cube = record.GetCube();
    if (device == nullptr || cube == nullptr) {
        return 0;
    }
    const auto copy = [&](int face, bool intoCube) {
        IDirect3DSurface9* faceLevel = Level0Surface(faces_[face].View().GetTextureObject(0));
        // Starts as null because the chain below may stop before GetCubeMapSurface fills it, and
        // the cleanup tests it. Point filtering is enough, as both sides have the same size.
        IDirect3DSurface9* cubeLevel = nullptr;
        bool ok = faceLevel != nullptr &&
                  SUCCEEDED(cube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), 0, &cubeLevel)) &&
                  SUCCEEDED(intoCube ? device->StretchRect(faceLevel, nullptr, cubeLevel, nullptr, D3DTEXF_POINT)
                                     : device->StretchRect(cubeLevel, nullptr, faceLevel, nullptr, D3DTEXF_POINT));
        if (faceLevel != nullptr) {
            faceLevel->Release();
        }
        if (cubeLevel != nullptr) {
            cubeLevel->Release();
        }
        return ok;
    };
    if (selectedTexture_ != nullptr) {
        faces_[selectedFace_].Resolve();
        return copy(selectedFace_, true) ? 1 : 0;
    }
    for (int face = 0; face < Hw::cTexture::kFaces; ++face) {
        // Stops at the first failure; faces copied before it keep their new contents.
        if (!copy(face, false)) {
            return 0;
        }
    }
    return 1;
}
