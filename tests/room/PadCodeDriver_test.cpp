// Room 0x120's pad-code areas: entering area 50, 51 or 52 starts the service
// over with its reward group, and the service steps only while the player
// is inside one of them and neither game-state bit holds it.

#include "room/PadCodeDriver.h"

#include "event/PadCodeUnlock.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/RoomContext.h"
#include "state/GameProgress.h"
#include "scene/SceneFlagStore.h"
#include "scene/cRoom.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

struct cPadCodeRoom : cRoom {
    void Start() override {}
    void Update() override { PadCodeDriver::Update(*this); }
    void Release() override {}
};

// Areas 50, 51 and 52 along x at 0, 10 and 20; an unrelated area 53 at 30.
class PadCodeDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cGameProgress::Clear();
        ASSERT_EQ(heap.Create(8u << 20), 1);
        SceneFlagStore::Init(&heap);
        std::vector<ScaArea> areas;
        for (int i = 0; i < 4; ++i)
            areas.push_back({static_cast<std::uint16_t>(50 + i), 1, 0,
                             TriggerCylinder(D3DXVECTOR3(10.0f * float(i), 0, 0), 2, -10, 10)});
        RoomPackSpec spec;
        spec.room = PadCodeDriver::kRoom;
        spec.others = {RoomMember(PadCodeDriver::kRoom, "sca", BuildSca(areas))};
        pack = BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = PadCodeDriver::kRoom;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
        room.roomId = PadCodeDriver::kRoom;
        PadCodeUnlock::Reset();
        PadCodeUnlock::ClearGroups();
        gPadState[0] = Hw::cPadState{};
    }
    void TearDown() override
    {
        SceneFlagStore::ReleaseAll();
        GameFlags::Store(2, 0);
        GameFlags::Store(10, 0);
        gPadState[0] = Hw::cPadState{};
        PadCodeUnlock::Reset();
        cGameProgress::Clear();
        heap.Destroy();
    }
    // One frame with the player at x, pressing the first button of row 0.
    void FrameAt(float x, std::uint32_t press)
    {
        SceneFlagStore::UpdateAt(D3DXVECTOR3(x, 0, 0));
        gPadState[0].pressed = press;
        room.Update();
    }

    Hw::cHeapSystem heap;
    Bytes pack;
    cPadCodeRoom room;
};

TEST_F(PadCodeDriverTest, EnteringAnAreaEnablesItsGroupOnly)
{
    const struct {
        float x;
        std::int32_t groups;
    } cases[] = {{0, 2}, {10, 4}, {20, 1}};
    for (const auto& c : cases) {
        FrameAt(40, 0);
        FrameAt(c.x, 0);
        EXPECT_EQ(PadCodeUnlock::State().groups, c.groups) << c.x;
        FrameAt(c.x, 0);
        EXPECT_EQ(PadCodeUnlock::State().groups, c.groups) << "only on entering, at " << c.x;
    }
    FrameAt(30, 0);
    EXPECT_EQ(PadCodeUnlock::State().groups, 1) << "area 53 is not one of them";
}

TEST_F(PadCodeDriverTest, TheServiceStepsInsideTheAreasWhileNothingHoldsIt)
{
    // Area 52 enables group 1: row 0's first press advances the attempt.
    const std::uint32_t first = PadCodeTable[0].masks[0];
    struct Case {
        const char* name;
        float x;
        std::uint32_t word2, word10;
        int advances;
    };
    const Case cases[] = {
        {"inside", 20, 0, 0, 1},
        {"outside every area", 40, 0, 0, 0},
        {"in area 53", 30, 0, 0, 0},
        {"script control", 20, 0x80000000u, 0, 0},
        {"word 10 bit 31", 20, 0, 0x80000000u, 0},
        {"other bits", 20, 0x40000000u, 0x40000000u, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameAt(40, 0);
        FrameAt(20, 0); // entered: group 1, attempt at 0
        GameFlags::Store(2, c.word2);
        GameFlags::Store(10, c.word10);
        FrameAt(c.x, first);
        EXPECT_EQ(PadCodeUnlock::State().position, c.advances);
        GameFlags::Store(2, 0);
        GameFlags::Store(10, 0);
    }
}

} // namespace
