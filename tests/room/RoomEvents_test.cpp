// A room task's events on the scripted event player: the wait lasts the
// script's frames, the result is its skip answer, the room's hooks run.

#include "scene/roomdata/RoomDataRig.h"

#include "event/RoomEventScript.h"
#include "scene/cRoom.h"

#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;
namespace RES = RoomEventScript;

// Filled by Cut, which the hook row holds as a plain function and so has no room or fixture to
// write to; SetUp empties it before each test.
std::vector<std::string> gSeen;

struct cEventRoom : cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}
    // Runs as the room's task: each wait returns once its event is over, so results holds the
    // answers in play order, and control is given back last.
    void Sequence(int)
    {
        results.push_back(Pool::PlayEventAndWait(0, 0x20));
        results.push_back(Pool::PlayEventAndWait(0, 0x21));
        Pool::EndScriptControl(0);
    }
    std::vector<int> results;
};

void Cut(EventHookArgs& a)
{
    if (a.TestPoint(1, 0))
        gSeen.push_back("cut 1");
}

constexpr EventConfigRow kHooks[] = {{0x20, 0, nullptr, Cut, nullptr, nullptr},
                                     {-1, 0, nullptr, nullptr, nullptr, nullptr}};

struct RoomEvents : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        RES::Reset();
        gSeen.clear();
    }
    void TearDown() override
    {
        RES::Reset();
        RoomDataTest::TearDown();
    }
};

TEST_F(RoomEvents, ATaskWaitsForItsEventsAndGetsTheirSkipAnswers)
{
    // Cut tests for point (1, 0) alone, so the other two points must add nothing to gSeen.
    const RES::cPoint points[] = {{0, 0}, {0, 1}, {1, 0}};
    RES::SetScript({0, 0x20, 3, points, 3, 0});
    // Skip answer 1 ends this event after one frame of its ten, while 0x20 answers 0 and runs its
    // full three.
    RES::SetScript({0, 0x21, 10, nullptr, 0, 1});
    RES::AddHookList(RES::kChapterList, kHooks);
    cEventRoom room;
    ASSERT_NE(room.StartScript(&cEventRoom::Sequence, 0, 0), nullptr);
    // Waiting for the last task to end also keeps Sequence from outliving the room on this stack,
    // whose results it writes.
    const int frames = FramesUntil([] { RES::Step(); }, [] { return Pool::GetTaskCount() == 0; });
    EXPECT_EQ(room.results, (std::vector<int>{0, 1}));
    EXPECT_EQ(frames, 1 + 3 + 1) << "the first pass, event 0x20's three frames, event 0x21's skip";
    EXPECT_EQ(gSeen, (std::vector<std::string>{"cut 1"}));
    EXPECT_FALSE(ScriptControl());
}

} // namespace
