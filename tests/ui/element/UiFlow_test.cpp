/*
 * Checks the flow that opens a sub-screen, leads it through its hand-shake and acts on the result
 * it returns. The fixture replaces the input, the element creation and the game's reactions with
 * hooks that read and write one rig, so a test scripts a run by setting fields and reads back
 * counters. Time passes only through Frame or a direct Update, and the tests count these steps
 * exactly. A run goes from Open through ready, opened and finished to idle, and it freezes the
 * game meanwhile unless a script started it. The overlay pause, a smaller pause with a text and no
 * sub-screen, is checked with the same hooks.
 */
#include "ui/element/UiFlow.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/HudTextPlayer.h"

#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "render/FadeManager.h"
#include "render/OTGManager.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/SubScreenController.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/UiEventCalls.h"
#include "obj/ObjLinkManager.h"
#include "ui/hud/HudSubScreenWork.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// State flags count down from the top bit of the word: flag 19 is bit 31 - 19 = 12, hence 0x1000.
constexpr std::uint32_t kInRoom = 0x1000; // also state flag 19

// A sub-screen whose hand-shake the test scripts.
class cScriptedSub : public HudSubScreenWork {
public:
    // With these defaults a sub-screen passes the ready and opened steps at once and then stays
    // open until the test sets finished. Setting ready or opened to 0 holds the flow at that step.
    int ready = 1, opened = 1, finished = 0, result = 0, onOpened = 0;
    int IsReady() override { return ready; }
    int IsOpened() override { return opened; }
    void OnOpened() override { ++onOpened; }
    int IsFinished() override { return finished; }
    int GetResult() override { return result; }
};

// What the hooks read and record. The rig owns the sub-screens it makes, so they outlive the run
// that used them. A hotkey of -1 means that no hotkey is pressed.
struct cFlowRig {
    std::vector<std::unique_ptr<cScriptedSub>> made;
    std::vector<std::uint32_t> ids;
    std::uint32_t buttons = 0;
    int hotkey = -1, special = 0, resumed = 0, restarts = 0, resets = 0;
};
// The hooks capture nothing and reach the running test's rig through this pointer, so it must be
// set for as long as they are installed.
cFlowRig* gRig = nullptr;

struct UiFlowTest : ::testing::Test {
    Hw::cHeapSystem heap;
    cFlowRig rig;

    void SetUp() override
    {
        // No chapter marked: an earlier test's marks open type 5.
        cGameProgress::Clear();
        // The heap comes first because the two managers after it are built on it; TearDown goes
        // the other way and destroys it last.
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        ASSERT_EQ(cFadeManager::Init(&heap), 1);
        gRig = &rig;
        UiFlow::cHooks hooks;
        hooks.triggeredButtons = [] { return gRig->buttons; };
        hooks.hotkeyIndex = [] { return gRig->hotkey; };
        hooks.isSpecialMode = [] { return gRig->special; };
        hooks.resumePlay = [] { ++gRig->resumed; };
        hooks.requestRestart = [] { ++gRig->restarts; };
        hooks.resetGameState = [] { ++gRig->resets; };
        hooks.createElement = [](std::uint32_t id, int) -> cHudWork* {
            gRig->ids.push_back(id);
            // Each sub-screen sits behind its own pointer, so the address given to the flow stays
            // good when the vector grows.
            gRig->made.push_back(std::make_unique<cScriptedSub>());
            return gRig->made.back().get();
        };
        UiFlow::SetHooks(hooks);
        UiFlow::Init();
        UiOverlayPause::Init();
        UiFlow::Enable();
        // From here to the end of SetUp the state is one in which opening is allowed: flag 19 set
        // and an ordinary room. Filter mode 3 is chosen so that a restored mode can be told from
        // the 0 a pause sets.
        SetStateFlagWord(0, kInRoom);
        InRoom(0x110);
        HudLayerFilter::SetMode(3);
    }
    void TearDown() override
    {
        // Abort runs while the hooks and gRig are still in place, since ending a run may call
        // them. Only then are the hooks removed and the pointer cleared.
        UiFlow::Abort();
        UiFlow::SetHooks({});
        gRig = nullptr;
        SetStateFlagWord(0, 0);
        cFadeManager::Shutdown();
        OTGManager::Cleanup();
        heap.Destroy();
    }
    static void InRoom(int room)
    {
        // The checkpoint and the scene manager are given the same room, so the flow finds one
        // answer whichever of them it asks.
        gGameProgress.checkpoint.areaRoom = room;
        SceneManager::RequestRoom(room, 0, 0);
    }
    // One UI frame: the fades, the poll and the flow step.
    int Frame()
    {
        cFadeManager::Update();
        // The poll comes before the step, so a run opened here gets its first step in the same
        // frame. One Frame with a button down is therefore enough to have the sub-screen created.
        const int opened = UiFlow::PollOpen();
        UiFlow::Update();
        return opened;
    }
    // The cast holds because the createElement hook makes nothing but cScriptedSub. Without a run
    // the result is null, so tests step the flow before using it.
    cScriptedSub* Element() { return static_cast<cScriptedSub*>(UiFlow::GetElement()); }
};

TEST_F(UiFlowTest, CooldownAndBlockStopTheStartButtonAndAHotkey)
{
    struct cCase {
        const char* name;
        std::uint32_t buttons;
        int hotkey;
    };
    for (const cCase& c : {cCase{"hotkey", 0, 1}, cCase{"start", UiFlow::kStartButton, -1}}) {
        SCOPED_TRACE(c.name);
        rig.buttons = c.buttons;
        rig.hotkey = c.hotkey;
        // The button or hotkey stays down throughout, so the count alone holds the flow back. Each
        // Update takes one off while idle: 3, 2, 1, 0, and the next poll opens.
        UiFlow::SetCooldown(3);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(UiFlow::Update(), 0); // the count ran down while idle
        EXPECT_EQ(UiFlow::IsIdle(), 1);
        UiFlow::Block(); // no intro running: not blocked
        UiFlow::Unblock();
        EXPECT_EQ(UiFlow::CanOpen(), 1);
        EXPECT_EQ(Frame(), 1);
        EXPECT_EQ(UiFlow::IsIdle(), 0);
        EXPECT_EQ(UiFlow::GetType(), c.hotkey == 1 ? UiFlow::kHotkey1 : UiFlow::kPause);
        // Ends the run so that the second case starts idle as well.
        UiFlow::Abort();
    }
}

TEST_F(UiFlowTest, AccessoryTenKeepsTheHotkeysClosed)
{
    rig.hotkey = 1;
    // The hotkey stays pressed for the whole test. Taking accessory 10 out of slot 0 is the only
    // change between the refused frame and the one that opens.
    gGameProgress.weaponSets.EquipAccessory(0, 10);
    ASSERT_EQ(gGameProgress.weaponSets.IsAccessoryEquipped(10), 1);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(UiFlow::IsIdle(), 1);
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(UiFlow::GetType(), UiFlow::kHotkey1);
}

TEST_F(UiFlowTest, RefusedWhileAStateFlagOrARoomForbidsIt)
{
    // Flag 2 is bit 31 - 2 = 29. Flag 19 stays set beside it, so the refusal can only come from
    // flag 2.
    SetStateFlagWord(0, kInRoom | 0x20000000u); // flag 2
    EXPECT_EQ(UiFlow::CanOpen(), 0);
    SetStateFlagWord(0, 0); // flag 19 clear
    EXPECT_EQ(UiFlow::CanOpen(), 0);
    SetStateFlagWord(0, kInRoom);
    for (int room : {0xa10, 0xa20, 0xa30, 0xf00}) {
        InRoom(room);
        EXPECT_EQ(UiFlow::CanOpen(), 0) << std::hex << room;
    }
    // Room 0xa30 is refused by the loop above but opens in special mode. Mode 0 then refuses in
    // that same room, so the mode outranks the exception.
    rig.special = 1;
    InRoom(0xa30);
    EXPECT_EQ(UiFlow::CanOpen(), 1);
    UiFlow::SetMode(0);
    EXPECT_EQ(UiFlow::CanOpen(), 0);
}

TEST_F(UiFlowTest, PauseTypeFollowsTheRoom)
{
    rig.special = 1;
    struct cCase {
        int room;
        int type;
        std::uint32_t id;
    };
    // Types 0 and 2 share one layout id and differ only in the type, so the id alone does not tell
    // which pause is running.
    for (const cCase& c : {cCase{0x110, 0, 0x60300900u}, cCase{0xc00, 2, 0x60300900u}, cCase{0xa60, 1, 0x60300901u}}) {
        InRoom(c.room);
        rig.buttons = UiFlow::kStartButton;
        ASSERT_EQ(Frame(), 1) << std::hex << c.room;
        EXPECT_EQ(UiFlow::GetType(), c.type);
        ASSERT_FALSE(rig.ids.empty());
        EXPECT_EQ(rig.ids.back(), c.id);
        EXPECT_EQ(Element()->GetLayer(), UiFlow::kElementLayer);
        UiFlow::Abort();
    }
}

TEST_F(UiFlowTest, PauseFreezesAndFinishRestores)
{
    // Opens without a poll. The pause bits and the filter change within Open itself, before the
    // first Update has created an element.
    UiFlow::Open(UiFlow::kPause);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    EXPECT_TRUE(GameFlags::Test(2, SubScreenController::kOpenBit));
    EXPECT_EQ(SubScreenController::IsClosed(), 0);
    EXPECT_EQ(HudLayerFilter::GetMode(), 0u);
    UiFlow::Update();
    ASSERT_NE(Element(), nullptr);
    // The flow is still waiting for the element to be ready here. A finished element is accepted
    // at that step too, so two Updates suffice: one reads the result, the next closes the run.
    Element()->finished = 1;
    Element()->result = UiFlow::kResultResume;
    UiFlow::Update(); // the result read, the finish a frame later
    EXPECT_EQ(UiFlow::IsIdle(), 0);
    UiFlow::Update();
    EXPECT_EQ(UiFlow::IsIdle(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_FALSE(GameFlags::Test(2, SubScreenController::kOpenBit));
    EXPECT_EQ(SubScreenController::IsClosed(), 1);
    EXPECT_EQ(HudLayerFilter::GetMode(), 3u);
}

TEST_F(UiFlowTest, AScriptRunKeepsAScriptMessageRunning)
{
    static int pauses;
    // Starts from the installed hooks, because SetHooks replaces the whole set and the rig's own
    // hooks are still needed.
    UiFlow::cHooks hooks = UiFlow::GetHooks();
    // Counts only the calls that switch the pause on; the release at the end of a run passes 0 and
    // adds nothing.
    hooks.messPauseFlag = [](int on) { pauses += on != 0 ? 1 : 0; };
    UiFlow::SetHooks(hooks);
    struct Case {
        int type;
        std::uint32_t scriptWord;
        // Messages keep running only when both hold: the run is of the script type and word 40 is
        // not zero. Each of the other two cases breaks one of these conditions and expects one
        // pause.
        int paused;
    } cases[] = {{UiFlow::kScript, 1, 0}, {UiFlow::kScript, 0, 1}, {UiFlow::kPause, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pauses = 0;
        GameFlags::Store(40, c.scriptWord);
        UiFlow::Open(c.type);
        EXPECT_EQ(pauses, c.paused);
        UiFlow::Abort();
    }
    GameFlags::Store(40, 0);
}

TEST_F(UiFlowTest, ScriptRunLeavesPauseBitSoloFadeAndFilterAlone)
{
    // A fade that only advances while no solo fade holds it.
    cFadeManager::Set(5, 0, 0xff000000u, 2, 0, 0, 124, -1);
    UiFlow::Open(UiFlow::kScript);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(HudLayerFilter::GetMode(), 3u);
    // Three frames do two jobs: they carry the two-frame fade to its end and bring the flow to the
    // point where it waits for the sub-screen to finish.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(cFadeManager::IsDone(5), 1);
    Element()->finished = 1;
    Frame();
    Frame();
    EXPECT_EQ(UiFlow::IsIdle(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(HudLayerFilter::GetMode(), 3u);

    // A pause run holds that fade while it runs.
    cFadeManager::Set(6, 0, 0xff000000u, 2, 0, 0, 124, -1);
    // Same fade and same number of frames as above, this time under a pause run. The fade must
    // still be unfinished, which shows that the run holds it.
    UiFlow::Open(UiFlow::kPause);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(cFadeManager::IsDone(6), 0);
}

TEST_F(UiFlowTest, ResultsActAfterTheirFade)
{
    struct cCase {
        int result;
        int framesToEnd; // frames from finishing until idle
        int restarts, resets, resumed;
    };
    // Quit and restart wait for a fade before they act, hence about 62 frames; resume and a plain
    // close end almost at once.
    for (const cCase& c : {cCase{UiFlow::kResultResume, 1, 0, 0, 1}, cCase{UiFlow::kResultQuit, 62, 0, 1, 0},
                           cCase{UiFlow::kResultRestart, 62, 1, 0, 0}, cCase{0, 1, 0, 0, 0}}) {
        SCOPED_TRACE(c.result);
        rig.restarts = rig.resets = rig.resumed = 0;
        // The game task's resume word is raised in its special mode.
        rig.special = 1;
        UiFlow::Open(UiFlow::kPause);
        // Three steps reach the waiting state: create, ready, opened. The fourth frame shows that
        // the flow stays there while the sub-screen is unfinished.
        for (int i = 0; i < 4; ++i)
            Frame();
        ASSERT_EQ(UiFlow::GetState(), UiFlow::kWaitFinished);
        Element()->finished = 1;
        Element()->result = c.result;
        int frames = 0;
        // The limit of 200 turns a run that never ends into a failed check instead of a hang.
        while (UiFlow::IsIdle() == 0 && frames < 200) {
            Frame();
            ++frames;
        }
        // One frame of slack on either side: 62 accepts 61 to 63, and 1 accepts the two frames
        // that reading the result and closing take.
        EXPECT_GE(frames, c.framesToEnd - 1);
        EXPECT_LE(frames, c.framesToEnd + 1);
        EXPECT_EQ(rig.restarts, c.restarts);
        EXPECT_EQ(rig.resets, c.resets);
        EXPECT_EQ(rig.resumed, c.resumed);
        EXPECT_EQ(UiFlow::GetElement(), nullptr);
    }
}

// The resume with hooks (result 4) skips the playing cut-scene, releases a
// link hold and raises the game task's resume word, each only while its
// condition holds; a plain close does none of them.
TEST_F(UiFlowTest, TheResumeWithHooksActsOnlyOnWhatHolds)
{
    static int cutscene = 0, skips = 0;
    struct cCase {
        int result, cutscene, hold, special;
    };
    UiEventCalls().cutsceneRunning = [] { return cutscene; };
    UiEventCalls().cutsceneResume = [] { ++skips; };
    // Each condition holds alone once, then all three together, then none. The last case has all
    // three but a plain close, so nothing may happen.
    for (const cCase& c : {cCase{UiFlow::kResultResume, 1, 0, 0}, cCase{UiFlow::kResultResume, 0, 1, 0},
                           cCase{UiFlow::kResultResume, 0, 0, 1}, cCase{UiFlow::kResultResume, 1, 1, 1},
                           cCase{UiFlow::kResultResume, 0, 0, 0}, cCase{0, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.cutscene << c.hold << c.special);
        cutscene = c.cutscene;
        skips = rig.resumed = 0;
        rig.special = c.special;
        // The first call clears both bits, so a release left by the previous case cannot be
        // mistaken for this one's. The second raises the hold only if the case asks for it.
        ObjLinkManager::SetFlags(ObjLinkManager::kHoldBit | ObjLinkManager::kReleaseBit, 0);
        ObjLinkManager::SetFlags(ObjLinkManager::kHoldBit, c.hold);
        UiFlow::Open(UiFlow::kPauseRestricted);
        for (int i = 0; i < 4; ++i)
            Frame();
        ASSERT_EQ(UiFlow::GetState(), UiFlow::kWaitFinished);
        Element()->finished = 1;
        Element()->result = c.result;
        for (int i = 0; i < 4 && UiFlow::IsIdle() == 0; ++i)
            Frame();
        ASSERT_EQ(UiFlow::IsIdle(), 1);
        // Used as a factor: with a result other than resume it is 0 and cancels every expectation,
        // whatever conditions hold.
        const int acts = c.result == UiFlow::kResultResume ? 1 : 0;
        EXPECT_EQ(skips, c.cutscene * acts);
        EXPECT_EQ((ObjLinkManager::GetFlags() & ObjLinkManager::kReleaseBit) != 0 ? 1 : 0, c.hold * acts);
        EXPECT_EQ(rig.resumed, c.special * acts);
    }
    // The link flags and the event calls are not part of what TearDown resets, so they are put
    // back here.
    ObjLinkManager::SetFlags(ObjLinkManager::kHoldBit | ObjLinkManager::kReleaseBit, 0);
    UiEventCalls().cutsceneRunning = nullptr;
    UiEventCalls().cutsceneResume = nullptr;
    cutscene = 0;
}

TEST_F(UiFlowTest, ElementFinishedBeforeItOpenedGoesToTheResult)
{
    rig.special = 1; // the resume word read as the result's mark
    UiFlow::Open(UiFlow::kPause);
    UiFlow::Update();
    ASSERT_EQ(UiFlow::GetState(), UiFlow::kWaitReady);
    // The sub-screen never becomes ready but reports that it has finished. The flow must take the
    // result without activating it, or it would wait at this step for good.
    Element()->ready = 0;
    Element()->finished = 1;
    Element()->result = UiFlow::kResultResume;
    UiFlow::Update();
    EXPECT_EQ(rig.resumed, 1);
    EXPECT_EQ(Element()->IsActivated(), 0);
    UiFlow::Update();
    EXPECT_EQ(UiFlow::IsIdle(), 1);
}

TEST_F(UiFlowTest, HandShakeRunsInOrder)
{
    UiFlow::Open(UiFlow::kPause);
    UiFlow::Update();
    // Both answers are withheld once the element exists, so each Update below can pass at most the
    // step the test has just released. Activation belongs to the ready step and OnOpened to the
    // opened step.
    Element()->ready = 0;
    Element()->opened = 0;
    UiFlow::Update();
    EXPECT_EQ(UiFlow::GetState(), UiFlow::kWaitReady);
    Element()->ready = 1;
    UiFlow::Update();
    EXPECT_EQ(Element()->IsActivated(), 1);
    EXPECT_EQ(UiFlow::GetState(), UiFlow::kWaitOpened);
    EXPECT_EQ(Element()->onOpened, 0);
    Element()->opened = 1;
    UiFlow::Update();
    EXPECT_EQ(Element()->onOpened, 1);
    EXPECT_EQ(UiFlow::GetState(), UiFlow::kWaitFinished);
    UiFlow::Open(UiFlow::kPause); // ignored while a run is active
    EXPECT_EQ(rig.made.size(), 1u);
}

TEST_F(UiFlowTest, OverlayPauseClosesOnTheSecondFrameAfterAKey)
{
    static std::vector<std::uint32_t> texts;
    static int kills, layer, movie;
    // Only the address is used, as a handle that is not null; the hooks below hand it on without
    // reading through it.
    static char player;
    texts.clear();
    kills = layer = movie = 0;
    HudTextPlayer::cHooks text;
    text.playAt = [](std::uint32_t id, int x, int y, int, int, int, int) {
        texts.push_back(id);
        // 640, 360 is the middle of a 1280 x 720 screen.
        EXPECT_EQ(x, 640);
        EXPECT_EQ(y, 360);
        return reinterpret_cast<cMessPlayerHud*>(&player);
    };
    text.kill = [](cMessPlayerHud*) { ++kills; };
    text.setLayer = [](cMessPlayerHud*, int l) { layer = l; };
    HudTextPlayer::Install(text);
    UiFlow::cHooks hooks = UiFlow::GetHooks();
    hooks.pauseMovie = [](int on) { movie = on; };
    UiFlow::SetHooks(hooks);
    // Open alone must do everything checked up to the first Update: raise the pause bit, play one
    // text on layer 43, make that layer the solo one and stop the movie.
    UiOverlayPause::Open();
    EXPECT_EQ(UiFlow::IsPauseRunning(), 1);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], 0x10000014u) << "the centred notice";
    EXPECT_EQ(layer, 43);
    EXPECT_EQ(HudWorkManager::GetSoloLayer(), 43);
    EXPECT_EQ(movie, 1);
    // The frame with the key only notes it, and the overlay is still up. The next frame closes it
    // although the key is no longer reported.
    UiOverlayPause::Update(1);
    EXPECT_EQ(UiOverlayPause::IsIdle(), 0);
    UiOverlayPause::Update(0);
    EXPECT_EQ(UiOverlayPause::IsIdle(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(UiFlow::IsPauseRunning(), 0);
    EXPECT_EQ(kills, 1);
    EXPECT_NE(HudWorkManager::GetSoloLayer(), 43);
    EXPECT_EQ(movie, 0);
    // The text hooks are installed apart from the flow's hooks, and TearDown resets only the
    // latter.
    HudTextPlayer::Install({});
}

} // namespace

namespace {

TEST_F(UiFlowTest, FlowModesOpenTheHotkeyTypes)
{
    // SetUp cleared the progress, so no chapter is marked and mode 0 must leave the flow idle.
    HudSystem::SetFlowMode(0); // type 5 needs a marked chapter
    EXPECT_EQ(UiFlow::IsIdle(), 1);
    HudSystem::SetFlowMode(2);
    ASSERT_EQ(UiFlow::IsIdle(), 0);
    EXPECT_EQ(UiFlow::GetType(), UiFlow::kHotkey2);
    // The mode change only opens the run; the layout id is recorded when this step creates the
    // element.
    UiFlow::Update();
    ASSERT_FALSE(rig.ids.empty());
    EXPECT_EQ(rig.ids.back(), 0x60300902u);
    EXPECT_EQ(UiFlow::UiFlowEntryTable(UiFlow::kHotkey2).guideType, 0);
    EXPECT_EQ(UiFlow::UiFlowEntryTable(UiFlow::kScript).hudId, 0x60300810u);
}

} // namespace
