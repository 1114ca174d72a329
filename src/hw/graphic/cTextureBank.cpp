/*
 * Gives every texture holder indexed access to an array of texture records, which comes from the
 * shared bank table or is attached by its owner. Lookups check the index and record kind first and
 * answer null or 0 when they do not fit. The 2D textures for single cube faces are built on first
 * request and kept in a separate entry, whose release is delayed when the view is unbound. The
 * remaining code moves texels between surfaces whose row pitches may differ.
 */
#include "hw/graphic/cTextureBank.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "platform/gpu/D3DX.h"
#include "platform/gpu/GpuFormat.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kRowArrayAlignment = 32;

// kEmptyCube passes both kind tests, so a cube target is reached through GetTexture and
// GetCubeTexture alike, whereas a kBankCube record is reached only through the latter.
bool Is2DKind(std::int32_t kind)
{
    return kind == Hw::cTextureRecord::kBank2D || kind == Hw::cTextureRecord::kEmpty2D ||
           kind == Hw::cTextureRecord::kEmptyCube;
}

bool IsCubeKind(std::int32_t kind)
{
    return kind == Hw::cTextureRecord::kBankCube || kind == Hw::cTextureRecord::kEmptyCube;
}

} // namespace

IDirect3DSurface9* Level0Surface(IDirect3DBaseTexture9* texture)
{
    IDirect3DSurface9* level = nullptr;
    if (texture != nullptr && texture->GetType() == D3DRTYPE_TEXTURE &&
        FAILED(static_cast<IDirect3DTexture9*>(texture)->GetSurfaceLevel(0, &level))) {
        level = nullptr;
    }
    return level;
}

void CopyTexelRows(std::uint8_t* to, std::size_t toPitch, const std::uint8_t* from, std::size_t fromPitch,
                   std::size_t rowBytes, std::size_t rows)
{
    // The smallest of the three keeps a row from running into the next one on either side: 400 row
    // bytes with pitches 512 and 256 copy 256. The memory ranges must not overlap, because of
    // memcpy.
    const std::size_t bytes = std::min({rowBytes, toPitch, fromPitch});
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(to + row * toPitch, from + row * fromPitch, bytes);
    }
}

int cTextureBank::BindWith(const void* wtbData, std::size_t size, int lockable)
{
    // A bound view has to be unbound first. The fields change only once the table has accepted the
    // bank, so a refusal leaves the view empty.
    if (records != nullptr) {
        return 0;
    }
    const TextureBankTable::cEntry* entry = TextureBankTable::Bind(wtbData, size, lockable);
    if (entry == nullptr) {
        return 0;
    }
    records = entry->records;
    count = entry->count;
    data = wtbData;
    return 1;
}

int cTextureBank::Bind(const void* wtbData, std::size_t size)
{
    return BindWith(wtbData, size, 0);
}

int cTextureBank::BindLockable(const void* wtbData, std::size_t size)
{
    return BindWith(wtbData, size, 1);
}

void cTextureBank::DetachCubeFaces()
{
    if (cubeFaces != nullptr) {
        // Starting the countdown hands the entry over for delayed release. The pointer must then
        // be dropped, so that the next request acquires a new entry instead of one about to go.
        cubeFaces->countdown = DeferredTextureRelease::kReleaseDelay;
        cubeFaces = nullptr;
    }
}

void cTextureBank::Unbind()
{
    DetachCubeFaces();
    Clear();
}

// Leaves cubeFaces alone; Unbind is the call that detaches it as well.
void cTextureBank::Clear()
{
    data = nullptr;
    records = nullptr;
    count = 0;
}

IDirect3DBaseTexture9* cTextureBank::GetTexture(std::uint32_t i) const
{
    return Available(i) && Is2DKind(records[i].kind) ? records[i].texture : nullptr;
}

IDirect3DCubeTexture9* cTextureBank::GetCubeTexture(std::uint32_t i) const
{
    return Available(i) && IsCubeKind(records[i].kind) ? records[i].GetCube() : nullptr;
}

// Builds in stages, each kept for later calls: the entry, its array of row pointers, the row for
// texture i and, for a bank cube, six 2D copies of its faces.
cCubeFaceRow* cTextureBank::GetCubeFaceRow(std::uint32_t i)
{
    Hw::cHeap* heap = Hw::GetGraphicHeap();
    if (i >= count || !IsCubeKind(records[i].kind) || heap == nullptr) {
        return nullptr;
    }
    if (cubeFaces == nullptr && (cubeFaces = DeferredTextureRelease::AcquireCubeFaces(count)) == nullptr) {
        return nullptr;
    }
    if (cubeFaces->rows == nullptr) {
        void* block = heap->Alloc(sizeof(cCubeFaceRow*) * count, kRowArrayAlignment, Hw::kAllocNormal);
        if (block == nullptr) {
            return nullptr;
        }
        // Zeroed because a null pointer is what marks a row as not yet made.
        std::memset(block, 0, sizeof(cCubeFaceRow*) * count);
        cubeFaces->rows = static_cast<cCubeFaceRow**>(block);
    }
    // A reference into the table, so the assignment below also stores the new row there.
    cCubeFaceRow*& row = cubeFaces->rows[i];
    if (row != nullptr) {
        return row;
    }
    void* block = heap->Alloc(sizeof(cCubeFaceRow), kRowArrayAlignment, Hw::kAllocNormal);
    if (block == nullptr) {
        return nullptr;
    }
    row = static_cast<cCubeFaceRow*>(std::memset(block, 0, sizeof(cCubeFaceRow)));
    const Hw::cTextureRecord& cube = records[i];
    IDirect3DCubeTexture9* source = cube.GetCube();
    // A cube target gets an empty row here; cCubeTargetTexture::Create fills in its overrides.
    if (cube.kind != Hw::cTextureRecord::kBankCube || source == nullptr) {
        return row;
    }
    for (int face = 0; face < Hw::cTexture::kFaces; ++face) {
        Hw::cTexture* made = Hw::New<Hw::cTexture>(heap);
        if (made == nullptr) {
            return nullptr;
        }
        if (!made->Create2D(static_cast<std::int32_t>(cube.info.Width), static_cast<std::int32_t>(cube.info.Height),
                            1, D3DUSAGE_DYNAMIC, cube.info.Format, D3DPOOL_DEFAULT)) {
            Hw::Delete(made);
            return nullptr;
        }
        IDirect3DTexture9* target = made->Get2D();
        D3DLOCKED_RECT to{}, from{};
        const auto faceId = static_cast<D3DCUBEMAP_FACES>(face);
        // Discard suits a new dynamic texture, which has no contents to keep. Only level 0 is
        // copied, matching the single level created.
        if (SUCCEEDED(target->LockRect(0, &to, nullptr, D3DLOCK_DISCARD))) {
            if (SUCCEEDED(source->LockRect(faceId, 0, &from, nullptr, D3DLOCK_READONLY))) {
                // Compressed formats are stored in rows of 4 x 4 blocks.
                CopyTexelRows(static_cast<std::uint8_t*>(to.pBits), static_cast<std::size_t>(to.Pitch),
                              static_cast<const std::uint8_t*>(from.pBits), static_cast<std::size_t>(from.Pitch),
                              GpuRowPitch(cube.info.Format, cube.info.Width),
                              GpuRowCount(cube.info.Format, cube.info.Height));
                source->UnlockRect(faceId, 0);
            }
            target->UnlockRect(0);
        }
        // From here the row holds the texture, and GetCubeFace finds it without copying again.
        row->faces[face] = made;
    }
    return row;
}

IDirect3DTexture9* cTextureBank::GetCubeFace(std::uint32_t i, int face)
{
    if (face < 0 || face >= Hw::cTexture::kFaces) {
        return nullptr;
    }
    cCubeFaceRow* row = GetCubeFaceRow(i);
    if (row == nullptr) {
        return nullptr;
    }
    // Copies made from a bank cube come first, then the face records set by a cube target. Null
    // means the row has neither for this face.
    if (row->faces[face] != nullptr) {
        return row->faces[face]->Get2D();
    }
    return row->overrides[face] != nullptr ? row->overrides[face]->Get2D() : nullptr;
}

int cTextureBank::CopyFrom(const cTextureBank& other, std::uint32_t i)
{
    IDirect3DBaseTexture9* from = other.GetTextureObject(i);
    IDirect3DBaseTexture9* to = GetTextureObject(i);
    IDirect3DDevice9* device = Hw::GetDevice();
    if (from == nullptr || to == nullptr || device == nullptr) {
        return 0;
    }
    // UpdateTexture needs a system-memory source and a default-pool destination, so the two views
    // are not interchangeable. The same index is used in both.
    return SUCCEEDED(device->UpdateTexture(from, to)) ? 1 : 0;
}

int cTextureBank::WriteTexels(std::uint32_t i, const void* src, std::size_t bytes)
{
    if (!Available(i) || !Is2DKind(records[i].kind) || src == nullptr) {
        return 0;
    }
    IDirect3DTexture9* texture = records[i].Get2D();
    D3DSURFACE_DESC desc{};
    if (texture == nullptr || FAILED(texture->GetLevelDesc(0, &desc))) {
        return 0;
    }
    const std::size_t rowBytes = GpuRowPitch(desc.Format, desc.Width);
    // Only whole rows that src can supply are written: with 256-byte rows, 1000 bytes give 3 rows
    // and the last 232 are ignored. The zero test guards the division.
    const std::size_t rows = rowBytes == 0 ? 0 : std::min<std::size_t>(GpuRowCount(desc.Format, desc.Height),
                                                                       bytes / rowBytes);
    D3DLOCKED_RECT locked{};
    // Discard drops the old contents, so rows beyond those supplied do not keep their earlier
    // texels.
    if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) {
        return 0;
    }
    CopyTexelRows(static_cast<std::uint8_t*>(locked.pBits), static_cast<std::size_t>(locked.Pitch),
                  static_cast<const std::uint8_t*>(src), rowBytes, rowBytes, rows);
    return SUCCEEDED(texture->UnlockRect(0)) ? 1 : 0;
}

int cTextureBank::SaveToFile(const char* path, std::uint32_t i) const
{
    if (!Available(i) || path == nullptr) {
        return 0;
    }
    // The search is case-sensitive and covers the whole path, not just its ending; without a match
    // the file is written as BMP.
    const D3DXIMAGE_FILEFORMAT format = std::strstr(path, "dds") != nullptr ? D3DXIFF_DDS : D3DXIFF_BMP;
    return SUCCEEDED(D3DXSaveTextureToFileA(path, format, records[i].texture, nullptr)) ? 1 : 0;
}
