// The UI's request queue, the guards of the scene hooks and entry points,
// and the scene's hook table as the UI installs it.

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "render/FadeManager.h"
#include "render/OTGManager.h"
#include "scene/SceneUiHooks.h"
#include "ui/UiRequestQueue.h"
#include "ui/UiSystem.h"
#include "ui/UiSystemHolders.h"
#include "ui/UiSystemScene.h"
#include "ui/element/UiFlow.h"
#include "ui/hud/HudSubScreenWork.h"
#include "ui/screen/UiEntryPoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class UiSystemScene : public ::testing::Test {
protected:
    // The queue and the scene hooks are guarded by the running word, so it is set for every test;
    // a test clears it itself to reach the guards.
    void SetUp() override { UiWords::SetRunning(1); }
    void TearDown() override
    {
        // The running word, the queue, the hooks and the mode words are all shared, so each is put
        // back for the next test.
        UiWords::SetRunning(0);
        UiRequestQueue::Shutdown();
        UiRemoveSceneHooks();
        UiModeState::ClearWords();
    }
};

TEST_F(UiSystemScene, TheQueueKeepsEightRequestsInOrderAndRefusesTheNinth)
{
    // The UI is running here, so the refusal comes from the queue not having been started.
    EXPECT_EQ(UiRequestQueuePush(1, 2), 0) << "not started";
    UiRequestQueue::Startup();
    // The short forms leave their missing floats at -1.
    EXPECT_EQ(UiRequestQueuePush(10, 0), 1);
    EXPECT_EQ(UiRequestQueuePush(11, 1, 0.5f), 1);
    EXPECT_EQ(UiRequestQueuePush(12, 2, 0.5f, 1.5f), 1);
    EXPECT_EQ(UiRequestQueuePush(13, 3, 0.5f, 1.5f, 2.5f), 1);
    // From request 4 on all four floats are given. Each request carries a = 10 + i and b = i, so
    // the pops below can check order and content together.
    for (int i = 4; i < UiRequestQueue::kCapacity; ++i)
        EXPECT_EQ(UiRequestQueuePush(10 + i, i, 0.5f, 1.5f, 2.5f, 3.5f), 1);
    // The refused ninth request must not overwrite a queued one: the count stays at capacity and
    // the pops still begin with 10.
    EXPECT_EQ(UiRequestQueuePush(99, 99), 0) << "full";
    EXPECT_EQ(UiRequestQueue::Count(), UiRequestQueue::kCapacity);

    const float given[4] = {0.5f, 1.5f, 2.5f, 3.5f};
    UiRequestQueue::cRequest r;
    for (int i = 0; i < UiRequestQueue::kCapacity; ++i) {
        ASSERT_EQ(UiRequestQueue::Pop(&r), 1);
        EXPECT_EQ(r.a, 10 + i);
        EXPECT_EQ(r.b, i);
        const float floats[4] = {r.x, r.y, r.z, r.w};
        // Request i was pushed with its first i floats, so request 2 reads 0.5, 1.5, -1, -1, and
        // requests 4 to 7 read all four given values.
        for (int f = 0; f < 4; ++f)
            EXPECT_FLOAT_EQ(floats[f], f < i ? given[f] : -1.0f) << "request " << i << " float " << f;
    }
    EXPECT_EQ(UiRequestQueue::Pop(&r), 0);
    // Emptied, it takes requests again past the ring's end.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(UiRequestQueuePush(20 + i, 0), 1);
    // Eight pushes and eight pops have gone before, so these three requests sit past the wrap; 20
    // coming out first shows the order holds there.
    ASSERT_EQ(UiRequestQueue::Pop(&r), 1);
    EXPECT_EQ(r.a, 20);

    // Requests 21 and 22 are still queued: stopping the UI only refuses new ones, and it is the
    // shut-down that empties the queue.
    UiWords::SetRunning(0);
    EXPECT_EQ(UiRequestQueuePush(30, 0), 0) << "the UI is not running";
    UiRequestQueue::Shutdown();
    EXPECT_EQ(UiRequestQueue::Count(), 0) << "shut-down drops what was queued";
    // The queue's own Push also refuses after the shut-down, without going through the guarded
    // entry point.
    EXPECT_EQ(UiRequestQueue::Push(UiRequestQueue::cRequest{}), 0);
}

TEST_F(UiSystemScene, HooksAndEntryPointsChangeNothingWhileTheUiIsNotRunning)
{
    // Values other than zero are needed here, since a reset that wrongly ran would clear the words
    // and be seen.
    UiModeState::SetWord(0, 5);
    UiModeState::SetWord(1, 6);
    UiWords::SetRunning(0);
    UiSceneReset();
    UiSceneRelease();
    EXPECT_EQ(UiModeState::GetWord(0), 5);
    EXPECT_EQ(UiModeState::GetWord(1), 6);
    // While the UI is stopped a request answers 0, but the readiness questions answer 1, so a
    // caller that waits for layouts is not held for ever.
    EXPECT_EQ(UiRequestAreaLayouts(), 0);
    EXPECT_EQ(UiAreaLayoutsReady(), 1);
    EXPECT_EQ(UiEventLayoutIsReady(7), 1);

    UiWords::SetRunning(1);
    // The same call clears both words once the UI runs, which shows that the guard alone kept them
    // above.
    UiSceneReset();
    EXPECT_EQ(UiModeState::GetWord(0), 0);
    EXPECT_EQ(UiModeState::GetWord(1), 0);
}

TEST_F(UiSystemScene, TheSceneReachesTheUiOnlyThroughTheInstalledHooks)
{
    // Without hooks the scene's calls do nothing and an area's layouts
    // count as in.
    UiModeState::SetWord(0, 3);
    SceneUiSelectArea();
    SceneUiRelease();
    EXPECT_EQ(SceneUiAreaLayoutsReady(), 1);
    EXPECT_EQ(UiModeState::GetWord(0), 3);

    UiInstallSceneHooks();
    // These pointers are called or relied on next, so a null one has to end the test here.
    ASSERT_NE(SceneUiHooks().sceneReset, nullptr);
    ASSERT_NE(SceneUiHooks().hudReset, nullptr);
    // The scene start reaches the UI's reset (the HUD's reset is its own
    // library's to test).
    SceneUiHooks().sceneReset();
    EXPECT_EQ(UiModeState::GetWord(0), 0);
    UiRemoveSceneHooks();
    // Removal puts the hooks back to null, the state in which the scene's calls do nothing.
    EXPECT_EQ(SceneUiHooks().sceneReset, nullptr);
    EXPECT_EQ(SceneUiHooks().sceneRelease, nullptr);
}

// Loading: the entry's first frame raises request bit 2 and skips the next
// layout object update once; the entry's end clears the bit and leaves the
// other bits; nothing while the UI is not running.
TEST_F(UiSystemScene, SceneLoadingRaisesRequestBit2AndSkipsOneLayoutUpdate)
{
    UiInstallSceneHooks();
    ASSERT_NE(SceneUiHooks().loadingBegin, nullptr);
    ASSERT_NE(SceneUiHooks().loadingEnd, nullptr);
    // Bit 1 is raised first so that the loading bit can be seen to join it and later to leave it
    // standing.
    UiShowRequestBit1();
    SceneUiLoadingBegin();
    EXPECT_EQ(UiGetRequestBits(), 0x2u | kUiRequestSceneLoading);
    // Taking the skip also clears it: the first call gives 1 and the second 0, so one loading
    // start skips a single update.
    EXPECT_EQ(UiWords::TakeIdAppSkip(), 1);
    EXPECT_EQ(UiWords::TakeIdAppSkip(), 0) << "for one frame";
    SceneUiLoadingEnd();
    EXPECT_EQ(UiGetRequestBits(), 0x2u);
    EXPECT_EQ(UiWords::TakeIdAppSkip(), 0);
    UiClearRequestBit1();

    UiWords::SetRunning(0);
    SceneUiLoadingBegin();
    // Running is set again before the reads, so the zeros show that the begin left nothing behind
    // and not that the reads were refused.
    UiWords::SetRunning(1);
    EXPECT_EQ(UiGetRequestBits(), 0u);
    EXPECT_EQ(UiWords::TakeIdAppSkip(), 0);
}

// The step callbacks capture nothing, so they record their order in this global string: G for the
// group, F for the flow.
std::string gSteps;

// Game-state flag 22 is bit 0x200 of word 2 itself, so under the order
// switch the group never runs.
TEST_F(UiSystemScene, TheOrderSwitchPutsTheFlowFirstAndFlag22HoldsTheGroupBack)
{
    // Only bit 0x200 changes the outcome. Its neighbours 0x100 and 0x400 leave the group first,
    // and 0x300 acts like 0x200 alone.
    const struct {
        std::uint32_t word2;
        const char* steps;
    } cases[] = {{0, "GF"}, {0x100, "GF"}, {0x400, "GF"}, {0x200, "F"}, {0x300, "F"}};
    for (const auto& c : cases) {
        GameFlags::Store(2, c.word2);
        gSteps.clear();
        UiOrderedFrameSteps([] { gSteps += 'G'; }, [] { gSteps += 'F'; });
        EXPECT_EQ(gSteps, c.steps) << std::hex << c.word2;
    }
    // The fixture does not clear the game flags, so word 2 is put back here.
    GameFlags::Store(2, 0);
}

// An element that counts its closes and reports its sub-screen hand-shake
// done at once.
class cCountedSub : public HudSubScreenWork {
public:
    int closes = 0;
    int IsReady() override { return 1; }
    int IsOpened() override { return 1; }
    void OnClose() override { ++closes; }
};

// Owns every element made. The flow and the message layout get raw pointers, and keeping the
// elements here after their close lets a test read the close count.
std::vector<std::unique_ptr<cCountedSub>> gMade;

cCountedSub* Make()
{
    // Elements are kept in creation order, so gMade[0] is the first one asked for, whichever
    // holder asked.
    gMade.push_back(std::make_unique<cCountedSub>());
    return gMade.back().get();
}

// Adds the heap, managers and element sources that the flow and the message layout need for a
// scene release with something open. Both sources draw from Make, so one list shows everything
// that was created.
class UiSceneReleaseTest : public UiSystemScene {
protected:
    Hw::cHeapSystem heap;
    void SetUp() override
    {
        UiSystemScene::SetUp();
        gMade.clear();
        // The heap comes first because both managers started below are given it.
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        ASSERT_EQ(cFadeManager::Init(&heap), 1);
        UiFlow::cHooks hooks;
        hooks.createElement = [](std::uint32_t, int) -> cHudWork* { return Make(); };
        UiFlow::SetHooks(hooks);
        UiFlow::Init();
        UiMessageLayout::Clear();
        UiMessageLayout::SetElementSource([](int) -> cHudWork* { return Make(); });
    }
    void TearDown() override
    {
        // The flow is aborted and the layout cleared while their elements still exist; gMade is
        // emptied only after both have let go. The heap outlasts the managers that use it.
        UiFlow::Abort();
        UiFlow::SetHooks({});
        UiMessageLayout::SetElementSource(nullptr);
        UiMessageLayout::Clear();
        cFadeManager::Shutdown();
        OTGManager::Cleanup();
        heap.Destroy();
        gMade.clear();
        UiSystemScene::TearDown();
    }
};

TEST_F(UiSceneReleaseTest, TheMessageLayoutHoldsOneElementUntilItIsClosed)
{
    EXPECT_EQ(UiMessageLayout::IsClosed(), 1);
    UiMessageLayout::Open(7);
    // A second open while one is held is ignored: no element is made and the parameter stays 7
    // instead of becoming 8.
    UiMessageLayout::Open(8);
    ASSERT_EQ(gMade.size(), 1u) << "one element while open";
    EXPECT_EQ(UiMessageLayout::Get(), gMade[0].get());
    EXPECT_EQ(UiMessageLayout::GetParameter(), 7);
    EXPECT_EQ(UiMessageLayout::IsClosed(), 0);
    UiMessageLayout::Close();
    EXPECT_EQ(gMade[0]->closes, 1);
    EXPECT_EQ(UiMessageLayout::Get(), nullptr);
    EXPECT_EQ(UiMessageLayout::IsClosed(), 1);
    UiMessageLayout::Close();
    EXPECT_EQ(gMade[0]->closes, 1) << "nothing left to close";

    // Without a source the holder keeps only its open word.
    UiMessageLayout::SetElementSource(nullptr);
    // With no element to ask, the open word alone decides IsClosed, so the layout counts as open
    // while Get gives null.
    UiMessageLayout::Open(3);
    EXPECT_EQ(UiMessageLayout::Get(), nullptr);
    EXPECT_EQ(UiMessageLayout::IsClosed(), 0);
}

TEST_F(UiSceneReleaseTest, TheSceneReleaseEndsTheFlowsRunAndClosesTheMessageLayout)
{
    UiFlow::Open(UiFlow::kScript);
    // The update after the open is what brings the flow's element into being, so it is gMade[0]
    // and the layout's is gMade[1].
    UiFlow::Update();
    ASSERT_EQ(UiFlow::IsIdle(), 0);
    ASSERT_NE(UiFlow::GetElement(), nullptr);
    UiMessageLayout::Open(1);
    ASSERT_EQ(gMade.size(), 2u);

    UiSceneRelease();
    EXPECT_EQ(UiFlow::IsIdle(), 1);
    EXPECT_EQ(UiFlow::GetElement(), nullptr);
    EXPECT_EQ(gMade[0]->closes, 1) << "the flow's element";
    EXPECT_EQ(UiMessageLayout::IsClosed(), 1);
    EXPECT_EQ(gMade[1]->closes, 1) << "the message layout's element";

    // Both holders dropped their pointers in the first release, so a repeat finds nothing and the
    // close count stays at 1.
    UiSceneRelease();
    EXPECT_EQ(gMade[0]->closes, 1) << "a second release closes nothing again";
}

} // namespace
