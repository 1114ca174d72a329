/*
 * Binds texture banks held in memory and checks the textures made from them, their lifetime and
 * their memory count. A holder only refers to a bank: the textures belong to a shared table, so
 * they outlive Unbind and go when the memory range of their bank is released. Copies of cube faces
 * follow a path of their own and are freed some ticks after the holder lets go. The tests read the
 * table's global counts, so leftovers from an earlier step would show.
 */
#include <gtest/gtest.h>

#include "hw/debug/HwDebug.h"
#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwGpuResources.h"
#include "hw/graphic/TextureBankTable.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/cTextureBank.h"
#include "platform/gpu/GpuFixtures.h"

#include <cstring>
#include <string>

namespace {

using gpu_test::cDdsSpec;
using gpu_test::WriteDds;
using fixtures::FixtureTexture;
using fixtures::WtbWriter;

std::vector<std::uint8_t> Dds2D(std::uint32_t w, std::uint32_t h)
{
    cDdsSpec spec;
    spec.width = w;
    spec.height = h;
    return WriteDds(spec);
}

// DXT1 packs 4 by 4 texels into a block of 8 bytes, so the texel size is set to 0 and the block
// size is used instead.
std::vector<std::uint8_t> DdsCube(std::uint32_t size, bool dxt1 = false)
{
    cDdsSpec spec;
    spec.width = spec.height = size;
    spec.cube = true;
    if (dxt1) {
        spec.fourCC = D3DFMT_DXT1;
        spec.bytesPerTexel = 0;
        spec.blockBytes = 8;
    }
    return WriteDds(spec);
}

class TextureBankTest : public ::testing::Test {
protected:
    graphic_test::cGraphicFixture f;
};

TEST_F(TextureBankTest, OneBankBoundFromTwoHoldersCreatesItsTexturesOnce)
{
    WtbWriter bank({{Dds2D(8, 4), 0}, {Dds2D(4, 4), kWtbFlagOneLevel}});
    cTextureBank a, b;
    ASSERT_EQ(a.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    ASSERT_EQ(b.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    EXPECT_EQ(TextureBankTable::CountUsed(), 1);
    // Both holders point at the same records, because the table knows the bank by its memory and
    // does not create it a second time.
    EXPECT_EQ(a.records, b.records);
    EXPECT_EQ(a.GetTexture(0), b.GetTexture(0));
    EXPECT_EQ(a.GetWidth(0), 8u);
    EXPECT_EQ(a.GetHeight(0), 4u);
    // 8x4, 4x2, 2x1 and 1x1 make four levels. The second texture carries the one-level flag and
    // stops at the first.
    EXPECT_EQ(a.GetTextureObject(0)->GetLevelCount(), 4u); // the full chain
    EXPECT_EQ(a.GetTextureObject(1)->GetLevelCount(), 1u);
    // The bank has two textures, so index 2 is just past the end and reads as width 0.
    EXPECT_EQ(a.GetWidth(2), 0u);

    // A bound holder refuses a second bind and keeps its textures.
    WtbWriter other({{Dds2D(4, 4), 0}});
    IDirect3DBaseTexture9* before = a.GetTexture(0);
    EXPECT_EQ(a.Bind(other.bytes.data(), other.bytes.size()), 0);
    EXPECT_EQ(a.GetTexture(0), before);
    EXPECT_EQ(TextureBankTable::CountUsed(), 1);

    // Unbinding forgets; the textures stay with the table.
    a.Unbind();
    EXPECT_FALSE(a.IsBound());
    EXPECT_EQ(TextureBankTable::CountUsed(), 1);
    EXPECT_NE(b.GetTexture(0), nullptr);
}

TEST_F(TextureBankTest, KindsFlagsAndUnavailableTextures)
{
    // One texture of each sort: a plain 2D one, a cube, and an entry without an image that is
    // marked as having no texture.
    WtbWriter bank({{Dds2D(4, 4), kWtbFlagA}, {DdsCube(4), kWtbFlagCube | kWtbFlagB}, {{}, kWtbFlagNoTexture}});
    cTextureBank holder;
    ASSERT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    EXPECT_EQ(holder.GetKind(0), Hw::cTextureRecord::kBank2D);
    EXPECT_EQ(holder.GetKind(1), Hw::cTextureRecord::kBankCube);
    EXPECT_EQ(holder.GetFlagA(0), 1);
    EXPECT_EQ(holder.GetFlagB(0), 0);
    EXPECT_EQ(holder.GetFlagB(1), 1);
    // The getters are strict about the kind: GetTexture returns null for a cube and GetCubeTexture
    // returns null for a 2D texture.
    EXPECT_EQ(holder.GetTexture(1), nullptr);
    EXPECT_NE(holder.GetCubeTexture(1), nullptr);
    EXPECT_EQ(holder.GetCubeTexture(0), nullptr);
    EXPECT_EQ(holder.IsUnavailable(2), 1);
    EXPECT_EQ(holder.GetTexture(2), nullptr);
    EXPECT_EQ(holder.GetTextureObject(2), nullptr);
    EXPECT_NE(holder.GetTexture(0), nullptr);
}

TEST_F(TextureBankTest, BanksThatDoNotHoldTogetherAreRefused)
{
    const std::vector<std::uint8_t> image = Dds2D(4, 4);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // Supplies the array positions for the cases below. At the end it is bound unchanged, which
    // shows that the refusals come from the damage and not from the bank itself.
    WtbWriter good({{image, 0}});
    // Each case overwrites one u32 of an otherwise valid bank. A size equal to the whole file is
    // too large because the image starts after the header and arrays. The last case points the
    // image at the offset array, which lies inside the bank but is no DDS.
    const Case cases[] = {
        {"data offset past the end", good.dataArray, 0x7FFFFFF0},
        {"size past the end", good.sizeArray, static_cast<std::uint32_t>(good.bytes.size())},
        {"count past the arrays", 8, 0x10000},
        {"array offset past the end", 12, 0xFFFFFFF0},
        {"bad magic", 0, 0x00425458},
        {"texture not owned here", good.flagArray, kWtbFlagNotOwned},
        {"not an image", good.dataArray, static_cast<std::uint32_t>(good.dataArray)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WtbWriter bank({{image, 0}});
        bank.Put(c.at, c.value);
        Hw::cDebugCapture capture;
        cTextureBank holder;
        EXPECT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 0);
        EXPECT_FALSE(holder.IsBound());
        // A refused bank must leave no entry behind in the table, not even a partly filled one.
        EXPECT_EQ(TextureBankTable::CountUsed(), 0);
        EXPECT_FALSE(capture.Text().empty());
    }
    // A bank cut short is refused too.
    cTextureBank holder;
    // The last image ends exactly at the end of the bank, so a single missing byte already puts it
    // outside.
    EXPECT_EQ(holder.Bind(good.bytes.data(), good.bytes.size() - 1), 0);
    EXPECT_EQ(holder.Bind(good.bytes.data(), good.bytes.size()), 1);
}

TEST_F(TextureBankTest, ReleaseGpuResourcesInRangeReleasesWhateverTheMemoryHoldsNow)
{
    WtbWriter first({{Dds2D(4, 4), 0}});
    WtbWriter second({{Dds2D(8, 8), 0}});
    // Both banks lie back to back in one buffer, so that the end of the first range is also the
    // address of the second bank.
    std::vector<std::uint8_t> area(first.bytes.size() + second.bytes.size() + 64);
    std::uint8_t* a = area.data();
    std::uint8_t* b = area.data() + first.bytes.size();
    std::memcpy(a, first.bytes.data(), first.bytes.size());
    std::memcpy(b, second.bytes.data(), second.bytes.size());
    cTextureBank ha, hb;
    ASSERT_EQ(ha.Bind(a, first.bytes.size()), 1);
    ASSERT_EQ(hb.Bind(b, second.bytes.size()), 1);

    // The range ends where the second bank starts: that one stays.
    Hw::ReleaseGpuResourcesInRange(a, first.bytes.size());
    EXPECT_EQ(TextureBankTable::CountUsed(), 1);

    // New data at the old address: the second bank is released although its
    // memory no longer says "WTB", and binding the new data makes new textures.
    hb.Unbind();
    // With the header wiped, the release can only go by the address noted when the bank was bound.
    std::memset(b, 0, second.bytes.size());
    Hw::ReleaseGpuResourcesInRange(b, second.bytes.size());
    EXPECT_EQ(TextureBankTable::CountUsed(), 0);
    ha.Unbind();
    std::memcpy(b, first.bytes.data(), first.bytes.size());
    ASSERT_EQ(hb.Bind(b, first.bytes.size()), 1);
    // The old bank at this address was 8 wide and the new data is 4 wide, so a 4 shows that no old
    // record was reused.
    EXPECT_EQ(hb.GetWidth(0), 4u);
}

TEST_F(TextureBankTest, CubeTexturesCountEightTimesTheirFileSize)
{
    const std::vector<std::uint8_t> cube = DdsCube(4);
    WtbWriter bank({{cube, kWtbFlagCube}, {Dds2D(4, 4), 0}});
    const std::int32_t before = Hw::GetVideoMemoryUsed();
    cTextureBank holder;
    ASSERT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    // The difference is exactly eight times the cube's file size, so the 2D texture in the same
    // bank adds nothing to the count.
    EXPECT_EQ(Hw::GetVideoMemoryUsed() - before, static_cast<std::int32_t>(cube.size()) * 8);
    Hw::ReleaseGpuResourcesInRange(bank.bytes.data(), bank.bytes.size());
    EXPECT_EQ(Hw::GetVideoMemoryUsed(), before);

    // A bank that fails half way gives back what it counted.
    WtbWriter failing({{cube, kWtbFlagCube}, {{1, 2, 3}, 0}});
    EXPECT_EQ(holder.Bind(failing.bytes.data(), failing.bytes.size()), 0);
    EXPECT_EQ(Hw::GetVideoMemoryUsed(), before);
}

TEST_F(TextureBankTest, CubeFacesOfDxt1AreCopiedInBlockRows)
{
    WtbWriter bank({{DdsCube(256, true), kWtbFlagCube}, {Dds2D(4, 4), 0}});
    cTextureBank holder;
    ASSERT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    EXPECT_EQ(holder.GetCubeFace(1, 0), nullptr); // not a cube
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        // The 2D copy of a face is made on the first request, and later requests return the same
        // texture.
        IDirect3DTexture9* copy = holder.GetCubeFace(0, face);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy, holder.GetCubeFace(0, face)); // made once
        IDirect3DSurface9* level = copy->Level(0, 0);
        EXPECT_EQ(level->Format(), D3DFMT_DXT1);
        // 64 rows of 64 blocks of 8 bytes, each byte the face's fill value.
        ASSERT_EQ(level->Bytes(), std::size_t{64} * 64 * 8);
        // The fill value differs for each face, from 1 for face 0 to 81 for face 5, so a copy
        // taken from the wrong face is noticed.
        const std::vector<std::uint8_t> expected(level->Bytes(), static_cast<std::uint8_t>(face * 16 + 1));
        EXPECT_EQ(std::memcmp(level->Bits(), expected.data(), expected.size()), 0);
    }
    // All six face copies share a single entry in the deferred list.
    EXPECT_EQ(DeferredTextureRelease::CountUsed(), 1);
    // Unbind does not free the face copies at once. The entry is still there before each of the
    // three ticks and is gone after the third.
    holder.Unbind();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(DeferredTextureRelease::CountUsed(), 1);
        DeferredTextureRelease::TickCubeFaces();
    }
    EXPECT_EQ(DeferredTextureRelease::CountUsed(), 0);
}

// Two rows of 3 bytes go from a pitch of 4 to a pitch of 6. The second row is read at byte 4 and
// written at byte 6; the 9s are source padding and must not be copied, and the target's padding
// stays 0.
TEST(CopyTexelRows, KeepsEachSurfacesPitch)
{
    const std::uint8_t from[] = {1, 2, 3, 9, 4, 5, 6, 9};
    std::uint8_t to[12] = {};
    CopyTexelRows(to, 6, from, 4, 3, 2);
    const std::uint8_t expected[12] = {1, 2, 3, 0, 0, 0, 4, 5, 6, 0, 0, 0};
    EXPECT_EQ(std::memcmp(to, expected, sizeof(to)), 0);
}

TEST_F(TextureBankTest, WriteTexelsFillsLevelZeroRowByRow)
{
    WtbWriter bank({{Dds2D(4, 2), kWtbFlagOneLevel}, {{}, kWtbFlagNoTexture}});
    cTextureBank holder;
    ASSERT_EQ(holder.BindLockable(bank.bytes.data(), bank.bytes.size()), 1);
    std::vector<std::uint8_t> texels(4 * 2 * 4);
    // The 32 bytes all differ, so a row written to the wrong place cannot pass the comparison.
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_EQ(holder.WriteTexels(0, texels.data(), texels.size()), 1);
    IDirect3DSurface9* level = static_cast<IDirect3DTexture9*>(holder.GetTexture(0))->Level(0, 0);
    for (UINT y = 0; y < 2; ++y) {
        // The source rows are packed at 16 bytes each, while the level's rows are found through
        // its own pitch, which may be larger.
        EXPECT_EQ(std::memcmp(level->Bits() + y * level->Pitch(), texels.data() + y * 16, 16), 0);
    }
    // Entry 1 has no texture and index 2 is past the end; both writes are refused.
    EXPECT_EQ(holder.WriteTexels(1, texels.data(), texels.size()), 0);
    EXPECT_EQ(holder.WriteTexels(2, texels.data(), texels.size()), 0);
}

} // namespace
