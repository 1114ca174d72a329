// The UI's request queue, the guards of the scene hooks and entry points,
// and the scene's hook table as the UI installs it.

#include "scene/SceneUiHooks.h"
#include "ui/UiRequestQueue.h"
#include "ui/UiSystemHolders.h"
#include "ui/UiSystemScene.h"
#include "ui/screen/UiEntryPoints.h"

#include <gtest/gtest.h>

namespace {

class UiSystemScene : public ::testing::Test {
protected:
    void SetUp() override { UiWords::SetRunning(1); }
    void TearDown() override
    {
        UiWords::SetRunning(0);
        UiRequestQueue::Shutdown();
        UiRemoveSceneHooks();
        UiModeState::ClearWords();
    }
};

TEST_F(UiSystemScene, TheQueueKeepsEightRequestsInOrderAndRefusesTheNinth)
{
    EXPECT_EQ(UiRequestQueuePush(1, 2), 0) << "not started";
    UiRequestQueue::Startup();
    // The short forms leave their missing floats at -1.
    EXPECT_EQ(UiRequestQueuePush(10, 0), 1);
    EXPECT_EQ(UiRequestQueuePush(11, 1, 0.5f), 1);
    EXPECT_EQ(UiRequestQueuePush(12, 2, 0.5f, 1.5f), 1);
    EXPECT_EQ(UiRequestQueuePush(13, 3, 0.5f, 1.5f, 2.5f), 1);
    for (int i = 4; i < UiRequestQueue::kCapacity; ++i)
        EXPECT_EQ(UiRequestQueuePush(10 + i, i, 0.5f, 1.5f, 2.5f, 3.5f), 1);
    EXPECT_EQ(UiRequestQueuePush(99, 99), 0) << "full";
    EXPECT_EQ(UiRequestQueue::Count(), UiRequestQueue::kCapacity);

    const float given[4] = {0.5f, 1.5f, 2.5f, 3.5f};
    UiRequestQueue::cRequest r;
    for (int i = 0; i < UiRequestQueue::kCapacity; ++i) {
        ASSERT_EQ(UiRequestQueue::Pop(&r), 1);
        EXPECT_EQ(r.a, 10 + i);
        EXPECT_EQ(r.b, i);
        const float floats[4] = {r.x, r.y, r.z, r.w};
        for (int f = 0; f < 4; ++f)
            EXPECT_FLOAT_EQ(floats[f], f < i ? given[f] : -1.0f) << "request " << i << " float " << f;
    }
    EXPECT_EQ(UiRequestQueue::Pop(&r), 0);
    // Emptied, it takes requests again past the ring's end.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(UiRequestQueuePush(20 + i, 0), 1);
    ASSERT_EQ(UiRequestQueue::Pop(&r), 1);
    EXPECT_EQ(r.a, 20);

    UiWords::SetRunning(0);
    EXPECT_EQ(UiRequestQueuePush(30, 0), 0) << "the UI is not running";
    UiRequestQueue::Shutdown();
    EXPECT_EQ(UiRequestQueue::Count(), 0) << "shut-down drops what was queued";
    EXPECT_EQ(UiRequestQueue::Push(UiRequestQueue::cRequest{}), 0);
}

TEST_F(UiSystemScene, HooksAndEntryPointsChangeNothingWhileTheUiIsNotRunning)
{
    UiModeState::SetWord(0, 5);
    UiModeState::SetWord(1, 6);
    UiWords::SetRunning(0);
    UiSceneReset();
    UiSceneRelease();
    EXPECT_EQ(UiModeState::GetWord(0), 5);
    EXPECT_EQ(UiModeState::GetWord(1), 6);
    EXPECT_EQ(UiRequestAreaLayouts(), 0);
    EXPECT_EQ(UiAreaLayoutsReady(), 1);
    EXPECT_EQ(UiEventLayoutIsReady(7), 1);

    UiWords::SetRunning(1);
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
    ASSERT_NE(SceneUiHooks().sceneReset, nullptr);
    ASSERT_NE(SceneUiHooks().hudReset, nullptr);
    // The scene start reaches the UI's reset (the HUD's reset is its own
    // library's to test).
    SceneUiHooks().sceneReset();
    EXPECT_EQ(UiModeState::GetWord(0), 0);
    UiRemoveSceneHooks();
    EXPECT_EQ(SceneUiHooks().sceneReset, nullptr);
    EXPECT_EQ(SceneUiHooks().sceneRelease, nullptr);
}

} // namespace
