/*
 * Moves tone-map rows to the device in two stages. WriteRow fills the member buffer texels_ only,
 * and Upload sends that buffer through the staging texture into the sampled one. Both creation
 * calls start with Release and fall back to it on failure, so they end with both holders ready or
 * with neither. The size queries return 0 until then, which makes WriteRow and Upload refuse early
 * calls.
 */
#include "render/ToneMapTexture.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGpuResources.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/memory/HwHeap.h"

#include <cstring>

namespace {

constexpr std::size_t kImageAlignment = 4096;
constexpr std::int32_t kHeight = 1;

// Both formats take four bytes a texel, which Pitch relies on; a four-byte format with another
// channel order is refused too.
bool FourByteFormat(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

// The type check makes the downcast valid: a cube or volume texture fails here.
bool LevelDesc(const cTextureBank& holder, D3DSURFACE_DESC* desc)
{
    IDirect3DBaseTexture9* base = holder.GetTexture(0);
    if (base == nullptr || base->GetType() != D3DRTYPE_TEXTURE) {
        return false;
    }
    return SUCCEEDED(static_cast<IDirect3DTexture9*>(base)->GetLevelDesc(0, desc));
}

void* CopyImage(const void* bank, std::size_t size)
{
    Hw::cHeap* heap = Hw::GetGraphicHeap();
    void* image = heap != nullptr ? heap->Alloc(size, kImageAlignment, Hw::kAllocNormal) : nullptr;
    if (image != nullptr) {
        std::memcpy(image, bank, size);
    }
    return image;
}

// Unbinds before freeing, because the holder was bound from this memory. With a null image, as
// after CreateEmpty, only the unbinding happens.
void DropImage(cTextureBank& holder, void*& image, std::size_t size)
{
    holder.Unbind();
    if (image != nullptr) {
        Hw::ReleaseGpuResourcesInRange(image, size);
        Hw::Free(image);
        image = nullptr;
    }
}

} // namespace

cToneMapDeviceTexture::~cToneMapDeviceTexture()
{
    Release();
}

// Staging must match in size and format because Upload copies it texel for texel into the sampled
// texture.
bool cToneMapDeviceTexture::Fits() const
{
    D3DSURFACE_DESC sampled{}, staging{};
    if (!LevelDesc(sampled_, &sampled) || !LevelDesc(staging_, &staging)) {
        return false;
    }
    // The colour filter samples the table as one row.
    return sampled.Width == static_cast<UINT>(kTexels) && sampled.Height == static_cast<UINT>(kHeight) &&
           FourByteFormat(sampled.Format) && staging.Width == sampled.Width && staging.Height == sampled.Height &&
           staging.Format == sampled.Format;
}

bool cToneMapDeviceTexture::CreateFromBank(const void* bank, std::size_t size)
{
    Release();
    if (bank == nullptr || size == 0) {
        HwDebugPrint("[cToneMapDeviceTexture] no colour table bank\n");
        return false;
    }
    sampledImage_ = CopyImage(bank, size);
    stagingImage_ = CopyImage(bank, size);
    // Set before the null checks, so that Release has the right size if just one copy was
    // allocated.
    imageSize_ = size;
    if (sampledImage_ == nullptr || stagingImage_ == nullptr) {
        HwDebugPrint("[cToneMapDeviceTexture] no memory for the colour table (%zu bytes)\n", size);
        Release();
        return false;
    }
    if (!sampled_.Bind(sampledImage_, size) || !staging_.BindLockable(stagingImage_, size)) {
        HwDebugPrint("[cToneMapDeviceTexture] the colour table bank was refused\n");
        Release();
        return false;
    }
    if (!Fits()) {
        HwDebugPrint("[cToneMapDeviceTexture] the colour table is not %d x 1 texels of four bytes\n", kTexels);
        Release();
        return false;
    }
    return true;
}

// The holders attach to member records here, so both image pointers stay null.
bool cToneMapDeviceTexture::CreateEmpty()
{
    Release();
    constexpr std::int32_t kEmpty2D = Hw::cTextureRecord::kEmpty2D;
    if (!emptySampled_.Create2DKind(kEmpty2D, kTexels, kHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT) ||
        !emptyStaging_.Create2DKind(kEmpty2D, kTexels, kHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM)) {
        HwDebugPrint("[cToneMapDeviceTexture] the %d x %d colour table texture was not made\n", kTexels, kHeight);
        Release();
        return false;
    }
    sampled_.Attach(&emptySampled_, 1);
    staging_.Attach(&emptyStaging_, 1);
    return true;
}

// Holders let go before the records they may be attached to. texels_ is not cleared: rows written
// earlier remain for the next Upload.
void cToneMapDeviceTexture::Release()
{
    DropImage(sampled_, sampledImage_, imageSize_);
    DropImage(staging_, stagingImage_, imageSize_);
    imageSize_ = 0;
    emptySampled_.Release();
    emptyStaging_.Release();
}

int cToneMapDeviceTexture::Width() const
{
    return IsCreated() ? static_cast<int>(sampled_.GetWidth(0)) : 0;
}

int cToneMapDeviceTexture::Height() const
{
    return IsCreated() ? static_cast<int>(sampled_.GetHeight(0)) : 0;
}

std::size_t cToneMapDeviceTexture::Pitch() const
{
    return static_cast<std::size_t>(Width()) * kBytesPerTexel;
}

// A full row is 256 x 4 = 1024 bytes, exactly the buffer, so row 0 passes and row 1 fails. A
// shorter write leaves the rest of the row as it was.
bool cToneMapDeviceTexture::WriteRow(int row, const void* data, std::size_t bytes)
{
    const std::size_t pitch = Pitch();
    if (data == nullptr || row < 0 || row >= Height() || bytes > pitch ||
        static_cast<std::size_t>(row + 1) * pitch > sizeof(texels_)) {
        return false;
    }
    std::memcpy(texels_ + static_cast<std::size_t>(row) * pitch, data, bytes);
    return true;
}

bool cToneMapDeviceTexture::Upload()
{
    if (!IsCreated()) {
        return false;
    }
    const std::size_t bytes = Pitch() * static_cast<std::size_t>(Height());
    // A failed staging write skips the copy, leaving the sampled texture unchanged.
    return staging_.WriteTexels(0, texels_, bytes) != 0 && sampled_.CopyFrom(staging_, 0) != 0;
}
