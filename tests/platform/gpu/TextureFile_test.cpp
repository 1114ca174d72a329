/*
 * Builds DDS and TGA images in memory with WriteDds and WriteTga, passes them to the D3DX loading
 * functions and checks the reported image info, the texture's format and levels, and its texels.
 * The refusal tests start from a valid image and change a few bytes or its length, so the damage
 * is the only difference from input that loads. Where cDebugCapture is present it collects the
 * debug messages, and some tests check that they mention the image type.
 */
#include "platform/gpu/GpuFixtures.h"

#include "hw/debug/HwDebug.h"
#include "platform/gpu/GpuFormat.h"

#include <gtest/gtest.h>

using gpu_test::cDdsSpec;
using gpu_test::cDeviceFixture;
using gpu_test::Texel32;
using gpu_test::WriteDds;
using gpu_test::WriteTga;

TEST(TextureFile, CubeMapWithMipsReportsSizeFormatAndLevels)
{
    cDeviceFixture f;
    cDdsSpec spec;
    spec.width = spec.height = 16;
    // Five levels are the full chain for 16 x 16: 16, 8, 4, 2 and 1.
    spec.levels = 5;
    spec.cube = true;
    const std::vector<std::uint8_t> file = WriteDds(spec);
    D3DXIMAGE_INFO info{};
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemoryEx(f.device, file.data(), file.size(), D3DX_DEFAULT, D3DX_FROM_FILE,
                                                      D3DUSAGE_DYNAMIC, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 0, &info, nullptr, &cube),
              D3D_OK);
    EXPECT_EQ(info.Width, 16u);
    EXPECT_EQ(info.Height, 16u);
    EXPECT_EQ(info.MipLevels, 5u);
    EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(info.ResourceType, D3DRTYPE_CUBETEXTURE);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_DDS);
    EXPECT_EQ(cube->GetLevelCount(), 5u);
    D3DSURFACE_DESC desc{};
    cube->GetLevelDesc(2, &desc);
    // Level 2 halves the size twice: 16, 8, 4.
    EXPECT_EQ(desc.Width, 4u);
    // Each face and level got its own bytes.
    for (UINT face = 0; face < 6; ++face) {
        for (UINT level = 0; level < 5; ++level) {
            // The expected byte differs for each face and level and runs from 1 to 5 * 16 + 4 + 1
            // = 85, so it fits a byte and a swapped or repeated image is noticed.
            EXPECT_EQ(cube->Level(face, level)->Bits()[0], face * 16 + level + 1) << face << " " << level;
        }
    }
    // One level asked for: only level 0 is kept.
    IDirect3DCubeTexture9* one = nullptr;
    ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemoryEx(f.device, file.data(), file.size(), D3DX_DEFAULT, 1,
                                                      D3DUSAGE_DYNAMIC, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 0, &info, nullptr, &one),
              D3D_OK);
    EXPECT_EQ(one->GetLevelCount(), 1u);
    // The info describes the image in memory, not the texture made from it, so it still reports 5
    // levels.
    EXPECT_EQ(info.MipLevels, 5u);
    one->Release();
    cube->Release();
}

TEST(TextureFile, DdsFormatsFromCodesAndMasks)
{
    cDeviceFixture f;
    struct cCase {
        const char* what;
        cDdsSpec spec;
        D3DFORMAT texture;
    };
    // Describes an uncompressed layout by its channel masks. flags is the DDS pixel format's flag
    // word: 0x40 marks RGB, 0x20000 luminance and 0x2 alpha only.
    auto masks = [](std::uint32_t flags, std::uint32_t bits, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                    std::uint32_t a) {
        cDdsSpec s;
        s.flags = flags;
        s.bits = bits;
        s.r = r;
        s.g = g;
        s.b = b;
        s.a = a;
        s.bytesPerTexel = bits / 8;
        return s;
    };
    // Describes a block-compressed image by its code and bytes per 4 x 4 block, with the full
    // chain for 8 x 8: 8, 4, 2 and 1.
    auto code = [](std::uint32_t fourCC, std::uint32_t block) {
        cDdsSpec s;
        s.fourCC = fourCC;
        s.blockBytes = block;
        s.width = s.height = 8;
        s.levels = 4;
        return s;
    };
    cDdsSpec floats;
    // Float formats have no letter code: the DDS field carries the D3DFORMAT number itself.
    floats.fourCC = D3DFMT_A32B32G32R32F;
    floats.bytesPerTexel = 16;
    // The third column is the texture format expected after loading. It differs from the stored
    // layout for 24-bit R8G8B8, which is widened to X8R8G8B8.
    const cCase cases[] = {
        {"DXT1", code(D3DFMT_DXT1, 8), D3DFMT_DXT1},
        {"DXT3", code(D3DFMT_DXT3, 16), D3DFMT_DXT3},
        {"DXT5", code(D3DFMT_DXT5, 16), D3DFMT_DXT5},
        {"X8R8G8B8", masks(0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0), D3DFMT_X8R8G8B8},
        {"R8G8B8", masks(0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0), D3DFMT_X8R8G8B8},
        {"R5G6B5", masks(0x40, 16, 0xF800, 0x7E0, 0x1F, 0), D3DFMT_R5G6B5},
        {"A1R5G5B5", masks(0x40, 16, 0x7C00, 0x3E0, 0x1F, 0x8000), D3DFMT_A1R5G5B5},
        {"A4R4G4B4", masks(0x40, 16, 0xF00, 0xF0, 0xF, 0xF000), D3DFMT_A4R4G4B4},
        {"L8", masks(0x20000, 8, 0xFF, 0, 0, 0), D3DFMT_L8},
        {"A8L8", masks(0x20000, 16, 0xFF, 0, 0, 0xFF00), D3DFMT_A8L8},
        {"A8", masks(0x2, 8, 0, 0, 0, 0xFF), D3DFMT_A8},
        {"A32B32G32R32F", floats, D3DFMT_A32B32G32R32F},
    };
    for (const cCase& c : cases) {
        const std::vector<std::uint8_t> file = WriteDds(c.spec);
        IDirect3DTexture9* texture = nullptr;
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(f.device, file.data(), file.size(), D3DX_DEFAULT, D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 0, &info, nullptr, &texture),
                  D3D_OK)
            << c.what;
        EXPECT_EQ(texture->Format(), c.texture) << c.what;
        EXPECT_EQ(info.MipLevels, c.spec.levels) << c.what;
        // D3DX_DEFAULT asks for a full chain, so the texture's level count follows from its size,
        // while info gives the number of levels stored.
        EXPECT_EQ(texture->GetLevelCount(), GpuFullChainLevels(c.spec.width, c.spec.height)) << c.what;
        texture->Release();
    }
}

TEST(TextureFile, DamagedDdsFilesAreRefused)
{
    cDeviceFixture f;
    Hw::cDebugCapture capture;
    cDdsSpec spec;
    spec.width = spec.height = 8;
    spec.levels = 4;
    const std::vector<std::uint8_t> good = WriteDds(spec);
    // Returns only the result code and releases the texture if one was made, so the cases below
    // need no cleanup.
    auto load = [&](const std::vector<std::uint8_t>& file) {
        IDirect3DTexture9* texture = nullptr;
        const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
            f.device, file.data(), file.size(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
            D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &texture);
        if (texture != nullptr) {
            texture->Release();
        }
        return hr;
    };
    // The undamaged image must load first, otherwise the refusals below would prove nothing.
    ASSERT_EQ(load(good), D3D_OK);
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_EQ(load(cut), D3DXERR_INVALIDDATA);
    // 100 bytes end inside the header, which with the 4-byte magic takes 128.
    std::vector<std::uint8_t> header(good.begin(), good.begin() + 100);
    EXPECT_EQ(load(header), D3DXERR_INVALIDDATA);
    std::vector<std::uint8_t> levels = good;
    // Byte 28 holds the level count. An 8 x 8 image has at most 4 levels, so 9 is impossible.
    gpu_test::Put32(levels, 28, 9);
    EXPECT_EQ(load(levels), D3DXERR_INVALIDDATA);
    std::vector<std::uint8_t> huge = good;
    // Byte 16 holds the width. At 4 bytes per texel a row would take 0x40000000 * 4 = 2^32 bytes,
    // which wraps to 0 in 32 bits, so a size check done in that width would miss it.
    gpu_test::Put32(huge, 16, 0x40000000);
    EXPECT_EQ(load(huge), D3DXERR_INVALIDDATA);
    std::vector<std::uint8_t> fourCC = good;
    // Bytes 80 and 84 are the pixel format's flags and code. Flag 0x4 makes the code count, and
    // DXT2 is not an accepted one.
    gpu_test::Put32(fourCC, 80, 0x4);
    gpu_test::Put32(fourCC, 84, MakeFourCC('D', 'X', 'T', '2'));
    EXPECT_EQ(load(fourCC), D3DXERR_INVALIDDATA);
    EXPECT_TRUE(capture.Contains("DDS"));
    // A 2D file is no cube map.
    IDirect3DCubeTexture9* cube = nullptr;
    EXPECT_EQ(D3DXCreateCubeTextureFromFileInMemoryEx(f.device, good.data(), good.size(), D3DX_DEFAULT, 1, 0,
                                                      D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                      nullptr, nullptr, &cube),
              D3DXERR_INVALIDDATA);
}

TEST(TextureFile, TgaLoadsInTopDownOrderWithGeneratedLevels)
{
    cDeviceFixture f;
    // Both row orders must give the same texels, so the expected values below do not depend on
    // top.
    for (const bool top : {false, true}) {
        for (const std::uint8_t bits : {std::uint8_t{24}, std::uint8_t{32}}) {
            const std::vector<std::uint8_t> file = WriteTga(4, 2, bits, top);
            IDirect3DTexture9* texture = nullptr;
            D3DXIMAGE_INFO info{};
            ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(f.device, file.data(), file.size(), D3DX_DEFAULT,
                                                          D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                                          D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info,
                                                          nullptr, &texture),
                      D3D_OK);
            EXPECT_EQ(info.Width, 4u);
            EXPECT_EQ(info.Height, 2u);
            EXPECT_EQ(info.MipLevels, 1u);
            EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);
            EXPECT_EQ(texture->Format(), bits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8);
            // The chain for 4 x 2 is 4 x 2, 2 x 1 and 1 x 1.
            ASSERT_EQ(texture->GetLevelCount(), 3u);
            // 24-bit texels store no alpha and read as opaque.
            const std::uint32_t alpha = bits == 32 ? 0x40u : 0xFFu;
            IDirect3DSurface9* level0 = texture->Level(0, 0);
            // The test image holds red 0x80, the row in green and the column in blue, so (3,1)
            // gives 0x800103. A missed vertical flip would show in the green byte.
            EXPECT_EQ(Texel32(level0, 3, 1), (alpha << 24) | 0x800103u);
            EXPECT_EQ(Texel32(level0, 0, 0), (alpha << 24) | 0x800000u);
            // Level 1 (2 x 1) averages 2 x 2 blocks, rounding: texel 1 has blue (2+3+2+3)/4 -> 3,
            // green (0+0+1+1)/4 -> 1.
            EXPECT_EQ(Texel32(texture->Level(0, 1), 1, 0), (alpha << 24) | 0x800103u);
            // Level 1 has blues 1 (0.5 rounded up) and 3, both with green 1. Their average is blue
            // 2, green 1.
            EXPECT_EQ(Texel32(texture->Level(0, 2), 0, 0), (alpha << 24) | 0x800102u);
            texture->Release();
        }
    }
}

TEST(TextureFile, UnsupportedOrShortTgaFilesAreRefused)
{
    cDeviceFixture f;
    Hw::cDebugCapture capture;
    std::vector<std::uint8_t> rle = WriteTga(2, 2, 32);
    // Byte 2 of a TGA header is the image type; 10 means run-length encoded true colour.
    rle[2] = 10;
    std::vector<std::uint8_t> cut = WriteTga(2, 2, 24);
    cut.pop_back();
    std::vector<std::uint8_t> sixteen = WriteTga(2, 2, 32);
    // Byte 16 is the number of bits per pixel. The size of the data stays as it was, so the depth
    // alone causes the refusal.
    sixteen[16] = 16;
    for (const auto* file : {&rle, &cut, &sixteen}) {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(f.device, file->data(), file->size(), D3DX_DEFAULT,
                                                      D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                      D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &texture),
                  D3DXERR_INVALIDDATA);
        // A refused load leaves the caller's pointer null, so there is nothing to release.
        EXPECT_EQ(texture, nullptr);
    }
    EXPECT_TRUE(capture.Contains("TGA"));
}

// Every prefix of a valid file is refused cleanly (the sanitizers watch the reads).
TEST(TextureFile, EveryTruncationIsRefused)
{
    cDeviceFixture f;
    Hw::cDebugCapture capture;
    cDdsSpec cube;
    cube.width = cube.height = 4;
    cube.levels = 3;
    cube.cube = true;
    cDdsSpec dxt;
    dxt.fourCC = D3DFMT_DXT5;
    dxt.blockBytes = 16;
    dxt.width = dxt.height = 8;
    dxt.levels = 4;
    // One image for each kind of size calculation: six faces with levels, 4 x 4 blocks, and plain
    // 24-bit rows.
    const std::vector<std::vector<std::uint8_t>> files = {WriteDds(cube), WriteDds(dxt), WriteTga(3, 3, 24)};
    for (const std::vector<std::uint8_t>& file : files) {
        for (std::size_t size = 0; size < file.size(); ++size) {
            // Each prefix gets a buffer of its own length. Passing the full buffer with a smaller
            // size would let a read past the stated end land in valid memory, where an address
            // sanitizer could not see it.
            std::vector<std::uint8_t> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
            D3DXIMAGE_INFO info{};
            EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(prefix.data(), prefix.size(), &info), D3DXERR_INVALIDDATA)
                << size;
        }
        D3DXIMAGE_INFO info{};
        // The complete image is accepted, so the refusals above come from the missing bytes alone.
        EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(file.data(), file.size(), &info), D3D_OK);
    }
}
