// The title holders without elements or screens, the shader key decoding
// and the resident textures of the core pack.

#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/GraphicFixture.h"

#include "file/cDatPack.h"
#include "render/shader/SharedTextureTable.h"
#include "ui/mess/MusicRequests.h"
#include "ui/mess/TitleHolders.h"
#include "ui/mess/UiTextureServices.h"

#include <gtest/gtest.h>

namespace {

// Checks small services around the title screen, most of them by the value they answer when there
// is nothing behind them. The title holders keep static state, so the first test resets it before
// reading the defaults. The others decode texture keys, register the textures of a core pack built
// in memory, and map music requests to state numbers.
TEST(TitleHolders, AnswerTheirDefaultsWithoutATitleElement)
{
    TitleHolders::Reset();
    EXPECT_EQ(TitleHolders::GetTitleMode(), 13);
    EXPECT_EQ(TitleHolders::GetTitleSelection(), 0);
    EXPECT_EQ(TitleHolders::GetTitleState(), nullptr);
    EXPECT_EQ(TitleHolders::GetTitleChoice(), nullptr);
    EXPECT_EQ(TitleHolders::GetSubResult(), 2);
    // With no title element to ask, the argument itself comes back.
    EXPECT_EQ(TitleHolders::QueryTitle(7), 7);
    EXPECT_EQ(TitleHolders::IsTitleDone(), 0);
    EXPECT_EQ(TitleHolders::IsTitleScreenReady(), 0);
    EXPECT_EQ(TitleHolders::GetTitleScreenValue(), 0);
    // These two have no result to check; the test only needs them to return when no element
    // exists.
    TitleHolders::StopTitleLoop();
    TitleHolders::SetTitleFlag();
    EXPECT_EQ(HudBuildSwitch(), 0);
}

TEST(TitleHolders, ScriptAndFlagWords)
{
    TitleHolders::SetScriptWord(5);
    TitleHolders::SetFlag();
    EXPECT_EQ(TitleHolders::GetScriptWord(), 5);
    EXPECT_EQ(TitleHolders::GetFlag(), 1);
    TitleHolders::ClearFlag();
    EXPECT_EQ(TitleHolders::GetFlag(), 0);
}

TEST(DecodeShaderKey, BitsAndBytes)
{
    // A key is decoded when bit 31 or bit 28 is set. The result is its second byte, or the low
    // byte if the second is 0: 0x80001234 gives 0x12 and 0x80000034 gives 0x34. Other keys answer
    // 0 and stay as they were, as 0x40001234 does.
    const struct {
        std::uint32_t in;
        int decoded;
        std::uint32_t out;
    } cases[] = {{0x80001234u, 1, 0x12u}, {0x80000034u, 1, 0x34u}, {0x10005600u, 1, 0x56u},
                 {0x40001234u, 0, 0x40001234u}, {0x00000001u, 0, 0x00000001u}};
    for (const auto& c : cases) {
        std::uint32_t key = c.in;
        EXPECT_EQ(DecodeShaderKey(&key), c.decoded) << std::hex << c.in;
        EXPECT_EQ(key, c.out) << std::hex << c.in;
    }
    EXPECT_EQ(DecodeShaderKey(nullptr), 0);
}

// A core pack whose "pre_texture.wtb" holds n textures.
fixtures::Bytes CorePack(int n)
{
    std::vector<fixtures::FixtureTexture> textures;
    for (int i = 0; i < n; ++i)
        textures.push_back({fixtures::WriteDds(fixtures::cDdsSpec{}), 0});
    return fixtures::BuildDat({{"pre_texture.wtb", "wtb", fixtures::WtbWriter(textures).bytes}});
}

TEST(RegisterPreTextures, AShortBankRegistersWhatItHas)
{
    // The graphics fixture has to exist before any textures are registered.
    graphic_test::cGraphicFixture graphics;
    const fixtures::Bytes none = fixtures::BuildDat({{"other.wtb", "wtb", fixtures::WtbWriter({}).bytes}});
    EXPECT_EQ(RegisterPreTextures(cDatPack(none.data(), static_cast<std::uint32_t>(none.size()))), 0);
    const fixtures::Bytes full = CorePack(12);
    EXPECT_EQ(RegisterPreTextures(cDatPack(full.data(), static_cast<std::uint32_t>(full.size()))), 12);
    const fixtures::Bytes shortPack = CorePack(3);
    EXPECT_EQ(RegisterPreTextures(cDatPack(shortPack.data(), static_cast<std::uint32_t>(shortPack.size()))), 3);
    // The low part of the key is a zero-based index, so 0x80000002 is the third texture.
    const cTextureBank* third = SharedTextureTable::Indexed(0x80000002u);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->IsBound());
    // A count of 3 shows that the short bank replaced the one of 12 and was not added to it.
    EXPECT_EQ(third->GetCount(), 3u);
    // A pack without the bank unbinds it.
    EXPECT_EQ(RegisterPreTextures(cDatPack(none.data(), static_cast<std::uint32_t>(none.size()))), 0);
}

} // namespace

namespace {

TEST(MusicRequests, StatesWithoutMusic)
{
    // Kinds 1 and 2 look at the subkind, so {1, 0} gives 0 but {1, 1} gives 2. Kind 3 gives 1 for
    // both subkinds tried, and kind 4 gives 0.
    const struct {
        int kind, subkind;
        std::uint32_t state;
    } cases[] = {{1, 0, 0}, {1, 1, 2}, {2, 2, 3}, {2, 3, 1}, {3, 0, 1}, {3, 2, 1}, {4, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MusicRequestState({c.kind, c.subkind, 5}), c.state) << "kind " << c.kind << " subkind " << c.subkind;
    EXPECT_EQ(MusicRequestStart({1, 3, 5}, 0), 1u);
    EXPECT_EQ(MusicRequestStart({3, 0, 5}, 0), 1u) << "kind 3 answers its stop state";
}

} // namespace
