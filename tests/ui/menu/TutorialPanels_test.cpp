// The tutorial panels over fixture layouts: the hint panel's pictures by
// device and binding, its text fade and re-layout; the frame's pages and
// tabs and its hiding by GameFlags word 14; the prompts by device.

#include "../element/ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/hud/TutorialPageWork.h"
#include "ui/menu/cTutorialFramePanel.h"
#include "ui/menu/cTutorialHintPanel.h"
#include "ui/menu/cTutorialPrompt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using list_test::Numbered;

// Runs the tutorial hint panel, the paged frame and the button prompts on one shared set of parts,
// with the input device, the key bindings and the text player under the test's control. Tests
// write HudInputDevice, GameFlags word 14 and gHintKeys, then show a hint, page or prompt and read
// the parts back. The text hooks record started messages and the last alpha, which is how restarts
// and fades become visible. SetUp puts the device, flags and bindings into a known state, since
// they are globals shared by the tests.
std::vector<std::uint32_t> gHintStarts;
int gHintKills = 0;
float gHintAlpha = -1.0f;
char gHintPlayer;
// The key glyph lookup: action -> glyph per slot (pattern 0: none).
cHudKeyGlyph gHintKeys[2];
// The one action that counts as bound. The hint test sets it to 5 for hint 7 and to 8 for the
// rest, so a panel asking for the wrong action finds no glyph.
int gHintAction = 8;

// Returns 0 and leaves out untouched for another action, for a slot other than 0 or 1, or for a
// slot whose pattern is 0. Setting gHintKeys[1] alone therefore means a key bound in the second
// slot only.
int HintKeyLookup(int action, int slot, cHudKeyGlyph* out)
{
    if (action != gHintAction || slot < 0 || slot > 1 || gHintKeys[slot].pattern == 0)
        return 0;
    *out = gHintKeys[slot];
    return 1;
}

std::vector<int> HintParts()
{
    return {1, 2, 10, 11, 13, 17, 18, 20, 31, 32, 40, 41, 42, 43, 44, 47, 48, 50, 51, 52, 53, 54, 55, 56, 100, 101, 200};
}

class cTutorialTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        gHintStarts.clear();
        gHintKills = 0;
        // Pattern 0 makes both slots unbound; a test fills in what it needs.
        gHintKeys[0] = gHintKeys[1] = cHudKeyGlyph{0, 0, 1};
        HudTextPlayer::cHooks hooks;
        hooks.playAt = [](std::uint32_t id, int, int, int, int, int, int) {
            gHintStarts.push_back(id);
            return reinterpret_cast<cMessPlayerHud*>(&gHintPlayer);
        };
        hooks.kill = [](cMessPlayerHud*) { ++gHintKills; };
        hooks.setAlpha = [](cMessPlayerHud*, float a) { gHintAlpha = a; };
        HudTextPlayer::Install(hooks);
        SetHudKeyGlyphLookup(HintKeyLookup);
        std::vector<fixtures::IddScene> scenes;
        // Each scene gets the same parts, so a part number existing in a scene says nothing by
        // itself; the tests look at visibility, pattern and cell.
        for (int s : {0, 5, 6, 7, 10, 12, 21, 23, 25, 30, 31, 100})
            scenes.push_back(Numbered(static_cast<std::uint32_t>(s), HintParts()));
        ASSERT_EQ(RegisterFor(0x80100000u, scenes), 1);
        ASSERT_EQ(RegisterFor(0x403u, {Numbered(403, {1, 901, 902})}), 1);
        // The starting point is the keyboard (device 0) with no flag of word 14 set.
        HudInputDevice = 0;
        GameFlags::Store(14, 0);
    }
    void TearDown() override
    {
        GameFlags::Store(14, 0);
        SetHudKeyGlyphLookup(nullptr);
        HudTextPlayer::Install({});
        HudInputDevice = 0;
        cListElements::TearDown();
    }
    static cTutorialHintPanel* Hint()
    {
        return dynamic_cast<cTutorialHintPanel*>(HudWorkManager::Create(cTutorialHintPanel::kId, 40, -1));
    }
};

TEST_F(cTutorialTest, HintPicturesByDeviceAndBinding)
{
    struct Case {
        const char* what;
        int device, padOnly;
        cHudKeyGlyph slot0, slot1;
        // pattern20 is 507 for the pad and 507 plus the glyph's third value for the keyboard: 2
        // gives 509 and 3 gives 510, while an unbound key gives 508. That third value also picks
        // the glyph part: for hint 3, 1 gives part 51 and 2 gives part 52, and for hint 7, 3 gives
        // part 56. A glyphSlot of 0 means that no glyph part is shown.
        int hint, pattern20, cell20, glyphSlot;
    } cases[] = {
        {"pad", 1, 0, {}, {}, 3, 507, 3, 0},
        {"pad pictures only", 0, 1, {90, 5, 1}, {}, 3, 0, 3, 0},
        {"keyboard, slot 0 bound", 0, 0, {90, 5, 2}, {}, 3, 509, 3, 52},
        {"keyboard, only slot 1 bound", 0, 0, {}, {91, 6, 1}, 3, 508, 3, 51},
        {"keyboard, nothing bound", 0, 0, {}, {}, 3, 508, 3, 0},
        {"keyboard, a cap that does not fit", 0, 0, {200, 6, 1}, {}, 3, 508, 3, 51},
        {"hint 7 by action 5", 0, 0, {95, 2, 3}, {}, 7, 510, 5, 56},
        {"hint without a glyph", 0, 0, {90, 5, 1}, {}, 0, 508, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudInputDevice = c.device;
        GameFlags::Store(14, c.padOnly != 0 ? HudForcePadGlyphs : 0);
        gHintKeys[0] = c.slot0;
        gHintKeys[1] = c.slot1;
        // The lookup must answer for the action the hint asks by, or a bound key would look
        // unbound.
        gHintAction = c.hint == 7 ? 5 : 8;
        cTutorialHintPanel* h = Hint();
        ASSERT_NE(h, nullptr);
        h->ShowHint(c.hint, 0);
        // 0 marks a case whose pattern is not compared.
        if (c.pattern20 != 0) {
            EXPECT_EQ(h->GetPartPattern(20), c.pattern20);
        }
        EXPECT_EQ(h->GetPartCell(20), c.glyphSlot == 51 && c.slot0.pattern == 200 ? 3 : c.cell20);
        EXPECT_EQ(h->GetGlyphSlot(), c.glyphSlot);
        // The pad hides the glyph panel (part 50); the keyboard shows one slot.
        EXPECT_EQ(h->IsPartVisible(50), c.device == 0 && c.padOnly == 0 ? 1 : 0);
        // On the pad the condition fails at once and nothing is checked here. With glyphSlot 0 no
        // part matches, so all six must be hidden although part 50 is shown.
        for (int p = 51; p <= 56 && c.device == 0 && c.padOnly == 0; ++p) {
            EXPECT_EQ(h->IsPartVisible(p), p == c.glyphSlot ? 1 : 0) << p;
        }
        if (c.glyphSlot == 51 && c.slot0.pattern == 200) {
            EXPECT_EQ(h->GetPartPattern(51), 91) << "shown as pattern 91 with the glyph's cell";
            EXPECT_EQ(h->GetPartCell(51), 6);
        }
        h->Close();
        // Close is followed by a manager frame before the next case creates a panel under the same
        // id.
        HudWorkManager::Update();
    }
}

TEST_F(cTutorialTest, HintTextFadesInAfterTheDelayAndIsNotRestarted)
{
    cTutorialHintPanel* h = Hint();
    ASSERT_NE(h, nullptr);
    h->ShowHint(6, 0);
    ASSERT_EQ(gHintStarts.size(), 1u);
    EXPECT_EQ(gHintStarts[0], 0x21c0000au) << "hint 6 shows message 0x21c0000a";
    // The text waits 170 frames and then fades in over 20: the fade is still 0 at frame 170, 0.5
    // at 180 and 1 at 190.
    for (int f = 0; f < 170; ++f)
        h->Update();
    EXPECT_EQ(h->GetFade(), 0.0f);
    for (int f = 0; f < 10; ++f)
        h->Update();
    EXPECT_NEAR(h->GetFade(), 0.5f, 1e-4f);
    // Asking for the hint already shown must change nothing, so a caller may repeat it without the
    // text starting over.
    h->ShowHint(6, 0);
    EXPECT_EQ(gHintStarts.size(), 1u) << "the shown hint with a live player does not restart";
    EXPECT_NEAR(h->GetFade(), 0.5f, 1e-4f);
    // A binding change re-lays it out: a new player, the fade kept.
    h->ReLayout();
    EXPECT_EQ(gHintStarts.size(), 2u);
    EXPECT_NEAR(h->GetFade(), 0.5f, 1e-4f);
    // The new player is given the fade reached so far; without that the text would jump in
    // brightness when a key is bound anew.
    EXPECT_NEAR(gHintAlpha, 0.5f, 1e-4f);
    for (int f = 0; f < 10; ++f)
        h->Update();
    EXPECT_EQ(h->GetFade(), 1.0f) << "fully shown 190 frames after the hint opened";
    // A device change re-lays out with the fade kept too.
    HudInputDevice = 1;
    // The panel notices the changed device in its own Update, so no ReLayout call is needed here.
    h->Update();
    EXPECT_EQ(gHintStarts.size(), 3u);
    EXPECT_EQ(h->GetFade(), 1.0f);
    // A different hint starts from the beginning, with the fade at 0 and the full delay of 170.
    h->ShowHint(2, 0);
    EXPECT_EQ(h->GetFade(), 0.0f);
    EXPECT_EQ(h->GetDelay(), 170);
    EXPECT_EQ(gHintStarts.back(), 0x21c00005u);
}

TEST_F(cTutorialTest, ThePageElementClassIsTheHintPanel)
{
    auto* w = dynamic_cast<TutorialPageWork*>(HudWorkManager::Create(cTutorialHintPanel::kId, 40, -1));
    ASSERT_NE(w, nullptr);
    // Setting a page does not show a hint, so the Relayout below has no text to lay out.
    w->SetPage(3);
    EXPECT_EQ(w->GetPage(), 3);
    w->Relayout();
    EXPECT_TRUE(gHintStarts.empty()) << "no hint shown: relayout starts nothing";
}

TEST_F(cTutorialTest, FramePagesTabsAndHiding)
{
    auto* f = dynamic_cast<cTutorialFramePanel*>(HudWorkManager::Create(cTutorialFramePanel::kId, 40, -1));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->GetTabs(), nullptr);
    ASSERT_NE(f->GetFrame(), nullptr);
    // -1 means no page, and there is no page element to read.
    f->SetPage(-1);
    EXPECT_EQ(f->GetPageElement(), nullptr);
    f->SetPage(2);
    ASSERT_NE(f->GetPageElement(), nullptr);
    EXPECT_EQ(f->GetPageElement()->GetPartCell(40), 3);
    EXPECT_EQ(f->GetPageElement()->GetPartCell(10), 16);
    // No page was shown before this one, so there is nothing to leave a tab for.
    EXPECT_EQ(f->GetTabs()->GetItemCount(), 0);
    f->SetPage(6);
    EXPECT_EQ(f->GetPageElement()->GetPartCell(40), 6);
    EXPECT_EQ(f->GetPageElement()->GetPartCell(10), 18);
    ASSERT_EQ(f->GetTabs()->GetItemCount(), 1);
    EXPECT_EQ(f->GetTabs()->GetRow(0)->GetData0(), 2) << "a tab for the page left";
    ASSERT_NE(f->GetTabs()->GetRow(0)->GetPart(1), nullptr);
    EXPECT_EQ(f->GetTabs()->GetRow(0)->GetPart(1)->GetOtherNodeMark(), 902) << "the tab plays the cursor's part 902";
    f->GetTabs()->GetRow(0)->Leave(1);
    EXPECT_EQ(f->GetTabs()->GetRow(0)->GetPart(1)->GetOtherNodeMark(), 901) << "rows come and go by part 901";
    f->SetPage(2);
    // Going back to 2 removes its tab and adds one for 6, so the count stays at 1 while the row's
    // value changes.
    ASSERT_EQ(f->GetTabs()->GetItemCount(), 1) << "the tab of the page shown goes";
    EXPECT_EQ(f->GetTabs()->GetRow(0)->GetData0(), 6);
    f->SetPage(2);
    EXPECT_EQ(f->GetTabs()->GetItemCount(), 1) << "the same page adds no tab";

    // Bit 0x4 hides the frame and the page but does not stop the panel: a page set meanwhile is
    // taken, and the frame shows again once the bit is cleared.
    GameFlags::Store(14, 0x4);
    f->Update();
    EXPECT_EQ(f->GetFrame()->IsPartVisible(1), 0);
    EXPECT_EQ(f->GetPageElement()->IsPartVisible(1), 0);
    EXPECT_EQ(f->IsDead(), 0) << "hidden, still running";
    f->SetPage(4);
    EXPECT_EQ(f->GetPage(), 4);
    GameFlags::Store(14, 0);
    f->Update();
    EXPECT_EQ(f->GetFrame()->IsPartVisible(1), 1);
    // Fetched before Close, because the check afterwards is made on the frame element itself: it
    // must die along with its panel.
    cHudWork* frame = f->GetFrame();
    f->Close();
    EXPECT_EQ(frame->IsDead(), 1);
}

TEST_F(cTutorialTest, PromptsFollowTheDevice)
{
    struct Case {
        std::uint32_t id;
        int variant, device;
        // -1 in hiddenPart or pattern31 means that the case does not check it. Where part 31's
        // pattern is checked, the pad gives 1 and the keyboard 37.
        int shownPart, hiddenPart, pattern31;
    } cases[] = {
        {0x80100010u, -1, 1, 11, 13, -1}, {0x80100010u, -1, 0, 13, 11, -1}, {0x80100021u, -1, 1, 31, -1, 1},
        {0x80100021u, -1, 0, 32, -1, 37}, {0x80100023u, -1, 1, 41, 42, 1},  {0x80100023u, -1, 0, 42, 41, 37},
        {0x80100025u, 11, 1, 31, 100, 1}, {0x80100025u, 12, 0, 32, 101, -1}, {0x80100031u, 1, 1, 41, 200, 1},
        {0x80100030u, -1, 0, 42, 41, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << c.variant << " " << c.device);
        HudInputDevice = c.device;
        auto* p = dynamic_cast<cTutorialPrompt*>(HudWorkManager::Create(c.id, 40, -1));
        ASSERT_NE(p, nullptr);
        // With all parts switched on first, a hidden part can only be the work of SetVariant, not
        // of how the prompt was created.
        p->SetAllVisible(1);
        p->SetVariant(c.variant);
        EXPECT_EQ(p->IsPartVisible(c.shownPart), 1);
        if (c.hiddenPart >= 0) {
            EXPECT_EQ(p->IsPartVisible(c.hiddenPart), 0);
        }
        if (c.pattern31 >= 0) {
            EXPECT_EQ(p->GetPartPattern(31), c.pattern31);
        }
        p->Close();
        HudWorkManager::Update();
    }
}

} // namespace
