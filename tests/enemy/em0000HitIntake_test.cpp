// The em0000 hit intake on the demo's packs: the reaction of every class
// in every posture, the killing hits, the types that never kill and the
// one that always does, the armour, the defences (block and reflected
// shot, guard counter, air counter) and the intake's gates (hit stop).

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"
#include "enemy/em0000/PlayerWatch.h"

#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"
#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

// Pi as a float. hitAngleAbs comes close to it for a hit from behind and to 0 for one from the
// front.
constexpr float kHalfTurn = 3.1415927f;
// Ids for the child objects that the defence tests hang on the soldier. kSubId serves for more
// than one slot and also for the companion.
constexpr std::uint32_t kSubId = 0x30101, kArmourId = 0x30100, kShieldId = 0x3010a;

// The order is that of the columns in the reaction table, and kPostures at the end gives the
// number of columns. A new posture needs a name and a column at the same place.
enum ePosture { kStanding, kAirborne, kDowned, kLifted, kBitB, kSlow, kPostures };
const char* const kPostureNames[kPostures] = {"standing", "airborne", "downed", "lifted", "bit B", "slow"};

// What a hit leads to: an action and its parameter, a shudder (the action
// unchanged, 10 frames of shudder, false) or the action kept and true.
constexpr int kShudder = -1, kKept = -2;
// A lone number means parameter 0, so {58} is action 58 with 0 and {58, 1} the same action with 1.
// The two negative markers cannot be mistaken for an action number.
struct cOutcome {
    int action;
    int parameter = 0;
};

// A test sets the state with Pose(), changes single fields, calls one stage of the intake and
// compares through Expect(). The single changes must come after Pose(), which overwrites most of
// the fields the intake reads.
class Em0000HitIntakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        // The flag words and the combo state are shared by the whole process, so they are put in
        // order before the player and the soldier are made.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        player = world.Player(At(0, 0));
        ASSERT_NE(player, nullptr);
        e = world.Soldier();
        ASSERT_NE(e, nullptr);
        // Both positions are set together so that the move is not taken for motion since the last
        // frame. The matrices then have to be rebuilt for the bones and body volumes to follow.
        e->Position() = e->previousPosition = At(0, 2);
        e->UpdateMatrices();
    }
    void TearDown() override
    {
        // Slow motion, flag words and player marks are global. Left set, they would change the
        // reactions in the next test.
        SlowMotionManager::playerSlowState.store(0);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    // The soldier back at its combat wait, upright, with the posture.
    void Pose(ePosture posture, int weaponClass)
    {
        // The action is set first and the fields after it, so nothing SetAction may write to them
        // survives. Pose() itself does not touch the child slots, mainWeaponBroken or the guard
        // counters; a test that needs them sets them by hand.
        e->SetAction(cObj::kModeNormal, eActCombatWait, 0, 0);
        e->airborne = posture == kAirborne ? 1 : 0;
        e->downFlag = posture == kDowned ? 1 : 0;
        e->lifted = posture == kLifted ? 1 : 0;
        // The bit B posture is two things at once: part 0 broken and the body tilted.
        e->partBits = posture == kBitB ? em0000::PartBit(0) : 0u;
        e->tilted = posture == kBitB ? 1 : 0;
        SlowMotionManager::playerSlowState.store(posture == kSlow ? 1 : 0);
        e->weaponClass = weaponClass;
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Each of these timers can hold back or change a reaction, so a value left from the case
        // before would spoil the next one.
        e->shakeTime = 0.0f;
        e->reactGateTime = e->knockTimer = e->stunTimer = e->armourTimer = 0.0f;
        e->noDamageTimer = 0.0f;
        e->hitAngleAbs = e->hitAngle = 0.0f;
        // Full hit points keep a case from ending in a death reaction. Tests of killing hits lower
        // them after this call.
        e->hp = e->maxHp;
        // At angle 0 the body faces +z, which the directions of the hits below rely on.
        e->Angles().y = 0.0f;
    }
    // The first attack type of the reaction class with category 0 (not a
    // death by category) that may kill.
    static int TypeOfClass(int cls)
    {
        // Searches upwards and takes the first match, so the tests name a reaction class and need
        // not know which attack types belong to it.
        for (int t = 0; t <= 408; ++t) {
            // The types with a death rule of their own: 406 kills whatever its damage, the other
            // six leave 1 hit point. Either kind would falsify a test that counts on ordinary
            // damage.
            if (t == 18 || t == 66 || t == 67 || t == 78 || t == 220 || t == 264 || t == 406)
                continue;
            HitInfo h;
            h.type = t;
            if (cEnemyObj::GetHitReactionClass(&h) == cls && cEnemyObj::GetHitCategory(&h) == 0)
                return t;
        }
        // No type has this class. Tests that go through several classes assert on this before they
        // use the type.
        return -1;
    }
    // The default direction +z goes the way the posed body faces, so a hit made without a
    // direction strikes from behind.
    HitInfo Hit(int type, int damage, const D3DXVECTOR4& direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f))
    {
        HitInfo h;
        h.type = type;
        h.damage = damage;
        h.contact = e->Position();
        h.direction = direction;
        h.attacker = player;
        return h;
    }
    void Expect(const cOutcome& want, bool result, const std::string& what)
    {
        // The return value tells the two unchanged cases apart: a shudder returns false and starts
        // the shake time, the kept action returns true.
        if (want.action == kShudder) {
            EXPECT_FALSE(result) << what;
            EXPECT_EQ(e->action, eActCombatWait) << what;
            EXPECT_FLOAT_EQ(e->shakeTime, 10.0f) << what;
        } else if (want.action == kKept) {
            EXPECT_TRUE(result) << what;
            EXPECT_EQ(e->action, eActCombatWait) << what;
        } else {
            EXPECT_TRUE(result) << what;
            EXPECT_EQ(e->action, want.action) << what;
            // A reaction must have been started anew, not resumed in a later step.
            EXPECT_EQ(e->step, 0) << what;
            EXPECT_EQ(e->parameter, want.parameter) << what;
        }
    }

    // The attack and damage lists the intake asks, kept past the world.
    struct cHitLists {
        // The lists are started and stopped by a member declared before world, because TearDown
        // would run while the world's objects still exist. Members are destroyed in reverse order,
        // so the world goes first.
        cHitLists()
        {
            AtHitList::Startup();
            DmgWkList::Startup();
        }
        ~cHitLists()
        {
            AtHitList::Shutdown();
            DmgWkList::Shutdown();
        }
    } hitLists;
    cSoldierWorld world;
    cGameObj* player = nullptr;
    // The soldier that Pose(), Hit() and Expect() work on. A test may point it at another soldier,
    // and they follow.
    em0000* e = nullptr;
};

TEST_F(Em0000HitIntakeTest, EachReactionClassReactsByPosture)
{
    constexpr cOutcome S{kShudder}, K{kKept};
    // Weapon class 0: standing, airborne, downed, lifted, bit B (tilted),
    // slow motion (standing).
    struct Row {
        int cls;
        cOutcome out[kPostures];
    };
    // The columns follow ePosture. Class 4, for example, starts action 58 on a standing body, 61
    // in the air, a shudder when downed, 62 when lifted, 63 with parameter 2 for bit B and 58 with
    // parameter 1 in slow motion. Classes such as 8, 9 and 10 ignore the posture.
    const Row rows[] = {
        {0, {S, S, S, S, S, S}},
        {1, {S, {61}, S, {62}, S, S}},
        {2, {{58}, {61}, S, {62}, {63, 2}, {58}}},
        {3, {{57}, {61}, S, {62}, {63, 2}, {57}}},
        {4, {{58}, {61}, S, {62}, {63, 2}, {58, 1}}},
        {5, {{58, 2}, {61, 1}, S, {62, 1}, {63, 2}, {58, 2}}},
        {6, {{58, 1}, {63}, S, {62}, {58, 1}, {63}}},
        {7, {{57, 1}, {61}, S, {62}, {57, 1}, {57, 1}}},
        {8, {{63}, {63}, {63}, {63}, {63}, {63}}},
        {9, {{63, 1}, {63, 1}, {63, 1}, {63, 1}, {63, 1}, {63, 1}}},
        {10, {{65}, {65}, {65}, {65}, {65}, {65}}},
        {11, {{72, 1}, {73, 1}, {72, 1}, {72, 1}, {72, 1}, {72, 1}}},
        {12, {{72}, {73}, {72}, {72}, {72}, {72}}},
        {13, {{69, 2}, {66, 2}, {69, 2}, {69, 2}, {69, 2}, {69, 2}}},
        {14, {{58}, {66}, {69, 1}, {62}, {58}, {58}}},
        {15, {{69, 1}, {66, 2}, {69, 1}, {69, 1}, {69, 1}, {69, 1}}},
        {16, {{60, 1}, {60, 1}, {60, 1}, {60, 1}, {60, 1}, {60, 1}}},
        {17, {{76}, {76}, {68, 1}, {76}, {76}, {76}}},
        {18, {{77}, {77}, {77}, {77}, {77}, {77}}},
        {19, {{68}, {68}, {68}, {68}, {68}, {68}}},
        {20, {{25}, S, S, {62}, {25}, {25}}},
        {21, {{58}, {61}, S, {62}, {58}, {58, 1}}},
        {22, {{63}, {63}, {63}, {63}, {63}, {63}}},
        {23, {{65}, {65}, {65}, {65}, {65}, {65}}},
        {24, {{70}, {66, 2}, {69, 1}, {70}, {70}, {70}}},
        {25, {{60}, {60}, {60}, {60}, {60}, {60}}},
        {26, {{57}, S, S, {57}, {57}, {57}}},
    };
    for (const Row& r : rows)
        for (int p = 0; p < kPostures; ++p) {
            // Posed again for every cell, as the reaction before has changed the action.
            // ChooseReaction is called directly, so neither damage nor an attack type takes part.
            Pose(static_cast<ePosture>(p), 0);
            const bool result = e->ChooseReaction(r.cls);
            Expect(r.out[p], result, "class " + std::to_string(r.cls) + " " + kPostureNames[p]);
        }

    // Slow motion in the air: the classes 4, 5 and 21 leave the action.
    for (int cls : {4, 5, 21}) {
        // Pose() writes the slow motion state from the posture, and there is no posture for both
        // at once. The store must therefore come after it.
        Pose(kAirborne, 0);
        SlowMotionManager::playerSlowState.store(1);
        Expect(K, e->ChooseReaction(cls), "class " + std::to_string(cls) + " airborne in slow motion");
    }
    // The front of an armed body on the ground (weapon classes 1, 3, 5),
    // the same from behind: the counter needs the player's.
    struct FrontRow {
        int cls, weaponClass;
        cOutcome front;
    };
    // An armed body answers class 8 with 58 and parameter 1, where the table above has 63 for
    // weapon class 0. The last row is the counter-check: weapon class 0 keeps its ordinary 72 with
    // parameter 1.
    const FrontRow fronts[] = {{8, 1, {58, 1}}, {8, 5, {58, 1}},  {9, 3, {58, 1}},  {10, 1, {58, 1}},
                               {11, 1, {58}},   {12, 3, {58}},    {13, 1, {58}},    {15, 5, {58}},
                               {16, 1, {58}},   {16, 5, {58}},    {17, 3, {58, 1}}, {11, 0, {72, 1}}};
    for (const FrontRow& f : fronts)
        for (float angle : {0.0f, kHalfTurn}) {
            Pose(kStanding, f.weaponClass);
            // Set after Pose(), which clears the angle.
            e->hitAngleAbs = angle;
            Expect(f.front, e->ChooseReaction(f.cls),
                   "class " + std::to_string(f.cls) + " weapon class " + std::to_string(f.weaponClass));
        }
    // The suppress timer turns the front's flinch into a shudder.
    Pose(kStanding, 1);
    // The same class and weapon class gave 58 with parameter 1 in the rows above, so the timer
    // alone makes the difference.
    e->reactGateTime = 5.0f;
    Expect(S, e->ChooseReaction(8), "class 8 front while suppressed");
    // Bit B on a tilted body of the rows 8 and 9 stops the hit for 15.
    Pose(kBitB, 0);
    Expect({63}, e->ChooseReaction(8), "class 8 bit B");
    // Pose() had set this timer to 0, so the 15 comes from the reaction.
    EXPECT_FLOAT_EQ(e->noDamageTimer, 15.0f);
}

TEST_F(Em0000HitIntakeTest, KillingHitsChooseTheirEndsByClassAndPosture)
{
    struct Case {
        int cls;
        ePosture posture;
        cOutcome out;
    };
    // Death changes some rows of the reaction table and leaves others. A standing body hit by
    // class 4 goes to 63 where it would survive with 58, and a downed one hit by class 3 goes to
    // 68 with parameter 1 where it would only shudder. Class 10 gives 65 either way.
    const Case cases[] = {{4, kStanding, {63}},  {10, kStanding, {65}}, {11, kStanding, {72, 1}},
                          {12, kAirborne, {73}}, {13, kStanding, {70}}, {13, kDowned, {68, 1}},
                          {15, kStanding, {69, 1}}, {15, kAirborne, {66}}, {3, kStanding, {58}},
                          {3, kAirborne, {61}},  {3, kDowned, {68, 1}}};
    for (const Case& c : cases) {
        const int type = TypeOfClass(c.cls);
        ASSERT_GE(type, 0) << c.cls;
        Pose(c.posture, 0);
        // Lowered after Pose() has filled it up. 5 less 50 must end at 0 and not at -45.
        e->hp = 5;
        const bool result = e->ReactToHit(Hit(type, 50));
        EXPECT_EQ(e->hp, 0) << c.cls;
        Expect(c.out, result, "killing class " + std::to_string(c.cls) + " " + kPostureNames[c.posture]);
    }
}

TEST_F(Em0000HitIntakeTest, Type406AlwaysKillsAndTheHoldingTypesNeverDo)
{
    Pose(kStanding, 0);
    // One point of damage against 2000 hit points, so the death can only come from the type.
    e->hp = 2000;
    e->ReactToHit(Hit(406, 1));
    EXPECT_EQ(e->hp, 0);
    // The same types that TypeOfClass() passes over. 500 damage against 5 hit points would kill
    // with an ordinary type; here 1 must be left.
    for (int type : {18, 66, 67, 78, 220, 264}) {
        Pose(kStanding, 0);
        e->hp = 5;
        e->ReactToHit(Hit(type, 500));
        EXPECT_EQ(e->hp, 1) << type;
        EXPECT_FLOAT_EQ(e->deathTimer, 30.0f) << type;
    }
}

TEST_F(Em0000HitIntakeTest, TheLastHitRecordTellsFrontFromBehindAndTheArmourAbsorbs)
{
    Pose(kStanding, 0);
    // Along +z onto a body facing +z: from behind.
    e->ReactToHit(Hit(TypeOfClass(3), 1, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f)));
    // The angle is calculated from the direction and the body's facing, so a small tolerance is
    // allowed.
    EXPECT_NEAR(e->hitAngleAbs, kHalfTurn, 1e-4f);
    Pose(kStanding, 0);
    e->ReactToHit(Hit(TypeOfClass(3), 1, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f)));
    EXPECT_NEAR(e->hitAngleAbs, 0.0f, 1e-4f);
    EXPECT_EQ(e->action, eActFlinch);
    // With armour time a flinching hit only shudders (and the cue of an
    // absorbed hit plays).
    Pose(kStanding, 0);
    // Set after Pose(), which clears it. The hit is of the class that made the body flinch just
    // above, now with the armour time running.
    e->armourTimer = 30.0f;
    const int hp = e->hp;
    EXPECT_FALSE(e->ReactToHit(Hit(TypeOfClass(3), 10)));
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_LT(e->hp, hp) << "the damage still lands";
}

TEST_F(Em0000HitIntakeTest, APullTakesThePlayersFrameAboutTheRootBone)
{
    for (int cls : {16, 25}) {
        const int type = TypeOfClass(cls);
        ASSERT_GE(type, 0) << "class " << cls;
        Pose(kAirborne, 0);
        D3DXMATRIX tilt;
        // A turn about x changes y and z and leaves x alone, so the checks below look at y and z.
        D3DXMatrixRotationX(&tilt, 1.0f);
        player->SetRotationMatrix(tilt);
        // Follows each SetRotationMatrix in this test, so that the inverse matches the new
        // rotation before anything uses it.
        player->RebuildInverseRotation();
        D3DXMATRIX flat;
        D3DXMatrixIdentity(&flat);
        e->SetRotationMatrix(flat);
        e->RebuildInverseRotation();
        e->UpdateMatrices();
        const cModelNode* root = e->GetBone(0);
        ASSERT_NE(root, nullptr);
        // The bone's place is the fourth row of its world matrix. It is read after UpdateMatrices
        // and before the hit, since the hit moves the body.
        const D3DXVECTOR3 pivot(root->world._41, root->world._42, root->world._43);
        const D3DXVECTOR3 offset(e->Position().x - pivot.x, e->Position().y - pivot.y, e->Position().z - pivot.z);
        D3DXVECTOR3 moved;
        // Turns the offset without any translation; adding it to the pivot gives the new position.
        // An offset of (0, -1, 0), for example, becomes about (0, -0.54, -0.84), so the body
        // swings about the bone and the bone stays in place.
        D3DXVec3TransformNormal(&moved, &offset, &tilt);
        e->ReactToHit(Hit(type, 1));
        // An exact comparison: the rotation is taken over from the player as it is, not
        // recalculated.
        EXPECT_EQ(std::memcmp(&e->RotationMatrix(), &tilt, sizeof tilt), 0) << "class " << cls;
        EXPECT_NEAR(e->Position().y, pivot.y + moved.y, 1e-4f) << "class " << cls;
        EXPECT_NEAR(e->Position().z, pivot.z + moved.z, 1e-4f) << "class " << cls;
        // The previous position moves along, otherwise the swing would look like a movement within
        // the frame.
        EXPECT_FLOAT_EQ(e->previousPosition.z, e->Position().z) << "class " << cls;
        // Both go back to no rotation, so the next class starts from the same state.
        player->SetRotationMatrix(flat);
        player->RebuildInverseRotation();
        e->SetRotationMatrix(flat);
        e->RebuildInverseRotation();
    }
}

TEST_F(Em0000HitIntakeTest, TheHitCueFollowsTheTypeTheArmouredClassSlowMotionAndTheAttacker)
{
    UseOwnerSoundTables(true);
    std::vector<SoundSeCall> calls;
    // The observer writes into the local vector through a reference, so it must not outlive this
    // test. The previous one is handed back at the end.
    const SoundSeObserver previous = SoundSetSeObserver([&calls](const SoundSeCall& c) { calls.push_back(c); });
    struct Case {
        int type, weaponClass;
        bool bitB, slow;
        std::uint32_t attacker;
        const char* bank;
        int cue;
    };
    // The rows show which rule goes first. Type 0 plays 17, and 60 at weapon class 5, but bit B
    // brings back 17. Slow motion beats the weapon class: type 11 plays 99 for both classes. The
    // attacker 0x10041 turns the 14 of type 11 into 114.
    const Case cases[] = {
        {0, 0, false, false, 0x10000, "em0000", 17},   {3, 0, false, false, 0x10000, "em0000", 113},
        {11, 0, false, false, 0x10000, "em0000", 14},  {12, 0, false, false, 0x10000, "em0000", 64},
        {0, 5, false, false, 0x10000, "em0000", 60},   {11, 5, false, false, 0x10000, "em0000", 59},
        {50, 5, false, false, 0x10000, "em0000", 61},  {113, 5, false, false, 0x10000, "em0000", 62},
        {120, 5, false, false, 0x10000, "em0000", 143}, {0, 5, true, false, 0x10000, "em0000", 17},
        {11, 0, false, true, 0x10000, "em0000", 99},   {11, 5, false, true, 0x10000, "em0000", 99},
        {50, 0, false, true, 0x10000, "em0000", 100},  {0, 0, false, true, 0x10000, "em0000", 17},
        {10, 0, false, false, 0x10000, "r500", 14},    {323, 0, false, false, 0x10000, "r500", 15},
        {11, 0, false, false, 0x10041, "em0000", 114}, {277, 0, false, false, 0x10000, nullptr, 0},
    };
    for (const Case& c : cases) {
        Pose(c.slow ? kSlow : c.bitB ? kBitB : kStanding, c.weaponClass);
        // PlayHitSound is called without a hit before it, so the attacker it reads has to be
        // written by hand.
        e->lastAttackerId = static_cast<std::int32_t>(c.attacker);
        calls.clear();
        e->PlayHitSound(c.type);
        // A null bank stands for a type without a cue, and then no sound call at all may be made.
        if (c.bank == nullptr) {
            EXPECT_TRUE(calls.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.type;
        EXPECT_EQ(calls[0].bank, c.bank) << c.type;
        EXPECT_EQ(calls[0].cue, c.cue) << c.type << " class " << c.weaponClass;
    }
    SoundSetSeObserver(previous);
    UseOwnerSoundTables(false);
}

// Adds child objects for the soldier's slots and records the bullets it sends back instead of
// firing them. The tests call the single defences directly, or go through ReactToHit where damage
// to armour or shield is the point.
class Em0000DefenceTest : public Em0000HitIntakeTest {
protected:
    void SetUp() override
    {
        Em0000HitIntakeTest::SetUp();
        hooks = ObjPlayerHooks();
        // A copy with one entry exchanged: the other hooks keep working, and the originals stay in
        // `hooks` for TearDown.
        cObjPlayerHooks h = hooks;
        h.spawnAimedBullet = [](const cObj* owner, int type, const D3DXVECTOR4& position,
                                const D3DXVECTOR4& direction, int power) {
            // The lambda captures nothing and can reach `shots` because that member is static.
            shots.push_back({owner, type, position, direction, power});
        };
        SetObjPlayerHooks(h);
        // A static member lasts from one test to the next, so the shots of the test before are
        // dropped here.
        shots.clear();
    }
    void TearDown() override
    {
        SetObjPlayerHooks(hooks);
        Em0000HitIntakeTest::TearDown();
    }
    // Makes an object without a pack and puts it in the given slot, where the soldier's methods
    // look for it. The result is returned so that the tests can check it for null and set its hit
    // points.
    cGameObj* Child(cObjRef& slot, std::uint32_t id)
    {
        cGameObj* c = static_cast<cGameObj*>(world.Make(id, ObjSpawnInfo{}, false));
        slot.Set(c);
        return c;
    }
    struct cShot {
        const cObj* owner;
        int type;
        D3DXVECTOR4 position, direction;
        int power;
    };
    static inline std::vector<cShot> shots;
    cObjPlayerHooks hooks;
    enemytest::cPlainObjects plain{{kSubId, kArmourId, kShieldId}};
};

TEST_F(Em0000DefenceTest, AnArmedBodyBlocksAFrontalLightShotAndReflectsItButNotFromBehind)
{
    Pose(kStanding, 1);
    ASSERT_NE(Child(e->childWp0101, kSubId), nullptr);
    // A squared distance: 64 is 8 units away. The 4 further down is 2 units, too near for a block
    // without a shield.
    e->targetDistSqXZ = 64.0f;
    // The shot comes toward the body's face (it faces +z): along -z.
    const HitInfo front = Hit(0, 12, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f));
    EXPECT_TRUE(e->TryShieldBlock(front));
    EXPECT_EQ(e->action, eActGuardStrike);
    // The action is entered at step 2, unlike the hit reactions, which begin at 0.
    EXPECT_EQ(e->step, 2);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].owner, e);
    EXPECT_EQ(shots[0].type, 0);
    // The shot goes back with its own type and damage; only its direction is turned round, from -1
    // to 1 in z.
    EXPECT_EQ(shots[0].power, 12);
    EXPECT_FLOAT_EQ(shots[0].direction.z, 1.0f) << "sent back";
    // From behind (dot -1 below 0.3) it is taken.
    Pose(kStanding, 1);
    EXPECT_FALSE(e->TryShieldBlock(Hit(0, 12, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f))));
    // Only near the light shots' types, only at range without a shield.
    EXPECT_FALSE(e->TryShieldBlock(Hit(11, 12, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f))));
    e->targetDistSqXZ = 4.0f;
    EXPECT_FALSE(e->TryShieldBlock(front));
    // Still the one shot from the first block: none of the refused calls has sent anything.
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(Em0000DefenceTest, TheGuardCounterLetsTheFirstHitLandAndGuardsTheSecond)
{
    Pose(kStanding, 1);
    ASSERT_NE(Child(e->childWp010a, kShieldId), nullptr);
    e->targetDistSqXZ = 4.0f;
    // The count says how many hits are still to come. At 2 the first hit takes one off and lands,
    // at 1 the next one is guarded.
    e->guardCounter = 2;
    const HitInfo hit = Hit(11, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f));
    EXPECT_FALSE(e->TryGuard(hit));
    EXPECT_EQ(e->guardCounter, 1);
    EXPECT_TRUE(e->TryGuard(hit));
    EXPECT_EQ(e->action, eActParryCounter);
    // Masked, so other marks that may be pending do not matter to this check.
    EXPECT_EQ(TargetManager::PendingPlayerMarks() & TargetManager::kPlayerMarkRepelled,
              TargetManager::kPlayerMarkRepelled)
        << "the player's repelled flag waits for the serial point";
    // Never from behind or in the air.
    Pose(kStanding, 1);
    e->guardCounter = 0;
    EXPECT_FALSE(e->TryGuard(Hit(11, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f))));
    Pose(kAirborne, 1);
    EXPECT_FALSE(e->TryGuard(hit));
}

TEST_F(Em0000DefenceTest, TheGunCompanionsHitsAreNeverGuardedCounteredOrBlocked)
{
    Pose(kStanding, 1);
    ASSERT_NE(Child(e->childWp010a, kShieldId), nullptr);
    e->targetDistSqXZ = 4.0f;
    auto* companion = static_cast<cGameObj*>(world.Make(kSubId, ObjSpawnInfo{}, false));
    ASSERT_NE(companion, nullptr);
    // Made under an id that is registered as plain and renamed afterwards, because the defences
    // recognise the companion by its objId.
    companion->objId = 0x10041;
    HitInfo hit = Hit(11, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f));
    hit.attacker = companion;
    EXPECT_FALSE(e->TryGuard(hit));
    EXPECT_FALSE(e->TryCounter(hit));
    EXPECT_FALSE(e->TryShieldBlock(hit));
    // A count of 1 is the state in which the next frontal hit is guarded, so the refusal must come
    // from the attacker.
    e->guardCounter = 1;
    EXPECT_FALSE(e->TryGuard(hit)) << "the companion's hit leaves the guard counter alone";
    EXPECT_EQ(e->guardCounter, 1);
    // The attacker is all that changes between this call and the one before.
    hit.attacker = player;
    EXPECT_TRUE(e->TryGuard(hit)) << "the player's is guarded";
}

TEST_F(Em0000DefenceTest, AnAirborneArmedBodyCountsTwoAHitAndAnswersTheEighth)
{
    Pose(kAirborne, 1);
    // Pose() leaves this count alone, so it is set to a known start.
    e->guardHitCounter = 0;
    const HitInfo hit = Hit(11, 10);
    // The seventh hit brings the count to 14, which is still allowed; the limit has to be
    // exceeded. The answer then sets it back to 0, so the next series starts afresh.
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FALSE(e->TryCounter(hit)) << n;
        EXPECT_EQ(e->guardHitCounter, 2 * n);
    }
    EXPECT_TRUE(e->TryCounter(hit)) << "16 > 14";
    EXPECT_EQ(e->action, eActAirGuard);
    EXPECT_EQ(e->guardHitCounter, 0);
    // Weapon class 0 never counts; slow motion clears the count.
    Pose(kAirborne, 0);
    EXPECT_FALSE(e->TryCounter(hit));
    Pose(kAirborne, 1);
    // Starts above zero, so that the clearing can be seen.
    e->guardHitCounter = 10;
    SlowMotionManager::playerSlowState.store(1);
    EXPECT_FALSE(e->TryCounter(hit));
    EXPECT_EQ(e->guardHitCounter, 0);
}

TEST_F(Em0000DefenceTest, BackHitsBreakTheArmourOnlyAsFarAsItsHitPointsGo)
{
    Pose(kStanding, 0);
    cGameObj* armour = Child(e->childWp0100, kArmourId);
    ASSERT_NE(armour, nullptr);
    // The armour has hit points of its own, apart from the soldier's. The first back hit takes
    // them from 25 to 15.
    armour->hp = 25;
    const HitInfo back = Hit(TypeOfClass(3), 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f));
    e->ReactToHit(back);
    EXPECT_EQ(armour->hp, 15);
    EXPECT_EQ(e->mainWeaponBroken, 0);
    Pose(kStanding, 0);
    e->ReactToHit(Hit(TypeOfClass(3), 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f)));
    EXPECT_EQ(armour->hp, 15) << "a frontal hit leaves it";
    Pose(kStanding, 0);
    // Two hits in a row: the 15 left outlast the first with 5 to spare, and the second uses them
    // up.
    e->ReactToHit(back);
    e->ReactToHit(back);
    EXPECT_EQ(e->mainWeaponBroken, 1);
    // Read back rather than assumed, as the rule tested is that the value no longer changes,
    // whatever it ended at.
    const int left = armour->hp;
    Pose(kStanding, 0);
    e->ReactToHit(back);
    EXPECT_EQ(armour->hp, left) << "once broken it takes nothing";
}

TEST_F(Em0000DefenceTest, TheShieldTakesTheSameDamageAndIsDroppedWhenItBreaks)
{
    Pose(kStanding, 5);
    cGameObj* shield = Child(e->childWp010a, kShieldId);
    ASSERT_NE(shield, nullptr);
    shield->hp = 25;
    // The recorded weapon calls are global; cleared here, the single Drop counted below belongs to
    // this test.
    EnemyWeaponCalls::Reset();
    // The default direction is from behind, so the shield takes its share without having to face
    // the hit.
    e->ReactToHit(Hit(TypeOfClass(3), 10));
    const int left = shield->hp;
    EXPECT_LT(left, 25);
    EXPECT_EQ(e->childWp010a.Get(), shield);
    // Ends with the first hit that changes the shield. Fewer than 25 points are left and the hit
    // does 30, so that same hit has to break it and empty the slot.
    while (e->childWp010a.Get() != nullptr && shield->hp == left) {
        Pose(kStanding, 5);
        e->ReactToHit(Hit(TypeOfClass(3), 30));
    }
    EXPECT_EQ(e->childWp010a.Get(), nullptr) << "dropped and its slot cleared";
    EXPECT_EQ(shield->hp, 0);
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::Drop), 1);
    // Inactive but not retired: the soldier has let go of the shield, yet the object still exists.
    EXPECT_EQ(shield->IsActive(), 0);
    EXPECT_FALSE(shield->IsRetired()) << "its break plays out before it retires itself";
}

TEST_F(Em0000DefenceTest, AnAuraBodyDeflectsItsTypesWhileTheAuraRuns)
{
    Pose(kStanding, 0);
    e->auraTime = 600.0f;
    EXPECT_FALSE(e->TryDeflect(Hit(11, 10))) << "a body without an aura";
    int aura = -1;
    // Looks for the first type with an aura. The loop stops right after finding it, so e->type
    // keeps that value for the cases below.
    for (int t = 1; t <= 23 && aura < 0; ++t) {
        e->type = t;
        if (e->HasAura() != 0)
            aura = t;
    }
    ASSERT_GE(aura, 0);
    struct Case {
        int type;
        bool deflected;
    };
    for (const Case& c : {Case{11, true}, Case{30, true}, Case{50, true}, Case{220, true}, Case{0, false},
                          Case{100, false}}) {
        // Pending marks add up until they are taken, so they are cleared before each case. The
        // comparison is then exact: both marks for a deflected hit, none for one that goes
        // through.
        TargetManager::Reset();
        EXPECT_EQ(e->TryDeflect(Hit(c.type, 10)), c.deflected) << c.type;
        EXPECT_EQ(TargetManager::PendingPlayerMarks(),
                  c.deflected ? (TargetManager::kPlayerMarkRepelled | TargetManager::kPlayerMarkDeflect) : 0u)
            << c.type;
    }
    e->auraTime = 0.0f;
    EXPECT_FALSE(e->TryDeflect(Hit(11, 10))) << "the aura has run out";
    e->auraTime = 600.0f;
    // The aura time has just been set again, so slow motion alone must be the reason for the
    // refusal.
    SlowMotionManager::playerSlowState.store(1);
    EXPECT_FALSE(e->TryDeflect(Hit(11, 10))) << "not in slow motion";
}

TEST_F(Em0000DefenceTest, AnArmouredDodgerDodgesOneHitInSixteenButNeverItsExceptions)
{
    Pose(kStanding, 0);
    // The dodge is tested on a body with both the armour and the object in childWp0106. Breaking
    // the armour at the end is enough to stop it.
    ASSERT_NE(Child(e->childWp0100, kArmourId), nullptr);
    ASSERT_NE(Child(e->childWp0106, kSubId), nullptr);
    int dodged = 0;
    // One in sixteen of 1600 tries is 100 on average, with a standard deviation of about 9.7. The
    // bounds 50 and 150 lie some five deviations away, so a correct chance practically never fails
    // the test.
    for (int n = 0; n < 1600; ++n) {
        // A dodge changes the action, so each try starts again from the combat wait.
        e->SetAction(cObj::kModeNormal, eActCombatWait, 0, 0);
        if (e->TryRandomDodge(Hit(11, 10))) {
            ++dodged;
            EXPECT_EQ(e->action, eActRaiseWeaponQuick);
        }
    }
    EXPECT_GT(dodged, 50);
    EXPECT_LT(dodged, 150);
    // At one in sixteen, 200 tries without a dodge would have a chance of about 1 in 400,000, so a
    // type missing from the exceptions would be noticed.
    for (int n = 0; n < 200; ++n)
        for (int type : {18, 19, 68, 273, 405})
            EXPECT_FALSE(e->TryRandomDodge(Hit(type, 10))) << type;
    e->mainWeaponBroken = 1;
    for (int n = 0; n < 200; ++n)
        EXPECT_FALSE(e->TryRandomDodge(Hit(11, 10))) << "not with the armour broken";
}

// Here the hit goes the whole way: an attack volume meets a body volume and PreUpdate finds it,
// where the tests above hand a HitInfo straight to a later stage.
class Em0000IntakeGateTest : public Em0000HitIntakeTest {
protected:
    // A sphere of the player's at the middle of a body volume, as the hit
    // phase places it, then the intake.
    void Strike(int type, int power)
    {
        cDmgWk& d = e->bodyDmg(0);
        // The ends of the volume must be brought up to date first, or the sphere would be placed
        // where the body was before.
        d.UpdateWorld();
        const D3DXVECTOR4 mid = (d.worldA + d.worldB) * 0.5f;
        attack.Reset();
        attack.SetTypePower(type, power, 0.0f);
        // A radius of 0.05 is enough because the centre lies on the middle of the volume. The hit
        // owner is the player's, which makes the player the attacker.
        attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        e->PreUpdate();
        // Takes the sphere away again, so that a later PreUpdate does not find the same attack a
        // second time.
        attack.Reset();
    }
    cAtHit attack;
};

TEST_F(Em0000IntakeGateTest, AHitDuringHitStopDoesNothingAndALightHitOnlyShudders)
{
    Pose(kStanding, 0);
    const int hp = e->hp;
    // Set after Pose(), which clears it. It is the one thing that differs between this strike and
    // the next, which must do damage.
    e->noDamageTimer = 3.0f;
    Strike(TypeOfClass(3), 40);
    EXPECT_EQ(e->hp, hp);
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_EQ(e->hitThisFrame, 0);
    e->noDamageTimer = 0.0f;
    Strike(TypeOfClass(3), 40);
    EXPECT_LT(e->hp, hp);
    EXPECT_EQ(e->action, eActFlinch);
    EXPECT_EQ(e->hitThisFrame, 1);
    // No attack type has class 0 (the table covers it); the light hits'
    // class 1 shudders a standing body.
    Pose(kStanding, 0);
    Strike(0, 10);
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_FLOAT_EQ(e->shakeTime, 10.0f);
}

TEST_F(Em0000IntakeGateTest, AMarkedSoldierTakesNoDamageUntilThePlayerMarksItTargetable)
{
    em0000Player::cStandInWords words;
    em0000Player::SetStandInWords(&words);
    e->SetMeshMark();
    for (int marked : {0, 1}) {
        words.em0006Targetable = marked;
        Pose(kStanding, 0);
        const int hp = e->hp;
        Strike(TypeOfClass(3), 40);
        if (marked != 0) {
            EXPECT_LT(e->hp, hp) << "marked targetable";
            EXPECT_EQ(e->action, eActFlinch);
        } else {
            EXPECT_EQ(e->hp, hp) << "unmarked";
            // The hit is still noticed: the unmarked body shudders for the usual 10 frames
            // although it loses nothing.
            EXPECT_FLOAT_EQ(e->shakeTime, 10.0f);
        }
    }
    em0000Player::SetStandInWords(nullptr);
}

TEST_F(Em0000IntakeGateTest, AStrongSoldierTakesHitAfterHitOnceEachHitStopHasRunOut)
{
    e = world.Soldier(em0000::kId, 1, 28);
    ASSERT_NE(e, nullptr);
    // The spawn values above are meant to give a strong soldier. If they did not, the rest would
    // test an ordinary one without anybody noticing.
    ASSERT_EQ(e->strong, 1);
    e->Position() = e->previousPosition = At(0, 2);
    e->UpdateMatrices();
    int hp = e->hp;
    int taken = 0;
    for (int n = 0; n < 4; ++n) {
        // There is no Pose() between the strikes, so the hit stop has to run out by stepping the
        // soldier, as it does in play.
        for (int f = 0; f < 30; ++f)
            cSoldierWorld::Step(*e);
        Strike(TypeOfClass(3), 40);
        // The hit points are compared with those after the last strike, not with the start, so a
        // strike that does nothing is not counted.
        taken += e->hp < hp ? 1 : 0;
        hp = e->hp;
    }
    // One of the four strikes may fail to land; a hit stop that did not run out would leave the
    // count at 1.
    EXPECT_GE(taken, 3) << "not only the first hit";
}

} // namespace
