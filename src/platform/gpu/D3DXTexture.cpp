/*
 * Decodes DDS and uncompressed TGA images held in memory and creates device textures filled from
 * them. ReadImage picks the decoder from the first four bytes and produces a cImage, whose texels
 * are already in the texture's format. CreateFromFile checks that image against the request with
 * Fit, creates the texture through a callback and passes it to FillTexture, which copies the
 * file's levels and builds the missing ones in order, each from the one above. Requests to resize
 * or convert are refused. The remaining entry points forward to the device or log and answer
 * failure.
 */
#include "platform/gpu/D3DX.h"

#include "platform/os/Log.h"
#include "platform/gpu/GpuFormat.h"

#include <cstring>

namespace {

// Checked before any texel memory is allocated; at the limit a 32-bit level takes 8192 x 8192 x 4
// = 268,435,456 bytes.
constexpr UINT kMaxImageSize = 8192;

// DDS header fields, offsets from the start of the file.
constexpr std::size_t kDdsHeaderBytes = 128;
// These offsets include the four signature bytes, so each is 4 more than the field's place in the
// header structure.
constexpr std::size_t kDdsSize = 4, kDdsFlags = 8, kDdsHeight = 12, kDdsWidth = 16, kDdsMipCount = 28;
constexpr std::size_t kDdsPfSize = 76, kDdsPfFlags = 80, kDdsFourCC = 84, kDdsBitCount = 88;
constexpr std::size_t kDdsRMask = 92, kDdsGMask = 96, kDdsBMask = 100, kDdsAMask = 104, kDdsCaps2 = 112;
constexpr DWORD kDdsdMipMapCount = 0x20000;
constexpr DWORD kDdpfAlphaPixels = 0x1, kDdpfAlpha = 0x2, kDdpfFourCC = 0x4, kDdpfRgb = 0x40,
                kDdpfLuminance = 0x20000;
// The all-faces mask is six bits, one for each cube face, and the reader wants all of them set.
constexpr DWORD kDdsCaps2Cubemap = 0x200, kDdsCaps2AllFaces = 0xFC00, kDdsCaps2Volume = 0x200000;

// TGA header fields.
constexpr std::size_t kTgaHeaderBytes = 18;
constexpr std::uint8_t kTgaTrueColour = 2;
constexpr std::uint8_t kTgaTopOrigin = 0x20, kTgaRightOrigin = 0x10;

// Copied with memcpy because a field may sit at an unaligned address. The bytes are taken in the
// machine's own order, which suits these little-endian files on a little-endian machine.
DWORD Load32(const std::uint8_t* p)
{
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

WORD Load16(const std::uint8_t* p)
{
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

// A decoded image: faces x levels of texels in the texture's format.
struct cImage {
    // Describes the file and is what callers get back. For a 24-bit DDS it says R8G8B8 while the
    // format below says X8R8G8B8.
    D3DXIMAGE_INFO info{};
    D3DFORMAT format = D3DFMT_UNKNOWN; // format of the texture (24-bit becomes X8R8G8B8)
    UINT faces = 1;
    // Level l of face f is at f x (levels in the file) + l: with three levels, face 2 level 1 is
    // entry 7.
    std::vector<std::vector<std::uint8_t>> levels; // face-major
};

// The size of one side at a mip level, at least 1: a 16 x 4 image is 2 x 1 at level 3, since 4 >>
// 3 gives 0.
UINT Half(UINT v, UINT level)
{
    const UINT h = v >> level;
    return h == 0 ? 1 : h;
}

bool DdsFormat(const std::uint8_t* p, D3DFORMAT* format)
{
    const DWORD flags = Load32(p + kDdsPfFlags);
    const DWORD bits = Load32(p + kDdsBitCount);
    const DWORD r = Load32(p + kDdsRMask), g = Load32(p + kDdsGMask), b = Load32(p + kDdsBMask);
    // The alpha mask counts only when a flag announces alpha. Otherwise it is taken as 0, so
    // leftover bits in that field still match a format without alpha.
    const DWORD a = (flags & (kDdpfAlphaPixels | kDdpfAlpha)) != 0 ? Load32(p + kDdsAMask) : 0;
    if ((flags & kDdpfFourCC) != 0) {
        const DWORD code = Load32(p + kDdsFourCC);
        // The code field holds a D3DFORMAT value as it stands, four letters for DXT and a plain
        // number for the float formats, so a cast is enough.
        switch (code) {
        case D3DFMT_DXT1:
        case D3DFMT_DXT3:
        case D3DFMT_DXT5:
        case D3DFMT_R16F:
        case D3DFMT_G16R16F:
        case D3DFMT_A16B16G16R16F:
        case D3DFMT_R32F:
        case D3DFMT_G32R32F:
        case D3DFMT_A32B32G32R32F:
            *format = static_cast<D3DFORMAT>(code);
            return true;
        default:
            return false;
        }
    }
    struct cMasks {
        DWORD flags, bits, r, g, b, a;
        D3DFORMAT format;
    };
    static constexpr cMasks kMasks[] = {
        {kDdpfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, D3DFMT_A8R8G8B8},
        {kDdpfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_X8R8G8B8},
        {kDdpfRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, D3DFMT_A8B8G8R8},
        {kDdpfRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0, D3DFMT_X8B8G8R8},
        {kDdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_R8G8B8},
        {kDdpfRgb, 16, 0xF800, 0x7E0, 0x1F, 0, D3DFMT_R5G6B5},
        {kDdpfRgb, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, D3DFMT_A1R5G5B5},
        {kDdpfRgb, 16, 0x7C00, 0x3E0, 0x1F, 0, D3DFMT_X1R5G5B5},
        {kDdpfRgb, 16, 0xF00, 0xF0, 0xF, 0xF000, D3DFMT_A4R4G4B4},
        {kDdpfLuminance, 8, 0xFF, 0, 0, 0, D3DFMT_L8},
        {kDdpfLuminance, 16, 0xFF, 0, 0, 0xFF00, D3DFMT_A8L8},
        {kDdpfAlpha, 8, 0, 0, 0, 0xFF, D3DFMT_A8},
    };
    // Bit count and all four masks must match exactly. A 32-bit file with red in 0xFF and no alpha
    // becomes X8B8G8R8; one with an unlisted mask is refused, not approximated.
    for (const cMasks& m : kMasks) {
        if ((flags & m.flags) != 0 && bits == m.bits && r == m.r && g == m.g && b == m.b && a == m.a) {
            *format = m.format;
            return true;
        }
    }
    return false;
}

bool ReadDds(const std::uint8_t* p, std::size_t size, cImage* image)
{
    // The 128 bytes are the 4 of the signature and the 124 of the header. Past this check every
    // fixed offset above can be read.
    if (size < kDdsHeaderBytes || Load32(p + kDdsSize) != 124 || Load32(p + kDdsPfSize) != 32) {
        Platform::LogPrint("[gpu] DDS: header too short or damaged\n");
        return false;
    }
    const UINT width = Load32(p + kDdsWidth), height = Load32(p + kDdsHeight);
    const DWORD caps2 = Load32(p + kDdsCaps2);
    if (width == 0 || height == 0 || width > kMaxImageSize || height > kMaxImageSize ||
        (caps2 & kDdsCaps2Volume) != 0) {
        Platform::LogPrint("[gpu] DDS: size %ux%u or volume not supported\n", width, height);
        return false;
    }
    // The mip count is used only when its flag is set, and a stored 0 means one level, so the
    // image has at least level 0.
    UINT levels = (Load32(p + kDdsFlags) & kDdsdMipMapCount) != 0 ? Load32(p + kDdsMipCount) : 1;
    levels = levels == 0 ? 1 : levels;
    // Limiting the count to a full chain also keeps the shift in Half small: from 8192 down to 1
    // there are 14 levels.
    if (levels > GpuFullChainLevels(width, height)) {
        Platform::LogPrint("[gpu] DDS: %u levels for %ux%u\n", levels, width, height);
        return false;
    }
    const bool cube = (caps2 & kDdsCaps2Cubemap) != 0;
    // FillTexture reads texels for all six faces, so a partial cube map cannot be accepted.
    if (cube && ((caps2 & kDdsCaps2AllFaces) != kDdsCaps2AllFaces || width != height)) {
        Platform::LogPrint("[gpu] DDS: cube map without all six square faces\n");
        return false;
    }
    D3DFORMAT format;
    if (!DdsFormat(p, &format)) {
        Platform::LogPrint("[gpu] DDS: pixel format not supported\n");
        return false;
    }
    image->info = {width, height, 1, levels, format, cube ? D3DRTYPE_CUBETEXTURE : D3DRTYPE_TEXTURE, D3DXIFF_DDS};
    image->format = format == D3DFMT_R8G8B8 ? D3DFMT_X8R8G8B8 : format;
    image->faces = cube ? 6 : 1;
    std::size_t at = kDdsHeaderBytes;
    // The file stores a face's whole mip chain before the next face, the same order the levels
    // vector keeps.
    for (UINT face = 0; face < image->faces; ++face) {
        for (UINT level = 0; level < levels; ++level) {
            const UINT w = Half(width, level), h = Half(height, level);
            // Bytes taken from the file, which for 24-bit texels differ from the bytes stored: a 4
            // x 4 level reads 48 and fills 64.
            const std::size_t bytes = format == D3DFMT_R8G8B8 ? std::size_t{w} * h * 3 : GpuLevelBytes(format, w, h);
            // The subtraction cannot wrap: the position starts at 128, within the size checked
            // above, and moves on only by amounts that passed this test.
            if (bytes > size - at) {
                Platform::LogPrint("[gpu] DDS: data ends inside face %u level %u\n", face, level);
                return false;
            }
            std::vector<std::uint8_t> texels(GpuLevelBytes(image->format, w, h));
            if (format == D3DFMT_R8G8B8) {
                for (std::size_t t = 0; t < std::size_t{w} * h; ++t) {
                    // The three file bytes are blue, green and red, the same order as the low
                    // bytes of X8R8G8B8, so only the fourth byte has to be made up.
                    std::memcpy(&texels[t * 4], p + at + t * 3, 3);
                    texels[t * 4 + 3] = 0xFF;
                }
            } else {
                std::memcpy(texels.data(), p + at, bytes);
            }
            at += bytes;
            image->levels.push_back(std::move(texels));
        }
    }
    return true;
}

bool ReadTga(const std::uint8_t* p, std::size_t size, cImage* image)
{
    if (size < kTgaHeaderBytes) {
        Platform::LogPrint("[gpu] TGA: header too short\n");
        return false;
    }
    // The format has no signature at its start, so these header fields are all there is to
    // recognise it by.
    const std::uint8_t idLength = p[0], colourMapType = p[1], type = p[2], bits = p[16], descriptor = p[17];
    const UINT width = Load16(p + 12), height = Load16(p + 14);
    if (type != kTgaTrueColour || colourMapType != 0 || (bits != 24 && bits != 32)) {
        Platform::LogPrint("[gpu] TGA: only uncompressed 24- and 32-bit images are read\n");
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxImageSize || height > kMaxImageSize) {
        Platform::LogPrint("[gpu] TGA: size %ux%u not supported\n", width, height);
        return false;
    }
    const std::size_t texel = bits / 8;
    // An identification field of up to 255 bytes may stand between header and texels. No palette
    // has to be skipped, as files with one were refused.
    const std::size_t at = kTgaHeaderBytes + idLength;
    // The first test must come first, because with a long identification field the unsigned
    // subtraction could wrap.
    if (at > size || std::size_t{width} * height * texel > size - at) {
        Platform::LogPrint("[gpu] TGA: data ends inside the image\n");
        return false;
    }
    const D3DFORMAT format = bits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    image->info = {width, height, 1, 1, format, D3DRTYPE_TEXTURE, D3DXIFF_TGA};
    image->format = format;
    std::vector<std::uint8_t> texels(std::size_t{width} * height * 4);
    for (UINT y = 0; y < height; ++y) {
        // Without the top-origin bit the file's rows run from the bottom up: in an image of height
        // 4, output row 0 is read from file row 3. The right-origin bit mirrors the columns in the
        // same way.
        const UINT row = (descriptor & kTgaTopOrigin) != 0 ? y : height - 1 - y;
        for (UINT x = 0; x < width; ++x) {
            const UINT column = (descriptor & kTgaRightOrigin) != 0 ? width - 1 - x : x;
            const std::uint8_t* s = p + at + (std::size_t{row} * width + column) * texel;
            std::uint8_t* d = &texels[(std::size_t{y} * width + x) * 4];
            // Blue, green, red and alpha keep their order. A 24-bit texel has no alpha byte and
            // gets 0xFF.
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = texel == 4 ? s[3] : 0xFF;
        }
    }
    image->levels.push_back(std::move(texels));
    return true;
}

bool ReadImage(const void* data, std::size_t size, cImage* image)
{
    // Four bytes are the least the signature test below can read; the decoders check their own
    // header lengths.
    if (data == nullptr || size < 4) {
        Platform::LogPrint("[gpu] image: no data\n");
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (Load32(p) == MakeFourCC('D', 'D', 'S', ' ')) {
        return ReadDds(p, size, image);
    }
    // Everything without the DDS signature is tried as TGA, so an unknown file type is reported in
    // that decoder's log lines.
    return ReadTga(p, size, image);
}

// Makes level `to` from the level above it.
void Downsample(const IDirect3DSurface9* from, IDirect3DSurface9* to)
{
    const cGpuFormatInfo* info = GpuFindFormat(from->Format());
    if (info == nullptr || info->compressed) {
        return; // compressed levels the file lacks stay black
    }
    const std::size_t texel = info->blockBytes;
    // Averaging works byte by byte and needs each channel to be a whole byte. In a 5-6-5 texel
    // green spans two bytes, so such formats take the top left texel instead.
    const bool average = GpuHasByteChannels(from->Format());
    for (UINT y = 0; y < to->Height(); ++y) {
        for (UINT x = 0; x < to->Width(); ++x) {
            // The clamp handles a side that is already 1: going from 4 x 1 to 2 x 1, both source
            // rows are row 0, and each result averages two texels counted twice.
            const UINT x0 = std::min(x * 2, from->Width() - 1), x1 = std::min(x * 2 + 1, from->Width() - 1);
            const UINT y0 = std::min(y * 2, from->Height() - 1), y1 = std::min(y * 2 + 1, from->Height() - 1);
            std::uint8_t* d = to->Bits() + y * to->Pitch() + x * texel;
            const std::uint8_t* s00 = from->Bits() + y0 * from->Pitch() + x0 * texel;
            if (!average) {
                std::memcpy(d, s00, texel);
                continue;
            }
            const std::uint8_t* s01 = from->Bits() + y0 * from->Pitch() + x1 * texel;
            const std::uint8_t* s10 = from->Bits() + y1 * from->Pitch() + x0 * texel;
            const std::uint8_t* s11 = from->Bits() + y1 * from->Pitch() + x1 * texel;
            for (std::size_t c = 0; c < texel; ++c) {
                // Adding 2 rounds to nearest: 10, 11, 11, 11 sum to 43 and give 11, where plain
                // division gives 10. The sum is done in int, so four bytes cannot overflow it.
                d[c] = static_cast<std::uint8_t>((s00[c] + s01[c] + s10[c] + s11[c] + 2) / 4);
            }
        }
    }
}

// Fills every face and level of `texture` from the image, making the levels
// the file lacks.
void FillTexture(IDirect3DBaseTexture9* texture, const cImage& image)
{
    // Held for the whole fill, so code that takes the same lock cannot see a half-written chain.
    std::lock_guard<std::recursive_mutex> guard(texture->Device()->Lock());
    const UINT fileLevels = image.info.MipLevels;
    for (UINT face = 0; face < image.faces; ++face) {
        // Levels must go upwards, because a missing one is made from the level before it. Level 0
        // comes from the file, which has at least one level.
        for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
            IDirect3DSurface9* surface = texture->Level(face, level);
            if (level < fileLevels) {
                // The step between faces is the file's level count, not the texture's, which may
                // be smaller; surplus file levels are then left out.
                const std::vector<std::uint8_t>& texels = image.levels[face * fileLevels + level];
                // The level is copied as one block, which relies on the surface's rows being
                // packed like the image's. The smaller of the two sizes bounds the copy.
                std::memcpy(surface->Bits(), texels.data(), std::min(texels.size(), surface->Bytes()));
            } else {
                Downsample(texture->Level(face, level - 1), surface);
            }
            surface->MarkWritten();
        }
    }
}

// Zero and the special values stand for the file's own size. An explicit size passes only if
// equal: for a 256-wide file 256 is accepted and 128 refused.
bool SizeFromFile(UINT wanted, UINT file)
{
    return wanted == 0 || wanted == D3DX_DEFAULT || wanted == D3DX_DEFAULT_NONPOW2 || wanted == D3DX_FROM_FILE ||
           wanted == file;
}

// Checks the request against the image; gives the texture's level count.
bool Fit(const cImage& image, UINT width, UINT height, UINT levels, D3DFORMAT format, UINT* outLevels)
{
    if (!SizeFromFile(width, image.info.Width) || !SizeFromFile(height, image.info.Height)) {
        Platform::LogPrint("[gpu] texture from file: resizing is not offered\n");
        return false;
    }
    // Compared with the texture's format, not the file's: a 24-bit DDS passes with X8R8G8B8
    // requested and fails with R8G8B8.
    if (format != D3DFMT_UNKNOWN && format != static_cast<D3DFORMAT>(D3DFMT_FROM_FILE) &&
        static_cast<DWORD>(format) != D3DX_DEFAULT && format != image.format) {
        Platform::LogPrint("[gpu] texture from file: format conversion is not offered\n");
        return false;
    }
    const UINT full = GpuFullChainLevels(image.info.Width, image.info.Height);
    // The special values have to be sorted out before the minimum is taken, as they are large
    // numbers. A 256 x 256 file with one level gives 1 level for D3DX_FROM_FILE, 9 for 0, 3 for 3
    // and 9 for 20.
    if (levels == D3DX_FROM_FILE) {
        *outLevels = image.info.MipLevels;
    } else if (levels == 0 || levels == D3DX_DEFAULT) {
        *outLevels = full;
    } else {
        *outLevels = std::min(levels, full);
    }
    return true;
}

} // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture)
{
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The device knows 0 as the request for a full mip chain, so D3DX_DEFAULT is translated to it;
    // other arguments pass through unchanged.
    return device->CreateTexture(width, height, levels == D3DX_DEFAULT ? 0 : levels, usage, format, pool, texture,
                                 nullptr);
}

HRESULT D3DXCreateCubeTexture(IDirect3DDevice9* device, UINT size, UINT levels, DWORD usage, D3DFORMAT format,
                              D3DPOOL pool, IDirect3DCubeTexture9** texture)
{
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    return device->CreateCubeTexture(size, levels == D3DX_DEFAULT ? 0 : levels, usage, format, pool, texture,
                                     nullptr);
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, std::size_t size, D3DXIMAGE_INFO* info)
{
    cImage image;
    // The whole image is decoded to get its description, so a file with truncated texels fails
    // here too, and the call costs as much as a load. On failure the caller's structure is not
    // touched.
    if (info == nullptr || !ReadImage(data, size, &image)) {
        return D3DXERR_INVALIDDATA;
    }
    *info = image.info;
    return D3D_OK;
}

namespace {

// Reads the file, checks it has `faces` faces and fits the request, creates
// the texture with `create(levels, format)` and fills it.
template <class T, class Create>
HRESULT CreateFromFile(const char* call, const void* data, std::size_t size, UINT faces, UINT width, UINT height,
                       UINT levels, D3DFORMAT format, D3DXIMAGE_INFO* info, T** texture, Create create)
{
    // The output is cleared right after this check, so the failures that follow leave null in it.
    if (texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    cImage image;
    if (!ReadImage(data, size, &image)) {
        return D3DXERR_INVALIDDATA;
    }
    // Keeps a cube map from loading as a 2D texture and the reverse. A TGA has one face and
    // therefore fails for a cube.
    if (image.faces != faces) {
        Platform::LogPrint("[gpu] %s: the file has %u faces, not %u\n", call, image.faces, faces);
        return D3DXERR_INVALIDDATA;
    }
    UINT count = 0;
    if (!Fit(image, width, height, levels, format, &count)) {
        return D3DERR_INVALIDCALL;
    }
    // The callback receives the decoded image and the level count, and stores the new texture
    // through the same pointer that FillTexture reads next.
    const HRESULT hr = create(image, count);
    if (FAILED(hr)) {
        return hr;
    }
    FillTexture(*texture, image);
    // Written last, so it is filled only on success. It holds the file's level count, which can
    // differ from the texture's.
    if (info != nullptr) {
        *info = image.info;
    }
    return D3D_OK;
}

} // namespace

// The filter, colour key and palette arguments are unnamed because they have no effect: levels are
// made as FillTexture does it, and no colour is turned transparent.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, std::size_t size,
                                            UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD, DWORD, D3DCOLOR, D3DXIMAGE_INFO* info, void*,
                                            IDirect3DTexture9** texture)
{
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    return CreateFromFile("D3DXCreateTextureFromFileInMemoryEx", data, size, 1, width, height, levels, format, info,
                          texture, [&](const cImage& image, UINT count) {
                              // Uses the image's size and format instead of the requested ones;
                              // Fit has by then accepted only requests that agree with them.
                              return device->CreateTexture(image.info.Width, image.info.Height, count, usage,
                                                           image.format, pool, texture, nullptr);
                          });
}

HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, std::size_t size,
                                                UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                                DWORD, DWORD, D3DCOLOR, D3DXIMAGE_INFO* info, void*,
                                                IDirect3DCubeTexture9** texture)
{
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The one edge length serves as both width and height in the check. The DDS reader has already
    // refused cube maps that are not square.
    return CreateFromFile("D3DXCreateCubeTextureFromFileInMemoryEx", data, size, 6, edge, edge, levels, format, info,
                          texture, [&](const cImage& image, UINT count) {
                              return device->CreateCubeTexture(image.info.Width, count, usage, image.format, pool,
                                                               texture, nullptr);
                          });
}

HRESULT D3DXCompileShader(const char*, UINT, const void*, void*, const char* entry, const char* profile, DWORD,
                          ID3DXBuffer** shader, ID3DXBuffer** errors, ID3DXConstantTable** table)
{
    static constexpr char kMessage[] = "HLSL compilation is not available: supply compiled shader model 3 programs";
    Platform::LogPrint("[gpu] D3DXCompileShader(%s, %s): %s\n", entry != nullptr ? entry : "",
                       profile != nullptr ? profile : "", kMessage);
    // Outputs are set to null so that a caller releasing them after the failure does not use a
    // stale pointer.
    if (shader != nullptr) {
        *shader = nullptr;
    }
    if (table != nullptr) {
        *table = nullptr;
    }
    // The size of the array includes its terminating zero, so the buffer can be read as a C
    // string. The buffer is new and goes to the caller.
    if (errors != nullptr) {
        *errors = new ID3DXBuffer(std::vector<std::uint8_t>(kMessage, kMessage + sizeof(kMessage)));
    }
    return E_FAIL;
}

HRESULT D3DXCreateEffectPool(ID3DXEffectPool** pool)
{
    // Cleared although the call fails, so the caller does not keep an uninitialised pointer.
    if (pool != nullptr) {
        *pool = nullptr;
    }
    Platform::LogPrint("[gpu] D3DXCreateEffectPool: effect pools are not offered\n");
    return E_NOTIMPL;
}

HRESULT D3DXSaveTextureToFileA(const char* path, D3DXIMAGE_FILEFORMAT, IDirect3DBaseTexture9*, const void*)
{
    // The path is only logged, with an empty string in place of null; no file is opened or
    // written.
    Platform::LogPrint("[gpu] D3DXSaveTextureToFileA(%s): texture saving is not offered\n",
                       path != nullptr ? path : "");
    return E_NOTIMPL;
}
