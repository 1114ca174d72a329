// The room set pieces (the room objects made without their Init, which
// needs the resident core pack): et0054 rises in 200 updates and sinks in 100 once
// its flag is set, whatever the time scale; et0092 keeps falling in action
// 1 with its box; the effect spot seen, unseen and seen again starts twice;
// et0508 retires after 420 frames; the anchors and markers stand inactive;
// the vents wait out room 0x140's window and shake the pad within 17 units;
// the hit target sounds the attacking action's cue, and 421 alone when a hit
// kills it.

#include "CameraView.h"
#include "EffectFixture.h"
#include "SoundLog.h"

#include "effectobj/et0051.h"
#include "effectobj/et0052.h"
#include "effectobj/et0054.h"
#include "effectobj/et0090.h"
#include "effectobj/et0092.h"
#include "effectobj/et0200.h"
#include "effectobj/et0202.h"
#include "effectobj/et0204.h"
#include "effectobj/et0000.h"
#include "effectobj/et0205.h"
#include "effectobj/et0508.h"
#include "effectobj/et00f9.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "hw/app/GameFlags.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "state/ProgressFlags.h"

#include <gtest/gtest.h>

namespace room_set_pieces_test {

struct SetPieceTest : effectobj_test::cCoreFixture {
    effectobj_test::cCameraFixture camera;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        AtHitList::Startup();
        // Progress flags are global. They are cleared before and after each test, so neither an
        // earlier test nor this one can start a set piece in the wrong state.
        ClearProgressFlag(et0054::kSinkFlag);
        ClearProgressFlag(et0200::kWindowOpen);
        ClearProgressFlag(et0200::kWindowShut);
    }
    void TearDown() override
    {
        ClearProgressFlag(et0054::kSinkFlag);
        ClearProgressFlag(et0200::kWindowOpen);
        ClearProgressFlag(et0200::kWindowShut);
        gPlayer = nullptr;
        AtHitList::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // Runs one object's frame in the order pre-update, update, post-update. Tests that need
    // something between the phases call them one by one instead.
    static void Step(cGameObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
};

TEST_F(SetPieceTest, TheRisingEffectRisesIn200UpdatesAndSinksIn100)
{
    auto* e = MakeBare<et0054>(et0054::kId);
    ASSERT_NE(e, nullptr);
    int risen = 0;
    // Reaching step 2 marks the end of the rise, and the limit of 400 stops the loop if that never
    // happens.
    for (; risen < 400 && e->step != 2; ++risen)
        Step(*e);
    EXPECT_NEAR(static_cast<float>(risen), 200.0f, 1.0f);
    EXPECT_FLOAT_EQ(e->Position().y, et0054::kHigh);
    SetProgressFlag(et0054::kSinkFlag);
    // This step lets the effect notice the flag and change to action 1. It is not part of the
    // sinking count, which is one reason the count is allowed to be off by one.
    Step(*e);
    EXPECT_EQ(e->action, 1);
    int sunk = 0;
    for (; sunk < 400 && !e->IsRetired(); ++sunk)
        Step(*e);
    EXPECT_NEAR(static_cast<float>(sunk), 100.0f, 1.0f);
    EXPECT_FLOAT_EQ(e->Position().y, et0054::kLow);
}

TEST_F(SetPieceTest, TheCrusherKeepsFallingInActionOneWithItsBox)
{
    auto* c = MakeBare<et0092>(et0092::kId);
    ASSERT_NE(c, nullptr);
    // Init has not run on this object, so the test picks the time scale channel itself before the
    // first Step.
    c->timeScaleHandle.SetChannel(0);
    Step(*c);
    EXPECT_FLOAT_EQ(c->Position().y, 0.0f) << "at rest";
    c->OnCommand(1);
    float boxY = 0.0f;
    for (int f = 1; f <= 50; ++f) {
        Step(*c);
        // The box height after the first falling frame is the reference for the one after frame
        // 50, which shows that the box moves along and is not placed just once.
        if (f == 1)
            boxY = c->Attack()->boxMatrix._42;
    }
    EXPECT_LT(c->Position().y, -50.0f) << "no lower limit";
    EXPECT_EQ(c->action, 1);
    EXPECT_LT(c->Attack()->boxMatrix._42, boxY) << "the box falls with it";
    EXPECT_EQ(c->Attack()->attackType, et0092::kAttackType);
    // Command 0 stops the fall where it is: the height stays the same and does not go back to the
    // rest position at 0.
    c->OnCommand(0);
    const float y = c->Position().y;
    Step(*c);
    EXPECT_FLOAT_EQ(c->Position().y, y);
}

TEST_F(SetPieceTest, TheSpotSeenTwiceStartsTwice)
{
    auto* s = MakeOwn<et0202>(et0202::kId);
    ASSERT_NE(s, nullptr);
    s->Position() = D3DXVECTOR4(0, 0, 0, 1);
    effectobj_test::cCameraFixture::Look(D3DXVECTOR4(0, 0, -20, 1), D3DXVECTOR4(0, 0, 0, 1));
    Step(*s);
    // The second step with the spot still in view must not count again. Three steps see the spot
    // in all, yet sightings ends at 2, since only the change from unseen to seen counts.
    Step(*s);
    EXPECT_EQ(s->seen, 1);
    // The camera stays at z -20 and turns to look toward z -40, so the spot at the origin is now
    // behind it.
    effectobj_test::cCameraFixture::Look(D3DXVECTOR4(0, 0, -20, 1), D3DXVECTOR4(0, 0, -40, 1));
    Step(*s);
    EXPECT_EQ(s->seen, 0);
    effectobj_test::cCameraFixture::Look(D3DXVECTOR4(0, 0, -20, 1), D3DXVECTOR4(0, 0, 0, 1));
    Step(*s);
    EXPECT_EQ(s->sightings, 2);
}

TEST_F(SetPieceTest, TheCarrierRetiresAfter420FramesAndTheAnchorsStandInactive)
{
    auto* t = MakeOwn<et0508>(et0508::kId);
    ASSERT_NE(t, nullptr);
    int f = 0;
    for (; f < 500 && !t->IsRetired(); ++f)
        Step(*t);
    EXPECT_GT(f, 0);
    EXPECT_NEAR(t->elapsed, et0508::kLife, 1.0f);
    // et0205 serves three of these ids and et0052 the other two. The casts give both branches of
    // the conditional one common type. Only kEt0f00 is expected to be active.
    for (std::uint32_t id : {et0205::kId, et0205::kEt0605, et0205::kEt0f00, et0052::kId, et0052::kSecondId}) {
        cObj* o = id == et0052::kId || id == et0052::kSecondId ? static_cast<cObj*>(MakeOwn<et0052>(id))
                                                              : static_cast<cObj*>(MakeOwn<et0205>(id));
        ASSERT_NE(o, nullptr) << std::hex << id;
        EXPECT_EQ(o->IsActive(), id == et0205::kEt0f00 ? 1 : 0) << std::hex << id;
    }
}

TEST_F(SetPieceTest, TheRoomSwitchIsInertOutsideItsRoomOrWithItsFlagSet)
{
    constexpr std::uint32_t kInRoomWord = 2, kInRoom = 0x1000;
    // The switch gets its 10 hit points only when all three conditions hold: the in-room bit is
    // set, the room is kRoom and its flag is clear. Each other row breaks at least one of them and
    // expects 0.
    struct Case {
        bool inRoom;
        int room;
        bool flagSet;
        int hp;
    } cases[] = {{false, 0, false, 0}, {true, 0x110, false, 0}, {true, et0090::kRoom, false, 10},
                 {true, et0090::kRoom, true, 0}};
    for (const Case& c : cases) {
        GameFlags::ClearBits(kInRoomWord, kInRoom);
        if (c.inRoom)
            GameFlags::SetBits(kInRoomWord, kInRoom);
        gGameProgress.checkpoint.areaRoom = c.room;
        if (c.flagSet)
            SetProgressFlag(et0090::kRoomFlag);
        else
            ClearProgressFlag(et0090::kRoomFlag);
        // The flags and the room must be set before this call, because hp is checked right after
        // it without any Update.
        auto* s = MakeOwn<et0090>(et0090::kEt0091);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->hp, c.hp) << std::hex << c.room << " " << c.flagSet;
        EXPECT_EQ(s->IsActive(), 0);
    }
    GameFlags::ClearBits(kInRoomWord, kInRoom);
    gGameProgress.checkpoint.areaRoom = 0;
    ClearProgressFlag(et0090::kRoomFlag);
}

TEST_F(SetPieceTest, TwoHitsWithinSixtyFramesGiveOneSparkSetAndTwoHitStops)
{
    DmgWkList::Startup();
    auto* spot = MakeOwn<et0204>(et0204::kId);
    ASSERT_NE(spot, nullptr);
    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    spot->Update();
    spot->PostUpdate();
    // A small sphere beside the +z capsule.
    const D3DXMATRIX& m = spot->Root().world;
    // Starts at the root's position and goes 1 along its y axis and 2.3 along its z axis, using
    // the matrix rows. With an unturned root at the origin that is (0, 1, 2.3).
    const D3DXVECTOR4 at(m._41 + m._21 + 2.3f * m._31, m._42 + m._22 + 2.3f * m._32, m._43 + m._23 + 2.3f * m._33,
                         1.0f);
    cAtHit attack;
    // The sphere is set before PreUpdate and the list is emptied right after it, so a strike does
    // not reach the next PreUpdate.
    auto strike = [&](int type) {
        attack.SetTypePower(type, 10, 0.0f);
        attack.SetSphere(1, &player->hitOwner, at, 0.2f);
        spot->PreUpdate();
        AtHitList::Clear();
        spot->Update();
        spot->PostUpdate();
    };
    strike(100);
    // A hit stop for each capsule struck.
    const int perStrike = spot->hitStops;
    EXPECT_GE(perStrike, 1);
    // Only Update is called, so time passes without a new hit. Together with the Update inside the
    // strike this stays well below 60 frames; the later loop of 60 goes past it.
    for (int f = 0; f < 20; ++f)
        spot->Update();
    strike(100);
    EXPECT_EQ(spot->sparks, 1) << "one set of sparks in 60 frames";
    EXPECT_EQ(spot->hitStops, 2 * perStrike);
    // A light attack later: sparks, no hit stop.
    for (int f = 0; f < 60; ++f)
        spot->Update();
    strike(5);
    EXPECT_EQ(spot->sparks, 2);
    EXPECT_EQ(spot->hitStops, 2 * perStrike);
    DmgWkList::Shutdown();
}

TEST_F(SetPieceTest, AVentOutsideItsWindowKeepsItsTimerAndShakesThePadOnlyWithin17)
{
    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    // The jet is published each frame: the hit phase clears the list.
    auto tick = [](et0200& o) {
        Step(o);
        AtHitList::Clear();
    };
    // The sign of reach is the direction along the root's y axis: -11 points down it and 7 points
    // up. The length checks below keep the sign, so a jet the wrong way round fails.
    struct {
        std::uint32_t id;
        float reach;
    } const vents[] = {{et0200::kId, -11.0f}, {et0200::kEt0201, 7.0f}};
    for (const auto& v : vents) {
        SCOPED_TRACE(v.id);
        ClearProgressFlag(et0200::kWindowOpen);
        ClearProgressFlag(et0200::kWindowShut);
        auto* vent = MakeOwn<et0200>(v.id);
        ASSERT_NE(vent, nullptr);
        vent->centre = D3DXVECTOR4(0, 0, 0, 1);
        // Exactly 17 units away, which must not shake the pad; the second burst at 16.9 must. The
        // limit itself is therefore outside.
        player->centre = D3DXVECTOR4(17.0f, 0, 0, 1);
        for (int f = 0; f < 5; ++f)
            tick(*vent);
        EXPECT_EQ(vent->step, 0) << "closed before the window";
        SetProgressFlag(et0200::kWindowOpen);
        tick(*vent);
        // The timer is only known to lie within a range, so the value read here is kept and
        // compared exactly after 300 ticks with the window shut.
        const float timer = vent->burstTimer;
        EXPECT_GE(timer, 119.0f);
        EXPECT_LE(timer, 179.0f);
        SetProgressFlag(et0200::kWindowShut);
        for (int f = 0; f < 300; ++f)
            tick(*vent);
        EXPECT_EQ(vent->burstTimer, timer) << "past the window it keeps its timer";
        EXPECT_EQ(vent->bursts, 0);
        ClearProgressFlag(et0200::kWindowShut);
        int f = 0;
        // The timer is at most 179 at this point, so 200 ticks are enough for the burst once the
        // window is open again.
        for (; f < 200 && vent->bursts == 0; ++f)
            tick(*vent);
        EXPECT_EQ(vent->bursts, 1);
        EXPECT_EQ(vent->vibrations, 0) << "17 units off";
        // The jet grows over 35 frames to its full length along the root's y.
        const cAtHit* jet = vent->Attack();
        ASSERT_NE(jet, nullptr);
        EXPECT_EQ(jet->kind, kAtHitCapsule);
        EXPECT_EQ(jet->attackType, 413);
        EXPECT_EQ(jet->power, 50);
        // On the frame of the burst the jet has one of its 35 parts: -11 / 35 is about -0.314 and
        // 7 / 35 is 0.2. The 40 ticks that follow take it past the full length, where it has to
        // stop growing.
        EXPECT_NEAR(jet->pointB.y - jet->pointA.y, v.reach / 35.0f, 1e-4f);
        for (int k = 0; k < 40; ++k)
            tick(*vent);
        EXPECT_NEAR(jet->pointB.y - jet->pointA.y, v.reach, 1e-4f);
        EXPECT_FLOAT_EQ(vent->attackTimer, 0.0f);
        player->centre = D3DXVECTOR4(16.9f, 0, 0, 1);
        for (f = 0; f < 200 && vent->bursts == 1; ++f)
            tick(*vent);
        EXPECT_EQ(vent->bursts, 2);
        EXPECT_EQ(vent->vibrations, 1) << "just inside 17 units";
    }
}

TEST_F(SetPieceTest, TheTargetSoundsTheActionsCueAndOnlyTheDeathCueWhenKilled)
{
    DmgWkList::Startup();
    effectobj_test::cSoundLog sounds;
    auto* t = MakeOwn<et0051>(et0051::kId);
    ASSERT_NE(t, nullptr);
    t->SetVolumeSphere(0, -1, D3DXVECTOR4(0, 1, 0, 1), 0.5f);
    // The eleven hits below take 1 point each, which leaves the target alive throughout the table.
    t->SetHp(100, -1);
    // The neighbours 7 and 8 mark where cue 424 ends. 422 is expected for 8, 231 and 300, which
    // lie outside the groups that have cues of their own.
    struct {
        int action, cue;
    } const cases[] = {{0, 424}, {7, 424}, {8, 422}, {47, 423}, {79, 423}, {229, 423}, {231, 422},
                       {235, 423}, {113, 425}, {114, 425}, {300, 422}};
    for (const auto& c : cases) {
        effectobj_test::cSoundLog::plays.clear();
        t->volumes[0].SetHit(c.action, 1, D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(0, 1, 0, 1));
        t->PreUpdate();
        // The hit mark is taken back by hand, so each row starts with only its own hit.
        t->volumes[0].hit = 0;
        ASSERT_EQ(effectobj_test::cSoundLog::plays.size(), 1u) << c.action;
        EXPECT_EQ(effectobj_test::cSoundLog::plays[0].cue, c.cue) << c.action;
        EXPECT_EQ(effectobj_test::cSoundLog::plays[0].bank, "room");
    }
    effectobj_test::cSoundLog::plays.clear();
    // 500 is more than the hit points left, so this hit kills. Action 0 would otherwise sound 424,
    // and the single entry in the log shows that the death cue takes its place.
    t->volumes[0].SetHit(0, 500, D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(0, 1, 0, 1));
    t->PreUpdate();
    EXPECT_LE(t->hp, 0);
    EXPECT_EQ(effectobj_test::cSoundLog::Count(et0051::kDeathCue), 1);
    EXPECT_EQ(effectobj_test::cSoundLog::plays.size(), 1u) << "the death cue alone";
    // The hit mark is still set this time, so the silence comes from the target being dead already
    // and not from a missing hit.
    t->PreUpdate();
    EXPECT_EQ(effectobj_test::cSoundLog::plays.size(), 1u) << "once";
    DmgWkList::Shutdown();
}

TEST_F(SetPieceTest, TheSoundTestCirclesItsStartOnceInSixtyUpdates)
{
    auto* s = MakeBare<et00f9>(et00f9::kId);
    ASSERT_NE(s, nullptr);
    // Variant and position are set before Init is called by hand, since the circle is laid around
    // the place where the object stands at that moment.
    s->variant = 1;
    s->Position() = D3DXVECTOR4(3.0f, 1.0f, 4.0f, 1.0f);
    ASSERT_EQ(s->Init(), 1);
    s->Update();
    // The first update is at angle 0: x stays at 3 and z is 4 + 10 = 14, so the radius is 10. One
    // update turns 360 / 60 = 6 degrees, and the sixteenth is at 15 * 6 = 90 degrees, which gives
    // x 13 and z 4.
    EXPECT_FLOAT_EQ(s->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(s->Position().z, 14.0f);
    for (int f = 1; f < 16; ++f)
        s->Update();
    EXPECT_NEAR(s->Position().x, 13.0f, 1e-4f) << "a quarter turn";
    EXPECT_NEAR(s->Position().z, 4.0f, 1e-4f);
    for (int f = 16; f < 60; ++f)
        s->Update();
    // After 60 updates the counter is back at 0, so the next round starts from the same angle. In
    // that time the cue has played 60 / 10 = 6 times.
    EXPECT_EQ(s->angleCounter, 0);
    EXPECT_EQ(s->cues, 6) << "every tenth update";
}

} // namespace room_set_pieces_test
