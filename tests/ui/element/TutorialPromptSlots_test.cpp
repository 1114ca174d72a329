/*
 * Steps the tutorial prompts through their modes, panels and delays, and checks which slots hold
 * an element afterwards. SetMode fills the page slot and sounds a cue, Update counts the delays
 * down, and Finish clears some slots and keeps others. Cues go through a hook into a vector of the
 * fixture, so a test can count them. The prompts, their widget and the banner are global, so SetUp
 * resets the first two and the tests that raise a banner close it.
 */
#include "ui/element/TutorialPromptSlots.h"

#include "ElementTestSupport.h"

#include "ui/element/HudId.h"
#include "ui/element/UiFlow.h"
#include "ui/hud/ActionButtonHud.h"
#include "ui/hud/TutorialPageWork.h"
#include "ui/layout/IdDataManager.h"

#include <algorithm>
#include <vector>

namespace {

using element_test::cElements;

// Points at the running fixture's cue list, because the hook lambda captures nothing.
std::vector<int>* gRoomCues = nullptr;

// These are the slot numbers passed to SlotElement, 0 to 8, so their order carries meaning.
enum : int { kLayoutSlot, kPageSlot, kFlashSlot, kDelayedSlot, kMarkerSlot, kCountSlot, kPanelA, kPanelB, kPanelC };

struct TutorialSlotsTest : cElements {
    std::vector<int> cues;
    // Holds the registered layout bytes for as long as the fixture lives, which includes TearDown.
    std::vector<std::unique_ptr<fixtures::Bytes>> layouts;

    void SetUp() override
    {
        cElements::SetUp();
        gRoomCues = &cues;
        TutorialPromptSlots::SetCueHook([](int cue) { gRoomCues->push_back(cue); });
        // The widget counts what earlier tests showed: it starts afresh.
        TutorialPromptSlots::Widget() = ActionButtonHud{};
        TutorialPromptSlots::Init();
        fixtures::IddSpec spec;
        // Ten scenes with two parts each go into one file, registered for layout A.
        for (std::uint32_t scene : {9u, 10u, 11u, 12u, 14u, 30u, 31u, 40u, 41u, 200u}) {
            fixtures::IddScene s = element_test::Parts(2);
            s.id = scene;
            spec.scenes.push_back(s);
        }
        layouts.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        const std::uint32_t id = TutorialPromptSlots::kLayoutA;
        ASSERT_EQ(IdDataManager::RegisterData(HudId::GetDataKind(id), HudId::GetFileNumber(id), layouts.back()->data(),
                                              layouts.back()->size()),
                  1);
    }
    void TearDown() override
    {
        // Shut down first: a cue sounded on the way out still finds the hook and its vector.
        TutorialPromptSlots::Shutdown();
        TutorialPromptSlots::SetCueHook(nullptr);
        gRoomCues = nullptr;
        cElements::TearDown();
    }
    // Counts from the start of the test, not since the last check.
    int CueCount(int cue) const { return static_cast<int>(std::count(cues.begin(), cues.end(), cue)); }
};

TEST_F(TutorialSlotsTest, ModeTableRows)
{
    EXPECT_EQ(TutorialPromptSlots::TutorialModeTable(3).captionType, 6);
    EXPECT_EQ(TutorialPromptSlots::TutorialModeTable(12).page, 7);
    EXPECT_EQ(TutorialPromptSlots::TutorialModeTable(2).captionKind, 0);
}

TEST_F(TutorialSlotsTest, SettingTheSameModeTwiceDoesNothing)
{
    // Mode 3 opens page 3 and takes caption type 6 from its table row.
    TutorialPromptSlots::SetMode(3);
    cHudWork* page = TutorialPromptSlots::SlotElement(kPageSlot);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(static_cast<TutorialPageWork*>(page)->GetPage(), 3);
    EXPECT_EQ(CueCount(270), 1);
    EXPECT_EQ(TutorialPromptSlots::Widget().captionType, 6);
    // The same element pointer, one cue and one caption show that nothing was closed and built
    // again.
    TutorialPromptSlots::SetMode(3);
    EXPECT_EQ(CueCount(270), 1);
    EXPECT_EQ(TutorialPromptSlots::SlotElement(kPageSlot), page);
    EXPECT_EQ(TutorialPromptSlots::Widget().captionsShown, 1);
    TutorialPromptSlots::SetMode(4); // another page
    EXPECT_EQ(CueCount(270), 2);
    EXPECT_NE(TutorialPromptSlots::SlotElement(kPageSlot), page);
}

TEST_F(TutorialSlotsTest, FinishKeepsPanelsAAndBAndOnlyAllRemovesTheBanner)
{
    // Both passes run in one test, so panels A and B kept by the first are still up when the
    // second starts.
    for (int closeAll : {0, 1}) {
        SCOPED_TRACE(closeAll);
        TutorialPromptSlots::SetMode(2);
        // The banner appears on the 91st update, so a shorter loop would leave nothing for Finish
        // to keep or remove.
        for (int i = 0; i < 91; ++i)
            TutorialPromptSlots::Update();
        ASSERT_NE(TutorialBanner::Get(), nullptr);
        TutorialPromptSlots::ShowPanelA();
        TutorialPromptSlots::ShowPanelB(1);
        TutorialPromptSlots::ShowPanelC();
        TutorialPromptSlots::ShowMarker(1);
        TutorialPromptSlots::ShowCount();
        // Panel C holds the flow at mode 0 for as long as it is open.
        EXPECT_EQ(UiFlow::GetMode(), 0);
        TutorialPromptSlots::Finish(closeAll);
        EXPECT_EQ(TutorialPromptSlots::GetMode(), -1);
        EXPECT_NE(TutorialPromptSlots::SlotElement(kPanelA), nullptr);
        EXPECT_NE(TutorialPromptSlots::SlotElement(kPanelB), nullptr);
        EXPECT_EQ(TutorialPromptSlots::SlotElement(kPanelC), nullptr);
        EXPECT_EQ(TutorialPromptSlots::SlotElement(kMarkerSlot), nullptr);
        EXPECT_EQ(TutorialPromptSlots::SlotElement(kCountSlot), nullptr);
        EXPECT_EQ(TutorialPromptSlots::SlotElement(kPageSlot), nullptr);
        EXPECT_EQ(TutorialBanner::Get() != nullptr, closeAll == 0);
        // The count runs over both passes: one cue after the first Finish, two after the second.
        EXPECT_EQ(CueCount(273), closeAll + 1);
        EXPECT_EQ(UiFlow::GetMode(), 1); // panel C's close gives the flow back
        // The pass with closeAll 0 leaves the banner up; it is closed here so that the next pass
        // must raise its own.
        TutorialBanner::Close();
    }
}

TEST_F(TutorialSlotsTest, BannerOfModeTwoAfterNinetyFrames)
{
    TutorialPromptSlots::SetMode(2);
    // Ninety updates only use up the delay; the next one makes the banner.
    for (int i = 0; i < 90; ++i)
        TutorialPromptSlots::Update();
    EXPECT_EQ(TutorialBanner::Get(), nullptr);
    TutorialPromptSlots::Update();
    EXPECT_NE(TutorialBanner::Get(), nullptr);
    TutorialPromptSlots::SetMode(5); // any other mode closes it
    EXPECT_EQ(TutorialBanner::Get(), nullptr);
}

TEST_F(TutorialSlotsTest, NineSlotsLoadAndUnloadOnlyWhatTheyLoaded)
{
    // Layout A was registered by the fixture and not by LoadLayouts, so it must still be ready
    // after this call.
    TutorialPromptSlots::UnloadLayouts(); // nothing loaded: nothing released
    EXPECT_EQ(IdDataManager::IsReady(HudId::GetDataKind(TutorialPromptSlots::kLayoutA),
                                     HudId::GetFileNumber(TutorialPromptSlots::kLayoutA)),
              1);
    // Marks all nine slots as loaded, and the unload below clears each of them again.
    TutorialPromptSlots::LoadLayouts(nullptr);
    for (int slot = 0; slot < TutorialPromptSlots::kSlotCount; ++slot)
        EXPECT_EQ(TutorialPromptSlots::SlotLoaded(slot), 1) << slot;
    TutorialPromptSlots::UnloadLayouts();
    for (int slot = 0; slot < TutorialPromptSlots::kSlotCount; ++slot)
        EXPECT_EQ(TutorialPromptSlots::SlotLoaded(slot), 0) << slot;
}

TEST_F(TutorialSlotsTest, DelayedSlotAndPanelTimers)
{
    TutorialPromptSlots::SetMode(0);
    // The cue sounds at once, while the element waits: 20 updates pass without it and the 21st
    // makes it.
    TutorialPromptSlots::StartDelayed();
    EXPECT_EQ(CueCount(272), 1);
    for (int i = 0; i < 20; ++i)
        TutorialPromptSlots::Update();
    EXPECT_EQ(TutorialPromptSlots::SlotElement(kDelayedSlot), nullptr);
    TutorialPromptSlots::Update();
    EXPECT_NE(TutorialPromptSlots::SlotElement(kDelayedSlot), nullptr);

    TutorialPromptSlots::ShowPanelA();
    // Hiding is delayed in the same way. The panel stays through 10 updates and its slot is empty
    // after the 11th.
    TutorialPromptSlots::HidePanelA();
    for (int i = 0; i < 10; ++i)
        TutorialPromptSlots::Update();
    EXPECT_NE(TutorialPromptSlots::SlotElement(kPanelA), nullptr);
    TutorialPromptSlots::Update();
    EXPECT_EQ(TutorialPromptSlots::SlotElement(kPanelA), nullptr);
}

} // namespace
