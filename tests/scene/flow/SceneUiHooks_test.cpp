// The scene's calls into the UI through its hook table: the scene start
// resets the UI, then the HUD; the entry selects the area's layouts with
// the area room set and holds until they are in; the scene end releases
// the UI before the next start, a stop releases all of it; the entry's
// loading begins on its first frame and ends with it.

#include "SceneTestSupport.h"

#include "scene/SceneUiHooks.h"

#include <string>
#include <vector>

namespace {

using namespace SceneManager;

constexpr int kHookArea = 0x120;
constexpr int kHookNextArea = 0x130;

struct cHookLog {
    std::vector<std::string> calls;
    std::vector<int> selectRooms;
    int layoutsIn = 1;
    // "begin" and "end" of loading, with the scene state at each.
    std::vector<std::string> loading;
    std::vector<int> loadingStates;
};
cHookLog gHookLog;

struct SceneUiHooksFlow : SceneTest {
    void SetUp() override
    {
        SceneTest::SetUp();
        gHookLog = cHookLog{};
        cSceneUiHooks hooks;
        hooks.sceneReset = [] { gHookLog.calls.push_back("reset"); };
        hooks.hudReset = [] { gHookLog.calls.push_back("hud"); };
        hooks.selectSceneName = [] {
            gHookLog.calls.push_back("select");
            gHookLog.selectRooms.push_back(GetRoomId());
        };
        hooks.requestAreaLayouts = [] {
            gHookLog.calls.push_back("request");
            return 1;
        };
        hooks.areaLayoutsReady = [] { return gHookLog.layoutsIn; };
        hooks.sceneRelease = [] { gHookLog.calls.push_back("release"); };
        hooks.sceneReleaseAll = [] { gHookLog.calls.push_back("releaseAll"); };
        hooks.loadingBegin = [] {
            gHookLog.loading.push_back("begin");
            gHookLog.loadingStates.push_back(GetState());
        };
        hooks.loadingEnd = [] {
            gHookLog.loading.push_back("end");
            gHookLog.loadingStates.push_back(GetState());
        };
        SetSceneUiHooks(hooks);
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        SetSceneUiHooks(cSceneUiHooks{});
    }
    void StartGame(int room)
    {
        SetEntryRoom(room, 0);
        ASSERT_NE(tasks.CreateTask(GameTaskMain, nullptr, 0, -1), 0u);
    }
    int FramesUntilState(int state) { return FramesUntil([state] { return GetState() == state; }); }
};

TEST_F(SceneUiHooksFlow, TheEntryHoldsUntilTheAreasLayoutsAreInAndEachSceneResetsAndReleasesTheUi)
{
    gHookLog.layoutsIn = 0;
    StartGame(kHookArea);
    EXPECT_EQ(FramesUntilState(kStatePlay), 400) << "held for the area's layouts";
    EXPECT_EQ(GetState(), kStateEntry);
    gHookLog.layoutsIn = 1;
    EXPECT_LT(FramesUntilState(kStatePlay), 400);
    const std::vector<std::string> entered = {"reset", "hud", "select", "request"};
    EXPECT_EQ(gHookLog.calls, entered);
    ASSERT_EQ(gHookLog.selectRooms.size(), 1u);
    EXPECT_EQ(gHookLog.selectRooms[0], kHookArea) << "the area room is set before its layouts are chosen";

    RequestRoom(kHookNextArea, 0, 0);
    EXPECT_LT(FramesUntilState(kStatePlay), 400);
    const std::vector<std::string> next = {"reset", "hud", "select", "request", "release",
                                           "reset", "hud", "select", "request"};
    EXPECT_EQ(gHookLog.calls, next);
    EXPECT_EQ(gHookLog.selectRooms.back(), kHookNextArea);

    SceneManager::Stop();
    EXPECT_EQ(gHookLog.calls.back(), "releaseAll");
}

TEST_F(SceneUiHooksFlow, LoadingBeginsWithTheEntryAndEndsWithItAndWithTheScene)
{
    gHookLog.layoutsIn = 0;
    StartGame(kHookArea);
    EXPECT_EQ(FramesUntilState(kStatePlay), 400);
    EXPECT_EQ(gHookLog.loading, std::vector<std::string>{"begin"}) << "still loading";
    gHookLog.layoutsIn = 1;
    EXPECT_LT(FramesUntilState(kStatePlay), 400);
    EXPECT_EQ(gHookLog.loading, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(gHookLog.loadingStates, (std::vector<int>{kStateEntry, kStateEntry}));

    RequestRoom(kHookNextArea, 0, 0);
    EXPECT_LT(FramesUntilState(kStatePlay), 400);
    EXPECT_EQ(gHookLog.loading, (std::vector<std::string>{"begin", "end", "end", "begin", "end"}))
        << "the scene's end clears it too";
    SceneManager::Stop();
    EXPECT_EQ(gHookLog.loading.back(), "end");
}

} // namespace
