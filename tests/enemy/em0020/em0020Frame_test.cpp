// The em0020's set-up and frame on its demo packs: the placements, the
// large spawn and its volumes, em0021's differences, the ids it refuses,
// and the hit intake (the first volume only, the hits that never kill, the
// revival the family's crowd takes away, the knock-down by accumulated
// damage, the hover flinches and heavy hits, the hit cues in slow motion).

#include "enemy/em0020/Em0020World.h"

#include "enemy/em002f.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "model/cAddMotion.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/TargetManager.h"
#include "obj/ObjectSoundTable.h"

#include <gtest/gtest.h>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;

// In the hovers the light type only ever flinches, while the heavy type starts its own action when
// the serpent permits it.
constexpr int kLightType = 12, kHeavyType = 287;

class Em0020FrameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }

    // A hit of the type and power recorded on damage volume n.
    static void Strike(em0020& e, int n, int type, int power)
    {
        // The hit is written straight into the volume, without an attack shape, so a test chooses
        // the volume, type and power exactly.
        cDmgWk& d = e.damageVolume(n);
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        // No attacker is named, so the hit cannot carry one left over from an earlier strike.
        d.attacker = d.attackerSecondOwner = nullptr;
    }
    // The hit on volume 0 through OnHit.
    static int Hit(em0020& e, int type, int power)
    {
        // OnHit is called directly, past PreUpdate, so neither the search for the hit volume nor
        // its refusals play a part here.
        Strike(e, 0, type, power);
        return e.OnHit(e.damageVolume(0));
    }

    cSerpentWorld world;
};

TEST_F(Em0020FrameTest, ThePlacementGivesTheStartHitPointsActionAndMarkers)
{
    struct Case {
        int placement, hp, action, parameter, knockDown, revive;
    };
    // Placement 77 expects the same values as placement 0. Placements 4 and 9 start with no hit
    // points, on which the test of refused hits below relies.
    const Case cases[] = {
        {0, 5000, em0020::kActIdle, 0, 0, 0},           {1, 10000, em0020::kActPerchArrive, 0, 1, 1},
        {2, 5000, em0020::kActPerchIntro, 0, 1, 1},     {4, 0, em0020::kActFlybyPass, 0, 0, 0},
        {5, 10000, em0020::kActPerchHang, 2, 1, 0},     {7, 3000, em0020::kActSurfaceAtPoint, 1, 1, 0},
        {9, 0, em0020::kActKillScene, 0, 0, 0},         {10, 10000, em0020::kActPerchE, 0, 1, 1},
        {12, 5000, em0020::kActPoseLoop, 0, 0, 0},      {13, 999999, em0020::kActFlybyRise, 0, 0, 0},
        {77, 5000, em0020::kActIdle, 0, 0, 0},
    };
    for (const Case& c : cases) {
        em0020* e = world.Serpent(c.placement);
        ASSERT_NE(e, nullptr) << c.placement;
        EXPECT_EQ(e->hp, c.hp) << c.placement;
        EXPECT_EQ(e->maxHp, c.hp) << c.placement;
        EXPECT_EQ(e->action, c.action) << c.placement;
        EXPECT_EQ(e->parameter, c.parameter) << c.placement;
        EXPECT_EQ(e->knockDownEnabled, c.knockDown) << c.placement;
        EXPECT_EQ(e->reviveAllowed, c.revive) << c.placement;
    }
    em0020* first = world.Serpent(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Position().x, -298.11f);
    EXPECT_FLOAT_EQ(first->Angles().y, 1.2917182f);
    em0020* idle = world.Serpent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->motion.GetMotion().FrameCount(), 60) << "placement 0 plays 005";
    // 0x80000000 has just the top bit set, which makes the word negative when read as signed.
    // Placement 1 otherwise starts with the revival allowed, so the 0 comes from the word.
    em0020* noRevive = world.Serpent(1, em0020::kId, 0, 0x80000000u);
    ASSERT_NE(noRevive, nullptr);
    EXPECT_EQ(noRevive->reviveAllowed, 0) << "a negative word B takes the revival away";
}

TEST_F(Em0020FrameTest, ScaleWordTwoMakesItTwelveTimesLargerButNotItsBodyCapsules)
{
    em0020* big = world.Serpent(0, em0020::kId, 2);
    em0020* small = world.Serpent(0);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(big->Scale().x, 12.0f);
    EXPECT_FLOAT_EQ(small->Scale().y, 1.0f);
    // The damage radii grow with the scale: 1.2 becomes 14.4 on volume 0 and 0.9 becomes 10.8 on
    // volume 15.
    EXPECT_FLOAT_EQ(big->damageVolume(0).baseRadius, 1.2f * 12.0f);
    EXPECT_FLOAT_EQ(big->damageVolume(15).baseRadius, 0.9f * 12.0f);
    EXPECT_FLOAT_EQ(small->damageVolume(4).baseRadius, 1.15f);
    // The body radius stays at 1.2 although the serpent is twelve times larger, so the volumes
    // that take hits and the body's own differ widely in size here.
    EXPECT_FLOAT_EQ(big->bodyVolume(0).radius, 1.2f);
    EXPECT_FLOAT_EQ(big->bodyVolume(17).weight, 9999990.0f);
}

TEST_F(Em0020FrameTest, ItsBoxIsItsMeshesGrownByOnePointSixAndItsCentreStaysBone23)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    // Both corners are copied by value, because ComputeBounds below overwrites the stored box and
    // the old values are needed for the comparison.
    const D3DXVECTOR3 hi = e->GetBoundsMax(), lo = e->GetBoundsMin();
    // The box's recomputation makes bone 0 the centre: it comes first.
    EXPECT_EQ(e->GetCenterBoneId(), 23);
    // The box is computed again with a factor of 1 to get the plain mesh box. A raw corner at 2.0
    // must have been stored as 3.2 by the set-up.
    ASSERT_EQ(e->ComputeBounds(1.0f), 1);
    for (int i = 0; i < 3; ++i) {
        // The three floats of the vector are walked as an array from x, so one loop covers all the
        // axes.
        EXPECT_FLOAT_EQ((&hi.x)[i], (&e->GetBoundsMax().x)[i] * 1.6f) << i;
        EXPECT_FLOAT_EQ((&lo.x)[i], (&e->GetBoundsMin().x)[i] * 1.6f) << i;
    }
}

TEST_F(Em0020FrameTest, ItsHolderRegistersTheFamilysBankUnderItsOwnerAndGivesItBack)
{
    // Checked before the holder exists, so that the bank found afterwards must be the one the
    // holder registered.
    EXPECT_EQ(ObjHasEffectBank(em002f::kBankOwner), 0);
    cObj* holder = world.Make(em002f::kId, ObjSpawnInfo{}, false);
    ASSERT_NE(holder, nullptr) << "the core pack's placeholder model loads";
    EXPECT_EQ(ObjHasEffectBank(em002f::kBankOwner), 1);
    EXPECT_EQ(holder->IsActive(), 0) << "it does nothing per frame";
    // The bank lives as long as its holder: releasing the holder has to take the registration away
    // as well.
    holder->Release();
    EXPECT_EQ(ObjHasEffectBank(em002f::kBankOwner), 0);
}

TEST_F(Em0020FrameTest, TheSecondModelNeverPerchesAndNeverTurnsDamaged)
{
    em0020* e = world.Serpent(0, em0020::kSecondId);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->currencyAmount, 300);
    world.Player(At(0, 0, 30));
    cSerpentWorld::Frames(*e, 3);
    // Three frames have passed and the value is still exactly 999, so the cooldown is held there
    // and does not count down.
    EXPECT_FLOAT_EQ(e->perchCooldown, 999.0f);
    // 100 is far below 30 % of the 5000 start hit points, so the first model would have changed
    // here.
    e->hp = 100;
    e->CheckLowHp();
    EXPECT_EQ(e->lowHpState, 0u) << "no 30 % change";
    em0020* first = world.Serpent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currencyAmount, 400);
    // 1500 is exactly 30 % of 5000, so the limit itself already counts as low.
    first->hp = 1500;
    first->CheckLowHp();
    EXPECT_NE(first->lowHpState, 0u);
}

TEST_F(Em0020FrameTest, AnIdOutsideTheFourFailsInit)
{
    ObjSpawnInfo spawn;
    // The two calls differ in the id alone, so the refusal comes from the id and not from the
    // spawn data.
    EXPECT_EQ(world.Make(0x20022, spawn, true, em0020::kId), nullptr);
    EXPECT_NE(world.Make(em0020::kSecondId, spawn, true, em0020::kId), nullptr);
}

TEST(Em0020BareTest, WithoutItsModelNoneIsMade)
{
    // The pack is valid and loads, but holds one plain 16-byte file and no model. The spawn must
    // then give null and not a serpent without a model.
    cSerpentWorld bare(fixtures::BuildDat({{"a.bin", "bin", fixtures::Bytes(16, 1)}}));
    ASSERT_TRUE(bare.packsReady);
    EXPECT_EQ(bare.Serpent(0), nullptr);
}

TEST_F(Em0020FrameTest, OnlyTheFirstVolumeHitInAFrameIsTaken)
{
    cGameObj* player = world.Player(At(0, 0, -20));
    ASSERT_NE(player, nullptr);
    // A small sphere at the middle of volume 2, and one at the bone it
    // shares with volume 3: both volumes are hit, only one is taken.
    const auto strike = [&](bool shared) {
        // Each strike gets a serpent of its own with the full 5000 hit points, so the damage is
        // simply 5000 minus what is left.
        em0020* e = world.Serpent(0);
        // The lambda returns a value, so gtest's fatal ASSERT macros cannot be used in it. The -1
        // fails the check for positive damage instead.
        if (e == nullptr)
            return -1;
        cDmgWk& d = e->damageVolume(2);
        // The volumes' world points are brought up to date before they are read, since the sphere
        // is placed by them.
        d.UpdateWorld();
        e->damageVolume(3).UpdateWorld();
        const D3DXVECTOR4 at = shared ? d.worldB : (d.worldA + d.worldB) * 0.5f;
        cAtHit attack;
        attack.SetTypePower(11, 100, 0.0f);
        // The radius of 0.05 is small enough that a sphere at the middle of volume 2 stays clear
        // of its neighbours.
        attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 0.05f);
        // The attack needs its world position before PreUpdate, which is where the serpent looks
        // for hits and takes them.
        attack.UpdateWorld();
        e->PreUpdate();
        attack.Reset();
        return 5000 - e->hp;
    };
    const int single = strike(false);
    EXPECT_GT(single, 0);
    // If both volumes were taken, the strike at the shared bone would cost more than the single
    // one; equal damage shows that one was dropped.
    EXPECT_EQ(strike(true), single);
}

TEST_F(Em0020FrameTest, PlacementsWithoutHitPointsTakeNoHit)
{
    for (int placement : {4, 9}) {
        em0020* e = world.Serpent(placement);
        ASSERT_NE(e, nullptr);
        const int action = e->action;
        Strike(*e, 0, kLightType, 100);
        // The recorded hit is left for PreUpdate to find, so the whole intake is tested and not
        // OnHit alone.
        e->PreUpdate();
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->action, action) << placement;
    }
}

TEST_F(Em0020FrameTest, HitsOfTheSparingTypesLeaveOneHitPoint)
{
    for (int type : {18, 66, 67, 78, 264}) {
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        // 99999 is far more than the 5000 hit points, so only the hit's type can keep the serpent
        // alive.
        Hit(*e, type, 99999);
        EXPECT_EQ(e->hp, 1) << type;
        EXPECT_NE(e->action, em0020::kActDeathA) << type;
        EXPECT_NE(e->action, em0020::kActDeathB) << type;
    }
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    // The same power with an ordinary type does kill, which shows that the sparing above belongs
    // to the types.
    Hit(*e, kLightType, 99999);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, em0020::kActDeathA);
}

TEST_F(Em0020FrameTest, AFatalHitRevivesOnlyWithNoOtherSerpentNearThePlayer)
{
    em0020* alone = world.Serpent(1);
    ASSERT_NE(alone, nullptr);
    world.Player(alone->Position() + D3DXVECTOR4(0.0f, 0.0f, 5.0f, 0.0f));
    // The order matters: the TargetManager counts first, then PreUpdate takes over the count, and
    // only then does the hit read it.
    TargetManager::Update();
    alone->PreUpdate();
    EXPECT_EQ(alone->nearCount, 1);
    Hit(*alone, kLightType, 99999);
    // The fatal hit itself leaves 1 hit point and a knock-down; filling up to 2500 is the work of
    // RevivalCheck, which is not called here.
    EXPECT_EQ(alone->hp, 1) << "revived";
    EXPECT_EQ(alone->action, em0020::kActKnockedDown);

    em0020* second = world.Serpent(1);
    ASSERT_NE(second, nullptr);
    // Hit points are restored so that the second hit is again a fatal one from full strength, and
    // the count is then renewed in the same order as before.
    alone->hp = 5000;
    TargetManager::Update();
    alone->PreUpdate();
    EXPECT_EQ(alone->nearCount, 2);
    Hit(*alone, kLightType, 99999);
    EXPECT_EQ(alone->hp, 0) << "two near the player: no revival";
    EXPECT_EQ(alone->action, em0020::kActDeathA);
}

TEST_F(Em0020FrameTest, FiveHundredAirborneDamageKnocksItDownAtFullHealth)
{
    em0020* e = world.Serpent(1);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0020::kActIdle, 1, 0);
    e->airborne = 1;
    // The damage adds up over several hits: 499 leaves the idle running, and one more point makes
    // 500 and knocks it down.
    Hit(*e, 0, 499);
    EXPECT_EQ(e->action, em0020::kActIdle) << "499 is not enough";
    Hit(*e, 0, 1);
    EXPECT_EQ(e->action, em0020::kActKnockedDown);
    // The sum starts again at 0 after a knock-down, so the next one needs another full 500.
    EXPECT_EQ(e->damageAccumulator, 0);
    // Placement 0 starts with knockDownEnabled at 0, so even 600 in one airborne hit changes
    // nothing.
    em0020* grounded = world.Serpent(0);
    ASSERT_NE(grounded, nullptr);
    grounded->airborne = 1;
    Hit(*grounded, 0, 600);
    EXPECT_EQ(grounded->action, em0020::kActIdle) << "no knock-down without the marker";
}

TEST_F(Em0020FrameTest, HoveringLightHitsFlinchAndHeavyOnesNeedTheirPermission)
{
    struct Case {
        bool high;
        int type;
        bool allowed;
        int action;
        bool flinch;
    };
    // A heavy hit without its permission is treated like a light one. With it, the hover gives way
    // to the heavy-hit action and no flinch plays.
    const Case cases[] = {
        {true, kLightType, true, em0020::kActHighHover, true},
        {true, kHeavyType, false, em0020::kActHighHover, true},
        {true, kHeavyType, true, em0020::kActHighHoverHeavyHit, false},
        {false, kLightType, true, em0020::kActLowHover, true},
        {false, kHeavyType, false, em0020::kActLowHover, true},
        {false, kHeavyType, true, em0020::kActLowHoverHeavyHit, false},
    };
    for (const Case& c : cases) {
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        // The action is set without running the hover body, so the flags that body would raise are
        // set by hand below.
        e->SetAction(cObj::kModeNormal, c.high ? em0020::kActHighHover : em0020::kActLowHover, 1, 0);
        (c.high ? e->hoverHigh : e->hoverLow) = 1;
        (c.high ? e->heavyFlinchHigh : e->heavyFlinchLow) = c.allowed ? 1 : 0;
        // A power of 10 is too small to kill or to reach the knock-down's 500, so the reaction
        // depends on the type and the permission.
        Hit(*e, c.type, 10);
        EXPECT_EQ(e->action, c.action) << c.high << " " << c.type << " " << c.allowed;
        EXPECT_EQ(e->flinchPlaying, c.flinch ? 1 : 0) << c.high << " " << c.type;
    }
}

TEST_F(Em0020FrameTest, SlowMotionSwapsTheHitCues)
{
    struct Case {
        int type, cue, slow;
    };
    // In this list slow motion changes the cue for types 12, 18, 50 and 300: type 50 goes from 20
    // to 25 and the other three go to 14. The rest keep theirs.
    const Case cases[] = {{0, 18, 18}, {3, 27, 27}, {12, 21, 14}, {18, 11, 14}, {50, 20, 25},
                          {113, 23, 23}, {120, 68, 68}, {230, 24, 24}, {300, 8, 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(em0020::HitCue(c.type, false), c.cue) << c.type;
        EXPECT_EQ(em0020::HitCue(c.type, true), c.slow) << c.type;
    }
}

TEST_F(Em0020FrameTest, TheCategoryZeroRequestIsMadeAtTheSerialPoint)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    e->category = 3;
    e->category0Request = 1;
    e->Update();
    EXPECT_EQ(e->category, 3) << "never mid-phase";
    // The effective category changes at once, while the stored one waits: Update only raises the
    // change flag for the serial point.
    EXPECT_EQ(e->effectiveCategory, 0);
    EXPECT_NE(e->flags.load() & ObjFlags::kFlagCategoryChange, 0u);
    // The request is used up by the frame that handles it, so it is not made again on the next
    // one.
    EXPECT_EQ(e->category0Request, 0);
}

TEST_F(Em0020FrameTest, TheFamilyFlagIsTheAirborneFlag)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    world.Player(At(0, 0, 50));
    cSerpentWorld::Frames(*e, 1);
    EXPECT_EQ(e->GetFamilyFlag(), 1u) << "the idle flies";
    // The count is taken from the family flags when the TargetManager updates, so it has to run
    // after the frame in which the idle raised the flag.
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountAirborneFamily(), 1);
}

} // namespace

namespace {

TEST_F(Em0020FrameTest, TheWaterCuesAreSilentOffWater)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    // Both tables are empty, because the mapping is judged here by the table's owner and the index
    // alone.
    const ObjectSoundTable own{em0020::kOwner, "em0020", nullptr, 0};
    const ObjectSoundTable other{0x20030, "em0030", nullptr, 0};
    for (int index : {41, 44, 46})
        EXPECT_EQ(e->MapSoundIndex(&own, index), -1) << index;
    EXPECT_EQ(e->MapSoundIndex(&other, 42), 42);
    EXPECT_EQ(e->MapSoundIndex(&own, 35), 35);
    EXPECT_EQ(e->MapSoundIndex(&own, 28), 28);
}

TEST_F(Em0020FrameTest, ThePlayerIsNearWithinTwoUnitsOfItsBodyBones)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    const cModelNode* tail = e->GetBone(25);
    ASSERT_NE(tail, nullptr);
    // The fourth row of a Direct3D world matrix holds the translation, so this is the bone's place
    // in the world.
    const D3DXVECTOR4 at(tail->world._41, tail->world._42, tail->world._43, 1.0f);
    // The offset is about 2.12 long and still counts as near, so the two units are not a plain
    // straight distance from this bone.
    cGameObj* player = world.Player(at + D3DXVECTOR4(1.5f, -1.5f, 0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    e->Activate();
    EXPECT_EQ(e->IsNearPlayer(), 1);
    // The stand-in player's bone 0 follows its place once its matrices are.
    player->Position() = at + D3DXVECTOR4(2.5f, 0.0f, 0.0f, 0.0f);
    player->UpdateMatrices();
    EXPECT_EQ(e->IsNearPlayer(), 0);
    // The same 2.5 is now tried upward: height alone must also be able to put the player out of
    // reach.
    player->Position() = at + D3DXVECTOR4(0.0f, 2.5f, 0.0f, 0.0f);
    player->UpdateMatrices();
    EXPECT_EQ(e->IsNearPlayer(), 0);
}

} // namespace

#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"

namespace {

// While an event or a screen takes the picture the model is drawn whole,
// its glow colour kept.
TEST_F(Em0020FrameTest, TheEventFadeSetsTheAlphaOnly)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    cGameObj* player = world.Player(At(0, 10.0f));
    ASSERT_NE(player, nullptr);
    e->SetColor(1.5f, 1.5f, 1.5f, 0.4f);
    GameFlags::SetBits(2, 0x2000000u);
    e->UpdateFade();
    // The bit is cleared before the first check, since a failed ASSERT leaves the test at once and
    // would leave the global flag set for later ones.
    GameFlags::ClearBits(2, 0x2000000u);
    const cMeshDrawState* state = e->GetMesh(0)->DrawState();
    ASSERT_NE(state, nullptr);
    // The alpha rises from 0.4 to 1, while the red of 1.5 stays as it was set.
    EXPECT_FLOAT_EQ(state->colour[3], 1.0f);
    EXPECT_FLOAT_EQ(state->colour[0], 1.5f);
}

} // namespace

#include "camera/CameraObjectRequests.h"
#include "obj/ObjManager.h"

namespace {

// Under the forced defeat a creature the wait does not let go takes its
// hits as ever.
TEST_F(Em0020FrameTest, TheForcedDefeatWaitLetsTheOthersTakeTheirHits)
{
    cGameObj* player = world.Player(At(0, 0, -20));
    ASSERT_NE(player, nullptr);
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    GameFlags::SetBits(10, 0x8u);
    ObjManager::StartWaitC();
    cDmgWk& d = e->damageVolume(2);
    d.UpdateWorld();
    // The middle of volume 2 is hit, as in the single strike above, but with the wait running.
    const D3DXVECTOR4 at = (d.worldA + d.worldB) * 0.5f;
    cAtHit attack;
    attack.SetTypePower(11, 100, 0.0f);
    attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 0.05f);
    attack.UpdateWorld();
    e->PreUpdate();
    attack.Reset();
    GameFlags::ClearBits(10, 0x8u);
    // Losing hit points shows that the hit was taken; the action shows that the wait did not force
    // this serpent into its defeat.
    EXPECT_LT(e->hp, 5000);
    EXPECT_NE(e->action, em0020::kActDefeat);
}

// The flinch layer runs at the creature's time scale.
TEST_F(Em0020FrameTest, TheFlinchLayerFollowsTheTimeScale)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    // If Update left the layer alone it would keep this 0.25, so the speed found afterwards must
    // have been written from the time scale.
    e->flinchLayer().SetSpeed(0.25f);
    e->flinchPlaying = 1;
    e->channel1Request = 0;
    e->Update();
    EXPECT_FLOAT_EQ(e->flinchLayer().Speed(), e->timeScale);
}

// Placed at 7 or 8 it asks the camera's look for its first 60 frames
// (through the camera's requests: no object writes into the camera).
TEST_F(Em0020FrameTest, ThePlacementLookAtTurnsTheCamera)
{
    em0020* e = world.Serpent(7);
    ASSERT_NE(e, nullptr);
    ASSERT_FLOAT_EQ(e->lookAtFrames, 60.0f);
    cGameObj* object = nullptr;
    float angle = 0.0f;
    int bone = -1;
    // Taking once before the frame empties any request that is already waiting, so the one taken
    // afterwards comes from this Update.
    CameraObjectRequests::TakeLookAt(&object, &angle, &bone);
    e->Update();
    ASSERT_TRUE(CameraObjectRequests::TakeLookAt(&object, &angle, &bone));
    EXPECT_EQ(object, e);
    EXPECT_FLOAT_EQ(angle, 0.6981317f);
    EXPECT_EQ(bone, 0);
    // One frame has used up one of the 60, and the request is made from within Update on each such
    // frame's count.
    EXPECT_FLOAT_EQ(e->lookAtFrames, 59.0f);
}

} // namespace
