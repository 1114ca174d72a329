// The em0070 family on its demo packs: the variants' hit points and
// currency and the ids refused before anything is made, the special mode's
// four fifths, the start modes and the armour-loss copies, the armour
// display retiring a back piece, the action tables and the dispatcher's
// guard, the em007f holder's counted bank, the spacing, the fade and the
// colour, and frames of a body whose bones are missing.

#include "enemy/em0070/Em0070World.h"

#include "effectobj/et0002.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "StubPlayerView.h"
#include "state/GameProgress.h"
#include "weapon/wp012a.h"
#include "obj/PlayerSideCharacters.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "esp/EspCallEffect.h"
#include "weapon/cHeldWeapon.h"
#include "demodata/DemoEm0050.h"
#include "demodata/DemoWeapons.h"
#include "model/node/cModelNode.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjectSoundTable.h"
#include "obj/ObjManager.h"
#include "scene/EndingMode.h"

#include "hw/math/cRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

class Em0070Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    cEm0070World world;
};

TEST_F(Em0070Test, EachVariantHasItsHitPointsAndCurrencyAndOtherIdsAreRefused)
{
    struct Case {
        std::uint32_t id;
        bool made;
        int hp, currency;
    };
    const Case cases[] = {
        {em0070::kFirstId, true, 15000, 700}, {em0070::kEm0073, true, 5000, 500}, {0xa0523, true, 5000, 500},
        {0x20075, false, 0, 0},               {0xa0513, false, 0, 0},             {0xa0522, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        const int before = ObjManager::CountById(0x2007f, 0);
        em0070* e = world.Enemy(c.id);
        EXPECT_EQ(e != nullptr, c.made);
        if (e == nullptr) {
            EXPECT_EQ(ObjManager::CountById(0x2007f, 0), before) << "no child created";
            continue;
        }
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->maxHp, c.hp);
        EXPECT_EQ(e->currencyAmount, c.currency);
    }
}

// The scene actors' own catalogue rows make an em0070 that runs its loader.
TEST_F(Em0070Test, TheSceneActorsRunTheirVariantsLoader)
{
    ObjSpawnInfo spawn;
    em0070* actor = AsEm0070(world.Make(0xa0523, spawn));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->hp, 5000);
    EXPECT_FLOAT_EQ(actor->Scale().y, 0.5f) << "the em0073 loader's half size";
    em0070* other = AsEm0070(world.Make(0xa0512, spawn));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->hp, 15000);
}

TEST_F(Em0070Test, TheSpecialModeGivesFourFifthsOfTheHitPoints)
{
    SpecialModeStart();
    ASSERT_EQ(IsSpecialGameMode(), 1);
    em0070* e = world.Enemy(em0070::kFirstId);
    SpecialModeReset();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->hp, 12000);
    EXPECT_EQ(e->maxHp, 12000);
}

TEST_F(Em0070Test, TheStartModesSetTheOpeningActionScaleAndWords)
{
    struct Case {
        std::uint32_t id, mode;
        int action;
        float scale;
        int hp, currency, scriptMode;
    };
    const Case cases[] = {
        {em0070::kFirstId, 0, 0, 1.0f, 15000, 700, 0},  {em0070::kFirstId, 9, 0, 1.0f, 15000, 700, 0},
        {em0070::kFirstId, 13, 0, 2.0f, 15000, 1000, 0}, {em0070::kFirstId, 4, 61, 2.0f, 1000, 700, 1},
        {em0070::kEm0073, 0, 0, 0.5f, 5000, 500, 0},    {em0070::kFirstId, 99, 0, 1.0f, 15000, 700, 0},
        {em0070::kFirstId, 0xffffffffu, 0, 1.0f, 15000, 700, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " mode " << std::dec << c.mode);
        Hw::cDebugCapture log;
        em0070* e = world.Enemy(c.id, c.mode);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action);
        EXPECT_FLOAT_EQ(e->Scale().y, c.scale);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->currencyAmount, c.currency);
        EXPECT_EQ(e->scriptMode, c.scriptMode);
        char line[64];
        std::snprintf(line, sizeof line, "[em0070] id %x hp %d mode %u", static_cast<unsigned>(c.id), c.hp, c.mode);
        EXPECT_TRUE(log.Contains(line)) << log.Text();
    }
}

TEST_F(Em0070Test, AnArmourLossCopyStartsItsDeathWithNoReward)
{
    struct Case {
        std::uint32_t damage;
        int action, parameter;
    };
    const Case cases[] = {{0x20000002u, 45, 0}, {0x20000000u, 44, 4}, {0x40000004u, 46, 1},
                          {0x08000008u, 47, 0}, {0x01000000u, 44, 7}, {0x80000000u, 44, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.damage);
        em0070* e = world.Enemy(em0070::kFirstId, 0, c.damage);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->step, 0);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->currencyDropped, 1u);
        EXPECT_EQ(e->itemDropped, 1u);
        EXPECT_EQ(e->comboBonusGiven, 1u);
        EXPECT_EQ(e->targetCounted, 0);
        EXPECT_EQ(e->pieceDamage, em0070::kAllPieces);
    }
}

// Start mode 5 leans on another object's em007c pack: without it the start
// motion plays nothing (and says so); the mode's words are set all the
// same.
TEST_F(Em0070Test, StartModeFiveWithoutAnEm007cPackPlaysNothing)
{
    em0070* e = world.Enemy(em0070::kFirstId, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->startMotionMissing, 1);
    EXPECT_EQ(e->action, 66);
    EXPECT_FLOAT_EQ(e->Scale().y, 2.0f);
    EXPECT_EQ(e->scriptMode, 1);
    EXPECT_EQ(e->noCatch, 1);
    EXPECT_EQ(e->offerAgain, 0);
    EXPECT_EQ(e->armourOrder, 0);
    EXPECT_EQ(e->currencyAmount, 1000);
    EXPECT_EQ(e->bankHolder.Get(), nullptr) << "no em007c of its own";
}

// The display retires a lost back piece's object (any object in the slot).
TEST_F(Em0070Test, ABrokenBackPieceGoesAtTheNextPostUpdate)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    cGameObj* pieces[2] = {world.Player(At(0, 0, 9)), world.Player(At(0, 0, 9))};
    gPlayer = nullptr;
    ASSERT_NE(pieces[0], nullptr);
    ASSERT_NE(pieces[1], nullptr);
    e->backPiece[0].Set(pieces[0]);
    e->backPiece[1].Set(pieces[1]);
    e->pieceDamage |= em0070::kPiece30;
    e->PostUpdate();
    EXPECT_EQ(e->backPiece[0].Get(), nullptr);
    EXPECT_TRUE(pieces[0]->IsRetired());
    EXPECT_EQ(e->backPiece[1].Get(), pieces[1]) << "the other stays";
    EXPECT_FALSE(pieces[1]->IsRetired());
}

// The pickup drop runs once per enemy: only with a player, the death's
// request and a weapon with a bone 0 does it drop (and the held one goes).
TEST_F(Em0070Test, TheWeaponPickupDropsOnce)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    em0070* held = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(held, nullptr);
    e->weapon.Set(held);
    e->weaponDropRequest = 1;
    EXPECT_EQ(e->DropWeaponPickup(), 0) << "no player";
    EXPECT_EQ(e->noWeaponSwap, 0);
    ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
    EXPECT_EQ(e->DropWeaponPickup(), 1);
    EXPECT_EQ(e->noWeaponSwap, 1);
    EXPECT_EQ(e->weapon.Get(), nullptr);
    EXPECT_TRUE(held->IsRetired());
    EXPECT_EQ(e->DropWeaponPickup(), 0) << "once";

    em0070* unasked = world.Enemy(em0070::kFirstId);
    ASSERT_NE(unasked, nullptr);
    unasked->weapon.Set(e);
    EXPECT_EQ(unasked->DropWeaponPickup(), 0) << "no request from a death";
    EXPECT_EQ(unasked->noWeaponSwap, 1);
    EXPECT_EQ(unasked->weapon.Get(), e) << "kept";
}

// The pickup lies on the floor under the weapon (within 10 below it), or
// where the weapon was when nothing is that near.
TEST_F(Em0070Test, ThePickupLiesOnTheFloorBelowTheWeapon)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    const D3DXVECTOR4 near = e->PickupPoint(At(1, 2, 0));
    EXPECT_NEAR(near.y, 0.0f, 1e-3f);
    EXPECT_NEAR(near.x, 1.0f, 1e-3f);
    const D3DXVECTOR4 far = e->PickupPoint(At(1, 12, 0));
    EXPECT_FLOAT_EQ(far.y, 12.0f);
}

// Start mode 11 turns the carried item's own effects off; 10 leaves them.
TEST_F(Em0070Test, StartModeElevenTurnsTheCarriedItemsEffectsOff)
{
    ASSERT_TRUE(world.AddPack(demodata::Wp0201Pack(), "wp0201.dat"));
    for (const std::uint32_t mode : {10u, 11u}) {
        SCOPED_TRACE(mode);
        em0070* e = world.Enemy(em0070::kFirstId, mode);
        ASSERT_NE(e, nullptr);
        ObjSpawnInfo spawn;
        auto* item = dynamic_cast<cHeldWeapon*>(world.Make(0x30201, spawn));
        ASSERT_NE(item, nullptr);
        e->heldItem.Set(item);
        e->Start();
        EXPECT_EQ(item->effectsOff, mode == 11 ? 1 : 0);
    }
}

// The stages the hit points cross break in one call with one cue; the
// thresholds follow armourOrder, powerMode and kneelMode; em0076 and a
// script-held enemy never break; a maximum of 0 counts as ratio 0.
TEST_F(Em0070Test, TheArmourStagesBreakByTheirThresholdsWithOneCueACall)
{
    struct Case {
        const char* name;
        std::uint32_t id;
        int order, powerMode, scriptMode, hp, maxHp;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"four stages at once", em0070::kFirstId, 0, 0, 0, 7000, 15000, 0x78000000u},
        {"order 3 at 0.85", em0070::kFirstId, 3, 0, 0, 12750, 15000, 0x20000000u},
        {"an order outside is row 0", em0070::kFirstId, 9, 0, 0, 12750, 15000, 0x40000000u},
        {"power mode: only stage 30", em0070::kFirstId, 0, 1, 0, 100, 15000, 0x40000000u},
        {"every stage at 0", em0070::kFirstId, 1, 0, 0, 0, 15000, 0xf8000000u},
        {"maximum 0", em0070::kFirstId, 1, 0, 0, 5, 0, 0xf8000000u},
        {"script mode", em0070::kFirstId, 0, 0, 1, 0, 15000, 0u},
        {"em0076", em0070::kEm0076, 0, 0, 0, 0, 5000, 0u},
    };
    ASSERT_TRUE(world.AddPack(demodata::Em0070Pack("em0076"), "em0076.dat"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(c.id);
        ASSERT_NE(e, nullptr);
        e->armourOrder = c.order;
        e->powerMode = c.powerMode;
        e->scriptMode = c.scriptMode;
        e->hp = c.hp;
        e->maxHp = c.maxHp;
        e->CheckArmourBreak(0);
        EXPECT_EQ(e->pieceDamage, c.bits);
        EXPECT_EQ(e->breakCues, c.bits != 0 ? 1 : 0);
        EXPECT_EQ(e->CheckArmourBreak(0), 0) << "no stage breaks twice";
        EXPECT_EQ(e->breakCues, c.bits != 0 ? 1 : 0);
    }
}

// The lock-on bone: kneeling, the one of 15, 22 and 4 nearest the
// player's heading; a big body of start mode 5 the nearer leg while the
// player is close, else 93.
TEST_F(Em0070Test, TheAimBoneFollowsThePlayersHeadingOrTheNearerLeg)
{
    struct Case {
        const char* name;
        std::uint32_t mode;
        bool kneel;
        float x, z;
        int bone;
    };
    const Case cases[] = {
        {"kneeling, ahead", 0, true, 0.0f, -10.0f, 4},   {"kneeling, left", 0, true, -1.2f, -10.0f, 22},
        {"kneeling, right", 0, true, 1.2f, -10.0f, 15},  {"big, near the left leg", 5, false, -0.6f, 3.0f, 36},
        {"big, near the right leg", 5, false, 0.6f, 3.0f, 29}, {"big, far", 5, false, 0.0f, 10.0f, 93},
        {"small, near", 0, false, -0.6f, 3.0f, 93},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameObj* player = world.Player(At(c.x, 0, c.z));
        ASSERT_NE(player, nullptr);
        em0070* e = world.Enemy(em0070::kFirstId, c.mode);
        ASSERT_NE(e, nullptr);
        e->Angles().y = 0.0f;
        e->Position() = At(0, 0, 0);
        e->UpdateMatrices();
        e->kneelMode = c.kneel ? 1 : 0;
        e->SelectAimBone();
        EXPECT_EQ(e->lockOnBone, c.bone);
        player->Retire();
    }
}

// The children are held by reference: one retired elsewhere is passed by
// and every slot is clear after the release.
TEST_F(Em0070Test, TheReleasePassesByAChildRetiredElsewhere)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    cGameObj* kept = world.Player(At(0, 0, 9));
    cGameObj* gone = world.Player(At(0, 0, 9));
    gPlayer = nullptr;
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    e->marker.Set(kept);
    e->heldProp.Set(gone);
    gone->Retire();
    e->ReleaseChildren();
    EXPECT_TRUE(kept->IsRetired());
    for (const cObjRef* slot : {&e->marker, &e->heldProp, &e->bankHolderF, &e->bankHolderE, &e->weapon})
        EXPECT_EQ(slot->Get(), nullptr);
}

// Its own table and table 3: 8 and 9 not played, 0 and 1 (the footfalls)
// played, none under the opaque scene bits; other tables untouched.
TEST_F(Em0070Test, TheSoundIndexesOfItsTablesAreMapped)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    const ObjectSoundTable own{em0070::kOwner, "em0070", nullptr, 0}, three{3, "common", nullptr, 0},
        other{0x20060, "em0060", nullptr, 0};
    for (const ObjectSoundTable* t : {&own, &three}) {
        SCOPED_TRACE(t->ownerId);
        EXPECT_EQ(e->MapSoundIndex(t, 0), 0);
        EXPECT_EQ(e->MapSoundIndex(t, 1), 1);
        EXPECT_EQ(e->MapSoundIndex(t, 5), 5);
        EXPECT_EQ(e->MapSoundIndex(t, 8), -1);
        EXPECT_EQ(e->MapSoundIndex(t, 9), -1);
    }
    EXPECT_EQ(e->MapSoundIndex(&other, 8), 8);
    EXPECT_EQ(e->MapSoundIndex(nullptr, 8), 8);
    GameFlags::SetBits(2, 0x400000u);
    EXPECT_EQ(e->MapSoundIndex(&own, 5), -1);
    EXPECT_EQ(e->MapSoundIndex(&other, 5), 5);
    GameFlags::ClearBits(2, 0x400000u);
}

// The strike from above falls toward the player's side along (0, -1.5,
// 1.5) turned toward the player, and lands on the floor (0.1 above it)
// near the player.
TEST_F(Em0070Test, TheSkyStrikeFallsOntoTheFloorNearThePlayer)
{
    // Its spot is drawn: the same draw whatever ran before.
    gRandom.SetSeed(0);
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    e->CallSkyStrike(0);
    EXPECT_EQ(ObjManager::FindByIdIndex(et0002::kId, 0), nullptr) << "nothing without a player";
    ASSERT_NE(world.Player(At(8, 0, 0)), nullptr);
    e->CallSkyStrike(0);
    et0002* shot = AsEt0002(ObjManager::FindByIdIndex(et0002::kId, 0));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->emitterType, em0070::kSkyStrikeType);
    EXPECT_NEAR(shot->velocity.x, 1.5f, 1e-4f) << "turned toward the player at +x";
    EXPECT_NEAR(shot->velocity.y, -1.5f, 1e-4f);
    EXPECT_NEAR(shot->velocity.z, 0.0f, 1e-4f);
    const D3DXVECTOR4& from = shot->Position();
    const D3DXVECTOR4 lands(from.x + 60.0f * shot->velocity.x, from.y + 60.0f * shot->velocity.y,
                            from.z + 60.0f * shot->velocity.z, 1.0f);
    D3DXVECTOR4 floor;
    ASSERT_EQ(ColQueryThreadSegmentPos(&floor, D3DXVECTOR4(lands.x, 1.0f, lands.z, 1.0f),
                                       D3DXVECTOR4(lands.x, -20.0f, lands.z, 1.0f), 0, 0, nullptr),
              1);
    EXPECT_NEAR(lands.y, floor.y + 0.1f, 1e-3f) << "on the floor";
    EXPECT_LE(std::fabs(lands.x - 8.0f), 15.0f);
    EXPECT_LE(std::fabs(lands.z), 15.0f);
    shot->Retire();
}

// Snapping upright turns the up axis at once and keeps bone 0 where it
// stood; the burst is a type 266 sphere.
TEST_F(Em0070Test, SnappingUprightKeepsBoneZeroInPlace)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    e->TurnUpToward(D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f, 1.0f);
    e->UpdateMatrices();
    const cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 before(bone->world._41, bone->world._42, bone->world._43);
    ASSERT_LT(e->RotationMatrix()._22, 0.9f) << "tilted first";
    e->SnapUpright();
    EXPECT_NEAR(e->RotationMatrix()._22, 1.0f, 1e-4f);
    EXPECT_NEAR(bone->world._41, before.x, 1e-4f);
    EXPECT_NEAR(bone->world._42, before.y, 1e-4f);
    EXPECT_NEAR(bone->world._43, before.z, 1e-4f);
    e->StartBurst();
    EXPECT_EQ(e->burstAttack().attackType, 266);
}

// The rows of the table: 0-4 the entrances and the warp, 5-12 the moves and
// displays, 13-20 and 23-30 the attacks, 21 the grab, 35 the prop mash, 36-43 the stun
// and reactions, 48-50 the ends, every other the shared default with
// an empty Check.
TEST_F(Em0070Test, TheTablesHoldTheBuiltRowsEverywhere)
{
    using E = em0070;
    struct Row {
        int action;
        em0070::Handler check, exec;
    };
    const Row built[] = {
        {0, &E::CheckNone, &E::ActEntranceA},  {1, &E::CheckNone, &E::ActEntranceB},
        {2, &E::CheckNone, &E::ActEntranceC},  {3, &E::CheckNone, &E::ActWarpOut},
        {4, &E::CheckNone, &E::ActWarpIn},     {5, &E::CheckIdle, &E::ActIdle},      {6, &E::CheckWalk, &E::ActWalk},
        {7, &E::CheckNone, &E::ActTurn},      {8, &E::CheckFall, &E::ActFall},
        {9, &E::CheckLand, &E::ActLand},      {10, &E::CheckJump, &E::ActJump},
        {11, &E::CheckDisplay, &E::ActThreat}, {12, &E::CheckDisplay, &E::ActRoar},
        {13, &E::CheckAttack, &E::ActLunge},   {14, &E::CheckAttack, &E::ActLunge},
        {15, &E::CheckAttack, &E::ActSlash},   {16, &E::CheckAttack, &E::ActSlash},
        {17, &E::CheckAttack, &E::ActStrike},  {18, &E::CheckAttack, &E::ActStrike},
        {19, &E::CheckAttack, &E::ActStrike},  {20, &E::CheckAttack, &E::ActStrike},
        {21, &E::CheckNone, &E::ActGrab},      {22, &E::CheckHold, &E::ActHold},
        {23, &E::CheckCancel, &E::ActSkyStrikes}, {24, &E::CheckCancel, &E::ActSweep},
        {25, &E::CheckCancel, &E::ActCombo},   {26, &E::CheckCancel, &E::ActCombo},
        {27, &E::CheckCancel, &E::ActCombo},   {28, &E::CheckCancel, &E::ActCombo},
        {29, &E::CheckCancel, &E::ActFollowThrough}, {30, &E::CheckNone, &E::ActRecoil},
        {31, &E::CheckNone, &E::ActCommanded}, {32, &E::CheckFusionLeader, &E::ActFusionLeader},
        {33, &E::CheckFusionPartner, &E::ActFusionPartner},
        {34, &E::CheckPairedThrow, &E::ActPairedThrow}, {35, &E::CheckPairedMash, &E::ActPropMash},  {36, &E::CheckHandOver, &E::ActHandOver},
        {37, &E::CheckNone, &E::ActStun},      {38, &E::CheckNone, &E::ActFlinch},
        {39, &E::CheckNone, &E::ActHeavyIntoStun}, {40, &E::CheckKnockAway, &E::ActKnockAway},
        {41, &E::CheckSlide, &E::ActSlide},    {42, &E::CheckNone, &E::ActCaught},
        {43, &E::CheckNone, &E::ActHeavyWhileStunned}, {44, &E::CheckNone, &E::ActFallingPiece},
        {45, &E::CheckNone, &E::ActFlyingBody}, {46, &E::CheckNone, &E::ActBurningPiece},
        {47, &E::CheckNone, &E::ActSplitPiece},
        {48, &E::CheckNone, &E::ActScriptedDeath}, {49, &E::CheckNone, &E::ActDeath},
        {50, &E::CheckNone, &E::ActRemoval},   {51, &E::CheckNone, &E::ActOperateDevice},
        {52, &E::CheckNone, &E::ActTakeStance}, {53, &E::CheckStanceWait, &E::ActStanceWait},
        {54, &E::CheckStanceAttack, &E::ActNearSwing}, {55, &E::CheckStanceAttack, &E::ActAimedAttack},
        {56, &E::CheckStanceAttack, &E::ActAimedAttack}, {57, &E::CheckStanceAttack, &E::ActTimedAttack},
        {58, &E::CheckStanceAttack, &E::ActPropThrow}, {59, &E::CheckNone, &E::ActExhausted},
        {60, &E::CheckNone, &E::ActBeatenDown}, {61, &E::CheckNone, &E::ActStandBy},
        {62, &E::CheckEscortWalk, &E::ActEscortWalk}, {63, &E::CheckEscortHold, &E::ActEscortHold},
        {64, &E::CheckNone, &E::ActArrive},    {65, &E::CheckNone, &E::ActRepelHit},
        {66, &E::CheckFiringPose, &E::ActFiringPose}, {67, &E::CheckNone, &E::ActScriptedFinish},
        {68, &E::CheckNone, &E::ActRetreat},
        {69, &E::CheckGuard, &E::ActGuard},    {70, &E::CheckNone, &E::ActPose},
    };
    for (int i = 0; i < em0070::kActionCount; ++i) {
        SCOPED_TRACE(i);
        const Row* expected = nullptr;
        for (const Row& r : built)
            if (r.action == i)
                expected = &r;
        ASSERT_NE(expected, nullptr) << "every row is built";
        EXPECT_TRUE(em0070::ActionCheckTable[i] == expected->check);
        EXPECT_TRUE(em0070::ActionExecTable[i] == expected->exec);
    }
}

// An action outside the table (71, or -1 compared unsigned) runs action 0,
// the armoured entrance A.
TEST_F(Em0070Test, AnActionOutsideTheTableRunsActionZero)
{
    for (const std::int32_t outside : {71, -1, 1000}) {
        SCOPED_TRACE(outside);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->action = outside;
        e->step = 0;
        e->guardTime = 0.0f;
        e->RunAction();
        EXPECT_EQ(e->action, 0);
        EXPECT_EQ(e->step, 1) << "the entrance's motion started in that frame";
        EXPECT_EQ(e->guardTime, 2.0f);
    }
}

// Init's lock-on record and grab bone, and the offers it bars: by the
// start flags' bit 31 or a player whose enemy-hold word is set.
TEST_F(Em0070Test, InitSetsTheLockOnRecordGrabBoneAndOfferBar)
{
    struct cHoldPlayer : cStubPlayerView {
        int EnemyHoldWord() const override { return hold; }
        int hold = 0;
    };
    struct Case {
        bool player;
        int hold;
        std::uint32_t startFlags;
        int offerAllowed;
    };
    const Case cases[] = {
        {false, 0, 0, 1}, {true, 0, 0, 1}, {true, 1, 0, 0}, {false, 0, 0x80000000u, 0},
    };
    cHoldPlayer view;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << c.hold << std::hex << c.startFlags);
        view.hold = c.hold;
        gPlayer = c.player ? &view : nullptr;
        ObjSpawnInfo spawn;
        spawn.variant = 1;
        spawn.spawnWordB = 0;
        spawn.spawnFlags = c.startFlags;
        em0070* e = AsEm0070(world.Make(em0070::kFirstId, spawn, true, em0070::kFirstId));
        gPlayer = nullptr;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->offerAllowed, c.offerAllowed);
        EXPECT_FLOAT_EQ(e->aimFloatA, 5.0f) << "target radius";
        EXPECT_FLOAT_EQ(e->aimFloatB, 1.0f);
        EXPECT_FLOAT_EQ(e->aimFloatC, 4.5f) << "second radius";
        EXPECT_EQ(e->mHoldBone, 23) << "the player's grabbed actions hang on bone 23";
        EXPECT_EQ(e->contactTest, 1u) << "the near-player switch";
    }
}

// A hit with a reaction on a full gauge makes the body the player's
// gauge-attack target through the player's queue; a lower gauge queues
// nothing.
TEST_F(Em0070Test, AReactedHitOnAFullGaugeQueuesItAsThePlayersTarget)
{
    cGameObj* player = world.Player(At(0, 0, 5));
    ASSERT_NE(player, nullptr);
    const float gauge = gGameProgress.gauge;
    for (const float g : {400.0f, 399.0f}) {
        SCOPED_TRACE(g);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->noDamageTimer = 0.0f;
        e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
        e->stunTimer = 100.0f;
        e->guardTime = 0.0f;
        enemytest::TakeCommands(*player);
        gGameProgress.gauge = g;
        cDmgWk& d = e->bodyDmg(4);
        d.UpdateWorld();
        cAtHit blow;
        blow.SetTypePower(5, 400, 0.0f);
        blow.SetSphere(1, &player->hitOwner, d.worldA, 0.05f);
        blow.UpdateWorld();
        e->PreUpdate();
        blow.Reset();
        const std::vector<ObjCommandQueue::cCommand> queued = enemytest::TakeCommands(*player);
        const bool marked = std::any_of(queued.begin(), queued.end(), [&](const ObjCommandQueue::cCommand& c) {
            return c.command == kPlayerOfferedTarget && static_cast<std::uint32_t>(c.value) == e->serial;
        });
        EXPECT_EQ(marked, g >= 400.0f);
    }
    gGameProgress.gauge = gauge;
}

// The back pieces' cloth word follows the sequence's flag B5 each Update:
// on while it is clear.
TEST_F(Em0070Test, TheBackPiecesClothWordIsOnWithoutSequenceFlagB5)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->motion.seq.TestFlagB(5), 0);
    ASSERT_TRUE(world.AddPack(fixtures::BuildDat({{"wp012c.wmb", "wmb", demodata::WeaponPiecesModel(2, {{0}})},
                                                  {"wp012c.wtb", "wtb", demodata::TextureImage()}}),
                              "wp012c.dat"));
    ObjSpawnInfo spawn;
    auto* back = dynamic_cast<wp012c*>(world.Make(wp012a::kIdC, spawn));
    ASSERT_NE(back, nullptr);
    e->backPiece[0].Set(back);
    back->clothWord = 0;
    e->Update();
    EXPECT_EQ(back->clothWord, 1);
}

TEST_F(Em0070Test, TheBankStaysWithAnyEm007fAndGoesWithTheLast)
{
    ASSERT_EQ(ObjHasEffectBank(em007c::kBankOwner), 0);
    ObjSpawnInfo spawn;
    cObj* f1 = world.Make(0x2007f, spawn);
    cObj* e = world.Make(0x2007e, spawn);
    cObj* f2 = world.Make(0x2007f, spawn);
    ASSERT_NE(f1, nullptr);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f1->IsActive(), 0) << "a holder is never updated";
    EXPECT_EQ(ObjHasEffectBank(em007c::kBankOwner), 1);
    e->Release();
    EXPECT_EQ(ObjHasEffectBank(em007c::kBankOwner), 1) << "an em007e keeps no bank";
    f1->Release();
    EXPECT_EQ(ObjHasEffectBank(em007c::kBankOwner), 1) << "the other em007f still holds it";
    f2->Release();
    EXPECT_EQ(ObjHasEffectBank(em007c::kBankOwner), 0);
}

TEST(Em0070Rules, EachAttackTypeHasItsHitCueAndSlowMotionItsOwn)
{
    struct Case {
        int type, cue, slowCue;
        bool otherTable;
    };
    const Case cases[] = {
        {0, 23, 23, false},   {3, 62, 62, false},    {6, 24, 24, false},   {21, 20, 39, false},
        {275, 20, 39, false}, {13, 26, 39, false},   {18, 21, 21, false},  {32, 18, 39, false},
        {268, 25, 144, false}, {100, 25, 144, false}, {114, 28, 28, false}, {160, 147, 147, false},
        {254, 29, 29, false}, {245, 2, 2, true},     {257, -1, -1, false}, {265, -1, -1, false},
        {115, 17, 39, false}, {999, 17, 39, false},  {-5, 17, 39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const em0070::cHitCue normal = em0070::HitCue(c.type, false), slow = em0070::HitCue(c.type, true);
        EXPECT_EQ(normal.cue, c.cue);
        EXPECT_EQ(slow.cue, c.slowCue);
        EXPECT_EQ(normal.otherTable, c.otherTable);
    }
}

TEST(Em0070Rules, TheSpacingGrowsWithNearerTargetsExceptOnTheHardDifficulties)
{
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(0, 0), 1.44f);
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(1, 1), 64.0f);
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(2, 2), 144.0f);
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(3, 0), 225.0f);
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(7, 0), 225.0f);
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(3, 3), 1.44f);
    EXPECT_FLOAT_EQ(em0070::SpacingRadiusSq(3, 4), 1.44f);
}

// The breathing pulse: 45 frames at 0.7, then half a sine wave (8 degrees
// a frame) up to 1.2 and back, then the wait again.
TEST(Em0070Rules, ThePulseWaitsThenSwellsToOnePointTwoAndBack)
{
    std::int32_t state = 0;
    float wait = 0.0f, phase = 0.0f;
    int frame = 0;
    float top = 0.0f;
    for (; frame < 45; ++frame)
        EXPECT_FLOAT_EQ(em0070::StepPulse(state, wait, phase, 1.0f), 0.7f) << frame;
    EXPECT_EQ(state, 2);
    for (; state != 0 && frame < 200; ++frame) {
        const float v = em0070::StepPulse(state, wait, phase, 1.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.2f);
        top = std::max(top, v);
    }
    EXPECT_EQ(frame, 45 + 23) << "pi at 0.1396 a frame: 23 frames";
    EXPECT_NEAR(top, 1.2f, 0.01f);
    EXPECT_FLOAT_EQ(em0070::StepPulse(state, wait, phase, 1.0f), 0.7f) << "waiting again";
    EXPECT_EQ(state, 1);
}

// The pulse lights the 21 meshes of its list (their glow value) and leaves
// the scrolling ones alone; em0078 pulses the same meshes.
TEST_F(Em0070Test, ThePulseSetsTheGlowValueOfItsMeshesOnly)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->GetMesh(45), nullptr) << "the demo body has 46 meshes";
    cEm0070World::Frames(*e, 50);
    ASSERT_EQ(e->pulseState, 3) << "past the wait";
    const float value = std::sin(e->pulsePhase) * 0.5f + 0.7f;
    EXPECT_GT(value, 0.7f);
    for (int m : {0, 3, 6, 9, 12, 15, 16, 17, 18, 19, 20, 23, 25, 27, 29, 31, 39, 40, 41, 45, 42})
        EXPECT_NEAR(e->GetMesh(m)->DrawState()->float40, value, 1e-5f) << m;
    for (int m : {1, 4, 7, 10, 13, 44})
        EXPECT_FLOAT_EQ(e->GetMesh(m)->DrawState()->float40, 10.0f) << m << " keeps its default";
}

TEST(Em0070Rules, TheFadeFallsInsideTheBodyAndRisesToTheBand)
{
    // Inside one scale: down 0.2 a frame to 0.
    float a = 1.0f;
    for (const float expected : {0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f}) {
        a = em0070::FadeStep(a, em0070::FadeTarget(0.5f, 1.0f, false));
        EXPECT_NEAR(a, expected, 1e-5f);
    }
    // Between one and three scales: up 0.1 a frame to 0.3.
    for (const float expected : {0.1f, 0.2f, 0.3f, 0.3f}) {
        a = em0070::FadeStep(a, em0070::FadeTarget(4.0f, 1.0f, false));
        EXPECT_NEAR(a, expected, 1e-5f);
    }
    EXPECT_FLOAT_EQ(em0070::FadeTarget(0.0f, 1.0f, true), 1.0f) << "a dead body fades back";
    EXPECT_FLOAT_EQ(em0070::FadeTarget(35.0f, 2.0f, false), 0.3f) << "the band scales with the body";
    EXPECT_FLOAT_EQ(em0070::FadeTarget(36.0f, 2.0f, false), 1.0f);
    EXPECT_FLOAT_EQ(em0070::BlueOf(3.0f), 2.0f);
    EXPECT_FLOAT_EQ(em0070::BlueOf(0.5f), 0.5f);
}

// Bones and members missing: sixty frames in combat range of a player,
// clean under the sanitizers.
TEST(Em0070Frames, ABodyWithoutItsBonesRunsSixtyFramesClean)
{
    cEm0070World world(demodata::Em0070Model({0}));
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    cEm0070World::Frames(*e, 60);
    ASSERT_TRUE((ObjActionTable<em0070, em0070::kActionCount>::InRange(e->action)));
    EXPECT_GT(e->hp, 0);
}

} // namespace

namespace {

// On the battle room's floor: a grounded body 0.4 above it after a step
// down is held on it (tolerance 0.5); at 0.6 it falls; a jump is never
// caught; a body below the floor lands on it.
TEST(Em0070Ground, TheProbeHoldsASmallStepDownAndLetsALargerOneFall)
{
    struct Case {
        float height, velocityY;
        bool lands;
    };
    const Case cases[] = {{0.4f, 0.0f, true}, {0.6f, 0.0f, false}, {0.4f, 0.1f, false}, {-0.2f, 0.0f, true}};
    cEm0070World world;
    ASSERT_TRUE(world.packReady);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " velocity " << c.velocityY);
        em0070* e = world.Enemy(em0070::kFirstId, 0, 0, 1, At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->flags.fetch_or(4u);
        e->groundFlag = 1;
        e->applyVelocity = 1;
        e->velocity = D3DXVECTOR4(0.0f, c.velocityY, 0.0f, 1.0f);
        e->Position().y = c.height;
        e->previousPosition = e->Position();
        e->UpdateMatrices();
        EXPECT_EQ(e->CollideGround(), c.lands ? 1 : 0);
        EXPECT_EQ(e->groundFlag, c.lands ? 1u : 0u);
        if (c.lands) {
            EXPECT_NEAR(e->Position().y, 0.0f, 1e-3f);
        }
    }
}

} // namespace

namespace {

// The recoil layer runs at the body's time scale.
TEST_F(Em0070Test, TheRecoilLayerTakesTheBodysTimeScale)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    e->addMotion().SetSpeed(1.0f);
    e->addMotionOn = 1;
    e->timeScale = 0.5f;
    e->UpdateAddMotion();
    EXPECT_FLOAT_EQ(e->addMotion().Speed(), 0.5f);
}

} // namespace

namespace {

// Under the script's half-hit-point lock the frame start ends the stuns
// once the hit points are at most half: threshold 999, meter and stun 0.
TEST_F(Em0070Test, TheHalfHitPointLockEndsTheStunsAtTheFrameStart)
{
    struct Case {
        int lock, hp;
        bool locked;
    };
    const Case cases[] = {{1, 5000, true}, {1, 5001, false}, {0, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lock << " " << c.hp);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->maxHp = 10000;
        e->hp = c.hp;
        e->halfHpLock = c.lock;
        e->halfHpLocked = 0;
        e->stunMeter = 50.0f;
        e->stunTimer = 100.0f;
        e->BeginFrame();
        EXPECT_EQ(e->halfHpLocked, c.locked ? 1 : 0);
        EXPECT_EQ(e->stunThreshold, c.locked ? 999.0f : 150.0f);
        EXPECT_EQ(e->stunMeter, c.locked ? 0.0f : 50.0f);
        EXPECT_EQ(e->stunTimer, c.locked ? 0.0f : 100.0f);
    }
}

} // namespace

namespace {

// A sequence window of kind 7 builds its attack and calls effect 50 of the
// room bank 0xf110 on the body; kind 8 calls no effect.
TEST_F(Em0070Test, AKindSevenWindowAlsoCallsTheRoomBanksEffect)
{
    for (const std::int16_t kind : {std::int16_t{7}, std::int16_t{8}}) {
        SCOPED_TRACE(kind);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        fixtures::MotSpec m;
        m.frameCount = 30;
        fixtures::SeqSpec s;
        s.windows.push_back({.start = 0.0f, .end = 30.0f, .kind = kind, .bone = 0, .size = {1.0f, 1.0f, 1.0f}});
        fixtures::Bytes mot = fixtures::WriteMot(m);
        const fixtures::Bytes seq = fixtures::WriteSeq(s);
        e->motion.PlaySeq(MotFile::Make(mot.data(), mot.size()), seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
        e->motion.Update();
        e->timeScale = 1.0f;
        e->seqAttackWait = 0.0f;
        e->noSeqAttack = 0;
        const int before = EspManager::EffectCallCount();
        e->UpdateSeqAttacks();
        const bool called = EspManager::EffectCallCount() > before && EspManager::LastEffectCall().owner == 0xf110 &&
                            EspManager::LastEffectCall().effect == 50;
        EXPECT_EQ(called, kind == 7);
        e->motion.Play(MotFile(), 0.0f, 0.0f, 1.0f, 0, 0);
    }
}

} // namespace

namespace {

// The scripted finish tells the partner its kind: 1 with the final stage
// broken, else 0 (through the partner's queue).
TEST_F(Em0070Test, TheScriptedFinishTellsThePartnerItsKind)
{
    for (const std::uint32_t damage : {0u, em0070::kPiece31}) {
        SCOPED_TRACE(damage);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        cGameObj* partner = world.Player(At(0, 0, 4));
        gPlayer = nullptr;
        ASSERT_NE(partner, nullptr);
        e->partnerActor.Set(partner);
        e->pieceDamage = damage;
        enemytest::TakeCommands(*partner);
        e->BeginScriptedFinish();
        EXPECT_EQ(e->action, 67);
        int told = -1;
        for (const ObjCommandQueue::cCommand& c : enemytest::TakeCommands(*partner))
            if (c.command == kCompanionPartnerFinish)
                told = c.value;
        EXPECT_EQ(told, damage != 0 ? 1 : 0);
    }
}

} // namespace

namespace {

// The entrances, the warp out and the warp in reset the carried item's
// trail each frame.
TEST_F(Em0070Test, TheEntrancesAndWarpsResetTheCarriedItemsTrail)
{
    ASSERT_TRUE(world.AddPack(demodata::Wp0201Pack(), "wp0201.dat"));
    struct Case {
        std::int32_t action, step;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " step " << c.step);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        ObjSpawnInfo spawn;
        auto* item = dynamic_cast<cHeldWeapon*>(world.Make(0x30201, spawn));
        ASSERT_NE(item, nullptr);
        e->heldItem.Set(item);
        item->reseedOnce = 0;
        e->SetAction(cObj::kModeNormal, c.action, c.step, 0);
        e->RunAction();
        EXPECT_EQ(item->reseedOnce, 1);
    }
}

} // namespace

namespace {

// The grabbed prop hangs on the weapon hand (bone 23) at (0.7, -0.4,
// -0.7), a quarter turn about x, its scale undoing the body's.
TEST_F(Em0070Test, TheGrabbedPropHangsOnTheWeaponHand)
{
    em0070* e = world.Enemy(em0070::kFirstId, 3);
    ASSERT_NE(e, nullptr);
    ASSERT_FLOAT_EQ(e->Scale().x, 2.0f);
    cGameObj* prop = world.Player(At(5, 0, 5));
    gPlayer = nullptr;
    ASSERT_NE(prop, nullptr);
    e->HoldProp(*prop);
    EXPECT_EQ(prop->GetAttachParent(), e);
    EXPECT_EQ(prop->attachBone, 23);
    EXPECT_FLOAT_EQ(prop->Position().x, 0.7f);
    EXPECT_FLOAT_EQ(prop->Position().y, -0.4f);
    EXPECT_FLOAT_EQ(prop->Position().z, -0.7f);
    EXPECT_FLOAT_EQ(prop->Angles().x, 1.5707964f);
    EXPECT_FLOAT_EQ(prop->Scale().x, 0.5f);
}

// The throw goes along the body's forward turned toward the target by at
// most 60 degrees, at 0.3 a frame.
TEST_F(Em0070Test, ThePropIsThrownWithinSixtyDegreesOfTheFacing)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    struct Case {
        D3DXVECTOR4 target;
        float x, z;
    };
    const Case cases[] = {{At(0, 1, 10), 0.0f, 0.3f}, {At(10, 1, 0), 0.3f * 0.8660254f, 0.3f * 0.5f},
                          {At(3, 1, 10), 0.3f * 3.0f / std::sqrt(109.0f), 0.3f * 10.0f / std::sqrt(109.0f)}};
    for (const Case& c : cases) {
        const D3DXVECTOR4 v = e->PropThrowVelocity(At(0, 1, 0), c.target);
        EXPECT_NEAR(v.x, c.x, 1e-4f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        EXPECT_NEAR(v.z, c.z, 1e-4f);
    }
}

} // namespace
