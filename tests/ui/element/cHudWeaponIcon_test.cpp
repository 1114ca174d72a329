// The weapon icon's kinds and swap, the static picture, and the combo
// button glyphs drawn for keyboard and pad.

#include "ListTestSupport.h"

#include "ui/element/ComboGlyphs.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudTimerDisplay.h"
#include "ui/element/cHudWeaponIcon.h"

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Checks the weapon icon's parts, colours and picture swap, a static picture, the combo button
// glyphs and the timer display's colours. The icon fixture registers its layouts and reads results
// back through part visibility, cells and colours, and the glyph fixture builds on it with an
// element of two glyph rows. Current colours are read only after IdWorkManager::FrameUpdate has
// run. The input device is a global that glyph tests set before they draw.
constexpr std::uint32_t kIcon = 0x60010022u;
constexpr std::uint32_t kGlyphElement = 0x60006007u;

class cPiecesTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(kIcon, {Numbered(22, {1, 2, 10, 11, 100, 200, 300, 301, 302, 400, 401, 901})}), 1);
        ASSERT_EQ(RegisterFor(cHudWeaponIcon::kColourSourceId, {Numbered(111, {110, 111, 112})}), 1);
    }
    cHudWeaponIcon* Icon()
    {
        auto* icon = dynamic_cast<cHudWeaponIcon*>(HudWorkManager::Create(kIcon, 10, -1));
        EXPECT_NE(icon, nullptr);
        return icon;
    }
    // Reports the visible parts out of a fixed set, in the order of that set, so results compare
    // directly with a list. Part 401 is not in the set and is checked by its cell instead.
    static std::vector<int> Shown(cHudWork* w)
    {
        std::vector<int> out;
        for (int part : {10, 11, 100, 200, 300, 301, 302, 400, 901})
            if (w->IsPartVisible(part) != 0)
                out.push_back(part);
        return out;
    }
};

TEST_F(cPiecesTest, ShowWeaponByKind)
{
    cHudWeaponIcon* icon = Icon();
    ASSERT_NE(icon->GetColourSource(), nullptr) << "made at open";
    icon->ShowWeapon(0, 2);
    EXPECT_EQ(Shown(icon), (std::vector<int>{300, 901})) << "code 0 in kind 2 is kind 9";
    EXPECT_EQ(icon->GetPartCell(300), MenuCatalogue::GetWeaponCell(0));
    // Kind 6 shows parts 100 and 400, and the parts of the call before have to disappear: 300 is
    // no longer listed.
    icon->ShowWeapon(8, 6);
    EXPECT_EQ(Shown(icon), (std::vector<int>{100, 400, 901}));
    EXPECT_EQ(icon->GetPartCell(401), 4);
    EXPECT_EQ(icon->GetWeaponCode(), 8);
    icon->ShowWeapon(3, 10);
    EXPECT_TRUE(Shown(icon).empty()) << "kind 10: every kind part stays hidden";
    icon->ShowAccessory(5, 1);
    EXPECT_EQ(Shown(icon), (std::vector<int>{300, 901}));
    EXPECT_EQ(icon->GetPartCell(300), MenuCatalogue::GetAccessoryCell(5));
    // Accessory 0 shows nothing, even right after another accessory was on display.
    icon->ShowAccessory(0, 1);
    EXPECT_TRUE(Shown(icon).empty());
}

// The source's current colour (factors 0..1) becomes the parts' colour.
TEST_F(cPiecesTest, ShownKindsTakeTheColourSourcesCurrentColour)
{
    cHudWeaponIcon* icon = Icon();
    ASSERT_NE(icon->GetColourSource(), nullptr);
    icon->GetColourSource()->SetPartColor(110, D3DXVECTOR4(0.5f, 0.25f, 1.0f, 1.0f));
    // The new colour becomes the current colour only with a frame update. Without it ShowWeapon
    // would copy the old one.
    IdWorkManager::FrameUpdate();
    ASSERT_FLOAT_EQ(icon->GetColourSource()->GetPartCurrentColor(110)->y, 0.25f);
    icon->ShowWeapon(7, 2);
    for (int part : {300, 200, 901}) {
        // The source holds factors from 0 to 1 and the parts hold values up to 255: 0.5 becomes
        // 127.5 and 0.25 becomes 63.75.
        const D3DXVECTOR4 c = icon->GetPartBaseColor(part);
        EXPECT_FLOAT_EQ(c.x, 127.5f) << part;
        EXPECT_FLOAT_EQ(c.y, 63.75f) << part;
        EXPECT_FLOAT_EQ(c.z, 255.0f) << part;
    }
    EXPECT_FLOAT_EQ(icon->GetPartBaseColor(100).y, 255.0f) << "kind 2 leaves the others at their file colour";
}

TEST_F(cPiecesTest, SwapShowsTheFirstPictureThenTheFinalOne)
{
    cHudWeaponIcon* icon = Icon();
    // Even with no delay the swap starts on node 112, and the first update brings the final node
    // 111.
    icon->StartSwap(0.0f);
    EXPECT_EQ(icon->GetPartShownNode(2), 112);
    icon->Update();
    EXPECT_EQ(icon->GetPartShownNode(2), 111);
    EXPECT_EQ(icon->IsSwapActive(), 0);
    // The delay has to be exceeded, not just reached: with 2.0, two updates still show node 112
    // and the third changes it.
    icon->StartSwap(2.0f);
    icon->Update();
    icon->Update();
    EXPECT_EQ(icon->GetPartShownNode(2), 112) << "not past the delay yet";
    icon->Update();
    EXPECT_EQ(icon->GetPartShownNode(2), 111);
}

TEST_F(cPiecesTest, UseMarksByWeaponCode)
{
    cHudWeaponIcon* icon = Icon();
    // The marks depend on the weapon code, so the weapon has to be shown before they are played.
    // Code 8 plays part 10 and code 2 plays part 11.
    icon->ShowWeapon(8, 0);
    icon->PlayUseMarks();
    EXPECT_TRUE(Playing(icon, 10));
    EXPECT_FALSE(Playing(icon, 11));
    icon->ShowWeapon(2, 0);
    // The mark started for the previous weapon must no longer be playing after this call.
    icon->PlayUseMarks();
    EXPECT_FALSE(Playing(icon, 10));
    EXPECT_TRUE(Playing(icon, 11));
    EXPECT_EQ(icon->IsPartVisible(301), 1);
}

TEST_F(cPiecesTest, StaticPictureNeverClosesByItself)
{
    cHudWork* picture = HudWorkManager::Create(0x25u, 10, -1);
    ASSERT_NE(dynamic_cast<cHudStaticPicture*>(picture), nullptr);
    // The flag is set on purpose, yet ten updates of the manager leave the picture alive.
    static_cast<cHudStaticPicture*>(picture)->closeWhenFinished = 1;
    for (int i = 0; i < 10; ++i)
        HudWorkManager::Update();
    EXPECT_EQ(picture->IsDead(), 0);
}

// ---- combo glyphs

class cGlyphsTest : public cPiecesTest {
protected:
    void SetUp() override
    {
        cPiecesTest::SetUp();
        // The parts form two rows of nine, 11 to 19 and 21 to 29, which are the rows that Row
        // reads back.
        ASSERT_EQ(Register(6, {Numbered(7, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24,
                                                               25, 26, 27, 28, 29})}),
                  1);
        element = HudWorkManager::Create(kGlyphElement, 10, -1);
        ASSERT_NE(element, nullptr);
    }
    // Row r's shown cells, -1 for a hidden part.
    std::vector<int> Row(int r) const
    {
        std::vector<int> out;
        for (int i = 0; i < ComboGlyphs::kPartsPerRow; ++i) {
            const int part = ComboGlyphs::GlyphPart(r, i);
            // Hidden parts become -1, so a row with three glyphs reads as three cells followed by
            // six times -1.
            out.push_back(element->IsPartVisible(part) != 0 ? element->GetPartCell(part) : -1);
        }
        return out;
    }
    cHudWork* element = nullptr;
};

// An empty row0 or row1 means that drawing must leave that row alone, not that it should be blank.
struct cGlyphCase {
    const char* name;
    int code;
    int device;
    std::vector<int> row0, row1;
};

class cGlyphRows : public cGlyphsTest, public ::testing::WithParamInterface<cGlyphCase> {};

TEST_P(cGlyphRows, DrawForDevice)
{
    const cGlyphCase& c = GetParam();
    HudInputDevice = c.device;
    // Both rows and the pattern are recorded before drawing, as they are the expected result
    // wherever a code has no entry for a row.
    const std::vector<int> before0 = Row(0), before1 = Row(1);
    const int pattern = element->GetPartPattern(11);
    // The last argument of 1 draws without regard to the device last seen. The redraw test below
    // passes 0 to get the comparison.
    ComboGlyphs::DrawForDevice(element, c.code, 1);
    // An empty row: a row without an entry is left as it was.
    EXPECT_EQ(Row(0), c.row0.empty() ? before0 : c.row0);
    EXPECT_EQ(Row(1), c.row1.empty() ? before1 : c.row1);
    EXPECT_EQ(element->GetPartPattern(11), c.row0.empty() ? pattern : ComboGlyphs::kPattern);
}

constexpr int kSpecial = ComboGlyphs::kSpecialBase;
const std::vector<int> kUnchanged;

// The same special code opens with cell 7 on the pad and cell 17 on the keyboard, and the rest of
// the row is equal. Alternate codes add 64, or 26 in the special range, and put cell 11 in front,
// except for special key 8.
INSTANTIATE_TEST_SUITE_P(
    Codes, cGlyphRows,
    ::testing::Values(
        cGlyphCase{"ordinaryKey63", 63, 1, {2, 2, 10, 2, 2, 10, 1, -1, -1}, kUnchanged},
        cGlyphCase{"alternateOrdinary", 64 + 3, 1, {11, 10, 1, -1, -1, -1, -1, -1, -1}, kUnchanged},
        cGlyphCase{"specialPad", kSpecial + 10, 1, {7, 4, 2, -1, -1, -1, -1, -1, -1}, kUnchanged},
        cGlyphCase{"specialKeyboard", kSpecial + 10, 0, {17, 4, 2, -1, -1, -1, -1, -1, -1}, kUnchanged},
        cGlyphCase{"specialArrowRowTwo", kSpecial + 0, 0, {5, 5, 2, -1, -1, -1, -1, -1, -1},
                   {18, 5, 2, -1, -1, -1, -1, -1, -1}},
        cGlyphCase{"alternateSpecial", kSpecial + 26 + 1, 1, {11, 5, 1, -1, -1, -1, -1, -1, -1},
                   {11, 6, 5, 1, -1, -1, -1, -1, -1}},
        cGlyphCase{"keyEightNeverAlternate", kSpecial + 26 + 8, 1, {3, 1, -1, -1, -1, -1, -1, -1, -1}, kUnchanged},
        cGlyphCase{"noGlyphCode", ComboGlyphs::kNoGlyphCode, 1, kUnchanged, kUnchanged}),
    [](const ::testing::TestParamInfo<cGlyphCase>& info) { return std::string(info.param.name); });

TEST_F(cGlyphsTest, ArrowsTurnCellFive)
{
    ComboGlyphs::Draw(element, kSpecial + 2);
    // The rotation block's base y, in degrees.
    const auto baseY = [&](int part) {
        // The block is read as raw little-endian floats. The y value is the second of them, hence
        // the 4 bytes added to the base.
        return ByteLoad::LEF32(element->GetPart(part)->node->Block(Idd::kBlockE) + IdRotationBlock::kBase + 4);
    };
    EXPECT_NEAR(baseY(11), 180.0f, 1e-3f) << "0x81 is mirrored";
    EXPECT_NEAR(baseY(12), 0.0f, 1e-3f);
    EXPECT_EQ(element->GetPartCell(11), ComboGlyphs::kArrowCell);
}

TEST_F(cGlyphsTest, DeviceRedrawOnlyWhenTheDeviceChanged)
{
    HudInputDevice = 1;
    // The element is told that device 0 was the last one seen, so the first draw with device 1
    // counts as a change.
    element->NoteInputDevice(0);
    ComboGlyphs::DrawForDevice(element, kSpecial + 10, 0);
    EXPECT_EQ(element->GetPartCell(11), 7);
    HudInputDevice = 0;
    ComboGlyphs::DrawForDevice(element, kSpecial + 10, 0);
    EXPECT_EQ(element->GetPartCell(11), 17);
    // Cell 3 is planted as a marker: a redraw for the keyboard would put 17 back.
    element->SetPartCell(11, 3, 0, 0);
    ComboGlyphs::DrawForDevice(element, kSpecial + 10, 0);
    EXPECT_EQ(element->GetPartCell(11), 3) << "same device: nothing drawn";
}

TEST_F(cGlyphsTest, KeysAndAlternateBits)
{
    // 67 is 64 + 3, so its key is 3 and its alternate bit is set. In 131, which is 128 + 3, that
    // bit is clear. Negative codes pass through unchanged and find no entry.
    EXPECT_EQ(ComboGlyphs::GetEntryKey(64 + 3), 3);
    EXPECT_EQ(ComboGlyphs::IsAlternate(64 + 3), 1);
    EXPECT_EQ(ComboGlyphs::IsAlternate(128 + 3), 0);
    EXPECT_EQ(ComboGlyphs::GetEntryKey(-5), -5);
    EXPECT_EQ(ComboGlyphs::FindEntry(-5, 0), nullptr);
    EXPECT_EQ(ComboGlyphs::GetList(ComboGlyphs::kNoGlyphCode, 0), nullptr);
    // The second argument picks the glyph row. This row opens with 6, and its alternate is drawn
    // as 11 followed by 6.
    EXPECT_EQ(ComboGlyphs::FindEntry(kSpecial + 1, 1)->glyphs[0], 6);
    EXPECT_EQ(ComboGlyphs::FindEntry(kSpecial + 19, 0), nullptr);
    for (int key = 0; key < 64; ++key)
        EXPECT_NE(ComboGlyphs::FindEntry(key, 0), nullptr) << key;
}

// The timer display's mode change gives parts 102 and 103 (or 100) the
// source part's current colour, factors 0..1, with alpha 0.
TEST_F(cPiecesTest, TimerModesCopyTheCurrentColourAsFactors)
{
    ASSERT_EQ(RegisterFor(cHudTimerDisplay::kId, {Numbered(14, {1, 10, 11, 12, 13, 14, 15, 100, 101, 102, 103})}), 1);
    auto* timer = dynamic_cast<cHudTimerDisplay*>(HudWorkManager::Create(cHudTimerDisplay::kId, 10, -1));
    ASSERT_NE(timer, nullptr);
    // Current colours are read below, so a frame update has to come first.
    IdWorkManager::FrameUpdate();
    ASSERT_EQ(timer->mode, cHudTimerDisplay::kClock);
    // The source colour is read before the mode changes, because the change overwrites part 103 as
    // well.
    const float source = timer->GetPartCurrentColor(103)->x;
    // With a black source the comparison after the mode change would prove nothing.
    ASSERT_GT(source, 0.0f);
    timer->SetModeRaw();
    for (int part : {102, 103}) {
        const D3DXVECTOR4 c = timer->GetPartBaseColor(part);
        EXPECT_FLOAT_EQ(c.x, source * 255.0f) << part;
        EXPECT_FLOAT_EQ(c.w, 0.0f) << part;
    }
    // Going back to clock mode takes its colour from part 100, so the current colours are brought
    // up to date once more before that part is read.
    IdWorkManager::FrameUpdate();
    const float clockSource = timer->GetPartCurrentColor(100)->y;
    timer->SetModeClock();
    EXPECT_FLOAT_EQ(timer->GetPartBaseColor(102).y, clockSource * 255.0f);
    // The source part ends with alpha 0 too, although its colour was the one copied.
    EXPECT_FLOAT_EQ(timer->GetPartBaseColor(100).w, 0.0f);
    timer->Close();
}

} // namespace
