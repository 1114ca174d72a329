// The words the debug rooms read and the calls they make through the
// player view: the long-fall word of the fall action, the prop hold and
// the lift offer; in room 0x140 the fall test asks the room.

#include "FixturePlayerTest.h"

#include "fixtures/RoomPackWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/RoomContext.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "player/PlayerOffers.h"
#include "room/cR140.h"
#include "state/GameProgress.h"
#include "scene/SceneFlagStore.h"

#include <gtest/gtest.h>

namespace {

// Drives single methods of a player and checks the words they leave behind, with no frame loop in
// between. SetUp publishes the fixture's player as gPlayer, and the view tests reach that same
// object through MainPlayerView. The last test builds a small room pack and loads it into the
// scene flag store, so that the player's question is answered by the room. Flag word 2 and gPlayer
// are global, so TearDown clears both.
struct PlayerRoomWordsTest : player_test::cFixturePlayerTest {
    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is asked for
        // here before p is published.
        if (HasFatalFailure())
            return;
        gPlayer = p;
    }
    void TearDown() override
    {
        GameFlags::Store(2, 0);
        gPlayer = nullptr;
    }
};

TEST_F(PlayerRoomWordsTest, TheLongFallWordRisesAfter180FramesOfFallingAndDropsOnLanding)
{
    p->SetPlayerAction(cObj::kModeNormal, pl0000::kActionFall, 0, 2);
    p->groundFlag = 0;
    // 179 updates leave the word at 0 and the next one, the 180th, raises it.
    for (int f = 0; f < 179; ++f)
        p->UpdateLongFall();
    EXPECT_EQ(p->longFall, 0);
    p->UpdateLongFall();
    EXPECT_EQ(p->longFall, 1);
    p->UpdateLongFall();
    EXPECT_EQ(p->longFall, 1);
    // Ground: the word and the count go at once.
    p->groundFlag = 1;
    p->UpdateLongFall();
    EXPECT_EQ(p->longFall, 0);
    p->groundFlag = 0;
    // Had landing kept the old count, the word would rise within these 179 updates.
    for (int f = 0; f < 179; ++f)
        p->UpdateLongFall();
    EXPECT_EQ(p->longFall, 0);
    // Another action ends the count too.
    p->SetPlayerAction(cObj::kModeNormal, 0, 0, 0);
    p->UpdateLongFall();
    p->SetPlayerAction(cObj::kModeNormal, pl0000::kActionFall, 0, 2);
    p->UpdateLongFall();
    EXPECT_EQ(p->longFall, 0);
    // The count had stood at 179; one update under another action dropped it, so this fall is at
    // its first frame.
    EXPECT_FLOAT_EQ(p->longFallFrames, 1.0f);
}

TEST_F(PlayerRoomWordsTest, ThePropHoldAndTheLiftOfferGoThroughThePlayerView)
{
    cPlayerView* view = MainPlayerView();
    ASSERT_EQ(view, static_cast<cPlayerView*>(p));
    p->Angles() = D3DXVECTOR4(0.3f, 1.0f, -0.2f, 0.0f);
    view->StartPropHold();
    EXPECT_EQ(p->propHold, 1);
    EXPECT_TRUE(p->IsAction(cObj::kModeNormal, pl0000::kActionPropHold));
    EXPECT_FLOAT_EQ(p->Angles().x, 0.0f);
    EXPECT_FLOAT_EQ(p->Angles().z, 0.0f);

    cGameObj crate;
    // The offer is read back as this serial, not as a pointer.
    crate.serial = 4321;
    p->SetPlayerAction(cObj::kModeNormal, 0, 0, 0);
    p->groundFlag = 1;
    p->frame.mInteractWindow = 1;
    p->frame.moves.mNeutralMove = 1;
    GameFlags::Store(2, 0x80000000);
    view->OfferLiftable(&crate);
    EXPECT_EQ(p->liftOfferHandle, 0u) << "under script control";
    // One condition is broken at a time, so the flag goes back before the player is put in the
    // air.
    GameFlags::Store(2, 0);
    p->groundFlag = 0;
    view->OfferLiftable(&crate);
    EXPECT_EQ(p->liftOfferHandle, 0u) << "in the air";
    p->groundFlag = 1;
    view->OfferLiftable(&crate);
    EXPECT_EQ(p->liftOfferHandle, 4321u);
}

TEST_F(PlayerRoomWordsTest, InRoom0x140ThePitFallTestFollowsTheRoomsFallArea)
{
    using namespace fixtures;
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1u << 20), 1);
    SceneFlagStore::Init(&heap);
    RoomPackSpec spec;
    spec.room = cR140::kRoom;
    // One trigger sphere of radius 2 about the origin.
    spec.others = {RoomMember(cR140::kRoom, "sca", BuildSca({{32, 0, 0, TriggerSphere(D3DXVECTOR3(0, 0, 0), 2.0f)}}))};
    const Bytes pack = BuildRoomPack(spec);
    cRoomContext context;
    context.roomId = cR140::kRoom;
    context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
    SceneFlagStore::LoadRoom(context);
    GameFlags::SetBits(2, 0x1000);
    const int savedRoom = gGameProgress.checkpoint.areaRoom;
    gGameProgress.checkpoint.areaRoom = cR140::kRoom;
    // Far from the area's point: the answer is the area's, not the position's.
    p->Position() = D3DXVECTOR4(500.0f, 0.0f, 500.0f, 1.0f);
    // The point is 10 from the centre, outside the radius of 2, so the answer is 0; at the centre
    // it becomes 1.
    SceneFlagStore::UpdateAt(D3DXVECTOR3(10.0f, 0, 0));
    EXPECT_EQ(p->InPitFallZone(), 0);
    SceneFlagStore::UpdateAt(D3DXVECTOR3(0.0f, 0, 0));
    EXPECT_EQ(p->InPitFallZone(), 1);
    // The area is still occupied here, and the room number alone turns the answer to 0.
    gGameProgress.checkpoint.areaRoom = 0x130;
    EXPECT_EQ(p->InPitFallZone(), 0) << "another room";
    gGameProgress.checkpoint.areaRoom = savedRoom;
    GameFlags::ClearBits(2, 0x1000);
    // The store was set up on this heap, so it lets go before the heap is destroyed.
    SceneFlagStore::ReleaseAll();
    heap.Destroy();
}

} // namespace
