// The great serpent em0022 on its demo pack: its set-up, its hit intake,
// its volleys and the aim's limit, its one table, the death and the fade.

#include "enemy/em0022/Em0022World.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using em0022test::At;
using em0022test::cGreatSerpentWorld;

constexpr int kReflectType = 10, kLightType = 12;

class Em0022Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // The volley test changes the global difficulty, so it is put back to 0 after each test.
    void TearDown() override { gGameProgress.difficulty = 0; }

    // A small sphere of the type on volume n's axis, the share f of the way
    // from its first bone to its second; the PreUpdate that meets it.
    void StrikeAt(em0022& e, int n, float f, int type, int power)
    {
        // The volumes' world points are brought up to date first, since the strike's place is
        // computed from them on the next lines.
        for (int i = 0; i < em0022::kDamageVolumes; ++i)
            e.damageVolume(i).UpdateWorld();
        const cDmgWk& v = e.damageVolume(n);
        // Plain interpolation along the axis: f 0 is the first end, 0.5 the middle and 1 the
        // second end.
        const D3DXVECTOR4 at = v.worldA + (v.worldB - v.worldA) * f;
        cAtHit attack;
        attack.SetTypePower(type, power, 0.0f);
        // The owner is a player 400 units away, so only this small sphere can touch the body. The
        // radius of 0.05 keeps the strike close to the chosen point, and w is forced to 1 to make
        // it a position.
        attack.SetSphere(1, &world.Player(At(0, 0, -400))->hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        // The attack already has its world place when this runs. The attack is a local, so it must
        // be met in this one call and is reset right after.
        e.PreUpdate();
        attack.Reset();
    }

    cGreatSerpentWorld world;
};

TEST_F(Em0022Test, ItStartsInItsMainActionWithItsVolumesAndTargeting)
{
    em0022* e = world.Serpent();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->hp, em0022::kStartHp);
    EXPECT_EQ(e->action, em0022::kActMain);
    EXPECT_FLOAT_EQ(e->Scale().y, 20.0f);
    EXPECT_EQ(e->lockOnBone, 3);
    EXPECT_EQ(e->currencyAmount, 500);
    // Sixteen factors in equal pairs, tapering from head to tail. The radius checked is the factor
    // times the body's scale of 20: 24 for the first pair, 18 for the last.
    const float factors[em0022::kDamageVolumes] = {1.2f, 1.2f, 1.2f, 1.2f,  1.15f, 1.15f, 1.1f, 1.1f,
                                                   1.05f, 1.05f, 1.0f, 1.0f, 0.95f, 0.95f, 0.9f, 0.9f};
    for (int i = 0; i < em0022::kDamageVolumes; ++i) {
        EXPECT_FLOAT_EQ(e->damageVolume(i).radius, factors[i] * 20.0f) << i;
        EXPECT_NE(e->damageVolume(i).flags & 2u, 0u) << i;
        for (int type : {412, 397, 398})
            EXPECT_EQ(e->damageVolume(i).IsRejectType(type), 1) << i;
    }
}

TEST_F(Em0022Test, EachBodyHoldsItsBankUntilItsRelease)
{
    EXPECT_EQ(ObjHasEffectBank(em0022::kOwner), 0);
    em0022* a = world.Serpent();
    em0022* b = world.Serpent();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ObjHasEffectBank(em0022::kOwner), 1);
    // The first release must leave the bank in place for the second body, and only the last one
    // frees it. Dropping it on the first would take it from a living serpent.
    a->Release();
    EXPECT_EQ(ObjHasEffectBank(em0022::kOwner), 1) << "the other still uses it";
    b->Release();
    EXPECT_EQ(ObjHasEffectBank(em0022::kOwner), 0);
}

TEST(Em0022BareTest, WithoutItsModelNoneIsMade)
{
    cGreatSerpentWorld bare(fixtures::BuildDat({{"a.bin", "bin", fixtures::Bytes(16, 1)}}));
    // The pack itself loads, so the null from Serpent comes from the missing model and not from a
    // failed load.
    ASSERT_TRUE(bare.packsReady);
    EXPECT_EQ(bare.Serpent(), nullptr);
}

TEST(Em0022BareTest, FewBonesAndNoMotionsRunCleanly)
{
    cGreatSerpentWorld thin(demodata::Em0022PackWith(demodata::Em0022Model(2), false));
    ASSERT_TRUE(thin.packsReady);
    em0022* e = thin.Serpent();
    ASSERT_NE(e, nullptr);
    thin.BonedPlayer(At(0, 0, 60));
    e->patternStep = em0022::kPatternVolley;
    cGreatSerpentWorld::Frames(*e, 60);
    EXPECT_EQ(e->hp, em0022::kStartHp);
    e->SetAction(cObj::kModeNormal, em0022::kActDeath, 0, 0);
    // More than the 242 frames that the death takes on a full body. Frames stops by itself once
    // the serpent has retired.
    cGreatSerpentWorld::Frames(*e, 300);
    EXPECT_TRUE(e->IsRetired());
}

// The head end (volumes 0, 1) ahead, the tail (volumes 2-15) behind. The
// end of volume 1 (bone 4) lies in volume 2 too: the weak point is first
// in order and takes it, the tail sees nothing.
TEST_F(Em0022Test, OnlyTheWeakPointTakesDamageAndOnlyTypeTenIsSentBack)
{
    struct Case {
        int volume;
        float share;
        int type;
        bool hurts;
        int reflected;
    };
    // Each row is volume, share along it, strike type, whether it hurts, and the shots sent back.
    // On the tail type 10 is returned and type 12 does nothing. On the head end both hurt and
    // neither is returned.
    const Case cases[] = {
        {4, 0.5f, kReflectType, false, 1}, {4, 0.5f, kLightType, false, 0}, {13, 0.5f, kReflectType, false, 1},
        {3, 0.0f, kReflectType, false, 1}, {1, 1.0f, kReflectType, true, 0}, {0, 0.5f, kLightType, true, 0},
    };
    // The bullets the player's shot maker is asked for.
    static std::vector<int> bullets;
    const cObjPlayerHooks saved = ObjPlayerHooks();
    // Starts as a copy of the installed hooks, so only the bullet maker is replaced. The saved set
    // goes back at the end, as the hooks are global.
    cObjPlayerHooks hooks = saved;
    // The lambda captures nothing and writes to the static list, which therefore has to be emptied
    // before each case.
    hooks.spawnAimedBullet = [](const cObj*, int type, const D3DXVECTOR4&, const D3DXVECTOR4&, int) {
        bullets.push_back(type);
    };
    SetObjPlayerHooks(hooks);
    for (const Case& c : cases) {
        bullets.clear();
        em0022* e = world.Serpent();
        ASSERT_NE(e, nullptr);
        StrikeAt(*e, c.volume, c.share, c.type, 100);
        EXPECT_EQ(e->hp < em0022::kStartHp, c.hurts) << c.volume << " " << c.type;
        EXPECT_EQ(e->shotsReflected, c.reflected) << c.volume << " " << c.type;
        // Builds the expected list from the count: 0 gives an empty list and 1 gives a single 10,
        // so both the number of bullets and their type are compared.
        EXPECT_EQ(bullets, std::vector<int>(static_cast<std::size_t>(c.reflected), kReflectType))
            << c.volume << " " << c.type;
        // Every case makes its serpent at the origin, so the old one is retired before the next
        // takes its place.
        e->Retire();
    }
    SetObjPlayerHooks(saved);
}

TEST_F(Em0022Test, TheSparingTypesOnTheWeakPointLeaveOneHitPoint)
{
    for (int type : {18, 66, 67, 78, 264}) {
        em0022* e = world.Serpent();
        ASSERT_NE(e, nullptr);
        // The power exceeds the full hit points, as the type 12 strike below proves by killing
        // with the same 200000. The single point left is thus the work of the type, not of a weak
        // blow.
        StrikeAt(*e, 0, 0.5f, type, 200000);
        EXPECT_EQ(e->hp, 1) << type;
        EXPECT_EQ(e->action, em0022::kActMain) << type;
        e->Retire();
    }
    em0022* e = world.Serpent();
    ASSERT_NE(e, nullptr);
    StrikeAt(*e, 0, 0.5f, kLightType, 200000);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, em0022::kActDeath);
}

// The shots of one volley by difficulty: frame (from the volley's start)
// and fan angle of each.
TEST_F(Em0022Test, AVolleyIsOneStraightShotOrThreeFannedTenFramesApart)
{
    struct Case {
        int difficulty;
        std::vector<int> frames;
        std::vector<float> angles;
    };
    const float d = em0022::kFanStep;
    // Difficulties 0 and 1 give one straight shot on frame 25. From 2 on there are three, on
    // frames 25, 35 and 45, fanned one step to one side, straight, then one step to the other.
    const Case cases[] = {
        {0, {25}, {0.0f}},          {1, {25}, {0.0f}},          {2, {25, 35, 45}, {d, 0.0f, -d}},
        {3, {25, 35, 45}, {d, 0.0f, -d}}, {4, {25, 35, 45}, {d, 0.0f, -d}},
    };
    for (const Case& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        em0022* e = world.Serpent();
        ASSERT_NE(e, nullptr);
        world.BonedPlayer(At(0, 0, 80));
        e->timeScale = 1.0f;
        e->patternStep = em0022::kPatternVolley;
        std::vector<int> frames;
        std::vector<float> angles;
        for (int f = 1; f <= 60 && e->patternStep != em0022::kPatternStart; ++f) {
            // Read before the update, because the call that fires may already set the angle of the
            // next shot.
            const float angle = e->shotAngle;
            const int before = e->shotsFired;
            // The pattern is driven alone, without the body's action, so the test holds it on for
            // every frame.
            e->patternOn = 1;
            e->UpdateShotPattern();
            if (e->shotsFired != before) {
                frames.push_back(f);
                angles.push_back(angle);
            }
        }
        EXPECT_EQ(frames, c.frames) << c.difficulty;
        ASSERT_EQ(angles.size(), c.angles.size()) << c.difficulty;
        for (std::size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.angles[i], 1e-6f) << c.difficulty;
        // Either axis is accepted, so the direction of the fan is not fixed by this test.
        EXPECT_TRUE(e->shotAxis == 0 || e->shotAxis == 1);
        e->Retire();
    }
}

TEST_F(Em0022Test, AShotNeverLeavesMoreThanFortyFiveDegreesOffForward)
{
    D3DXMATRIX world20;
    // The body's scale is in the matrix. The length check below shows that it does not leak into
    // the shot's speed.
    D3DXMatrixScaling(&world20, 20.0f, 20.0f, 20.0f);
    const D3DXVECTOR4 from(0.0f, 0.0f, 0.0f, 1.0f);
    // Straight ahead, at 45 degrees, almost fully sideways, directly behind, nearly overhead and
    // nearly below, so the limit is tried from every side.
    const D3DXVECTOR4 targets[] = {At(0, 0, 50), At(50, 0, 50), At(100, 0, 1), At(0, 0, -50), At(-3, 90, -1),
                                   At(0, -70, 5)};
    for (const D3DXVECTOR4& t : targets)
        for (int axis : {0, 1})
            for (float angle : {0.0f, em0022::kFanStep, -em0022::kFanStep}) {
                const D3DXVECTOR4 v = em0022::ShotVelocity(world20, from, t, axis, angle);
                const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
                EXPECT_NEAR(len, em0022::kShotSpeed, 1e-3f);
                // The ratio is clamped because rounding can push it just past 1, where acos
                // returns a value that is not a number. Forward is +z here, so this is the angle
                // away from forward.
                const float off = std::acos(std::clamp(v.z / len, -1.0f, 1.0f));
                // The fan angle comes on top of the aim limit, so a fanned shot may leave that
                // much further off. The last term allows for rounding.
                EXPECT_LE(off, em0022::kMaxAim + std::fabs(angle) + 1e-4f) << t.x << " " << t.y << " " << t.z;
            }
    const D3DXVECTOR4 ahead = em0022::ShotVelocity(world20, from, At(0, 0, 50), 0, 0.0f);
    EXPECT_NEAR(ahead.z, em0022::kShotSpeed, 1e-3f);
    // A body turned to face +x, scaled 20, away from the origin: a target 30
    // degrees to its left is met straight, one 80 degrees off at 45.
    D3DXMATRIX turned, moved;
    D3DXMatrixRotationY(&turned, 1.5707964f);
    // Scale first, then turn, then move. In another order the offset would be scaled or turned
    // too, and the body would not stand at (5, 0, 7).
    D3DXMatrixMultiply(&turned, &world20, &turned);
    D3DXMatrixTranslation(&moved, 5.0f, 0.0f, 7.0f);
    D3DXMatrixMultiply(&turned, &turned, &moved);
    const D3DXVECTOR4 at(5.0f, 0.0f, 7.0f, 1.0f);
    struct Case {
        float off, expected;
    };
    // 0.5235988 is 30 degrees and lies inside the limit, so the shot goes straight at the target.
    // 1.3962634 is 80 degrees, so the shot is held at the limit.
    for (const Case& c : {Case{0.5235988f, 0.5235988f}, Case{1.3962634f, em0022::kMaxAim}}) {
        const D3DXVECTOR4 target = at + D3DXVECTOR4(std::cos(c.off), 0.0f, std::sin(c.off), 0.0f) * 40.0f;
        const D3DXVECTOR4 v = em0022::ShotVelocity(turned, at, target, 1, 0.0f);
        EXPECT_NEAR(std::atan2(v.z, v.x), c.expected, 1e-3f) << c.off;
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    }
    // One 30 degrees above its forward: the turn is about the world's
    // horizontal axis, so the shot climbs 30 degrees.
    const D3DXVECTOR4 above = at + D3DXVECTOR4(std::cos(0.5235988f), std::sin(0.5235988f), 0.0f, 0.0f) * 40.0f;
    const D3DXVECTOR4 climb = em0022::ShotVelocity(turned, at, above, 0, 0.0f);
    // The height's share of the speed gives the angle of climb. Zero z shows the shot has not
    // turned aside while climbing.
    EXPECT_NEAR(std::asin(climb.y / em0022::kShotSpeed), 0.5235988f, 1e-3f);
    EXPECT_NEAR(climb.z, 0.0f, 1e-3f);
}

TEST_F(Em0022Test, AnActionOutsideTheTableRunsTheMainAction)
{
    for (std::int32_t a : {3, 7, -1}) {
        em0022* e = world.Serpent();
        ASSERT_NE(e, nullptr);
        e->action = a;
        e->step = 0;
        cGreatSerpentWorld::Frames(*e, 1);
        EXPECT_EQ(e->action, em0022::kActMain) << a;
        // Step 1 after a single frame shows that the main action not only replaced the bad number
        // but ran its first step in that same frame.
        EXPECT_EQ(e->step, 1) << a;
        e->Retire();
    }
}

TEST_F(Em0022Test, TheWaitRequestSendsALivingOneToItsDeathAtOnce)
{
    em0022* e = world.Serpent();
    ASSERT_NE(e, nullptr);
    GameFlags::SetBits(10, 0x10000000u);
    // One PreUpdate is enough, with no full frame needed. The world clears all flag words when it
    // is made and destroyed, so this bit does not reach other tests.
    e->PreUpdate();
    EXPECT_EQ(e->action, em0022::kActDeath);
}

// Retired 242 frames of the world's channel 2 after the death began,
// whatever its own scale; the body hidden once it glowed white.
TEST_F(Em0022Test, TheDeadBodyRetiresAfterTwoHundredFortyTwoFrames)
{
    ASSERT_NE(world.Player(At(0, 0, -100)), nullptr);
    for (float own : {1.0f, 0.25f, 3.0f}) {
        em0022* e = world.Serpent();
        ASSERT_NE(e, nullptr);
        // The same 242 frames are expected at a quarter, normal and triple own scale, so a
        // countdown by the body's own time would fail two of the three.
        e->timeScaleHandle.SetOwnScale(own);
        e->SetAction(cObj::kModeNormal, em0022::kActDeath, 0, 0);
        int frames = 0;
        bool hidden = false;
        while (!e->IsRetired() && frames < 400) {
            cGreatSerpentWorld::Frames(*e, 1);
            ++frames;
            // Looked at only before it retires, so that retiring cannot be taken for hiding. Once
            // seen, hidden stays true.
            if (!e->IsRetired() && e->parameter == 1)
                hidden = hidden || e->IsActive() == 0;
        }
        EXPECT_EQ(frames, 242) << own;
        EXPECT_TRUE(hidden) << own;
        EXPECT_EQ(e->defeated, 1);
        // The weapon handle must be empty by the time the body has retired.
        EXPECT_EQ(e->weapon.Get(), nullptr);
    }
}

TEST_F(Em0022Test, TheCollapseDiesAfterFortyFiveFrames)
{
    em0022* e = world.Serpent();
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0022::kActCollapse, 0, 0);
    int frames = 0;
    // The count includes the frame in which the action changes, so the change itself falls on
    // frame 45.
    while (e->action == em0022::kActCollapse && frames < 100) {
        cGreatSerpentWorld::Frames(*e, 1);
        ++frames;
    }
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(e->action, em0022::kActDeath);
    EXPECT_EQ(e->glowOut, 1);
}

TEST(Em0022FadeTest, TheEyeWithinTwoUnitsFadesItToPointThree)
{
    float a = 1.0f;
    // The second argument is a squared distance: 3.9 is just under 4, the square of two units.
    // Twenty calls are enough to reach the floor of 0.3, where it stops.
    for (int i = 0; i < 20; ++i)
        a = em0022::FadeAlpha(a, 3.9f, 0);
    EXPECT_FLOAT_EQ(a, 0.3f);
    // Just beyond two units the alpha climbs back by 0.1 a call and does not jump to 1.
    a = em0022::FadeAlpha(a, 4.1f, 0);
    EXPECT_NEAR(a, 0.4f, 1e-6f);
    // Either bit alone gives full alpha at once, even with the eye at distance 0.
    for (std::uint32_t bits : {0x80000000u, 0x40000000u})
        EXPECT_FLOAT_EQ(em0022::FadeAlpha(0.3f, 0.0f, bits), 1.0f);
    // A large value is pulled down, 10 to 5.5, while a small one such as 0.5 passes unchanged.
    EXPECT_FLOAT_EQ(em0022::BlueOf(10.0f), 5.5f);
    EXPECT_FLOAT_EQ(em0022::BlueOf(0.5f), 0.5f);
}

} // namespace

#include "model/cAddMotion.h"
#include "obj/OnMoveObjList.h"

namespace {

// The body is listed for the moving floors' carry as it is made, its
// near-player test on.
TEST_F(Em0022Test, ItIsListedForTheMovingFloorsCarry)
{
    // The list is global and may already be running. The test starts it only if needed, before the
    // serpent is made, and shuts down only what it started.
    const bool started = OnMoveObjList::IsStarted();
    if (!started)
        OnMoveObjList::Init();
    em0022* e = world.Serpent();
    ASSERT_NE(e, nullptr);
    bool listed = false;
    for (cGameObj* o : OnMoveObjList::Entries())
        listed = listed || o == e;
    EXPECT_TRUE(listed);
    EXPECT_EQ(e->contactTest, 1u) << "its near-player test is on";
    // The serpent is taken off the list before any shutdown, so the shared list does not keep it
    // after this test.
    OnMoveObjList::Forget(e);
    if (!started)
        OnMoveObjList::Shutdown();
}

} // namespace

namespace {

// The volley's shot layer runs at the body's time scale.
TEST_F(Em0022Test, TheShotLayerFollowsTheTimeScale)
{
    em0022* e = world.Serpent();
    ASSERT_NE(e, nullptr);
    // Half speed, unlike the usual 1, so the layer's speed can match only by being taken from the
    // body. One update has to be enough.
    e->timeScale = 0.5f;
    e->patternOn = 1;
    e->patternStep = em0022::kPatternVolley;
    e->UpdateShotPattern();
    EXPECT_FLOAT_EQ(e->shotMotion().Speed(), 0.5f);
}

} // namespace
