// The thrown bomb bm0301 (armed after 15 frames, a hit's quiet vanish, the
// bounces and the spent timer, the free holder) and the popping bm0302, on
// the gimmick base.

#include "BreakFixture.h"

#include "effectobj/SoundLog.h"
#include "gimmick/base/cGimmickObj.h"
#include "gimmick/thrown/ThrownGimmicks.h"
#include "hit/cColck.h"
#include "hw/input/InputPoll.h"
#include "obj/Player.h"

#include <type_traits>

namespace {

using namespace break_test;

static_assert(std::is_base_of_v<cGimmickObj, bm0301> && std::is_base_of_v<cGimmickObj, bm0302>);

// A bomb whose ground probe reports a contact at the segment's end while on.
class cProbedBomb : public bm0301 {
public:
    using bm0301::bm0301;
    // While on, each probe reports a contact at its end point whatever the room looks like, so a
    // test decides the frame in which the bomb touches ground.
    bool ground = false;

protected:
    int ProbeGround(cColInfo* info, const D3DXVECTOR4& from, const D3DXVECTOR4& to) override
    {
        static_cast<void>(from);
        if (!ground)
            return 0;
        info->position = to;
        return 1;
    }
};

// Swaps the make step of the bomb's id for the probed class, so that an object made by id can be
// steered by its ground flag. TearDown puts the ordinary make steps back after the base has
// finished, because later tests share the class table.
struct Thrown : BreakFixture {
    void SetUp() override
    {
        BreakFixture::SetUp();
        MakeClassAs<cProbedBomb>(ObjClasses::bm0301);
        MakeClassAs<bm0302>(ObjClasses::bm0302);
        // The pad state is global, so it is cleared on both sides of a test.
        gPadState[0] = Hw::cPadState{};
    }
    void TearDown() override
    {
        gPadState[0] = Hw::cPadState{};
        gPlayer = saved;
        BreakFixture::TearDown();
        // The program's own make steps of the two.
        MakeClassAs<bm0301>(ObjClasses::bm0301);
        MakeClassAs<bm0302>(ObjClasses::bm0302);
    }
    template <class T>
    T* MakeObj(std::uint32_t id)
    {
        T* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        GiveModel(*o);
        o->spawnFlags = 1;
        if (o->Init() != 1)
            return nullptr;
        // An own scale of 1 makes one call of Frame count as one whole frame, which the frame
        // counts in the tests rely on.
        o->timeScaleHandle.SetOwnScale(1.0f);
        return o;
    }
    // One object frame in its fixed order. PostUpdate belongs to it because following a holder
    // happens there.
    static void Frame(bm0301& b)
    {
        b.PreUpdate();
        b.Update();
        b.PostUpdate();
    }
    // Initialised when the fixture is constructed, so it holds the player from before any SetUp
    // ran.
    cGameObj* saved = gPlayer;
};

TEST_F(Thrown, TheBombIsArmedOnlyFromItsSixteenthFrameAndKeepsWOne)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->hp, 1);
    EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
    bm0301Ops::SetVelocity(*b, D3DXVECTOR4(0.1f, 0.0f, 0.0f, 0.0f));
    // A deliberately bad w: added up over sixteen frames it would bring the position's w to 81
    // instead of 1.
    b->velocity.w = 5.0f;
    bm0301Ops::Launch(*b);
    for (int f = 1; f <= 15; ++f) {
        Frame(*b);
        EXPECT_EQ(b->contactAttack, 0) << "frame " << f;
    }
    Frame(*b);
    EXPECT_EQ(b->contactAttack, 1);
    EXPECT_EQ(b->blast, 0);
    EXPECT_FLOAT_EQ(b->Position().w, 1.0f);
    // Sixteen frames at 0.1 a frame.
    EXPECT_NEAR(b->Position().x, 1.6f, 1e-4f);
    EXPECT_EQ(b->action, bm0301::kActionFly);
}

TEST_F(Thrown, AHitInFlightVanishesWithoutABlastAndRetires180FramesLater)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    b->Throw();
    Frame(*b);
    b->TakeHit();
    EXPECT_EQ(b->hp, 0);
    // Parameter 1 marks the end by a hit. The end by the timer, tested below, leaves 0 and does
    // blast.
    EXPECT_EQ(b->parameter, 1);
    // Runs 179 frames; the single frame after the loop is the 180th, in which the bomb retires.
    for (int f = 1; f < 180; ++f) {
        Frame(*b);
        ASSERT_EQ(b->blast, 0) << f;
        ASSERT_EQ(b->contactAttack, 0) << f;
        ASSERT_FALSE(b->IsRetired()) << f;
    }
    EXPECT_EQ(b->IsActive(), 0);
    Frame(*b);
    EXPECT_TRUE(b->IsRetired());
}

TEST_F(Thrown, ARisingContactNeitherBouncesNorExplodesAndASpentTimerWaitsForAFallingOne)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    b->Throw();
    Frame(*b);
    // Below 0 means spent, so from here a contact may set off the blast if the bomb is falling.
    b->actionTimer = -1.0f;
    b->verticalSpeed = 0.5f;
    b->ground = true;
    Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionFly) << "rising: no explosion";
    // One frame takes 0.01 off the speed and nothing else; a bounce would have changed it further.
    EXPECT_FLOAT_EQ(b->verticalSpeed, 0.49f) << "rising: no bounce";
    // Spent in the air: nothing until it falls onto the ground.
    b->ground = false;
    // At 0.01 a frame the 0.49 left is used up after 49 frames, so after 60 the bomb is falling.
    for (int i = 0; i < 60; ++i)
        Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionFly);
    EXPECT_LT(b->verticalSpeed, 0.0f);
    b->ground = true;
    Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionBlast);
    EXPECT_EQ(b->parameter, 0);
    // The blast: 30 frames of blast flags.
    int blasts = 0;
    // Ten frames more than the blast should last, so one that ran too long would raise the sum
    // above 30.
    for (int i = 0; i < 40; ++i) {
        Frame(*b);
        blasts += b->blast;
    }
    EXPECT_EQ(blasts, 30);
}

TEST_F(Thrown, AFallingContactBeforeTheTimerBouncesUpward)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    b->Throw();
    Frame(*b);
    b->verticalSpeed = -0.2f;
    // Time left on the timer is what makes this contact a bounce rather than a blast.
    b->actionTimer = 50.0f;
    b->ground = true;
    Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionFly);
    EXPECT_GE(b->verticalSpeed, 0.2f);
    EXPECT_LE(b->verticalSpeed, 0.3f);
}

TEST_F(Thrown, TheHolderCarriesTheBombUntilItRetires)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    cBreakObj* carrier = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(carrier, nullptr);
    // A null carrier is accepted and leaves the bomb without a holder.
    bm0301Ops::AttachToCarrier(*b, nullptr, 2, D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(b->Holder(), nullptr);
    carrier->Position() = D3DXVECTOR4(5.0f, 2.0f, 0.0f, 1.0f);
    // The bomb follows the carrier's bone matrix, so the new position has to be worked into the
    // matrices first. The offset of 0.7 then gives x = 5.7.
    carrier->UpdateMatrices();
    b->SetHolder(carrier, 0, D3DXVECTOR4(0.7f, 0.0f, 0.0f, 1.0f));
    b->PostUpdate();
    EXPECT_NEAR(b->Position().x, 5.7f, 1e-4f);
    EXPECT_NEAR(b->Position().y, 2.0f, 1e-4f);
    carrier->Retire();
    EXPECT_EQ(b->Holder(), nullptr);
    // Moved to the origin so that a bomb still being carried would show up by jumping back to 5.7.
    b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    b->PostUpdate();
    EXPECT_EQ(b->Position().x, 0.0f) << "free once the holder retired";
}

TEST_F(Thrown, Bm0302PopsOnlyStrictlyInsideFiveUnits)
{
    auto* b = MakeObj<bm0302>(0xc0302);
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(player, nullptr);
    effectobj_test::cSoundLog sounds;
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionWait) << "no player";
    gPlayer = player;
    // In the player's category it measures nothing (the player's phase may
    // be writing its centre); the update order puts it one later.
    player->centre = b->centre;
    // The distance is 0 here, so the category is the one thing that keeps it waiting.
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionWait) << "not after the player";
    b->category = player->category + 1;
    player->centre = b->centre + D3DXVECTOR4(5.0f, 0.0f, 0.0f, 0.0f);
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionWait) << "exactly 5";
    player->centre = b->centre + D3DXVECTOR4(0.0f, 0.0f, 4.99f, 0.0f);
    // At 4.99 units it changes to the pop action within this update; the meshes and the sound
    // follow in the next ones.
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionPop);
    b->Update();
    EXPECT_EQ(Shown(*b), std::vector<std::string>{});
    // A second update in the pop action, to show that the sound isn't played again and the object
    // isn't retired.
    b->Update();
    ASSERT_EQ(sounds.plays.size(), 1u) << "once";
    EXPECT_EQ(sounds.plays[0].bank, "room");
    EXPECT_EQ(sounds.plays[0].cue, bm0302::kRoomCue);
    EXPECT_FALSE(b->IsRetired());
}

} // namespace
