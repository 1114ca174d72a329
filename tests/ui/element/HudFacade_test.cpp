// The UI facade: the message window and its states, the notice window,
// button guides, banners, CloseAll, the pause bit and the work-data ids.

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/cHudButtonGuide.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudMessageWindow.h"
#include "sound/bgm/SoundState.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <gtest/gtest.h>

namespace {

// Runs the facade on the element fixture with its static state put back to neutral: no hooks, a
// scripted answer of -1 (none), and the pause and pad glyph bits clear. These outlive a test, so
// they are cleared on both sides.
class cFacade : public element_test::cElements {
protected:
    void SetUp() override
    {
        cElements::SetUp();
        HudSystem::SetFacadeHooks({});
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::Start();
        GameFlags::ClearBits(2, HudPauseBit);
        GameFlags::ClearBits(14, HudForcePadGlyphs);
    }
    void TearDown() override
    {
        // The facade goes down before the element manager, whose elements its slots point to.
        HudSystem::Shutdown();
        GameFlags::ClearBits(2, HudPauseBit);
        GameFlags::ClearBits(14, HudForcePadGlyphs);
        HudVariant::Set(0);
        cElements::TearDown();
    }
    // One frame with the trigger word set for it.
    static void Frame(std::uint32_t trigger = 0)
    {
        // A press lasts one update: the word is set for this frame and cleared right after it. The
        // direction word is separate, and a test that sets it must clear it itself.
        HudMenuTrigger = trigger;
        HudSystem::UpdateElements();
        HudMenuTrigger = 0;
    }
    // Frames until the window reports, at most n.
    static int RunUntilAnswer(int n)
    {
        // Returns 0 if n frames pass without an answer. With no window open it returns at once
        // with 3, the same number a cancelled window reports, so callers must have opened a window
        // first.
        for (int i = 0; i < n && HudSystem::GetMessageWindowState() == 0; ++i)
            Frame();
        return HudSystem::GetMessageWindowState();
    }
};

// One slot holds the window, and a second open returns its content untouched whatever the
// arguments say. State 0 means it is still waiting. The layer argument -1 ends up as layer 0.
TEST_F(cFacade, MessageWindowStateIsThreeWithoutWindowAndSecondOpenReturnsTheHeldOne)
{
    EXPECT_EQ(HudSystem::GetMessageWindowState(), HudSystem::kNoWindow);
    EXPECT_EQ(HudSystem::IsMessageWindowOpen(), 0);
    EXPECT_EQ(HudSystem::CloseMessageWindow(), 0);
    cHudMessageWindow* w = HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetMessageId(), 0x11u);
    EXPECT_EQ(HudSystem::OpenMessageWindow(0x22, 50, 1, 1, 7, 0), w);
    EXPECT_EQ(w->GetMessageId(), 0x11u) << "a second open changes nothing";
    EXPECT_EQ(w->GetNoChoice(), 0);
    EXPECT_EQ(w->GetLayer(), 0);
    EXPECT_EQ(HudSystem::GetMessageWindowState(), 0);
    EXPECT_EQ(HudSystem::CloseMessageWindow(), 1);
    // Closing marks the window dead and frees the slot at once. The object can still be read here
    // because no frame has swept it yet.
    EXPECT_EQ(w->IsDead(), 1);
    EXPECT_EQ(HudSystem::GetMessageWindowState(), HudSystem::kNoWindow);
}

// On a held window a notice changes just the keep flag: id, layer and choice row stay as first
// opened. To get a real notice window the held one has to be closed first, and no frame is needed
// in between.
TEST_F(cFacade, NoticeWindowSetsKeepEvenOnAHeldWindow)
{
    cHudMessageWindow* w = HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetKeepOnFirstAnswer(), 0);
    EXPECT_EQ(HudSystem::OpenNoticeWindow(0x33, 10, -1), w);
    EXPECT_EQ(w->GetKeepOnFirstAnswer(), 1);
    EXPECT_EQ(w->GetNoChoice(), 0) << "the held window keeps its choice row";
    HudSystem::CloseMessageWindow();
    cHudMessageWindow* n = HudSystem::OpenNoticeWindow(0x33, 10, 5);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetNoChoice(), 1);
    EXPECT_EQ(n->GetKeepOnFirstAnswer(), 1);
    EXPECT_EQ(n->GetLayer(), 5);
}

TEST_F(cFacade, MessageWindowAnswers)
{
    // The cursor starts on the second item, so decide alone reports 2, and left followed by decide
    // reports 1. Without a choice row the direction has no effect and decide reports 1. Cancel
    // reports 3 in each case; with cancelSelectsSecond it also moves the cursor back to index 1,
    // which the last case proves by pressing left first.
    struct cCase {
        const char* name;
        int withChoice;
        int cancelSelectsSecond;
        std::uint32_t direction; // pressed on the first input frame
        std::uint32_t trigger;
        int expected;
    } cases[] = {
        {"choice starts on the second item", 1, 0, 0, HudMenuInput::kDecide, 2},
        {"moved to the first item", 1, 0, HudMenuInput::kLeft, HudMenuInput::kDecide, 1},
        {"no choice reports the first item", 0, 0, HudMenuInput::kRight, HudMenuInput::kDecide, 1},
        {"cancel", 1, 0, 0, HudMenuInput::kCancelA, 3},
        {"cancel without choice", 0, 0, 0, HudMenuInput::kCancelB, 3},
        {"cancel selecting the second", 1, 1, HudMenuInput::kLeft, HudMenuInput::kCancelA, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cHudMessageWindow* w = HudSystem::OpenMessageWindow(0x11, 100, c.cancelSelectsSecond, 0, -1, c.withChoice);
        ASSERT_NE(w, nullptr);
        // Decide and cancel are not read during the opening frames.
        for (int i = 0; i < 21; ++i)
            Frame(c.trigger);
        EXPECT_EQ(HudSystem::GetMessageWindowState(), 0);
        // The window is now in its input state. The 21 presses before this must have left no
        // trace, or the answer would come from them.
        ASSERT_EQ(w->GetState(), 2);
        // The direction gets a frame of its own before the trigger, so that the move is done when
        // decide is read.
        HudMenuDirection = c.direction;
        Frame();
        HudMenuDirection = 0;
        Frame(c.trigger);
        // 80 frames leave room for the 30 frames of cursor flash and at least 14 more that pass
        // before the result appears.
        EXPECT_EQ(RunUntilAnswer(80), c.expected);
        if (c.cancelSelectsSecond != 0) {
            EXPECT_EQ(w->GetCursorIndex(), 1);
        }
        // Without the close, the next case would be handed this same window, since an open returns
        // the held one.
        HudSystem::CloseMessageWindow();
        Frame();
    }
}

// A decision is not reported at once: the cursor's flash runs first and then the window's closing
// frames, so a caller must keep polling the state.
TEST_F(cFacade, MessageWindowFlashesItsCursorBeforeTheResult)
{
    cHudMessageWindow* w = HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->GetCursor(), nullptr);
    // The cursor is one step above its window: 100 + 1.
    EXPECT_EQ(w->GetCursor()->GetPriority(), 101);
    for (int i = 0; i < 21; ++i)
        Frame();
    Frame(HudMenuInput::kDecide);
    Frame();
    EXPECT_EQ(w->GetCursor()->flashRequest, 1);
    int frames = 0;
    while (HudSystem::GetMessageWindowState() == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    // The 30 are the length of the cursor's flash. The loop's limit of 100 keeps a window that
    // never answers from hanging the test.
    EXPECT_GE(frames, 30 + 14);
    // The cursor is fetched while the window still holds it, and its dead mark is read before a
    // frame sweeps it.
    cHudItemCursor* cursor = w->GetCursor();
    HudSystem::CloseMessageWindow();
    EXPECT_EQ(cursor->IsDead(), 1) << "the window closes its cursor";
}

// The pause request belongs to the window, but the bit it raises outlives a window closed early,
// and then ResumeGame has to clear it. Each thing that blocks the resume is set alone and removed
// before the next, so each check has one cause.
TEST_F(cFacade, MessageWindowPauseAndResume)
{
    ASSERT_NE(HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1), nullptr);
    HudSystem::SetMessageWindowPause();
    EXPECT_EQ(HudSystem::IsMessageWindowPausing(), 1);
    Frame();
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    // A window closed before its result leaves the bit; ResumeGame clears
    // it unless the hold flag or the notice flag is set.
    HudSystem::CloseMessageWindow();
    HudSystem::SetHoldFlag();
    EXPECT_EQ(HudSystem::ResumeGame(), 0);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    HudSystem::ClearHoldFlag();
    HudSystem::SetNoticeShown();
    EXPECT_EQ(HudSystem::ResumeGame(), 0);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    HudSystem::ClearNoticeShown();
    HudSystem::cFacadeHooks hooks;
    // An open menu is the one case that returns 1. The hold and notice flags also keep the bit but
    // return 0, as a successful resume does, so the return value alone does not tell whether the
    // game runs again.
    hooks.menuFlowRunning = [] { return 1; };
    HudSystem::SetFacadeHooks(hooks);
    EXPECT_EQ(HudSystem::ResumeGame(), 1) << "a menu still open keeps the bit";
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    HudSystem::SetFacadeHooks({});
    EXPECT_EQ(HudSystem::ResumeGame(), 0);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
}

// When the window reaches its result it clears the bit and its own pause request by itself, and no
// ResumeGame call is needed.
TEST_F(cFacade, MessageWindowWithPauseClearsTheBitAtItsResult)
{
    ASSERT_NE(HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 0), nullptr);
    HudSystem::SetMessageWindowPause();
    for (int i = 0; i < 21; ++i)
        Frame();
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(RunUntilAnswer(80), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(HudSystem::IsMessageWindowPausing(), 0);
}

// There is one slot for the main guide and one for the sub guide. While a sub guide is up, the
// main guide shares its layer. A close with 0 takes only the topmost: the sub guide first, which
// puts the main guide back on layer 0, then the main guide on the next call. A close with 1 takes
// both.
TEST_F(cFacade, ButtonGuideCloseRules)
{
    cHudWork* main = HudSystem::ShowButtonGuide(1, 100, 0.0f);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(HudSystem::ShowButtonGuide(2, 100, 0.0f), main) << "one main guide";
    cHudWork* sub = HudSystem::ShowSubButtonGuide(3, 50);
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub, main);
    EXPECT_EQ(sub->GetLayer(), HudSystem::kSubGuideLayer);
    EXPECT_EQ(sub->GetPriority(), 50);
    EXPECT_EQ(main->GetLayer(), HudSystem::kSubGuideLayer);
    HudSystem::CloseButtonGuide(0);
    EXPECT_EQ(sub->IsDead(), 1);
    EXPECT_EQ(main->IsDead(), 0);
    EXPECT_EQ(main->GetLayer(), 0);
    EXPECT_EQ(HudSystem::GetSubButtonGuide(), nullptr);
    EXPECT_EQ(HudSystem::GetButtonGuide(), main);
    HudSystem::CloseButtonGuide(0);
    EXPECT_EQ(main->IsDead(), 1);
    EXPECT_EQ(HudSystem::GetButtonGuide(), nullptr);
    // Both held, all: both go.
    main = HudSystem::ShowButtonGuide(1, 100, 0.0f);
    sub = HudSystem::ShowSubButtonGuide(3, 50);
    HudSystem::CloseButtonGuide(1);
    EXPECT_EQ(main->IsDead(), 1);
    EXPECT_EQ(sub->IsDead(), 1);
}

// The stored type is what lets a later call skip the layout. With pad glyphs forced it stays at
// -1, which matches no requested type, so the guide is laid out on each call.
TEST_F(cFacade, ButtonGuideStoresItsTypeOnlyWithoutForcedPadGlyphs)
{
    cHudWork* guide = HudSystem::ShowButtonGuide(5, 100, 0.0f);
    ASSERT_NE(dynamic_cast<cHudButtonGuide*>(guide), nullptr);
    EXPECT_EQ(HudSystem::GetButtonGuideType(guide), 5);
    HudSystem::CloseButtonGuide(1);
    GameFlags::SetBits(14, HudForcePadGlyphs);
    guide = HudSystem::ShowButtonGuide(5, 100, 0.0f);
    EXPECT_EQ(HudSystem::GetButtonGuideType(guide), -1) << "the forced layout is redone every time";
}

// Menus ask for their guide every frame: the guide kept for the type is
// left as it is (its priority too); another type, a guide made again after
// a sweep and an element put in the slot by hand are laid out.
TEST_F(cFacade, AGuideAskedAgainForItsTypeIsLeftAsItIs)
{
    cHudWork* guide = HudSystem::ShowButtonGuide(5, 100, 0.0f);
    ASSERT_NE(guide, nullptr);
    // The same type with priority 30 changes nothing, so 100 stays. Type 6 reuses the same element
    // but lays it out again, and only then does 30 take effect.
    EXPECT_EQ(HudSystem::ShowButtonGuide(5, 30, 0.0f), guide);
    EXPECT_EQ(guide->GetPriority(), 100) << "kept for type 5";
    EXPECT_EQ(HudSystem::ShowButtonGuide(6, 30, 0.0f), guide);
    EXPECT_EQ(guide->GetPriority(), 30);
    EXPECT_EQ(HudSystem::GetButtonGuideType(guide), 6);

    // The old guide is closed and swept first, so the new one may be created at the same address.
    // A stored pointer is therefore not enough to recognise a guide that is already laid out.
    HudSystem::CloseButtonGuide(1);
    Frame();
    cHudWork* again = HudSystem::ShowButtonGuide(6, 70, 0.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPriority(), 70) << "a new guide is laid out, wherever it was made";
    EXPECT_EQ(HudSystem::GetButtonGuideType(again), 6);

    HudSystem::CloseButtonGuide(1);
    Frame();
    cHudWork* window = HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1);
    ASSERT_NE(window, nullptr);
    // A message window stands in the guide slot here. It has no guide type to compare, so asking
    // twice for type 6 applies both priorities, 40 and then 45.
    HudSystem::SetButtonGuide(window);
    EXPECT_EQ(HudSystem::ShowButtonGuide(6, 40, 0.0f), window);
    EXPECT_EQ(window->GetPriority(), 40) << "not a guide: laid out on every call";
    EXPECT_EQ(HudSystem::ShowButtonGuide(6, 45, 0.0f), window);
    EXPECT_EQ(window->GetPriority(), 45);
    // Takes the window out of the guide slot again, so that it is held only as the message window
    // when the fixture shuts down.
    HudSystem::SetButtonGuide(nullptr);
}

// The argument spares two things, the chapter end banner and the hold flag. Message window, guide
// and notice flag go either way.
TEST_F(cFacade, CloseAllKeepBanner)
{
    struct cCase {
        int keep;
        bool bannerKept, holdKept;
    } cases[] = {{1, true, true}, {0, false, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.keep);
        cHudWork* banner = HudSystem::OpenChapterEndBanner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(HudSystem::OpenChapterEndBanner(), banner);
        HudSystem::SetHoldFlag();
        HudSystem::SetNoticeShown();
        cHudWork* window = HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1);
        cHudWork* guide = HudSystem::ShowButtonGuide(1, 100, 0.0f);
        HudSystem::CloseAll(c.keep);
        EXPECT_EQ(window->IsDead(), 1);
        EXPECT_EQ(guide->IsDead(), 1);
        EXPECT_EQ(HudSystem::IsNoticeShown(), 0);
        // The dead marks are read before the next Frame, while the swept elements still exist.
        EXPECT_EQ(banner->IsDead() == 0, c.bannerKept);
        EXPECT_EQ(HudSystem::GetChapterEndBanner() == banner, c.bannerKept);
        EXPECT_EQ(HudSystem::GetHoldFlag() != 0, c.holdKept);
        // In the first case the banner and the hold flag survive CloseAll. They are removed here,
        // since opening the banner again would return the old one and the second case would start
        // with it.
        HudSystem::CloseChapterEndBanner();
        HudSystem::ClearHoldFlag();
        Frame();
    }
}

// The banner is closed directly and not through the facade. The sweep must still empty the
// facade's slot, or the close at the end would reach a freed element; with the slot empty that
// close does nothing.
TEST_F(cFacade, SweptElementsLeaveNoSlotBehind)
{
    cHudWork* banner = HudSystem::OpenChapterEndBanner();
    ASSERT_NE(banner, nullptr);
    banner->Close();
    Frame();
    EXPECT_EQ(HudSystem::GetChapterEndBanner(), nullptr);
    HudSystem::CloseChapterEndBanner();
}

// The revive notice (core element 8) is placed by screen offset record 8.
TEST_F(cFacade, TheReviveNoticeTakesOffsetRecord8)
{
    // Static because the parts keep its address: the check below compares pointers, not the four
    // values. The source returns null for other records, so a wrong index would show as a
    // mismatch.
    static const float kOffset[4] = {10.0f, 20.0f, 0.0f, 0.0f};
    cIdWorkBase::SetOffsetSource([](int index) -> const float* { return index == 8 ? kOffset : nullptr; });
    fixtures::IddSpec spec;
    // A scene numbered 8, as the notice is, with two root parts, so the offset is checked on more
    // than one part.
    spec.scenes = {manager_test::Roots(8, 2)};
    files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
    ASSERT_EQ(IdDataManager::RegisterData(0, 0, files.back()->data(), files.back()->size()), 1);
    HudSystem::ShowReviveNotice();
    cHudWork* notice = HudWorkManager::Find(8);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetOffsetIndex(), 8);
    for (int part : {1, 2}) {
        ASSERT_NE(notice->GetPart(part), nullptr) << part;
        EXPECT_EQ(notice->GetPart(part)->positionOffset, kOffset) << part;
    }
    // The source is global and would otherwise answer for later tests with this array.
    cIdWorkBase::SetOffsetSource(nullptr);
}

// While a notice is up game sound is paused for the notices' reason; its
// Close frees the facade's slot at once.
TEST_F(cFacade, NoticesPauseGameSoundWhileUpAndFreeTheirSlotOnClose)
{
    for (int which = 0; which < 2; ++which) {
        const auto open = [which] {
            return which == 0 ? HudSystem::OpenAcquireNotice(3) : HudSystem::OpenItemNotice(2);
        };
        cHudWork* notice = open();
        ASSERT_NE(notice, nullptr) << which;
        EXPECT_TRUE(SoundState::Test(0x200)) << which;
        // Both effects are checked before any sweep: the close itself lifts the sound pause.
        notice->Close();
        EXPECT_FALSE(SoundState::Test(0x200)) << which;
        cHudWork* again = open();
        // The closed notice has not been swept, so its memory is still in use and the new one
        // cannot share its address. Different pointers therefore prove that the slot was freed.
        EXPECT_NE(again, notice) << which;
        ASSERT_NE(again, nullptr);
        again->Close();
        // Sweeps both closed notices so the second kind starts clean.
        HudWorkManager::KillDead();
    }
}

TEST_F(cFacade, EventNoticeClosesAfterSixtyFrames)
{
    HudSystem::ShowEventNotice();
    cHudWork* notice = HudWorkManager::Find(HudSystem::kEventNoticeId);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetPriority(), HudSystem::kEventNoticePriority);
    int frames = 0;
    // The notice is looked up by id each time, because its pointer is no longer valid once the
    // sweep has removed it. The window of 60 to 62 allows for the frames in which it is closed and
    // swept.
    while (HudWorkManager::Find(HudSystem::kEventNoticeId) != nullptr && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
}

// With the facade shut down no window can be created, so an open returns null. A scripted answer
// makes the facade behave as if one were held: it counts as open and reports the answer, 2, until
// it is closed. A caller that tests the state and not the pointer works in both modes.
TEST_F(cFacade, ScriptedAnswerHoldsAWindowNobodyCanCreate)
{
    HudSystem::Shutdown();
    // The call log is static and may hold earlier opens; the count of 2 below needs it empty. The
    // first, failed open is logged as well.
    HudSystem::ClearWindowCalls();
    EXPECT_EQ(HudSystem::OpenMessageWindow(0x11, 100, 0, 0, -1, 1), nullptr);
    EXPECT_EQ(HudSystem::GetMessageWindowState(), HudSystem::kNoWindow);
    HudSystem::SetScriptedAnswer(2);
    EXPECT_EQ(HudSystem::OpenMessageWindow(0x12, 100, 0, 0, -1, 1), nullptr);
    EXPECT_EQ(HudSystem::IsMessageWindowOpen(), 1);
    EXPECT_EQ(HudSystem::GetMessageWindowState(), 2);
    HudSystem::CloseMessageWindow();
    EXPECT_EQ(HudSystem::IsMessageWindowOpen(), 0);
    ASSERT_EQ(HudSystem::WindowCalls().size(), 2u);
    EXPECT_EQ(HudSystem::WindowCalls()[1].messageId, 0x12u);
    EXPECT_TRUE(HudSystem::WindowCalls()[1].question);
    HudSystem::SetScriptedAnswer(-1);
}

// For ids without a layout file, load, ready and release all report 1, so callers can run the same
// load and wait sequence for them and never stall.
TEST_F(cFacade, ListedIdsBypassTheWorkDataCache)
{
    for (std::uint32_t id : {0x902u, 0x60b00900u, 0x90000100u}) {
        EXPECT_EQ(HudSystem::LoadWorkData(id), 1);
        EXPECT_EQ(HudSystem::IsWorkDataReady(id), 1);
        EXPECT_EQ(HudSystem::ReleaseWorkData(id), 1);
        EXPECT_EQ(HudId::HasNoLayout(id), 1);
    }
    int rows = 0;
    HudId::VariantIdTable(&rows);
    EXPECT_EQ(rows, 10);
}

// The file number is the three hex digits above the low three: 0x70112302 gives 0x112. The variant
// is applied to the id before decoding, turning this one into 0x212 for variant 1 and 0x312 for
// variant 2. An id may change for one variant only: 0xb10 becomes 0xb1f for variant 1 and stays
// for variant 2.
TEST(HudIdVariant, RemapAndDecode)
{
    struct cCase {
        int variant;
        std::uint32_t id;
        int file;
    } cases[] = {
        {2, 0x70112302u, 0x312}, {1, 0x70112302u, 0x212}, {0, 0x70112302u, 0x112},
        {2, 0x60b10005u, 0xb10}, {1, 0x60b10005u, 0xb1f}, {2, 0x60123005u, 0x123},
    };
    for (const cCase& c : cases) {
        HudVariant::Set(c.variant);
        EXPECT_EQ(HudId::GetFileNumber(HudId::RemapVariant(c.id)), c.file) << std::hex << c.id << " v" << c.variant;
    }
    HudVariant::Set(0);
    // The low two hex digits are read as decimal digits, so 0x21 means scene 21 and not 33.
    EXPECT_EQ(HudId::DecodeScene(0x00000a21u), 21);
    EXPECT_EQ(HudVariant::LabelPatternA(), 315);
    HudVariant::Set(2);
    EXPECT_EQ(HudVariant::LabelPatternB(), 977);
    // The variant is global and this test has no fixture to restore it.
    HudVariant::Set(0);
}

} // namespace
