// The player's per-frame steps: the collision response over room meshes
// our writer builds (the snap by height and by the ground state of the last
// frame, the landing into a floor, the slide on ground too steep to stand
// on, three decimals), moving floors, the hit stop, facing a point, the own
// prompt, the weapons' shown set and gestures.

#include "player/pl0000.h"

#include "PlayerFixture.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "obj/Player.h"
#include "weapon/cPlayerWeapon.h"
#include "player/PlayerInputHooks.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kSteepUp = 0.69f;

// A floor 20 units square round the origin at height y.
fixtures::ColBlockSpec Floor(float y)
{
    fixtures::ColBlockSpec spec;
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10.0f, y, -10.0f), 20.0f, 20.0f);
    return spec;
}

// A slope through the origin rising along +x whose normal has the up
// component `up`.
fixtures::ColBlockSpec Slope(float up)
{
    const float s = std::sqrt(1.0f - up * up) / up;
    fixtures::ColBlockSpec spec;
    fixtures::AddColTriangle(spec, {-5, -5 * s, -5}, {5, 5 * s, -5}, {5, 5 * s, 5});
    fixtures::AddColTriangle(spec, {-5, -5 * s, -5}, {5, 5 * s, 5}, {-5, -5 * s, 5});
    return spec;
}

struct PlayerStepsTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<std::unique_ptr<fixtures::Bytes>> blocks;
    std::vector<cObj*> objects;
    pl0000* p = nullptr;

    template <class T>
    T* Make()
    {
        T* o = ObjNew<T>(&heap);
        EXPECT_NE(o, nullptr);
        objects.push_back(o);
        return o;
    }

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        p = ObjNew<pl0000>(&heap);
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        for (auto& set : p->mWeaponObj)
            for (cObj*& o : set)
                o = nullptr;
        p->mPartner = nullptr;
        for (cObj* o : objects)
            o->Destroy(true);
        if (p != nullptr)
            p->Destroy(true);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }
    void Room(const fixtures::ColBlockSpec& spec)
    {
        blocks.push_back(std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(spec)));
        ASSERT_NE(ColMeshManager::Register(blocks.back()->data(), blocks.back()->size(), nullptr, 0), nullptr);
    }
    // The player at (0, y, 0), standing last frame or airborne for a while.
    void Put(float y, bool stood)
    {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, y, 0.0f, 1.0f);
        p->groundFlag = stood ? 1 : 0;
        p->mAirTime = stood ? 0.0f : 20.0f;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->mSliding = 0;
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
    }
};

TEST_F(PlayerStepsTest, SnapsByHeightAndTheGroundOfTheLastFrame)
{
    struct cCase {
        float floor;
        bool stood;
        int grounded;
        float y;
    };
    const cCase cases[] = {
        {-0.4f, true, 1, -0.4f},      // within the snap height
        {-0.6f, true, 0, 0.0f},       // below it
        {-0.4f, false, 0, 0.0f},      // airborne: no snap down
        {0.3f, false, 1, 0.3f},       // landed into the floor
        {-0.12345f, true, 1, -0.123f}, // three decimals
    };
    for (const cCase& c : cases) {
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        Room(Floor(c.floor));
        Put(0.0f, c.stood);
        const float air = p->mAirTime;
        EXPECT_EQ(p->RespondToCollision(), c.grounded) << c.floor << " " << c.stood;
        EXPECT_FLOAT_EQ(p->Position().y, c.y) << c.floor;
        EXPECT_EQ(p->groundFlag, c.grounded) << c.floor;
        EXPECT_EQ(p->mAirTime, c.grounded != 0 ? 0.0f : air + p->timeScale) << c.floor;
        if (c.grounded != 0) {
            EXPECT_EQ(p->mSafePos.y, p->Position().y);
        }
    }
}

// The probe runs slanted from above the previous position to below the
// current one: only its height is taken, the frame's move across stays whole.
// Ground of the kinds 1, 8 and 13 (and fall edges) is stood on but never
// kept as the place to come back to.
TEST_F(PlayerStepsTest, OnlySafeGroundKindsBecomeTheSafePlace)
{
    struct cCase {
        std::uint32_t kind;
        bool kept;
    };
    const cCase cases[] = {{0, true}, {1, false}, {2, true}, {8, false}, {13, false}, {14, true}};
    for (const cCase& c : cases) {
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10.0f, -0.2f, -10.0f), 20.0f, 20.0f, 255, c.kind << 24);
        Room(spec);
        Put(0.0f, true);
        p->mSafePos = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 1.0f);
        EXPECT_EQ(p->RespondToCollision(), 1) << c.kind;
        EXPECT_FLOAT_EQ(p->Position().y, -0.2f) << c.kind;
        EXPECT_EQ(p->mSafePos.y, c.kept ? -0.2f : 5.0f) << c.kind;
    }
}

TEST_F(PlayerStepsTest, AMoveAcrossTheGroundIsKeptWhole)
{
    struct cCase {
        float floor;
        D3DXVECTOR4 to;
        float y;
    };
    const cCase cases[] = {
        {0.0f, D3DXVECTOR4(1.0f, 0.0f, 0.5f, 1.0f), 0.0f},    // flat
        {0.3f, D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), 0.3f},    // a step up
        {-0.4f, D3DXVECTOR4(-0.8f, 0.0f, 1.2f, 1.0f), -0.4f}, // a step down within the snap
    };
    for (const cCase& c : cases) {
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        Room(Floor(c.floor));
        Put(0.0f, true);
        p->Position() = c.to;
        EXPECT_EQ(p->RespondToCollision(), 1) << c.floor;
        EXPECT_FLOAT_EQ(p->Position().x, c.to.x) << c.floor;
        EXPECT_FLOAT_EQ(p->Position().y, c.y) << c.floor;
        EXPECT_FLOAT_EQ(p->Position().z, c.to.z) << c.floor;
        EXPECT_FLOAT_EQ(p->mSafePos.x, c.to.x) << c.floor;
    }
}

TEST_F(PlayerStepsTest, GroundTooSteepStartsASlideUnlessLocked)
{
    Room(Slope(kSteepUp));
    Put(0.0f, true);
    EXPECT_EQ(p->RespondToCollision(), 0);
    EXPECT_EQ(p->mSliding, 1);
    EXPECT_EQ(p->IsGrounded(), 0);
    EXPECT_EQ(p->mSlideDir.z, 0.1f);
    // Downhill is -x.
    EXPECT_NEAR(p->Angles().y, -1.5707964f, 1e-3f);

    Put(0.0f, true);
    p->mSlideLock = 1;
    EXPECT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->IsGrounded(), 1);

    // In a wall-walk area the same ground is walked on, the up axis turned
    // toward its normal.
    Put(0.0f, true);
    p->mSlideLock = 0;
    GameFlags::SetBits(2, 0x100000u);
    EXPECT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->mWallWalk, 1);
    EXPECT_LT(p->RotationMatrix()._21, 0.0f);
    GameFlags::ClearBits(2, 0x100000u);
}

TEST_F(PlayerStepsTest, WithoutMeshesTheGroundIsThePlane)
{
    Put(-0.25f, false);
    EXPECT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->Position().y, 0.0f);
    Put(2.0f, true);
    EXPECT_EQ(p->RespondToCollision(), 0);
    EXPECT_EQ(p->groundFlag, 0);
}

} // namespace
namespace {

// The update's own prompt needs both words; the post-update tells each
// weapon object whether its set is the one shown.
TEST_F(PlayerStepsTest, TheOwnPromptNeedsBothWordsAndWeaponsLearnTheShownSet)
{
    cInputGameHooks hooks = InputHooks();
    PlayerFillInputHooks(hooks);
    SetInputGameHooks(hooks);
    p->hp = p->vitality = p->maxHp = 1000;
    gPlayer = p;
    cPlayerWeapon* shown = Make<cPlayerWeapon>();
    cPlayerWeapon* other = Make<cPlayerWeapon>();
    p->mWeaponObj[0][2] = shown;
    p->mWeaponObj[1][0] = other;
    other->shownSet = 1;
    const int words[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 132}};
    for (const auto& w : words) {
        gActionPromptManager.Clear();
        p->promptRequest = w[0];
        p->promptAllowed = w[1];
        p->Update();
        EXPECT_EQ(gActionPromptManager.slots[0].promptKind, w[2]) << w[0] << w[1];
        if (w[2] != 0) {
            EXPECT_EQ(gActionPromptManager.slots[0].conditionKind, 14);
            EXPECT_EQ(gActionPromptManager.slots[0].priority, 17);
        }
    }
    gActionPromptManager.Clear();
    p->PostUpdate();
    EXPECT_EQ(shown->shownSet, 1);
    EXPECT_EQ(other->shownSet, 0);
    p->mWeaponObj[0][2] = p->mWeaponObj[1][0] = nullptr;
    SetInputGameHooks(cInputGameHooks{});
}

} // namespace

namespace {

struct cFreezeWeapon : cPlayerWeapon {
    float frozen = -1.0f;
    void SetFreeze(float frames) override { frozen = frames; }
};

// A moving floor carries the player (rounded to three decimals) unless it is
// attached; the hit stop reaches the held weapons; facing a point turns
// the player toward it.
TEST_F(PlayerStepsTest, MovingFloorsHitStopAndFacingAPoint)
{
    D3DXMATRIX floor;
    D3DXMatrixTranslation(&floor, 0.12345f, 2.0f, -1.00049f);
    p->TransformPositions(floor);
    EXPECT_FLOAT_EQ(p->Position().x, 0.123f);
    EXPECT_FLOAT_EQ(p->Position().y, 2.0f);
    EXPECT_FLOAT_EQ(p->Position().z, -1.0f);
    pl0000* holder = Make<pl0000>();
    p->attachParent = holder;
    p->TransformPositions(floor);
    EXPECT_FLOAT_EQ(p->Position().y, 2.0f);
    p->attachParent = nullptr;

    cFreezeWeapon* weapon = Make<cFreezeWeapon>();
    cFreezeWeapon* taken = Make<cFreezeWeapon>();
    cFreezeWeapon* pooled = Make<cFreezeWeapon>();
    cFreezeWeapon* paired = Make<cFreezeWeapon>();
    p->mWeaponObj[2][3] = weapon;
    p->mPartner = taken;
    p->mPropPoolC[3] = pooled;
    p->mPairedProp[1] = paired;
    p->SetFreeze(5.0f);
    EXPECT_EQ(weapon->frozen, 5.0f);
    EXPECT_EQ(taken->frozen, 5.0f);
    EXPECT_EQ(pooled->frozen, 5.0f);
    EXPECT_EQ(paired->frozen, 5.0f);
    p->SetFreeze(0.0f);
    EXPECT_EQ(weapon->frozen, 0.0f);
    EXPECT_EQ(pooled->frozen, 0.0f);
    p->mWeaponObj[2][3] = p->mPartner = nullptr;
    p->mPropPoolC[3] = p->mPairedProp[1] = nullptr;

    struct cCase {
        D3DXVECTOR4 point;
        float yaw;
    };
    const cCase cases[] = {
        {{1, 0, 5, 1}, 0.0f}, {{3, 0, 1, 1}, 1.5707964f}, {{1, 7, -2, 1}, 3.1415927f}, {{-1, 0, 1, 1}, -1.5707964f}};
    for (const cCase& c : cases) {
        p->rootMotionSuppress = 0.0f;
        p->PlaceFacing(D3DXVECTOR4(1, 0, 1, 1), c.point, 0, 0, 0);
        EXPECT_NEAR(std::fabs(p->Angles().y), std::fabs(c.yaw), 1e-5f);
        EXPECT_EQ(p->targetAngle, p->Angles().y);
        EXPECT_EQ(p->Position().x, 1.0f);
        EXPECT_EQ(p->rootMotionSuppress, 30.0f);
    }
    p->PlaceFacing(D3DXVECTOR4(9, 0, 9, 1), D3DXVECTOR4(NAN, 0, 0, 1), 0, 0, 0);
    EXPECT_EQ(p->Position().x, 1.0f);
}

} // namespace

namespace {

struct cGestureWeapon : cPlayerWeapon {
    int gestures = 0;
    void PlaySpecialEffect() override { ++gestures; }
};

TEST_F(PlayerStepsTest, SequenceFlagsGestureTheActiveSetsHandWeapons)
{
    cGestureWeapon* first = Make<cGestureWeapon>();
    cGestureWeapon* second = Make<cGestureWeapon>();
    cGestureWeapon* otherSet = Make<cGestureWeapon>();
    gGameProgress.weaponSets.activeSet = 1;
    p->mWeaponObj[1][0] = first;
    p->mWeaponObj[1][1] = second;
    p->mWeaponObj[0][0] = otherSet;
    struct cCase {
        bool flag26, flag17;
        float timer;
        int first, second;
    };
    const cCase cases[] = {{true, false, 0, 1, 0}, {false, true, 0, 0, 1}, {true, true, 0, 1, 1},
                           {true, true, 2.0f, 0, 0}, {false, false, 0, 0, 0}};
    for (const cCase& c : cases) {
        first->gestures = second->gestures = 0;
        p->motion.seq.Reset();
        if (c.flag26)
            p->motion.seq.SetFlagB(26);
        if (c.flag17)
            p->motion.seq.SetFlagB(17);
        p->gestureTimer = c.timer;
        p->UpdateWeaponGestures();
        EXPECT_EQ(first->gestures, c.first);
        EXPECT_EQ(second->gestures, c.second);
    }
    EXPECT_EQ(otherSet->gestures, 0);
    for (auto& set : p->mWeaponObj)
        for (cObj*& o : set)
            o = nullptr;
}

} // namespace

namespace {

// A motion pack with every layer motion four frames long.
fixtures::Bytes LayerMotions()
{
    std::vector<fixtures::DatMember> members = {
        {"pl0010_000.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(60, 0))}};
    for (const char* n : {"pl0010_910", "pl0010_911", "pl0010_912", "pl0010_913", "pl0010_915", "pl0010_916",
                          "pl0010_917", "pl0010_918", "pl0010_919", "pl0010_920", "pl0010_922", "pl0010_930",
                          "pl0010_931", "pl0010_c00"})
        members.push_back({std::string(n) + ".mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(4, 0))});
    return fixtures::BuildDat(members);
}

// Layer A walks its pairs of states: raised it climbs to the hold (5) and
// stays there while raised, after the hold it lowers (6, 7) and rests (0);
// layer B ignores requests from state 6 on; layer C blinks and returns;
// layer D's one-off motion ends into the rest motion.
TEST(PlayerLayers, TheFourLayersStepThroughTheirStates)
{
    player_test::cPlayerWorld world(player_test::cPlayerPacks().costume, LayerMotions());
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    p->timeScale = 1.0f;
    auto stepA = [p](int frames) {
        for (int f = 0; f < frames; ++f)
            p->StepAccessoryLayer();
        return p->layerState[pl0000::kLayerA];
    };
    EXPECT_EQ(stepA(3), 1);
    p->costumeRaise = 1;
    EXPECT_EQ(stepA(1), 2);
    std::vector<int> seen;
    for (int f = 0; f < 40; ++f)
        seen.push_back(stepA(1));
    EXPECT_NE(std::find(seen.begin(), seen.end(), 3), seen.end());
    EXPECT_EQ(seen.back(), 5);
    EXPECT_LE(p->accessoryHold, 0.0f);
    p->costumeRaise = 0;
    EXPECT_EQ(stepA(1), 6);
    seen.clear();
    for (int f = 0; f < 10; ++f)
        seen.push_back(stepA(1));
    EXPECT_NE(std::find(seen.begin(), seen.end(), 7), seen.end());
    EXPECT_EQ(seen.back(), 1);

    p->StepOverlayScript();
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 1);
    p->StartOverlayA();
    p->StepOverlayScript();
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 3);
    EXPECT_EQ(p->boneGroupBSuppress[1], 1);
    for (int f = 0; f < 8; ++f)
        p->StepOverlayScript();
    EXPECT_LE(p->layerState[pl0000::kLayerB], 1);
    p->PlayOverlayKind6(p->mMotionLayer[pl0000::kLayerA].GetMotion());
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 6);
    p->StartOverlayA();
    p->StartOverlayB();
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 6);

    p->StartBlink();
    p->StepFaceLayer();
    EXPECT_EQ(p->layerState[pl0000::kLayerC], 3);
    for (int f = 0; f < 8; ++f)
        p->StepFaceLayer();
    EXPECT_LE(p->layerState[pl0000::kLayerC], 1);

    EXPECT_EQ(p->PlaySubMotion(MotFile{}, 0, 0.0f, 0), nullptr);
    p->PlaySubMotion(p->mMotionLayer[pl0000::kLayerA].GetMotion(), 0, 0.0f, 0);
    EXPECT_EQ(p->layerDActive, 1);
    int ends = 0;
    for (int f = 0; f < 12; ++f) {
        p->StepSubMotion();
        ends += p->layerDPendingRest;
        // The rest motion always follows: the layer is never left idle.
        if (p->layerDPendingRest == 0) {
            EXPECT_EQ(p->layerDActive, 1);
        }
    }
    EXPECT_GE(ends, 2);
}

} // namespace

namespace {

// Group A (bones 37-74 of the fixture's 150) follows the pre-update's
// rule; asking the player for the state it has touches no bone.
TEST(PlayerBoneGroups, GroupsFollowTheScriptedBitAndSkipRepeats)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    const auto flagged = [p](int bone) { return (p->GetBone(bone)->flags & pl0000::kBoneGroupFlags) != 0; };
    EXPECT_TRUE(flagged(37));
    EXPECT_TRUE(flagged(74));
    EXPECT_FALSE(flagged(36));
    EXPECT_FALSE(flagged(75));
    p->GetBone(50)->flags &= ~pl0000::kBoneGroupFlags;
    p->SetBoneGroupA(p, 1);
    EXPECT_FALSE(flagged(50));
    GameFlags::SetBits(2, 0x40000000u);
    p->PreUpdate();
    EXPECT_FALSE(flagged(37));
    GameFlags::ClearBits(2, 0x40000000u);
    p->boneGroupASuppress[1] = 1;
    p->PreUpdate();
    EXPECT_FALSE(flagged(37));
    p->boneGroupASuppress[1] = 0;
    p->PreUpdate();
    EXPECT_TRUE(flagged(37));
    EXPECT_TRUE(flagged(50));
}

} // namespace

namespace {

TEST_F(PlayerStepsTest, MeshVariantsFollowStancesHidesAndWeaponCodes)
{
    struct cCase {
        bool scripted;
        int stance0, hide0, hand, foot, handState1;
        int hand0, hand1, footVariant, state;
    };
    const cCase cases[] = {
        {true, 3, 0, 2, 8, 0, 0, 0, 0, 1},  // the scripted bit wins
        {false, 3, 0, 2, 0, 0, 2, 3, 0, 0}, // a stance, else the code
        {false, 0, 1, 10, 0, 0, 1, 1, 0, 0}, // the hide request, code 10
        {false, 0, 0, 3, 0, 0, 3, 1, 0, 0},  // code 3 differs by hand
        {false, 0, 0, 7, 8, 1, 2, 2, 9, 1},  // foot code 8, a hand-state word
    };
    for (const cCase& c : cases) {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        if (c.scripted)
            GameFlags::SetBits(2, 0x40000000u);
        p->mHoldStance[0] = c.stance0;
        p->frame.weaponHide[0] = c.hide0;
        p->handState[1] = c.handState1;
        gGameProgress.weaponSets.SetWeapon(0, 0, c.hand);
        gGameProgress.weaponSets.SetWeapon(0, 1, c.foot);
        p->ChooseMeshVariants();
        EXPECT_EQ(p->mMeshCtrl[0].GetCurrent(), c.hand0) << c.hand;
        EXPECT_EQ(p->mMeshCtrl[1].GetCurrent(), c.hand1) << c.hand;
        EXPECT_EQ(p->mMeshCtrl[3].GetCurrent(), c.footVariant) << c.foot;
        EXPECT_EQ(p->mMeshCtrl[2].GetCurrent(), c.state) << c.handState1;
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

} // namespace
