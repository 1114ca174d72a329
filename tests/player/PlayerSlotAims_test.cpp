// The weapon-slot aims: busy slots, targets and their hold, the update
// modes and intervals, the queued shots by gun kind (pellets, the
// machine-gun patterns, the riding distance) and the recoil.

#include "WeaponWorld.h"
#include "hw/input/InputPoll.h"
#include "hw/math/cRandom.h"
#include "obj/cMarkerTable.h"
#include "player/MgPatternTables.h"
#include "player/SpawnAimedBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using weapon_test::AsTestWeapon;
using weapon_test::cTestWeapon;
using weapon_test::cWeaponWorld;

// 70 and 60 degrees in radians; the StartSlotAim calls in these tests pass them as their last two
// arguments.
constexpr float kYaw = 1.2217305f;
constexpr float kPitch = 1.0471976f;

// Each test builds its own weapon world, then drives the player's slot aims by hand: Arm prepares
// aim set 0, UpdateSlotAims or a direct write queues a shot, FirePendingShots turns it into an
// object, and Shots finds that object in the main list. The weapon objects count what they were
// told, so a test can compare shots made with shots reported.
struct SlotAimTest : ::testing::Test {
    cWeaponWorld w;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        p = w.p;
        // The fixed seed makes the draws from gRandom repeat from run to run, so a failing spread
        // or pattern can be reproduced.
        gRandom.SetSeed(7);
        // The marker table is shared by the whole program, and NoiseMarkers counts whatever stands
        // in it, so markers left by an earlier test would spoil the count.
        cMarkerTable::Clear();
        gGameProgress.weaponSets.activeSet = 0;
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, 0), 1);
        ASSERT_EQ(p->CreateWeaponObjects(0, 1, 0), 1);
    }
    // Looks at weapon set 0 only and can give null for a slot without an object, which is why Arm
    // tests the result before writing to it.
    cTestWeapon* Weapon(int slot) const { return AsTestWeapon(p->mWeaponObj[0][slot]); }
    // Every slot prepared with this gun kind and started with this timer.
    void Arm(int kind, float timer)
    {
        // The order matters. The gun kind goes on the weapon first because InitSlotAim copies it
        // into the aim; StartSlotAim then sets the timer on the prepared aim. The pending shot is
        // cleared last, so a shot queued by the case before cannot be fired in this one.
        for (int s = 0; s < 4; ++s) {
            if (cTestWeapon* weapon = Weapon(s))
                weapon->gunKind = kind;
            p->InitSlotAim(s, 0);
            p->StartSlotAim(s, timer, 0.0f, 0.0f, kYaw, kPitch);
            p->mSlotAim[0][s].mPendingShot = cSlotAim::kShotNone;
        }
    }
    // Returns a separate vector of pointers, so callers may retire the shots while looping over
    // the result without touching the list being walked.
    static std::vector<et0004*> Shots()
    {
        std::vector<et0004*> out;
        objtest::ForEachIn(ObjManager::List(kObjListMain), [&](cObj* o) {
            // A retired shot can still stand in the list, so it is left out here; otherwise shots
            // of the case before would be counted again.
            if (et0004* s = AsEt0004(o); s != nullptr && !s->IsRetired())
                out.push_back(s);
        });
        return out;
    }
    // The power the shot was given, as it stands after the flight step it
    // may have taken already (the first frame's decay of types 0-7 while
    // the player exists).
    static float Given(const et0004& s, float power)
    {
        // Examples: type 0 with 7 gives 6.5, type 3 with 40 gives 39, and type 7 with 14 gives 5,
        // because 14 - 10 = 4 is raised to the floor of 5. Types above 7, such as 225, and shots
        // whose firstFrame is still set keep their full power.
        const int t = s.shot.attackType;
        if (s.firstFrame != 0 || gPlayer == nullptr || t < 0 || t > 7)
            return power;
        if (t == 5 || t == 6 || t == 7)
            power = power > 5.0f ? std::fmax(5.0f, power - 10.0f) : power - 0.5f;
        else
            power -= t == 2 || t == 3 ? 1.0f : 0.5f;
        // The flat decay of a weak shot stops at 1: a type 0 shot given 1.2 would come to 0.7 and
        // is raised to 1.
        return std::fmax(power, 1.0f);
    }
    static void RetireShots()
    {
        for (et0004* s : Shots())
            s->Retire();
    }
    // Counts the markers with key 2, the ones a shot leaves; a landing marks with key 3 and would
    // not be counted.
    static int NoiseMarkers()
    {
        int n = 0;
        for (int i = 0; i < cMarkerTable::kMarkerCount; ++i)
            n += cMarkerTable::Get(i).key == 2 ? 1 : 0;
        return n;
    }
};

TEST_F(SlotAimTest, ASlotWithoutWeaponIgnoresStartTargetsAndInit)
{
    // The object is retired before the pointer is dropped, since afterwards the slot no longer
    // leads to it.
    p->mWeaponObj[0][1]->Retire();
    p->mWeaponObj[0][1] = nullptr;
    cSlotAim& a = p->mSlotAim[0][1];
    // A value that InitSlotAim would overwrite if it ran through: the slot's own weapon has gone,
    // so finding 5 afterwards proves the early return.
    a.mGunKind = 5;
    p->InitSlotAim(1, 0);
    EXPECT_EQ(a.mReady, 0);
    EXPECT_EQ(a.mGunKind, 5) << "left untouched";
    p->StartSlotAim(1, 4.0f, 0.0f, 0.0f, kYaw, kPitch);
    EXPECT_EQ(a.mActive, 0);
    const D3DXVECTOR4 point(1.0f, 2.0f, 3.0f, 1.0f);
    p->SetSlotTargetPointChecked(1, &point);
    p->SetSlotTargetChecked(1, p);
    // One check covers both calls above: neither the point nor the object may become a target
    // while the slot has no weapon.
    EXPECT_EQ(a.mHasTarget, 0);
    // A busy weapon state refuses too; aim set 1 never does.
    Weapon(0)->state = 3;
    p->StartSlotAim(0, 4.0f, 0.0f, 0.0f, kYaw, kPitch);
    EXPECT_EQ(p->mSlotAim[0][0].mActive, 0);
    // StartSlotAim picks the aim set from mSlotAimSet. Slot 1 still has no weapon in set 0, yet
    // the same call now succeeds because set 1 does not ask for one.
    p->frame.moves.mSlotAimSet = 1;
    p->StartSlotAim(1, 4.0f, 0.0f, 0.0f, kYaw, kPitch);
    EXPECT_EQ(p->mSlotAim[1][1].mActive, 1);
    // The second argument is the aim set. Set 1 becomes ready without a weapon to read from and
    // gets gun kind 0.
    p->InitSlotAim(1, 1);
    EXPECT_EQ(p->mSlotAim[1][1].mReady, 1);
    EXPECT_EQ(p->mSlotAim[1][1].mGunKind, 0);
}

TEST_F(SlotAimTest, ANullTargetKeepsThePointTenFrames)
{
    Arm(0, 4.0f);
    cGameObj* target = p;
    p->SetSlotTarget(0, target);
    const cSlotAim& a = p->mSlotAim[0][0];
    ASSERT_EQ(a.mHasTarget, 1);
    const D3DXVECTOR4 kept = a.mTargetPoint;
    int frames = 0;
    // The limit of 20 ends the loop even if the hold never runs out; the count check after it then
    // fails instead of the test hanging.
    while (a.mHasTarget != 0 && frames < 20) {
        p->SetSlotTarget(0, nullptr);
        ++frames;
        EXPECT_EQ(a.mTargetPoint.x, kept.x);
    }
    // The tenth null call is the one that drops the target, and the point is still unchanged after
    // that call.
    EXPECT_EQ(frames, 10);
    p->SetSlotTarget(0, target);
    // Unlike a null target, an explicit clear takes effect at once, with no frames of hold.
    p->ClearSlotTarget(0);
    EXPECT_EQ(a.mHasTarget, 0);
    EXPECT_EQ(a.mTarget.Get(), nullptr);
}

TEST_F(SlotAimTest, ModesFireTheirSlotsAndReload)
{
    // The pairs hold the results for slots 0 and 1. A shot value of 1 is a shot along the aim, 2
    // one at the target, 3 one from the barrel, and 0 means nothing queued. The reloaded pair is
    // the fire timer after one step of length 1.
    struct cCase {
        int mode;
        int kind;
        float timer;
        int fired;
        int pending[2];
        int shot[2];
        float reloaded[2];
    };
    // Tracing mode 0 with kind 0: a timer of 3 becomes 2 and nothing fires, while a timer of 1
    // reaches 0, so both slots fire and reload to 6. Mode 1 does not wait: it fires from a timer
    // of 3. Mode 2 leaves the timer alone and never queues a shot here.
    const cCase cases[] = {
        // Mode 1 fires only slot 0 but reloads slot 1 too.
        {1, 0, 3.0f, 1, {1, 0}, {1, 0}, {6.0f, 6.0f}},
        {3, 0, 3.0f, 1, {1, 0}, {2, 0}, {6.0f, 6.0f}},
        // Mode 0 counts down: a timer of 3 does not fire, 1 does.
        {0, 0, 3.0f, 0, {0, 0}, {0, 0}, {2.0f, 2.0f}},
        {0, 0, 1.0f, 1, {1, 1}, {1, 1}, {6.0f, 6.0f}},
        {4, 1, 0.5f, 1, {1, 1}, {3, 3}, {40.0f, 40.0f}},
        {2, 0, 0.0f, 0, {0, 0}, {0, 0}, {0.0f, 0.0f}},
        // The long intervals fire only from a timer started at 0.
        {0, 2, 0.0f, 1, {1, 1}, {1, 1}, {99999.0f, 99999.0f}},
        {0, 6, 0.0f, 1, {1, 1}, {1, 1}, {99999.0f, 99999.0f}},
        {4, 7, 2.0f, 0, {0, 0}, {0, 0}, {1.0f, 1.0f}},
        {0, 8, 0.0f, 1, {1, 1}, {1, 1}, {15.0f, 15.0f}},
    };
    for (const cCase& c : cases) {
        Arm(c.kind, c.timer);
        // The pending words are kept by the player and not by the aims, so Arm does not reset
        // them, and a word left at 1 would look like a shot of this case.
        for (std::int32_t& s : p->mSlotShotPending)
            s = 0;
        EXPECT_EQ(p->UpdateSlotAims(c.mode, 0, 1.0f), c.fired) << c.mode << " kind " << c.kind;
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(p->mSlotShotPending[s], c.pending[s]) << c.mode << " slot " << s;
            EXPECT_EQ(p->mSlotAim[0][s].mPendingShot, c.shot[s]) << c.mode << " slot " << s;
            EXPECT_FLOAT_EQ(p->mSlotAim[0][s].mFireTimer, c.reloaded[s]) << c.mode << " slot " << s;
        }
        EXPECT_EQ(p->IsSlotAimPending(), c.fired);
        EXPECT_EQ(p->frame.moves.mFootAimActive, 1) << "the foot slots were stepped";
        // Set back so that the next case has to raise it again for the check to pass.
        p->frame.moves.mFootAimActive = 0;
    }
    // A second call in mode 0 with the long interval does not fire again.
    Arm(2, 0.0f);
    EXPECT_EQ(p->UpdateSlotAims(0, 0, 1.0f), 1);
    // The first call reloaded the timer to 99999, so one step of 1 leaves it far from zero.
    EXPECT_EQ(p->UpdateSlotAims(0, 0, 1.0f), 0);
}

// What the step does to one slot's target by mode: the shot kind, whether
// the target survives, and whether the arm turned toward it. Mode 3 shoots
// at the target without turning (the arm relaxes), mode 4 never turns, a
// used slot forgets its target and shoots from the barrel, a retired
// target object is dropped but its point kept.
TEST_F(SlotAimTest, TheStepTreatsTheTargetByModeAndTarget)
{
    // kOwn sets a bare point with no object behind it. kRetired sets an object and retires it
    // before the step. kUsed sets the point and then marks the slot as used.
    enum eTarget { kOwn, kNone, kUsed, kRetired };
    struct cCase {
        int mode;
        eTarget target;
        int fired, shot, hasTarget;
        bool turned;
    };
    // Short names keep the table readable; a 0 in the shot column means that no shot was queued.
    constexpr int A = cSlotAim::kShotAlongAim, T = cSlotAim::kShotAtTarget, B = cSlotAim::kShotFromBarrel;
    const cCase cases[] = {
        {0, kOwn, 1, A, 1, true},     {0, kNone, 1, A, 0, false},   {0, kUsed, 1, B, 0, false},
        {0, kRetired, 1, A, 1, true}, {1, kOwn, 1, A, 1, true},     {1, kUsed, 1, B, 0, false},
        {2, kOwn, 0, 0, 1, true},     {2, kUsed, 0, 0, 0, false},   {3, kOwn, 1, T, 1, false},
        {3, kNone, 1, T, 0, false},   {3, kUsed, 1, B, 0, false},   {4, kOwn, 1, B, 1, false},
        {4, kRetired, 1, B, 1, false}, {4, kUsed, 1, B, 0, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " target " << c.target);
        // A timer of 0.5 runs out within the single step of 1, so whether a case fires depends on
        // its mode and not on the countdown.
        Arm(0, 0.5f);
        RetireShots();
        cSlotAim& a = p->mSlotAim[0][0];
        // Five units to the side of the player, so an arm that follows the target has to turn by a
        // clearly measurable angle.
        const D3DXVECTOR4 side(p->Position().x + 5.0f, p->Position().y + 1.0f, p->Position().z, 1.0f);
        et0004* shot = nullptr;
        if (c.target == kRetired) {
            // The forward shot serves only as a live object to aim at. Older shots were retired
            // above, so the one found is certainly this one.
            p->FireForwardShot(0);
            ASSERT_EQ(Shots().size(), 1u);
            shot = Shots()[0];
            p->SetSlotTarget(0, shot);
            shot->Retire();
            // Replaces the point taken from the shot by the side point, so the turn is judged by
            // the same direction as in the kOwn cases.
            a.mTargetPoint = side;
        } else if (c.target != kNone) {
            p->SetSlotTargetPointChecked(0, &side);
        }
        // The mark comes after the target is set, so it is the step itself that has to forget the
        // target.
        if (c.target == kUsed)
            p->MarkSlotAimUsed(0);
        EXPECT_EQ(p->UpdateSlotAims(c.mode, 0, 1.0f), c.fired);
        EXPECT_EQ(a.mPendingShot, c.shot);
        EXPECT_EQ(a.mHasTarget, c.hasTarget);
        // Holds for each row: the point cases never had an object, and the retired one is dropped
        // even where its point stays.
        EXPECT_EQ(a.mTarget.Get(), nullptr);
        // The aim's own counter equals the result of this one step, so it must start from zero
        // again each time Arm prepares the slot.
        EXPECT_EQ(a.shots, c.fired);
        // The absolute values are added so that opposite yaw and pitch cannot cancel out, and the
        // small threshold ignores rounding.
        const bool turned = std::fabs(a.mLook.currentAngles.x) + std::fabs(a.mLook.currentAngles.y) > 1e-4f;
        EXPECT_EQ(turned, c.turned);
        p->UnmarkSlotAim(0);
        p->ClearSlotTarget(0);
    }
    RetireShots();
}

TEST_F(SlotAimTest, QueuedShotsLeaveInThePostUpdate)
{
    Arm(9, 0.0f);
    p->mNoShotSound = 0;
    // The second argument is the first slot of the pair to step, so mode 1 fires slot 2 here. The
    // call only queues: the shot object appears in FirePendingShots.
    ASSERT_EQ(p->UpdateSlotAims(1, 2, 1.0f), 1);
    p->FirePendingShots();
    const std::vector<et0004*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->shot.owner.Get(), p);
    EXPECT_EQ(shots[0]->shot.attackType, 226) << "a foot slot's machine-gun shot";
    EXPECT_FLOAT_EQ(shots[0]->shot.radius, 0.2f);
    EXPECT_EQ(Weapon(2)->shots, 1);
    // Firing clears the queued kind, which is what makes the second FirePendingShots below do
    // nothing.
    EXPECT_EQ(p->mSlotAim[0][2].mPendingShot, 0);
    EXPECT_EQ(NoiseMarkers(), 1);
    p->FirePendingShots();
    EXPECT_EQ(Shots().size(), 1u) << "nothing queued any more";
}

TEST_F(SlotAimTest, PelletsAreQuietAndRidingStretchesTheDistance)
{
    // The shots column counts the main shot plus its pellets: kind 1 gives 1 + 10 = 11, or 1 + 5 =
    // 6 with the pellet cap set. Speed is the length of the main shot's flight vector, which
    // stretches while riding.
    struct cCase {
        int kind;
        int pelletCap;
        int riding;
        std::size_t shots;
        float speed;
        float power;
    };
    const cCase cases[] = {
        // The pistols: one shot, not quiet.
        {0, 0, 0, 1, 2.0f, 20.0f},
        {0, 0, 1, 1, 11.0f, 20.0f},
        {1, 0, 0, 11, 2.0f, 150.0f},
        {1, 1, 0, 6, 2.0f, 150.0f},
        {8, 0, 0, 1, 2.0f, 25.0f},
        {8, 0, 1, 1, 11.0f, 25.0f},
        // Riding also turns the machine-gun pattern off.
        {9, 0, 1, 1, 11.0f, 40.0f},
    };
    for (const cCase& c : cases) {
        RetireShots();
        cMarkerTable::Clear();
        Arm(c.kind, 0.0f);
        // The weapon's counter runs on from case to case, so it is reset for the check of one
        // notification.
        Weapon(0)->shots = 0;
        p->mPelletCap = c.pelletCap;
        p->rideActive = c.riding;
        p->savedPosition = p->Position();
        // The player stands 3 units from the saved position in each case, but only riding makes
        // use of it: the speed is 11 with riding and stays at 2 without.
        p->savedPosition.x += 3.0f;
        // With an identity matrix the aim points straight along z, so the whole speed must show up
        // in velocity.z and nothing in velocity.x.
        D3DXMatrixIdentity(&p->mSlotAim[0][0].mLook.aim);
        // Queued by hand, so the fire timer and the update modes play no part in this test.
        p->mSlotAim[0][0].mPendingShot = cSlotAim::kShotAlongAim;
        p->FirePendingShots();
        const std::vector<et0004*> shots = Shots();
        EXPECT_EQ(shots.size(), c.shots) << c.kind;
        EXPECT_EQ(Weapon(0)->shots, 1) << "one notification per blast " << c.kind;
        EXPECT_EQ(NoiseMarkers(), 1) << "one noise per blast " << c.kind;
        int quiet = 0;
        for (const et0004* s : shots)
            quiet += s->impactSounds == 0 ? 1 : 0;
        // Exactly one shot of a blast keeps its impact sounds: of 11 shots 10 are quiet, and of a
        // single shot none is.
        EXPECT_EQ(quiet, static_cast<int>(c.shots) - 1) << c.kind;
        // Stops before shots[0] is read, which would be undefined on an empty vector.
        ASSERT_FALSE(shots.empty());
        // The main shot: along the aim at the shot distance.
        const et0004* main = shots[0];
        // The main shot's place in the list is not relied on; it is known by its impact sounds,
        // which the pellets lack.
        for (const et0004* s : shots)
            if (s->impactSounds != 0)
                main = s;
        EXPECT_NEAR(main->shot.velocity.z, c.speed, 1e-4f) << c.kind;
        EXPECT_NEAR(main->shot.velocity.x, 0.0f, 1e-4f) << c.kind;
        EXPECT_FLOAT_EQ(main->shot.power, Given(*main, c.power)) << c.kind;
    }
    p->rideActive = 0;
}

TEST_F(SlotAimTest, MachineGunPatternsAlternateGroupsEveryTwoPatterns)
{
    Arm(9, 0.0f);
    // Kind 0: group B has 25 steps, group A 26.
    const int lengths[] = {25, 25, 26, 26, 25};
    p->mMgStep = p->mMgPattern = 0;
    for (int pattern = 0; pattern < 5; ++pattern) {
        // The table is looked up before firing, because the last step of a pattern moves
        // mMgPattern on to the next one.
        const cMgPattern table = MgPatternOf(0, p->mMgPattern);
        EXPECT_EQ(table.count, lengths[pattern]) << pattern;
        for (int i = 0; i < table.count; ++i) {
            // Five patterns make 25 + 25 + 26 + 26 + 25 = 127 shots, so the old ones are retired
            // as the loop goes instead of piling up.
            RetireShots();
            p->FireSlot(0, p->mSlotAim[0][0].mLook.aim);
        }
        EXPECT_EQ(p->mMgStep, 0) << pattern;
        // The pattern counter runs through 0, 1, 2, 3 and back to 0. Two patterns in a row share a
        // group, and the fifth round uses the first length, 25, again.
        EXPECT_EQ(p->mMgPattern, (pattern + 1) % 4) << pattern;
    }
    // The character kind changes mid-pattern: the step stays in the new table.
    p->mMgPattern = 0;
    // Step 24 is the last of the 25 steps for kind 0 but is out of range for the table of kind 1.
    // The shot is then taken as step 0, which leaves the counter at 1.
    p->mMgStep = 24;
    p->characterKind = 1;
    RetireShots();
    p->FireSlot(0, p->mSlotAim[0][0].mLook.aim);
    EXPECT_EQ(p->mMgStep, 1);
    // A counter that went negative still picks a group and counts on.
    p->mMgPattern = -3;
    p->mMgStep = 14;
    p->FireSlot(0, p->mSlotAim[0][0].mLook.aim);
    EXPECT_GE(p->mMgPattern, 0);
    EXPECT_EQ(p->mMgStep, 0);
    p->characterKind = 0;
}

TEST_F(SlotAimTest, ShotTypesAndPowersByKindAndUpgrade)
{
    struct cCase {
        int kind;
        int slot;
        int upgrade;
        int type;
        float power;
    };
    // Kind 0 without the upgrade passes the given power of 7 through. Kind 1 with it comes to 14,
    // twice the 7, while kinds 8 and 9 bring powers of their own. Kind 9 also tells the slots
    // apart: slot 0 sends type 225 and slot 3 type 226.
    const cCase cases[] = {
        {0, 0, 0, 0, 7.0f},   {0, 2, 1, 3, 40.0f}, {1, 0, 1, 7, 14.0f},  {6, 1, 0, 8, 7.0f},
        {8, 0, 1, 217, 50.0f}, {9, 0, 0, 225, 40.0f}, {9, 3, 0, 226, 60.0f},
    };
    for (const cCase& c : cases) {
        RetireShots();
        Arm(c.kind, 0.0f);
        p->mShotUpgrade = c.upgrade;
        const D3DXVECTOR4 v(0.0f, 0.0f, 1.0f, 0.0f);
        p->FireSlotShot(c.slot, &v, 7.0f, 0);
        const std::vector<et0004*> shots = Shots();
        ASSERT_EQ(shots.size(), 1u) << c.kind;
        EXPECT_EQ(shots[0]->shot.attackType, c.type) << c.kind;
        EXPECT_FLOAT_EQ(shots[0]->shot.power, Given(*shots[0], c.power)) << c.kind;
        // The weapon hears of the shot and of whether it was upgraded, so a change to the shot
        // record must keep the two in step.
        EXPECT_EQ(Weapon(c.slot)->lastUpgraded, c.upgrade) << c.kind;
    }
    // The upgrade would otherwise still apply to the kinds tried below.
    p->mShotUpgrade = 0;
    RetireShots();
    // FireSlotShot makes no et0004 for these kinds, even though the slot is armed and the call is
    // the same as above.
    for (int kind : {2, 3, 7}) {
        Arm(kind, 0.0f);
        const D3DXVECTOR4 v(0.0f, 0.0f, 1.0f, 0.0f);
        p->FireSlotShot(0, &v, 7.0f, 0);
        EXPECT_TRUE(Shots().empty()) << kind;
    }
}

TEST_F(SlotAimTest, RecoilKicksTheArmBonesAndEnds)
{
    Arm(0, 0.0f);
    cModelNode* bone = p->GetBone(10);
    ASSERT_NE(bone, nullptr);
    const float start = bone->rotation.y;
    // Step 1 starts the recoil and 0 means none is running; each ApplySlotRecoil call moves the
    // step on by one.
    p->mSlotAim[0][0].mRecoilStep = 1;
    std::vector<int> steps;
    for (int f = 0; f < 6; ++f) {
        p->ApplySlotRecoil();
        steps.push_back(p->mSlotAim[0][0].mRecoilStep);
    }
    // Five calls run the kick through, going from step 5 back to 0, and the sixth finds nothing to
    // do.
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 4, 5, 0, 0}));
    // The kicks add up to 0.8 * (7 + 15 + 7) = 23.2 degrees, about 0.405 radians, and the bone
    // keeps the sum because nothing resets its rotation between the calls.
    EXPECT_NEAR(bone->rotation.y - start, 0.8f * (7 + 15 + 7) * 0.017453292f, 1e-5f);
    // The after-shot hook of the slot's weapon once its time is out.
    p->mSlotAim[0][0].mAfterShotTimer = 2.0f;
    p->UpdateAfterShot();
    EXPECT_EQ(Weapon(0)->afterShots, 0);
    p->UpdateAfterShot();
    EXPECT_EQ(Weapon(0)->afterShots, 1);
}

} // namespace

namespace {

// Stance shooting: holding logical button 2 starts the hand aim of aim set
// 1 (the slot objects), and the burst, its follow-ups and the auto-fire
// queue shots that the post-update fires.
TEST_F(SlotAimTest, TheStanceShootsPistolShotsFromTheSlotObjectsWhateverTheHandWeaponsKind)
{
    // Set 0 takes the hand weapon's kind (a scatter gun here) once its
    // object is made; the stance shoots through set 1, whose kind is 0:
    // its shots are the pistols' (type 0, no pellets), told to the slot
    // object.
    p->InitWeapons();
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_NE(Weapon(slot), nullptr);
        // The kind on the weapon object reaches set 0 only through InitSlotAim(slot, 0); set 1 is
        // not prepared again and keeps its 0.
        Weapon(slot)->gunKind = 1;
        p->InitSlotAim(slot, 0);
        EXPECT_EQ(p->mSlotAim[0][slot].mGunKind, 1) << slot;
        EXPECT_EQ(p->mSlotAim[1][slot].mGunKind, 0) << slot;
    }
    auto* slotWeapon = AsTestWeapon(p->mSlotObj[0]);
    ASSERT_NE(slotWeapon, nullptr);
    p->SetPlayerAction(pl0000::kModeNormal, 2, 0, 0);
    const std::uint32_t shoot = cGameProgress::GetActionButtons(2);
    for (int f = 0; f < 30; ++f) {
        // The pressed word must be worked out before down is overwritten. It holds the button in
        // the first frame only, as a real press would; in the other order it would always be 0.
        gPadCombined.pressed = shoot & ~gPadCombined.down;
        gPadCombined.down = shoot;
        w.world.Frame();
    }
    gPadCombined = Hw::cPadState{};
    EXPECT_EQ(p->action, 2);
    EXPECT_EQ(p->mSlotShotPending[0], 1) << "the aim fired";
    const std::vector<et0004*> shots = Shots();
    ASSERT_FALSE(shots.empty());
    // Compares the weapon's count with the shots still alive, so it needs those fired within the
    // 30 frames to be neither retired nor expired.
    EXPECT_EQ(slotWeapon->shots, static_cast<int>(shots.size())) << "one notification a shot";
    for (const et0004* s : shots) {
        EXPECT_EQ(s->shot.owner.Get(), p);
        EXPECT_EQ(s->shot.attackType, 0);
        EXPECT_NE(s->impactSounds, 0) << "a pistol shot is no quiet pellet";
    }
    RetireShots();
}

TEST_F(SlotAimTest, StanceShootingQueuesShotsWhileTheButtonIsHeld)
{
    p->InitWeapons();
    auto* slotWeapon = AsTestWeapon(p->mSlotObj[0]);
    ASSERT_NE(slotWeapon, nullptr);
    // Written straight into the aim, since preparing set 1 would put the kind back to 0.
    p->mSlotAim[1][0].mGunKind = 9;
    p->SetPlayerAction(pl0000::kModeNormal, 2, 0, 0);
    const std::uint32_t shoot = cGameProgress::GetActionButtons(2);
    // One frame of pad input: pressed and released are the differences between the old and the new
    // button word, so both are taken before down changes.
    auto frame = [&](std::uint32_t down) {
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        w.world.Frame();
    };
    for (int f = 0; f < 30; ++f)
        frame(shoot);
    EXPECT_EQ(p->action, 2);
    EXPECT_EQ(p->mSlotAim[1][0].mActive, 1);
    EXPECT_EQ(p->mSlotAim[1][1].mActive, 0) << "only the first hand slot aims";
    // The burst after the 6-frame delay (frame 7), follow-ups 5 and 10
    // frames later, the auto-fire 15 frames after the burst, then 7 later.
    EXPECT_EQ(slotWeapon->shots, 5);
    EXPECT_EQ(p->mSlotShotPending[0], 1);
    for (int f = 0; f < 7; ++f)
        frame(shoot);
    // The next shot is due in frame 29 + 7 = 36, inside the frames 31 to 37 run here.
    EXPECT_EQ(slotWeapon->shots, 6) << "then every 7 frames";
    for (int f = 0; f < 20; ++f)
        frame(0);
    EXPECT_EQ(slotWeapon->shots, 6) << "nothing once the button is up";
    gPadCombined = Hw::cPadState{};
}

} // namespace

namespace {

TEST_F(SlotAimTest, AimedBulletsKeepTheirSpeedAndCannotBeSentBackAgain)
{
    RetireShots();
    const D3DXVECTOR4 at(5.0f, 1.0f, 5.0f, 1.0f);
    SpawnAimedBullet(nullptr, 4, at, D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f), 30);
    EXPECT_TRUE(Shots().empty()) << "a null owner sends nothing";
    SpawnAimedBullet(p, 4, at, D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f), 30);
    const std::vector<et0004*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    const ShotRecord& r = shots[0]->shot;
    EXPECT_EQ(r.owner.Get(), p);
    EXPECT_EQ(r.attackType, 4);
    EXPECT_FLOAT_EQ(r.power, 30.0f);
    // The spread turns the bullet but must not change its speed, so the length is checked instead
    // of the single components.
    EXPECT_NEAR(std::sqrt(r.velocity.x * r.velocity.x + r.velocity.y * r.velocity.y + r.velocity.z * r.velocity.z),
                0.5f, 1e-5f);
    EXPECT_GT(r.velocity.z, 0.0f) << "the spread is small beside the direction";
    EXPECT_FLOAT_EQ(shots[0]->attackDelay, 2.0f);
    EXPECT_EQ(shots[0]->deflected, 1);
    EXPECT_EQ(shots[0]->attackDisabled, 1);
    EXPECT_EQ(shots[0]->Position().x, at.x);
}

} // namespace

namespace {

TEST_F(SlotAimTest, HeavyShotsBlastsAndTheForwardShot)
{
    // The special mode replaces the record and the object.
    RetireShots();
    Arm(0, 0.0f);
    p->flyerRecord.mounted = 1;
    p->mHeavyShotBoost = 1.0f;
    const D3DXVECTOR4 v(0.0f, 0.0f, 1.0f, 0.0f);
    p->FireSlotShot(0, &v, 7.0f, 0);
    int heavy = 0;
    objtest::ForEachIn(ObjManager::List(kObjListMain), [&](cObj* o) {
        if (et0500* s = AsEt0500(o); s != nullptr && !s->IsRetired()) {
            ++heavy;
            EXPECT_EQ(s->shot.attackType, 10);
            EXPECT_FLOAT_EQ(s->shot.radius, 14.0f);
            EXPECT_FLOAT_EQ(s->shot.power, 2000.2f);
            // Measured as a horizontal length, so the check holds whichever way the shot is turned
            // in the plane.
            EXPECT_NEAR(std::hypot(s->shot.velocity.x, s->shot.velocity.z), 30.0f, 1e-3f);
            EXPECT_FLOAT_EQ(s->accelerationFactor, 1.14f);
            EXPECT_FLOAT_EQ(s->speedLimit, 100.0f);
            s->Retire();
        }
    });
    EXPECT_EQ(heavy, 1);
    // The heavy object stands in place of the normal shot; it is not fired in addition to it.
    EXPECT_TRUE(Shots().empty());
    // Must be off again before the checks below, which expect normal shots.
    p->flyerRecord.mounted = 0;

    // A blast request starts the recoil and clears itself.
    cSlotAim& a = p->mSlotAim[0][1];
    a.mRecoilStep = 0;
    // Works in two stages like the queued shots: the request is only noted here, and
    // FireSlotBlasts carries it out and sets the step that ApplySlotRecoil counts on from.
    p->RequestSlotBlast(1, 2);
    p->FireSlotBlasts();
    EXPECT_EQ(a.mBlastRequest, 0);
    EXPECT_EQ(a.mRecoilStep, 1);

    // The forward shot follows the root; a target ahead within the cone
    // takes the direction.
    RetireShots();
    // Without a target the direction has to come from the root alone, which is what the velocity
    // checks rely on.
    p->mAttackTarget = nullptr;
    p->FireForwardShot(77);
    std::vector<et0004*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->shot.power, 60.0f);
    EXPECT_FLOAT_EQ(shots[0]->shot.radius, 0.5f);
    const D3DXMATRIX& root = p->Root().world;
    // The third row of the root matrix is its z axis in world space, and the shot takes it over as
    // its velocity.
    EXPECT_NEAR(shots[0]->shot.velocity.x, root._31, 1e-5f);
    EXPECT_NEAR(shots[0]->shot.velocity.z, root._33, 1e-5f);
    RetireShots();
    // The argument decides the power: 77 gave 60, while 5 gives 30.
    p->FireForwardShot(5);
    shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->shot.power, 30.0f);
}

TEST_F(SlotAimTest, GunHoldAndWeaponVariantFollowTheActiveSet)
{
    struct cCase {
        int hand;
        int foot;
        int pendingSlot;
        float hold;
    };
    // A pending shot in slots 0 and 1 looks at the hand weapon, one in slots 2 and 3 at the foot
    // weapon. So {1, 0, 2} holds nothing: the hand has a gun, but the shot is pending on a foot
    // whose weapon is 0.
    const cCase cases[] = {{1, 0, 0, 20.0f}, {13, 0, 1, 20.0f}, {0, 13, 3, 20.0f}, {1, 0, 2, 0.0f}, {0, 0, 0, 0.0f}};
    for (const cCase& c : cases) {
        gGameProgress.weaponSets.SetWeapon(0, 0, c.hand);
        gGameProgress.weaponSets.SetWeapon(0, 1, c.foot);
        for (std::int32_t& s : p->mSlotShotPending)
            s = 0;
        p->mSlotShotPending[c.pendingSlot] = 1;
        p->mGunHoldTimer = 0.0f;
        p->HoldGunTimer();
        EXPECT_FLOAT_EQ(p->mGunHoldTimer, c.hold) << c.hand << " " << c.foot << " " << c.pendingSlot;
    }
    gGameProgress.weaponSets.sets[0].variant[0] = 1;
    gGameProgress.weaponSets.sets[0].variant[1] = 0;
    p->SyncWeaponVariant();
    // The first variant word goes to slots 0 and 1, the second to slots 2 and 3.
    EXPECT_EQ(Weapon(0)->variantWord, 1);
    EXPECT_EQ(Weapon(1)->variantWord, 1);
    EXPECT_EQ(Weapon(2)->variantWord, 0);
    EXPECT_EQ(Weapon(3)->variantWord, 0);
}

} // namespace

namespace {

TEST_F(SlotAimTest, AirShootingFiresByTheStanceRulesAloft)
{
    p->InitWeapons();
    auto* slotWeapon = AsTestWeapon(p->mSlotObj[0]);
    ASSERT_NE(slotWeapon, nullptr);
    p->mSlotAim[1][0].mGunKind = 9;
    // High enough that 30 frames of falling can be told from being held up, and the ground flag is
    // cleared to match.
    p->Position().y = 20.0f;
    p->groundFlag = 0;
    p->SetPlayerAction(pl0000::kModeNormal, 10, 0, 0);
    const std::uint32_t shoot = cGameProgress::GetActionButtons(2);
    gPadCombined = Hw::cPadState{};
    for (int f = 0; f < 30; ++f) {
        // The button stays up in frame 0, so the action is already running when the press arrives
        // in frame 1.
        gPadCombined.pressed = f == 1 ? shoot : 0;
        gPadCombined.down = f >= 1 ? shoot : 0;
        w.world.Frame();
    }
    EXPECT_EQ(p->action, 10);
    EXPECT_EQ(p->mSlotAim[1][0].mActive, 1);
    // The burst on the press, its two follow-ups, then the auto-fire (its
    // timers count from the burst's frame) three times.
    EXPECT_EQ(slotWeapon->shots, 6);
    EXPECT_GT(p->Position().y, 16.0f) << "held aloft while shots are pending";
    gPadCombined = Hw::cPadState{};
}

} // namespace

namespace {

TEST_F(SlotAimTest, StrafeShootingFiresFromTheSectorsArm)
{
    p->InitWeapons();
    // Either arm may do the shooting, depending on the sector, so both get the same kind and the
    // counts below add up both weapons.
    for (int s = 0; s < 2; ++s)
        p->mSlotAim[1][s].mGunKind = 9;
    const std::uint32_t lock = cGameProgress::GetActionButtons(5);
    const std::uint32_t shoot = cGameProgress::GetActionButtons(2);
    auto frame = [&](float x, std::uint32_t down) {
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        gPadCombined.leftX = x;
        w.world.Frame();
    };
    gPadCombined = Hw::cPadState{};
    // A neutral frame first, so the lock button arrives as a fresh press in the next one.
    frame(0.0f, 0);
    frame(600.0f, lock);
    ASSERT_EQ(p->action, 4);
    int shots = 0;
    for (int f = 0; f < 30; ++f)
        frame(600.0f, lock | shoot);
    EXPECT_EQ(p->action, 4);
    for (int s = 0; s < 2; ++s)
        if (auto* weapon = AsTestWeapon(p->mSlotObj[s]))
            shots += weapon->shots;
    EXPECT_GE(shots, 3) << "the burst and its follow-ups";
    // The button stays held while both words go up, so the auto-fire would go on if the rule did
    // not stop it.
    p->challenge.mChallengeActive = p->challenge.mChallengeRule2 = 1;
    // The count is taken again before any further frame, so shots fired earlier do not count
    // against the rule.
    int held = 0;
    for (int s = 0; s < 2; ++s)
        if (auto* weapon = AsTestWeapon(p->mSlotObj[s]))
            held += weapon->shots;
    for (int f = 0; f < 20; ++f)
        frame(600.0f, lock | shoot);
    int after = 0;
    for (int s = 0; s < 2; ++s)
        if (auto* weapon = AsTestWeapon(p->mSlotObj[s]))
            after += weapon->shots;
    EXPECT_EQ(after, held) << "the arena rule holds the shots";
    p->challenge.mChallengeActive = p->challenge.mChallengeRule2 = 0;
    gPadCombined = Hw::cPadState{};
}

} // namespace

TEST_F(SlotAimTest, TheStringsOneFrameShotModesChangeTheSlotShotsLikeTheUpgrade)
{
    struct cCase {
        int kind;
        int slot;
        int modeA, modeB;
        int type;
        float power;
    };
    // Mode A does the work of the upgrade: kind 1 gives type 7 with power 14, as the upgraded row
    // of the test before. Mode B alone changes nothing in slot 0. With both set, slot 1 drops to
    // 12 while slot 2 keeps 40.
    const cCase cases[] = {
        {0, 0, 1, 0, 3, 40.0f},  {0, 1, 1, 1, 3, 12.0f},  {0, 2, 1, 1, 3, 40.0f}, {0, 0, 0, 1, 0, 7.0f},
        {1, 0, 1, 0, 7, 14.0f},  {8, 3, 1, 0, 217, 50.0f},
    };
    for (const cCase& c : cases) {
        RetireShots();
        Arm(c.kind, 0.0f);
        p->slotShotModeA = c.modeA;
        p->slotShotModeB = c.modeB;
        const D3DXVECTOR4 v(0.0f, 0.0f, 1.0f, 0.0f);
        p->FireSlotShot(c.slot, &v, 7.0f, 0);
        const std::vector<et0004*> shots = Shots();
        ASSERT_EQ(shots.size(), 1u) << c.kind;
        EXPECT_EQ(shots[0]->shot.attackType, c.type) << c.kind << " slot " << c.slot;
        EXPECT_FLOAT_EQ(shots[0]->shot.power, Given(*shots[0], c.power)) << c.kind << " slot " << c.slot;
    }
    // Cleared by hand, since FireSlotShot leaves the mode words for its caller to reset.
    p->slotShotModeA = p->slotShotModeB = 0;
    RetireShots();
}
