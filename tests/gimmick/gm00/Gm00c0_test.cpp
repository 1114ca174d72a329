// The throwable breakable gm00c0: the damaged mesh at half its hit points,
// attack 403's burst at once, the thrown flight's two ends (the look-ahead
// meeting a wall, 150 frames), the burst 30 frames after a prop lets go
// (a retired prop reads as gone), the highlight's pulse, the pick-up offer's
// reach and the actions outside the table.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"
#include "ShotRoom.h"

#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm00c0.h"
#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The block is wrapped in a one-element container, the byte form that the shot world's Start takes
// as its room.
fixtures::Bytes BoxRoom(float half)
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, half);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// The search resumes one character after each match, so overlapping matches count too: "aa" in
// "aaa" gives 2.
int Occurrences(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// Tests share one player through the global gPlayer and run objects by hand with Frame, so an
// object advances only when a test calls for it.
struct Gm00c0Test : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        player.UpdateMatrices();
        gPlayer = &player;
    }
    void TearDown() override
    {
        // The player is a member of this fixture, so the global pointer is cleared before that
        // member is destroyed.
        gPlayer = nullptr;
        // Time scale is static state and outlives the fixture. Resetting channel 3 here also
        // covers a test that stops at an ASSERT while time stands still.
        TimeScaleManager::ResetChannelValue(3);
        TimeScaleManager::RecomputeGroups();
        GimmickFixture::TearDown();
    }
    // The three-bone model with a second mesh (the damaged one).
    void GiveTwoMeshModel(cObj& o)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // The second mesh is a copy of the first with another name, so the tests tell the two
        // apart by index: 0 intact, 1 damaged.
        m.meshes.push_back(m.meshes[0]);
        m.meshes[1].name = "damaged";
        // ownPack takes a bare pointer and a length, so the bytes go into packs first and the
        // pointer is taken from the stored element, not from a temporary.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                            {"m", "wtb", bank.bytes, false}}));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    // The model and the variant are set before Init, because Init needs a model and picks the
    // starting hit points by variant. Any result other than 1 comes back as null, which callers
    // must check.
    gm00c0* MakeOne(int variant = 0)
    {
        auto* g = Make<gm00c0>(gm00c0::kId);
        if (g == nullptr)
            return nullptr;
        GiveTwoMeshModel(*g);
        g->variant = variant;
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(gm00c0& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    // The hit is planted straight on the volume and one frame is run, so on return the object has
    // already reacted to it.
    static void Strike(gm00c0& g, int type, int power)
    {
        g.HitVolume()->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
        Frame(g);
    }
    // A mesh that does not exist counts as not shown, so a false result alone does not prove that
    // the mesh is there.
    static bool Shown(const gm00c0& g, int mesh)
    {
        const cModelMesh* m = g.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
    // Frames until the object deactivates (or the cap).
    static int FramesToDeactivate(gm00c0& g, int cap)
    {
        // The state is read after each frame and counting starts at 1, so a result of 5 means that
        // the fifth frame deactivated it; -1 means it was still active at the cap.
        for (int f = 1; f <= cap; ++f) {
            Frame(g);
            if (g.IsActive() == 0)
                return f;
        }
        return -1;
    }
};

TEST_F(Gm00c0Test, InitWithoutAModelGivesZero)
{
    auto* g = Make<gm00c0>(gm00c0::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Init(), 0);
}

TEST_F(Gm00c0Test, HalfItsHitPointsShowsTheDamagedMeshAndVariantOneNeverSwitchesBack)
{
    struct Case {
        int variant;
        int hp;
        bool damagedAtStart;
    };
    // Variant 1 starts at exactly half of the 1000 maximum and variant 2 at a single point, so
    // both begin with the damaged mesh; maxHp is the same for all three.
    for (const Case c : {Case{0, 1000, false}, Case{1, 500, true}, Case{2, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        gm00c0* g = MakeOne(c.variant);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->hp, c.hp);
        EXPECT_EQ(g->maxHp, gm00c0::kMaxHp);
        EXPECT_EQ(Shown(*g, 1), c.damagedAtStart);
        EXPECT_EQ(Shown(*g, 0), !c.damagedAtStart);
        EXPECT_EQ(g->dropItem, 0x90010);
    }
    gm00c0* g = MakeOne(0);
    ASSERT_NE(g, nullptr);
    // 1000 - 499 leaves 501, one point above half; the next strike of 1 lands on 500 and must
    // switch, so the limit itself counts as damaged.
    Strike(*g, 20, 499);
    EXPECT_EQ(g->hp, 501);
    EXPECT_FALSE(Shown(*g, 1)) << "501 of 1000 is above half";
    // The capture starts after the loop and the first strike, so the count at the end covers just
    // the switch at 500 and whatever variant 1 logs.
    Hw::cDebugCapture log;
    Strike(*g, 20, 1);
    EXPECT_EQ(g->hp, 500);
    EXPECT_TRUE(Shown(*g, 1));
    EXPECT_FALSE(Shown(*g, 0));
    EXPECT_EQ(g->action, gm00c0::kActionIdle);
    EXPECT_EQ(g->step, 0) << "a hit re-enters the idle at step 2 and runs its motion out (none here)";

    gm00c0* v1 = MakeOne(1);
    ASSERT_NE(v1, nullptr);
    // 500 - 100 - 100 leaves 300. Both hits land below half, yet the mesh is damaged already, so
    // no second log line may appear.
    Strike(*v1, 20, 100);
    Strike(*v1, 20, 100);
    EXPECT_EQ(v1->hp, 300);
    EXPECT_TRUE(Shown(*v1, 1));
    EXPECT_EQ(v1->meshState, gm00c0::kMeshDamaged);
    EXPECT_EQ(Occurrences(log.Text(), "[gm00c0] damaged"), 1) << "only the variant-0 object switched";
}

TEST_F(Gm00c0Test, StruckCuesByAttackAndAttack403BurstsAtOnceAndDropsOnce)
{
    struct Case {
        int type;
        int cue;
    };
    // Each case gets a fresh object and a power of 1, so it stays far from bursting and the cue
    // depends on the attack type alone.
    for (const Case c : {Case{0, 3}, Case{7, 3}, Case{113, 5}, Case{114, 5}, Case{8, 2}, Case{200, 2}}) {
        gm00c0* g = MakeOne();
        ASSERT_NE(g, nullptr);
        Strike(*g, c.type, 1);
        EXPECT_EQ(g->lastCue, c.cue) << c.type;
    }
    gm00c0* g = MakeOne();
    ASSERT_NE(g, nullptr);
    // A power of 1 against 1000 points would leave 999, so the zero checked next comes from the
    // attack type and not from the damage.
    Strike(*g, gm00c0::kDestroyingAttack, 1);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->action, gm00c0::kActionDestroyed);
    EXPECT_EQ(g->bursts, 1);
    EXPECT_EQ(g->lastCue, gm00c0::kCueBurst);
    EXPECT_EQ(g->itemDropped, 1u);
    // Strike has already run the frame of the burst, so the five frames are counted from the one
    // after it.
    EXPECT_EQ(FramesToDeactivate(*g, 20), 5) << "five frames after the burst";
    EXPECT_EQ(g->bursts, 1);
    // Worn down the same way: a hit to 0 bursts it.
    gm00c0* worn = MakeOne(2);
    ASSERT_NE(worn, nullptr);
    // Variant 2 has one hit point and the strike takes 5, so this also covers damage larger than
    // what is left.
    Strike(*worn, 20, 5);
    EXPECT_EQ(worn->action, gm00c0::kActionDestroyed);
    EXPECT_EQ(worn->bursts, 1);
}

TEST_F(Gm00c0Test, ThePulseRunsFromOneAndAHalfToFourAndAHalfAndIsOneWithoutTheHighlight)
{
    gm00c0* g = MakeOne();
    ASSERT_NE(g, nullptr);
    // Both start outside the expected range of 1.5 to 4.5, so the first sample replaces them.
    float low = 100.0f, high = 0.0f;
    float phase = g->glowPhase;
    // At 0.2617994 a frame, a twelfth of pi, one cycle takes 24 frames; 48 frames cover two cycles
    // and so pass both extremes.
    for (int f = 0; f < 48; ++f) {
        // The request lasts one frame, so it has to be made again before each one.
        g->SetPoleHighlight();
        Frame(*g);
        float step = g->glowPhase - phase;
        // The phase wraps at pi, which makes the difference negative. From 3.0 the next value is
        // about -3.0214; the difference of -6.0214 plus two pi gives 0.2618 again.
        if (step < 0.0f)
            step += 2.0f * 3.14159265f;
        EXPECT_NEAR(step, 0.2617994f, 1e-4f) << f;
        EXPECT_LE(std::fabs(g->glowPhase), 3.14159265f + 1e-5f);
        phase = g->glowPhase;
        low = std::fmin(low, g->brightness);
        high = std::fmax(high, g->brightness);
        EXPECT_EQ(g->highlight, 0) << "cleared after the colour";
    }
    EXPECT_NEAR(low, 1.5f, 0.02f);
    EXPECT_NEAR(high, 4.5f, 0.02f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->brightness, 1.0f);
}

TEST_F(Gm00c0Test, ThePickUpIsOfferedOnlyCloseUprightAndLevel)
{
    struct Case {
        float x, y, z;
        bool offered;
    };
    // The cases bracket the limits: sideways between 4.4 and 4.6, upward between 0.9 and 1.1. The
    // one at -1.1 shows that a player too far below is refused as well.
    const Case cases[] = {{0.0f, 0.0f, 2.0f, true},  {4.4f, 0.0f, 0.0f, true},  {4.6f, 0.0f, 0.0f, false},
                          {0.0f, 0.9f, 1.0f, true},  {0.0f, 1.1f, 1.0f, false}, {0.0f, -1.1f, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        gm00c0* g = MakeOne();
        ASSERT_NE(g, nullptr);
        player.Position() = D3DXVECTOR4(c.x, c.y, c.z, 1.0f);
        player.UpdateMatrices();
        // The counter adds up on the shared player, so it is cleared before the single frame that
        // is measured.
        player.pickUpOffers = 0;
        Frame(*g);
        EXPECT_EQ(player.pickUpOffers, c.offered ? 1 : 0);
    }
    // Tipped over (its up axis far from the player's): no offer.
    gm00c0* tipped = MakeOne();
    ASSERT_NE(tipped, nullptr);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    player.UpdateMatrices();
    // The player is back at a distance that was accepted above, so only the half turn about x can
    // be what refuses the offer.
    tipped->Angles().x = 3.14159265f;
    tipped->UpdateRotationMatrix();
    player.pickUpOffers = 0;
    Frame(*tipped);
    EXPECT_EQ(player.pickUpOffers, 0);
    // Held, it offers nothing.
    gm00c0* held = MakeOne();
    ASSERT_NE(held, nullptr);
    // The player still stands within reach of an upright object, so being held is the only
    // difference from an accepted case.
    held->Grab(Make<gm00c0>(gm00c0::kId));
    player.pickUpOffers = 0;
    Frame(*held);
    EXPECT_EQ(player.pickUpOffers, 0);
}

TEST_F(Gm00c0Test, APropThatLetsGoOrRetiresBurstsItThirtyFramesLater)
{
    gm00c0* g = MakeOne();
    ASSERT_NE(g, nullptr);
    // The prop is a bare object without a model or Init; here it serves as something to be held by
    // and later to retire.
    auto* prop = Make<gm00c0>(gm00c0::kId);
    ASSERT_NE(prop, nullptr);
    g->Grab(prop);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->subCollisionOff, 1);
    EXPECT_EQ(g->holdingProp.Get(), prop);
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    EXPECT_EQ(g->action, gm00c0::kActionHeld);
    EXPECT_EQ(g->step, 3) << "held on the hold step (no motions: each ends at once)";
    Strike(*g, 20, 100);
    // Hit points are zero from the grab onward, yet the object goes on being held: zero alone does
    // not burst it in this state.
    EXPECT_EQ(g->hp, 0) << "held, it takes no damage";
    prop->Retire();
    Frame(*g);
    ASSERT_EQ(g->action, gm00c0::kActionDropped);
    int burst = -1;
    // Counting begins after the frame that entered the dropped action.
    for (int f = 1; f <= 60 && burst < 0; ++f) {
        Frame(*g);
        if (g->bursts > 0)
            burst = f;
    }
    EXPECT_EQ(burst, 32) << "the countdown of 30 after the let-go frame and the count's start";
    EXPECT_EQ(g->AttackVolume()->radius, gm00c0::kBurstRadius);
    EXPECT_EQ(FramesToDeactivate(*g, 20), 5);
}

TEST_F(Gm00c0Test, ActionsOutsideTheTableRunTheIdle)
{
    for (int a : {5, 7, -1}) {
        gm00c0* g = MakeOne();
        ASSERT_NE(g, nullptr);
        // After one frame the action must read as idle and stand at step 1, which shows that the
        // idle really ran and did not just replace the number.
        g->SetAction(0, a, 0, 0);
        Frame(*g);
        EXPECT_EQ(g->action, gm00c0::kActionIdle) << a;
        EXPECT_EQ(g->step, 1) << a;
    }
}

// Adds a collision world for the flight to look ahead into. A test starts its own room, since the
// size decides which end the flight meets.
struct Gm00c0FlightTest : Gm00c0Test {
    effectobj_test::cShotWorld world;

    void StartRoom(float half)
    {
        fixtures::Bytes room = BoxRoom(half);
        // The bytes are kept in a member and passed from there, because the local copy is gone
        // once this returns.
        rooms.push_back(room);
        ASSERT_TRUE(world.Start(&env.heap, {}, {}, rooms.back(), 0x191));
    }
    void TearDown() override
    {
        // The world was started on the fixture's heap, so it stops before the base tears its own
        // state down.
        world.Stop();
        Gm00c0Test::TearDown();
    }
    // Takes the real path of grab, one held frame, throw, so the object returned has already run
    // its first frame after the throw.
    gm00c0* Thrown()
    {
        gm00c0* g = MakeOne();
        if (g == nullptr)
            return nullptr;
        auto* prop = Make<gm00c0>(gm00c0::kId);
        g->Grab(prop);
        Frame(*g);
        g->Throw();
        Frame(*g);
        return g;
    }
    std::vector<fixtures::Bytes> rooms;
};

TEST_F(Gm00c0FlightTest, AThrowBurstsWhenItsLookAheadMeetsAWallOrAfter150Frames)
{
    struct Case {
        float half;
        int first, last;
    };
    // With walls at 6 the look-ahead meets one within three frames; with walls at 1000 none is
    // near and the time limit has to end the flight.
    for (const Case c : {Case{6.0f, 1, 3}, Case{1000.0f, 150, 151}}) {
        SCOPED_TRACE(testing::Message() << "room half " << c.half);
        StartRoom(c.half);
        gm00c0* g = Thrown();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->action, gm00c0::kActionThrown);
        int burst = -1;
        // The cap of 200 lies past the 150-frame limit; without a burst the value stays -1 and
        // fails the lower bound.
        for (int f = 1; f <= 200 && burst < 0; ++f) {
            Frame(*g);
            if (g->bursts > 0)
                burst = f;
        }
        EXPECT_GE(burst, c.first);
        EXPECT_LE(burst, c.last);
        EXPECT_GT(g->Position().z, 0.5f) << "it flew ahead (+z)";
        EXPECT_EQ(g->AttackVolume()->radius, gm00c0::kBurstRadius);
        // Stopped inside the loop so that the next case can start its own room.
        world.Stop();
    }
}

// After a hit the thrown attack pauses five frames and is armed again.
TEST_F(Gm00c0FlightTest, AfterAHitTheThrownAttackIsArmedAgainFiveFramesLater)
{
    StartRoom(1000.0f);
    gm00c0* g = Thrown();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ASSERT_EQ(g->step, 3);
    cAtHit* a = g->AttackVolume();
    // The contact is faked, and 7 is a marker: arming clears the count, so as long as 7 is there
    // the attack has not been armed again.
    a->hit.store(1);
    a->hitCount.store(7);
    for (int f = 1; f <= 4; ++f) {
        Frame(*g);
        EXPECT_EQ(a->hitCount.load(), 7) << "paused, frame " << f;
    }
    Frame(*g);
    EXPECT_EQ(a->hitCount.load(), 0) << "armed again";
    EXPECT_EQ(g->step, 3);
}

TEST_F(Gm00c0FlightTest, AFrameWithoutMovementSkipsTheLookAhead)
{
    StartRoom(1000.0f);
    gm00c0* g = Thrown();
    ASSERT_NE(g, nullptr);
    TimeScaleManager::SetChannelValue(3, 0.0f);
    // The groups are recomputed after the channel changes, and the assertion below confirms that
    // the scale really reads zero.
    TimeScaleManager::RecomputeGroups();
    ASSERT_EQ(TimeScaleManager::GetChannelScale(3), 0.0f);
    const D3DXVECTOR4 at = g->Position();
    // Twice the 150-frame limit, so a countdown that ignored the time scale would have burst it by
    // now.
    for (int f = 0; f < 300; ++f)
        Frame(*g);
    EXPECT_EQ(g->bursts, 0) << "time stands still: the flight does not count down";
    // With no movement the flight has no direction of travel; a division by that zero length would
    // show up here as a value that is not finite.
    EXPECT_TRUE(std::isfinite(g->Position().x) && std::isfinite(g->Position().z));
    EXPECT_FLOAT_EQ(g->Position().z, at.z);
    TimeScaleManager::ResetChannelValue(3);
    TimeScaleManager::RecomputeGroups();
    Frame(*g);
    EXPECT_GT(g->Position().z, at.z);
}

} // namespace
