// The game object's services: hit points and damage, hit stop (the
// player's and the et0062 objects'), attachment, paired transforms and
// blends, the move delta and surface classes.

#include "obj/gameobj/GameObjFixture.h"

#include "obj/ObjTestSupport.h"

#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace gameobj_test;

// With -1 as the maximum, the given health becomes the maximum too. With 300 given, 100 + 1000 is
// cut to 300.
TEST_F(GameObjTest, HitPointsKeepToTheirMaximumAndZero)
{
    cGameObj* o = New();
    EXPECT_EQ(o->SetHp(500, -1), 500);
    EXPECT_EQ(o->hp, 500);
    EXPECT_EQ(o->previousHp, 500);
    EXPECT_EQ(o->maxHp, 500);
    EXPECT_EQ(o->initialMaxHp, 500);
    o->SetHp(100, 300);
    EXPECT_EQ(o->AddHp(1000), 300) << "capped";
    // A negative amount is ignored, so AddHp can't be used to deal damage.
    EXPECT_EQ(o->AddHp(-5), 300);
    // Written directly to skip SetHp. From 0, AddHp returns 0 and leaves the object dead.
    o->hp = 0;
    EXPECT_EQ(o->AddHp(50), 0) << "nothing comes back from 0";
}

// Every row starts from 1000. On a lockable object at difficulty 0, 100 becomes 200 and leaves
// 800; with the player's word set as well it becomes 400 and leaves 600. The noDouble argument
// stops the doubling by difficulty.
TEST_F(GameObjTest, DamageDoublesByDifficultyAndThePlayersWordAndKeepsItsFloor)
{
    const struct Case {
        bool lockable;
        int difficulty;
        int keepAlive;
        int noDouble;
        bool player;
        std::uint32_t damageDouble;
        std::uint32_t keepWord;
        std::uint32_t noDamage;
        int n;
        int hp;
    } cases[] = {
        {true, 0, 0, 0, false, 0, 0, 0, 100, 800},  {true, 3, 0, 0, false, 0, 0, 0, 100, 900},
        {true, 2, 0, 0, false, 0, 0, 0, 100, 900},  {true, 5, 0, 0, false, 0, 0, 0, 100, 800},
        {false, 0, 0, 0, false, 0, 0, 0, 100, 900}, {true, 0, 0, 1, false, 0, 0, 0, 100, 900},
        {true, 0, 0, 0, true, 1, 0, 0, 100, 600},   {false, 0, 0, 0, true, 1, 0, 0, 100, 800},
        {false, 0, 0, 0, false, 1, 0, 0, 100, 900}, {true, 0, 1, 0, false, 0, 0, 0, 5000, 1},
        {false, 0, 0, 0, false, 0, 1, 0, 5000, 1},  {false, 0, 0, 0, false, 0, 0, 0, 5000, 0},
        {true, 0, 0, 0, true, 1, 0, 1, 100, 1000},  {false, 0, 0, 0, false, 0, 0, 0, -300, 1000},
    };
    cGameObj* player = New();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " n " << c.n);
        cGameObj* o = New();
        if (c.lockable)
            o->flags.fetch_or(cObj::kFlagAlwaysLockable);
        gGameProgress.difficulty = c.difficulty;
        // The doubling word counts only while there is a player. With the same word set, an object
        // that is not lockable loses 200 with a player and 100 without one.
        gPlayer = c.player ? player : nullptr;
        gPlayerRecord.damageDouble = c.damageDouble;
        // The second word keeps the last hit point, as the keepAlive argument does, so 5000 damage
        // leaves 1. The third blocks damage altogether. With neither, 5000 stops at 0 and does not
        // go negative.
        o->damageFree[1] = c.keepWord;
        o->damageFree[2] = c.noDamage;
        o->SetHp(1000, -1);
        // A negative amount does not heal: -300 leaves the 1000 unchanged.
        EXPECT_EQ(o->ApplyDamage(c.n, c.keepAlive, c.noDouble), c.hp);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->previousHp, 1000);
    }
}

// The frames depend on the action, and for action 5 on the strong flag too: 12 frames with it and
// none without.
TEST_F(GameObjTest, HitStopFramesFreezeThePlayer)
{
    const struct {
        std::uint32_t action;
        bool strong;
        int frames;
    } cases[] = {{5, true, 12}, {5, false, 0}, {400, false, 3}, {261, false, 12}, {22, true, 12}, {296, false, 6}};
    auto* player = New<cFreezeRecorder>();
    // The second round has no player. The hitting object must get the same frames, and the
    // recorder, no longer gPlayer, must stay untouched.
    for (bool withPlayer : {true, false}) {
        gPlayer = withPlayer ? player : nullptr;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.action << (c.strong ? " strong" : ""));
            cGameObj* o = New();
            // Neither -7 nor -1 is a length that the call sets here, so they show whether a field
            // was written. A result of 0 frames must leave both alone, and not write 0 over a hit
            // stop that is already running.
            o->hitStopLength = -7.0f;
            player->frozen = -1.0f;
            EXPECT_EQ(o->ApplyHitStop(c.action, c.strong), c.frames);
            EXPECT_EQ(o->hitStopLength, c.frames != 0 ? static_cast<float>(c.frames) : -7.0f);
            EXPECT_EQ(player->frozen, withPlayer && c.frames != 0 ? static_cast<float>(c.frames) : -1.0f);
        }
    }
}

// The time scale is read from the parent at the time of the call: the 0.25 is set after the
// attachment and is still seen by the child.
TEST_F(GameObjTest, AnAttachedObjectFollowsItsParentUntilTheParentRetires)
{
    cGameObj* parent = New(D3DXVECTOR3(1, 2, 3));
    cGameObj* child = New();
    ASSERT_EQ(child->AttachToBone(parent, -1), 1);
    EXPECT_TRUE(child->IsAttached());
    EXPECT_EQ(child->GetAttachParent(), parent);
    parent->timeScale = 0.25f;
    EXPECT_EQ(child->GetTimeScale(), 0.25f);
    parent->move.SetDelta(D3DXVECTOR4(1, 2, 3, 0));
    EXPECT_EQ(child->UpdateAttach(), 1);
    EXPECT_EQ(child->move.GetDelta(), D3DXVECTOR4(1, 2, 3, 0)) << "the parent's move record";
    // Retiring does not cut the link at once. The child's next UpdateAttach notices it, returns 0
    // and detaches, and the time scale is then the child's own 1.0 again.
    parent->Retire();
    EXPECT_EQ(child->UpdateAttach(), 0);
    EXPECT_FALSE(child->IsAttached());
    EXPECT_EQ(child->GetTimeScale(), 1.0f);
    // A null parent is refused with 0.
    EXPECT_EQ(child->AttachToBone(nullptr, -1), 0);
}

TEST_F(GameObjTest, AChildOnABoneRunsOneCategoryAfterItsParent)
{
    // The worker lists run category after category: a child reads its
    // parent's matrices only once the parent's phase has written them.
    struct Case {
        int parent, child, expected;
        bool change;
    };
    const Case cases[] = {
        {7, 7, 8, true},    // same category: the child moves after it
        {7, 3, 8, true},    // below the parent: likewise
        {4, 9, 9, false},   // already later: unchanged
        {15, 15, 15, false}, // the last category holds both
    };
    for (const Case& c : cases) {
        cGameObj* parent = New();
        cGameObj* child = New();
        parent->category = parent->effectiveCategory = c.parent;
        child->category = child->effectiveCategory = c.child;
        // A new object may already carry this flag, so it is cleared to make sure that a set flag
        // comes from AttachToBone.
        child->flags.fetch_and(~ObjFlags::kFlagCategoryChange);
        ASSERT_EQ(child->AttachToBone(parent, -1), 1);
        const bool changed = (child->flags.load() & ObjFlags::kFlagCategoryChange) != 0;
        EXPECT_EQ(changed, c.change) << c.parent << " " << c.child;
        // A change is only requested at this point: the new number is in effectiveCategory
        // together with the flag. Without a change, category itself holds the answer.
        EXPECT_EQ(changed ? child->effectiveCategory : child->category, c.expected) << c.parent << " " << c.child;
    }
}

TEST_F(GameObjTest, PairedTransformsPlaceBothObjectsAroundTheirAnchor)
{
    // Type 1: the object takes the whole offset from the partner, whose
    // angles take the rotation offset twice.
    cGameObj* o = New(D3DXVECTOR3(0, 0, 0));
    cGameObj* partner = New(D3DXVECTOR3(10, 0, 5));
    partner->Angles().y = kPi / 2;
    // The offset of 2 along z, turned by about 2.07 radians, is taken away from the partner's
    // position, which puts the object near (8.24, 0, 5.96).
    o->SetPairedTransform(partner, 1, D3DXVECTOR4(0, 0, 2, 0), D3DXVECTOR4(0, 0.5f, 0, 0), 1.0f, 0.1f);
    // The anchor frame turns by the partner's angle and the rotation offset.
    const float turn = kPi / 2 + 0.5f;
    ExpectNear(o->Position(), D3DXVECTOR4(10 - 2 * std::sin(turn), 0, 5 - 2 * std::cos(turn), 1), "object");
    ExpectNear(partner->Position(), D3DXVECTOR4(10, 0, 5, 1), "partner stays");
    EXPECT_NEAR(o->Angles().y, kPi / 2 + 0.5f, 1e-6f);
    EXPECT_NEAR(partner->Angles().y, kPi / 2 + 1.0f, 1e-6f);
    // The link is set on both sides, though only one object made the call.
    EXPECT_EQ(o->partner, partner);
    EXPECT_EQ(partner->partner, o);

    // Any other type: both half an offset from their midpoint.
    cGameObj* a = New(D3DXVECTOR3(0, 0, 0));
    cGameObj* b = New(D3DXVECTOR3(4, 0, 0));
    // The midpoint is (2, 0, 0). The offset of length 2 is turned onto the z axis and split in
    // halves, so the two objects end at (2, 0, 1) and (2, 0, -1).
    a->SetPairedTransform(b, 7, D3DXVECTOR4(2, 0, 0, 0), D3DXVECTOR4(0, 0, 0, 0), 1.0f, 0.1f);
    ExpectNear(a->Position() + b->Position(), D3DXVECTOR4(4, 0, 0, 2), "midpoint kept");
    ExpectNear(a->Position() - b->Position(), D3DXVECTOR4(0, 0, 2, 0), "the offset turned toward the partner");

    // A partner that retires is forgotten at the next anchor move.
    const D3DXVECTOR4 partnerAnchor = b->anchorPosition;
    b->Retire();
    a->AddAnchorMove(D3DXVECTOR4(1, 0, 0, 0));
    EXPECT_EQ(a->partner, nullptr);
    EXPECT_EQ(b->anchorPosition, partnerAnchor);
}

// The step is added to a fraction that starts at 0, and that fraction is applied to the distance
// still left, not to the whole way. From 0 to 4 this gives 1, then 1 + 3 x 0.5 = 2.5, then 2.5 +
// 1.5 x 0.75 = 3.625, then 4.
TEST_F(GameObjTest, ABlendReachesItsAnchorInFourQuarterSteps)
{
    cGameObj* o = New();
    D3DXMATRIX turned, base;
    D3DXMatrixRotationY(&turned, 0.7f);
    o->SetRotationMatrix(turned);
    o->RebuildInverseRotation();
    D3DXMatrixIdentity(&base);
    o->BeginTransformBlend(base, D3DXVECTOR4(4, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 1), 0.0f, 0.25f);
    // The fifth value repeats the fourth: once the fraction is full, further updates must not
    // carry the object past its anchor.
    const float expectedX[] = {1.0f, 2.5f, 3.625f, 4.0f, 4.0f};
    for (float x : expectedX) {
        o->UpdateTransformBlend();
        EXPECT_NEAR(o->Position().x, x, 1e-5f);
    }
    // The angles and the rotation matrix reach their targets along with the position, although the
    // matrix started 0.7 radians away from the base.
    EXPECT_NEAR(o->Angles().y, 1.0f, 1e-6f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(o->RotationMatrix().m[r][c], base.m[r][c], 1e-5f) << r << c;
}

TEST_F(GameObjTest, AGroundYawMoveTurnsInTheBlendFrameAndKeepsTheBlendsTarget)
{
    // Without a blend record: the heading on top of the rotation matrix.
    cGameObj* o = New();
    D3DXMATRIX turned;
    D3DXMatrixRotationY(&turned, kPi / 2.0f);
    o->SetRotationMatrix(turned);
    o->RebuildInverseRotation();
    // Heading 0 is forward along z. The object's own quarter turn brings that onto x, so it moves
    // from 0 to 2.
    o->MoveAlongGroundYaw(0.0f, 2.0f);
    ExpectNear(o->Position(), D3DXVECTOR4(2, 0, 0, 1), "along the turned forward axis");
    // With one: the blend's matrix, and a blend step keeps the move.
    D3DXMATRIX base;
    D3DXMatrixIdentity(&base);
    // The fraction starts at 1 and the step is 0, so every blend update puts the object right on
    // its anchor.
    o->BeginTransformBlend(base, o->Position(), D3DXVECTOR4(0, 0, 0, 1), 1.0f, 0.0f);
    // In the blend's identity frame, a quarter-turn heading points along x and leads from 2 to 3.
    // Adding the object's own quarter turn as well would have sent it backward along z.
    o->MoveAlongGroundYaw(kPi / 2.0f, 1.0f);
    ExpectNear(o->Position(), D3DXVECTOR4(3, 0, 0, 1), "the heading in the blend frame");
    ExpectNear(o->anchorPosition, D3DXVECTOR4(3, 0, 0, 1), "the target moved with it");
    // This update would pull the object back to x = 2 if the move had not been added to the anchor
    // too.
    o->UpdateTransformBlend();
    ExpectNear(o->Position(), D3DXVECTOR4(3, 0, 0, 1), "kept by the blend");
}

// The saved position is 1 and the object moves to 4. Without the pending flag the delta is zero,
// and the saved position stays as it was, so the second call still measures the full 3.
TEST_F(GameObjTest, TheMoveDeltaLeavesTheCarryOut)
{
    cGameObj* o = New(D3DXVECTOR3(1, 0, 0));
    o->SavePrevPosition();
    o->Position().x = 4;
    o->UpdateMoveDelta();
    EXPECT_EQ(o->frameMoveDelta, D3DXVECTOR4(0, 0, 0, 1)) << "no pending flag";
    o->movePending = 1;
    o->move.SetDelta(D3DXVECTOR4(1, 0, 0, 0));
    o->anchorPosition = D3DXVECTOR4(10, 0, 0, 1);
    // The carried 1 is taken off, which leaves 2, and the anchor follows by the same 2, from 10 to
    // 12. The flag is cleared, so one request gives one delta.
    o->UpdateMoveDelta();
    EXPECT_EQ(o->frameMoveDelta, D3DXVECTOR4(2, 0, 0, 0)) << "3 moved, 1 of it carried";
    EXPECT_EQ(o->anchorPosition, D3DXVECTOR4(12, 0, 0, 1));
    EXPECT_EQ(o->movePending, 0u);
}

// The push step: the first call in a current only arms it; armed, each
// call moves the object by the push vector x time scale; outside a current
// nothing moves. The whole drift step sways the orientation and pushes
// along the current's velocity.
TEST_F(GameObjTest, ThePushStepMovesByItsVectorOnceArmedInACurrent)
{
    cGameObj* o = New(D3DXVECTOR3(0, 0, 0));
    // Half speed makes the scaling visible: the push of (2, -4) moves the object by (1, -2).
    o->timeScale = 0.5f;
    const D3DXVECTOR4 push(2.0f, 0.0f, -4.0f, 0.0f);
    o->ApplyPushVector(push);
    EXPECT_FLOAT_EQ(o->Position().x, 0.0f) << "outside a current";
    o->areaKind = cGameObj::kAreaCurrent;
    // Zero means not armed yet. The call that arms the push sets this to 1 and skips its own move.
    o->areaForce = 0;
    o->ApplyPushVector(push);
    EXPECT_FLOAT_EQ(o->Position().x, 0.0f) << "the first call arms it";
    EXPECT_EQ(o->areaForce, 1u);
    o->ApplyPushVector(push);
    EXPECT_FLOAT_EQ(o->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(o->Position().z, -2.0f);
    // The step is still armed from above, so this moves at once: a velocity of 1 along z at half
    // speed takes z from -2 to -1.5.
    o->areaForceVelocity = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    o->UpdateAreaForce();
    EXPECT_FLOAT_EQ(o->Position().z, -1.5f);
    EXPECT_GT(o->areaForceOrientation.z, 0.0f) << "swayed along the current";
}

// Water is decided by height alone. At 3 under a surface at 5 the class is 12 with no contact
// given, and at 6 it is 0.
TEST_F(GameObjTest, SurfaceClassesComeFromWaterTheSurfaceAndTheNearestBoss)
{
    cGameObj* o = New(D3DXVECTOR3(0, 3, 0));
    o->areaKind = cGameObj::kAreaWater;
    o->waterHeight = 5.0f;
    EXPECT_EQ(o->ClassifySurface(nullptr, 0), 12u) << "under water, even without the switch";
    o->Position().y = 6;
    EXPECT_EQ(o->ClassifySurface(nullptr, 0), 0u);
    // The surface type sits in the bits from 24 up. Type 2 alone gives 3, but with the category
    // bit 0x10000000 added the category wins and gives 10.
    const struct {
        std::uint32_t flags;
        std::uint32_t surfaceClass;
    } cases[] = {{2u << 24, 3}, {9u << 24, 15}, {1u << 24, 11}, {(2u << 24) | 0x10000000u, 10}, {0, 0}};
    cColInfo info;
    for (const auto& c : cases) {
        info.surfaceFlags = c.flags;
        EXPECT_EQ(o->ClassifySurface(&info, 1), c.surfaceClass) << std::hex << c.flags;
        EXPECT_EQ(o->groundSurface, static_cast<std::int32_t>(c.surfaceClass));
    }
    TargetManager::Init();
    cGameObj* player = New();
    gPlayer = player;
    // The flags in info are still 0 from the last row, which gave class 0 above. The 18 can
    // therefore only come from the boss, 100 units away.
    cGameObj* boss = New(D3DXVECTOR3(100, 0, 0));
    boss->objId = 0x20300;
    boss->hp = 1;
    boss->enemyCandidate = 1;
    TargetManager::Add(boss);
    TargetManager::Update(); // the frame's serial point: the search reads what it saw
    EXPECT_EQ(o->ClassifySurface(&info, 1), 18u);
    // The target list still holds the boss, so it is shut down before the fixture destroys the
    // objects.
    TargetManager::Shutdown();
}

// Ground contacts to materials: surface types by their bit, categories,
// type 15 through the global surface mask, the later match winning.
TEST_F(GameObjTest, GroundMaterialsFollowTheContactsSurface)
{
    cGameObj* o = New(D3DXVECTOR3(0, 3, 0));
    // The -1 tells an object that was never classified from one on class 0, a real result that
    // many rows below give.
    EXPECT_EQ(o->groundSurface, -1) << "not classified yet";
    const struct {
        std::uint32_t flags, globalMask;
        std::int32_t material;
        const char* what;
    } cases[] = {
        {0, 0x8000, 0, "type 0, no attributes"},
        {0x00ffffffu, 0x8000, 0, "attribute bits alone are type 0"},
        {1u << 24, 0x8000, 11, "type 1: shallow water"},
        {2u << 24, 0x8000, 3, ""},
        {3u << 24, 0x8000, 2, ""},
        {4u << 24, 0x8000, 1, ""},
        {5u << 24, 0x8000, 4, ""},
        {6u << 24, 0x8000, 5, ""},
        {7u << 24, 0x8000, 6, ""},
        {8u << 24, 0x8000, 0, "type 8 has no material"},
        {9u << 24, 0x8000, 15, ""},
        {10u << 24, 0x8000, 15, ""},
        {12u << 24, 0x8000, 7, ""},
        {14u << 24, 0x8000, 8, ""},
        {0x10000000u, 0x8000, 10, "first category"},
        {0x20000000u, 0x8000, 11, "second category: shallow water"},
        {0x30000000u | (7u << 24), 0x8000, 11, "both categories, the type lost to them"},
        {0x10000000u | (1u << 24), 0x8000, 11, "type 1 is tested after the first category"},
        {15u << 24, 0x8000, 0, "type 15 with the default mask"},
        {15u << 24, 0x20000, 9, "type 15 by the global mask"},
        {15u << 24, 0x80000, 16, ""},
        {15u << 24, 0x100000, 17, ""},
        {15u << 24, 0x180010, 17, "the last of several wins"},
        {(15u << 24) | 0x10000000u, 0x8000, 0, "type 15 ignores the categories"},
    };
    cColInfo info;
    for (const auto& c : cases) {
        // The mask is global and matters only for type 15, where bit 0x20000 gives 9, 0x80000
        // gives 16 and 0x100000 gives 17. The mask 0x180010 has both of the last two, so 17 wins.
        ColMeshManager::SetGlobalSurfaceMask(c.globalMask);
        info.surfaceFlags = c.flags;
        EXPECT_EQ(static_cast<std::int32_t>(o->ClassifySurface(&info, 1)), c.material) << std::hex << c.flags << " " << c.what;
        EXPECT_EQ(o->groundSurface, c.material) << std::hex << c.flags;
        // Passing 0 as the switch gives 0 whatever the contact says, and it also overwrites the
        // material stored by the call before.
        EXPECT_EQ(o->ClassifySurface(&info, 0), 0u) << "off the ground";
        EXPECT_EQ(o->groundSurface, 0);
    }
    // The default mask is put back so that later tests don't inherit the one from the last row.
    ColMeshManager::SetGlobalSurfaceMask(ColMeshManager::kDefaultSurfaceMask);
    info.surfaceFlags = 7u << 24;
    o->ClassifySurface(&info, 1);
    // ClearGround resets the mesh number to -1 but leaves the material of type 7, which is 6. Code
    // that needs to know whether there is ground can't tell it from groundSurface.
    o->ClearGround();
    EXPECT_EQ(o->groundSurface, 6) << "the material is not the ground mesh's key";
    EXPECT_EQ(o->groundMeshNumber, -1);
}

// An owner's cue table is found by its id, the player's variant forms and
// the variant enemies asking for their family's table answering with their
// own banks.
TEST_F(GameObjTest, CueTablesAreFoundByOwnerAndVariantForm)
{
    // Owner tables are switched on for this test only and switched off again at the end, as the
    // setting outlives the test.
    UseOwnerSoundTables(true);
    cGameObj* o = New();
    // For the player the variant picks the bank, 15 giving pl0020 and 31 giving pl0023, but the
    // owner 0xFFFFFFFF gives the core bank regardless. Object 0x200b3 answers with its own bank
    // only when asked for 0x20100; asked for 0x20200 it gets the plain em0200.
    const struct {
        std::uint32_t objId;
        int variant;
        std::uint32_t owner;
        const char* bank;
    } cases[] = {{0x10000, 0, 0x10000, "pl0000"},     {0x10000, 15, 0x10000, "pl0020"},
                 {0x10000, 31, 0x10000, "pl0023"},    {0x10000, 15, 0x10020, "pl0020"},
                 {0x10000, 15, 0xFFFFFFFFu, "core"},  {0x20100, 0, 0x20100, "em0100"},
                 {0x200b3, 0, 0x20100, "em00b0"},     {0x200d4, 0, 0x20300, "em0300"},
                 {0x200d5, 0, 0x20300, "em00d0"},     {0x200b3, 0, 0x20200, "em0200"}};
    for (const auto& c : cases) {
        o->objId = c.objId;
        gGameProgress.variant = c.variant;
        const ObjectSoundTable* t = GetObjectSoundTable(o, c.owner);
        ASSERT_NE(t, nullptr) << std::hex << c.objId << " asks " << c.owner << " variant " << std::dec << c.variant;
        EXPECT_STREQ(t->bankName, c.bank) << std::hex << c.objId << " asks " << c.owner << " variant " << std::dec
                                          << c.variant;
    }
    // An unknown owner finds no table, and neither does a null object, even when it asks for an
    // owner that exists.
    EXPECT_EQ(GetObjectSoundTable(o, 0x7FFFFFFF), nullptr);
    EXPECT_EQ(GetObjectSoundTable(nullptr, 0x10000), nullptr);
    gGameProgress.variant = 0;
    UseOwnerSoundTables(false);
}

// The freeze of action 314 reaches the et0062 objects of the main list.
struct Et0062Test : ::testing::Test {
    objtest::cManagerEnv env;
    // Lets ObjManager::Create build freeze recorders under the probe id. The row is a member, so
    // it stays in place for as long as the test runs.
    ObjFactoryRow rows[1] = {
        {objtest::kProbeBase, [](cObjHeap& heap) -> cObj* { return ObjNew<cFreezeRecorder>(heap.GetHeap()); }, 1}};

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ObjFactorySetExtraRows(rows, 1);
    }
};

TEST_F(Et0062Test, OnlyActiveObjectsOfSpawnVariantsTwoToFiveFreeze)
{
    // Variants 1 and 6 lie just outside the range, 2 and 5 just inside. The last two rows have
    // variant 3, which is in range, but fail on being inactive or on having another id.
    const struct {
        std::uint32_t id;
        std::uint32_t word;
        bool active;
        bool frozen;
    } cases[] = {{0x60062, 1, true, false}, {0x60062, 2, true, true},  {0x60062, 5, true, true},
                 {0x60062, 6, true, false}, {0x60062, 3, false, false}, {0x60063, 3, true, false}};
    std::vector<cFreezeRecorder*> made;
    for (const auto& c : cases) {
        auto* o = static_cast<cFreezeRecorder*>(ObjManager::Create(objtest::kProbeBase, nullptr, 1));
        ASSERT_NE(o, nullptr);
        // The id and the variant are written after creation: the factory knows these objects only
        // by the probe id, while the freeze reads the fields.
        o->objId = c.id;
        o->variant = static_cast<std::int32_t>(c.word);
        if (!c.active)
            o->Deactivate();
        made.push_back(o);
    }
    // These two are made straight on the heap and not through the manager, so they are not
    // candidates for the freeze, and the test has to destroy them itself.
    auto* player = ObjNew<cFreezeRecorder>(&env.heap);
    cGameObj* hitter = ObjNew<cGameObj>(&env.heap);
    ASSERT_TRUE(player != nullptr && hitter != nullptr);
    gPlayer = player;
    EXPECT_EQ(hitter->ApplyHitStop(314, false), 12);
    // Cleared before the player is destroyed, so the global never points at freed memory.
    gPlayer = nullptr;
    EXPECT_EQ(player->freezes, 0) << "action 314 does not freeze the player";
    // Objects were added in table order, so the same index finds each one's row. Those left out
    // keep the starting -1.
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->frozen, cases[i].frozen ? 12.0f : -1.0f) << i;
    player->Destroy(true);
    hitter->Destroy(true);
}

} // namespace
