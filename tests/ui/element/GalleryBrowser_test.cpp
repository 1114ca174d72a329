// The gallery browser over the gallery panel of file 0x900: browsing the
// grid, the detail view, page turns and the slideshow, driven by menu words.

#include "ListTestSupport.h"

#include "state/ProgressFlags.h"
#include "ui/element/GalleryBrowser.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/HudCueLog.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cGalleryGridPanel.h"
#include "ui/screen/MenuRoomSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace list_test;
namespace gb = GalleryBrowser;

// The cue watcher is a plain function with no context of its own, so the cues it hears are kept in
// this static list. SetUp empties it, or counts would carry over from one test to the next.
std::vector<int>& BrowserCues()
{
    static std::vector<int> cues;
    return cues;
}
void LogBrowserCue(int cue)
{
    BrowserCues().push_back(cue);
}
int BrowserCueCount(int cue)
{
    return static_cast<int>(std::count(BrowserCues().begin(), BrowserCues().end(), cue));
}

// Opens the browser on the real grid panel and feeds it menu words one frame at a time. Flags 21
// and 22 are set for every test because the number of pictures depends on the flags; the slideshow
// test clears 22 to get 143 instead of 144.
class cGalleryBrowserTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Without a test creator the factory builds the real panel, which the casts to
        // cGalleryGridPanel below rely on.
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> parts = {1, 2, 3, 30, 40, 100, 101, 102, 104, 105, 300, 500, 501};
        for (int i = 10; i <= 25; ++i)
            parts.push_back(i);
        ASSERT_EQ(RegisterFor(cGalleryGridPanel::kId, {Numbered(15, parts)}), 1);
        BrowserCues().clear();
        SetHudCueWatcher(LogBrowserCue);
        HudPointerSelection = {};
        SetProgressFlag(21);
        SetProgressFlag(22);
    }
    void TearDown() override
    {
        // The browser closes while the element manager still runs, as the base TearDown shuts that
        // down.
        gb::Close();
        GalleryKind = 0;
        ClearProgressFlag(21);
        ClearProgressFlag(22);
        SetHudCueWatcher(nullptr);
        HudPointerSelection = {};
        cListElements::TearDown();
    }
    void Open(int kind)
    {
        GalleryKind = kind;
        gb::Init();
        gb::Update();
    }
    // One frame with these words; then the panel finishes any page turn.
    static void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        gb::Update();
        // The words are cleared right after the update, so a press lasts one frame even if a test
        // then calls gb::Update directly.
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
    }
    static void SettlePanel()
    {
        auto* panel = dynamic_cast<cGalleryGridPanel*>(HudPointerSelection.owner);
        // Only the panel is updated, so a page turn can finish without the browser's own frame
        // counts moving on. The limit of 60 stops a panel that stays busy from hanging the test.
        for (int i = 0; i < 60 && panel != nullptr && panel->IsBusy() != 0; ++i)
            panel->Update();
    }
};

TEST_F(cGalleryBrowserTest, TheGridWrapsItsColumnsAndSwitchesRows)
{
    Open(2);
    ASSERT_EQ(gb::GetEntryCount(), 22);
    // A page has two rows of three, so 22 pictures take pages 0 to 3: 21 / 6 = 3.
    EXPECT_EQ(gb::GetLastPage(), 3);
    struct Move {
        std::uint32_t direction;
        int index;
    };
    // Left and right wrap within a row: left from 0 gives 2, and left from 3 gives 5. Up and down
    // keep the column, as from 5 to 2.
    const Move moves[] = {{HudMenuInput::kLeft, 2},  {HudMenuInput::kRight, 0},      {HudMenuInput::kDown, 3},
                          {HudMenuInput::kLeft, 5},  {HudMenuInput::kUpRepeat, 2},   {HudMenuInput::kRight, 0},
                          {HudMenuInput::kDown, 3}};
    for (const Move& m : moves) {
        Frame(0, m.direction);
        EXPECT_EQ(gb::GetIndex(), m.index) << "direction " << m.direction;
    }
    EXPECT_EQ(gb::GetPublishedMap()->count, 17u) << "the browse map";
}

TEST_F(cGalleryBrowserTest, KeysPlayTheCursorCueAtMostEveryFifthFrame)
{
    Open(0);
    for (int i = 0; i < 5; ++i)
        Frame(0, HudMenuInput::kRight);
    // The first step sounds and the next four are silent, then the sixth sounds again. The cursor
    // itself can still move on every frame.
    EXPECT_EQ(BrowserCueCount(31), 1);
    Frame(0, HudMenuInput::kRight);
    EXPECT_EQ(BrowserCueCount(31), 2);
}

TEST_F(cGalleryBrowserTest, TheLastPageHoldsOnlyItsPictures)
{
    Open(2); // 22 pictures: the last page holds 18..21
    // Each turn has to settle before the next press, because the browser ignores input while the
    // panel is busy.
    Frame(HudMenuInput::kNextPageA);
    SettlePanel();
    Frame(HudMenuInput::kNextPageA);
    SettlePanel();
    Frame(HudMenuInput::kNextPageA);
    SettlePanel();
    Frame(HudMenuInput::kNextPageA);
    SettlePanel();
    EXPECT_EQ(gb::GetPage(), 3) << "no page past the last";
    Frame(0, HudMenuInput::kDown);
    // Down from slot 0 gives slot 3, picture 3 * 6 + 3 = 21, the last one. Slot 4 would be picture
    // 22.
    EXPECT_EQ(gb::GetIndex(), 3);
    Frame(0, HudMenuInput::kRight);
    EXPECT_EQ(gb::GetIndex(), 3) << "picture 22 does not exist";
    // OnPointer answers 1 even when the picture under it does not exist, so the index has to be
    // checked to see whether the cursor moved.
    EXPECT_EQ(gb::OnPointer(15), 1);
    EXPECT_EQ(gb::GetIndex(), 3) << "nor by the pointer";
    EXPECT_EQ(gb::OnPointer(7), 1);
    EXPECT_EQ(gb::GetIndex(), 1);
}

TEST_F(cGalleryBrowserTest, ThePanelsPageTurnHoldsTheGrid)
{
    Open(0);
    Frame(HudMenuInput::kNextPageA);
    // The page number changes at once, while the panel is still busy with the turn.
    EXPECT_EQ(gb::GetPage(), 1);
    auto* panel = dynamic_cast<cGalleryGridPanel*>(HudPointerSelection.owner);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->IsBusy(), 1);
    Frame(0, HudMenuInput::kRight);
    Frame(HudMenuInput::kNextPageA);
    EXPECT_EQ(gb::GetIndex(), 0) << "no grid input while the page turns";
    EXPECT_EQ(gb::GetPage(), 1);
}

TEST_F(cGalleryBrowserTest, DetailViewOpensTogglesItsCaptionAndCloses)
{
    Open(0);
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(gb::IsDetail(), 1);
    EXPECT_EQ(gb::IsCaption(), 1);
    EXPECT_EQ(BrowserCueCount(30), 1);
    EXPECT_EQ(gb::GetPublishedMap()->count, 5u) << "the detail map";
    for (int i = 0; i < gb::kCaptionFrames; ++i)
        Frame();
    EXPECT_EQ(gb::IsCaption(), 0) << "the caption hides after 180 frames";
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(gb::IsCaption(), 1);
    Frame(HudMenuInput::kCancelA);
    // The first cancel only leaves the detail view, and a second one from the grid asks to exit.
    // Each plays cue 32, which makes the two counted at the end.
    EXPECT_EQ(gb::IsDetail(), 0);
    EXPECT_EQ(gb::IsExit(), 0);
    SettlePanel();
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(gb::IsExit(), 1);
    EXPECT_EQ(BrowserCueCount(32), 2);
}

TEST_F(cGalleryBrowserTest, PreviousInDetailOnAPagesFirstPictureShowsTheLastOfThePageBefore)
{
    Open(0);
    for (int i = 0; i < 3; ++i) {
        Frame(HudMenuInput::kNextPageA);
        SettlePanel();
    }
    ASSERT_EQ(gb::GetPage(), 3);
    Frame(HudMenuInput::kDecide);
    SettlePanel();
    Frame(HudMenuInput::kPrevPageA);
    EXPECT_EQ(gb::GetPage(), 2);
    // From picture 18 (page 3, slot 0) the one before is 17, page 2, slot 5. Slot 6 is one past
    // the page's last, and the next update brings it down to 5.
    EXPECT_EQ(gb::GetIndex(), 6) << "the panel is given 6 for one frame";
    Frame();
    EXPECT_EQ(gb::GetPage(), 2);
    EXPECT_EQ(gb::GetIndex(), 5);
    Frame(HudMenuInput::kNextPageA);
    EXPECT_EQ(gb::GetPage(), 3);
    EXPECT_EQ(gb::GetIndex(), 0);
}

// Runs the slideshow until picture `n` shows or `frames` pass.
int SlideFramesUntil(int page, int index, int frames)
{
    for (int f = 1; f <= frames; ++f) {
        gb::Update();
        if (gb::GetPage() == page && gb::GetIndex() == index)
            return f;
    }
    return -1;
}

TEST_F(cGalleryBrowserTest, TheSlideshowReturnsToTheFirstPictureAfterTheLast)
{
    // The flag is cleared before Open so that the show starts with the shorter count.
    ClearProgressFlag(22); // 143 pictures
    Open(gb::kSlideshowKind);
    ASSERT_EQ(gb::GetEntryCount(), 143);
    const int last = 142;
    // Picture 142 is page 23, slot 4, so the last page is not full. Reaching it takes 142 steps of
    // 361 frames, and the limit of 150 steps leaves some room.
    ASSERT_GT(SlideFramesUntil(last / 6, last % 6, 150 * 361), 0);
    EXPECT_EQ(SlideFramesUntil(0, 0, 362), 361) << "each picture stays 361 frames";
    EXPECT_EQ(gb::GetPublishedMap()->count, 5u);
}

TEST_F(cGalleryBrowserTest, AFullLastPageStartsTheShowAgainOnPageZero)
{
    Open(gb::kSlideshowKind);
    ASSERT_EQ(gb::GetEntryCount(), 144);
    // With 144 pictures the last is 143, page 23, slot 5, which fills its page. Going past it
    // would also turn to a next page, so the frame after the wrap is checked as well.
    ASSERT_GT(SlideFramesUntil(23, 5, 150 * 361), 0);
    ASSERT_EQ(SlideFramesUntil(0, 0, 362), 361);
    Frame();
    EXPECT_EQ(gb::GetPage(), 0) << "the pending turn of the full page is dropped";
    EXPECT_EQ(gb::GetIndex(), 0);
    // In the slideshow a single cancel asks to exit, with no grid to go back to first.
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(gb::IsExit(), 1);
}

TEST_F(cGalleryBrowserTest, WithoutAPanelNothingMoves)
{
    GalleryKind = 0;
    gb::Init();
    // Closing straight after Init takes the panel away, so the updates that follow have none to
    // work on. A second Close finds nothing to close and answers 0.
    gb::Close();
    Frame(0, HudMenuInput::kRight);
    Frame(HudMenuInput::kNextPageA);
    EXPECT_EQ(gb::GetIndex(), 0);
    EXPECT_EQ(gb::GetPage(), 0);
    EXPECT_EQ(gb::Close(), 0);
}

} // namespace
