// The em0000's attacks 12-24: their checks (the parry, the stun and the
// cancel at sequence flag 4 on the hard settings), the single-motion strikes
// with their effects, weapon motions, armour and turns, the jump attack, the
// charge that plants spikes, and the attack that releases et001b.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/EnemyWeaponSe.h"
#include "weapon/wp0108.h"

namespace {

constexpr float kStrikeHalfPi = 1.5707964f;
constexpr float kTurnRate = 0.2f;
constexpr float kAttackBlend = 20.0f;
// Compared with targetDistSqXZ, which is already squared, so 9 means a reach of 3 units on the
// ground plane.
constexpr float kBackOffRangeSq = 9.0f;
// These are flag numbers of the running motion's sequence, read through TestFlagA. They mean
// something only while the motion that carries them plays, so a new motion or sequence must raise
// the same numbers at the right moments.
constexpr int kStrikeTrackFlag = 3, kCancelFlag = 4, kCueFlag = 18, kCounterFlag = 15, kLandFlag = 2, kStopFlag = 14;
constexpr int kWeaponCue = 20;
constexpr float kCounterScale = 0.05f, kCounterFrames = 10.0f;
constexpr float kEventHeight = 3.0f;
constexpr int kBodyVariant = 0, kWeaponVariant = 4, kWp0105Variant = 2;
constexpr float kLungeFrames = 45.0f;

// Jump attack (21).
constexpr int kJumpMotion = 0x067, kJumpLandMotion = 0x068;
constexpr float kJumpBlend = 3.0f;
constexpr float kJumpFall = -50.0f;
// Charge (23).
constexpr int kChargeMotion = 0x057, kPlantMotion = 0x058, kRecoverMotion = 0x059;
constexpr std::uint32_t kPlantFlags = 64;
constexpr float kChargeTurnRate = 0.1f;
constexpr int kSpikes = 12;
// Spacing in time and space: a spike every 10 frames of the enemy's own time, the first 2 units
// ahead, each 0.3 to one side of the centre line.
constexpr float kSpikeEvery = 10.0f, kFirstSpike = 2.0f, kSpikeSide = 0.3f;
constexpr float kSpikeProbe = 2.0f;
constexpr int kSpikeEffect = 64;
// Ranged C (24).
constexpr int kRangedCMotion = 0x069;
constexpr std::uint32_t kEt001b = 0x6001b;
constexpr int kReleaseFlag = 6;

constexpr int kStunAction = eActStun, kParryAction = eActAttackShaken;

// Chooses the EspManager call that CallOn makes. Handle has no place for a variant, so the variant
// given to CallOn is dropped for such rows.
enum class eCall : std::uint8_t { Sub, Full, Handle };
// Plain rows turn through TurnToTarget, Aimed rows through AimedTurn, which keeps its own heading
// in workFloat0.
enum class eTurn : std::uint8_t { Plain, Aimed };
// Who the table's effect goes to.
enum eFxTargets : std::uint8_t {
    // Bits, so a row can combine them: kFxBody | kFxFour starts the same effect on the enemy and
    // on each of the four weapons it holds.
    kFxBody = 1,
    kFxFour = 2, // weaponSub, wp0105, wp0109, wp0128
    kFxSub = 4,
    kFxWp010d = 8,
    kFxWp0106 = 16, // and its second part
};

// One single-motion attack as its body starts it.
struct cStrike {
    int motion;
    int seq;
    // A negative effect makes CallOn do nothing, whatever the targets say.
    int effect = -1;
    std::uint8_t targets = kFxBody;
    eCall call = eCall::Sub;
    bool onHandleA = false;
    int subState = -1;        // weaponSub's motion state
    // Given to weapon class 5 only, unless armourAlways is set. The value goes straight into
    // armourTimer.
    float armourGrade5 = -1;  // -1: none
    bool armourAlways = false;
    // Applied after armourGrade5 and to any weapon class, so when IsClearOfPartner holds this
    // value replaces the other one.
    float armourClear = -1;
    float eventTime = 120.0f;
    eTurn turn = eTurn::Plain;
    int cue = 0; // 0 none, -1 the four weapons' cue 20, else the own cue
};

// HardSequence serves two ways: as a yes or no here, and as the sequence number itself in the rows
// that pass it directly to cStrike.
bool HardStrike()
{
    return em0000::HardSequence() != 0;
}

int StrikeDifficulty()
{
    return gGameProgress.difficulty;
}

void CallOn(em0000& e, const cStrike& s, cObj* on, int variant)
{
    // An empty weapon slot is normal, so StartEffects can pass every slot without testing it
    // first.
    if (on == nullptr || s.effect < 0)
        return;
    EspHandle* h = s.onHandleA ? &e.effHandleA : &e.effHandleB;
    switch (s.call) {
    case eCall::Full:
        EspManager::CallEffect(h, em0000::kFamilyOwner, s.effect, &e.timeScaleHandle, on, nullptr, nullptr, -1, &e, 0,
                               variant);
        break;
    case eCall::Handle:
        EspManager::CallEffectOnHandle(h, em0000::kFamilyOwner, s.effect, &e.timeScaleHandle, on, -1, &e, 0);
        break;
    case eCall::Sub:
        // Here the variant comes before the time scale handle, while CallEffect takes it last.
        // Keep the order in mind when moving a row from one call to another.
        EspManager::CallEffectOnHandleSub(h, em0000::kFamilyOwner, s.effect, variant, &e.timeScaleHandle, on, -1, &e,
                                          0);
        break;
    }
}

// The target bits are tested one by one, not as alternatives, and every call of a row goes to the
// same effect handle.
void StartEffects(em0000& e, const cStrike& s)
{
    if ((s.targets & kFxBody) != 0)
        CallOn(e, s, &e, kBodyVariant);
    if ((s.targets & kFxFour) != 0)
        for (cObjRef* w : {&e.childWp0101, &e.childWp0105, &e.childWp0109, &e.childWp0128})
            CallOn(e, s, w->Get(), kWeaponVariant);
    if ((s.targets & kFxSub) != 0)
        CallOn(e, s, e.childWp0101.Get(), kWeaponVariant);
    if ((s.targets & kFxWp010d) != 0)
        CallOn(e, s, e.childWp010d.Get(), kWeaponVariant);
    if ((s.targets & kFxWp0106) != 0) {
        cGameObj* w = em0000::Child(e.childWp0106);
        CallOn(e, s, w, kWeaponVariant);
        CallOn(e, s, w != nullptr ? wp0106::SecondPart(w) : nullptr, kWeaponVariant);
    }
}

void PlayWeaponCue(em0000& e)
{
    for (cObjRef* w : {&e.childWp0101, &e.childWp0105, &e.childWp0109, &e.childWp0128})
        EnemyWeaponPlaySe(em0000::Child(*w), kWeaponCue);
}

// The sequence of actions 12 and 15.
int ThreeWaySequence(const em0000& e)
{
    // Classes 1 and 5 know only sequences 0 and 1: difficulties 2 to 4 give 1, the rest 0. Other
    // classes can also get 2. With class 3, difficulty 1, parameter 0, no power-up and no hard
    // setting, the result is 2, and action 12 then takes effect 46.
    if (e.weaponClass == 1 || e.weaponClass == 5)
        return StrikeDifficulty() >= 2 && StrikeDifficulty() <= 4 ? 1 : 0;
    if (e.parameter == 1 || e.IsPoweredUp() != 0 || HardStrike())
        return 1;
    return StrikeDifficulty() == 2 ? 0 : 2;
}

// The effect of actions 12 (first) and 15 by grade and sequence.
int ThreeWayEffect(const em0000& e, int seq, const int grade15[2], const int others[3])
{
    // The table for classes 1 and 5 has two entries, the other has three. This fits only because
    // ThreeWaySequence makes the same class test; a change to one class list must be made in both.
    if (e.weaponClass == 1 || e.weaponClass == 5)
        return grade15[seq == 1 ? 1 : 0];
    return others[seq];
}

// The first hit of an attack on the player is logged with its hit points
// ("[em0000] #2 action 12 struck the player: vitality 980").
void NoteConnected(em0000& e)
{
    // attackConnected works as a latch: once it is set, later frames leave here until a new attack
    // clears it in step 0.
    if (e.HasAttackHit() == 0 || e.attackConnected != 0)
        return;
    // Set before the victims are looked at, so a hit on something other than the player also
    // counts for EndAttack, and the player's log line is then no longer written for this attack.
    e.attackConnected = 1;
    for (int i = 0; i < em0000::kSeqVolumes; ++i) {
        auto* owner = dynamic_cast<cGameObjHitOwner*>(e.SeqAtHit(i).firstVictim.load(std::memory_order_relaxed));
        if (owner != nullptr && gPlayer != nullptr && owner->GetObject() == gPlayer) {
            const cPlayerView* p = em0000Player::PlayerView();
            HwDebugPrint("[em0000] #%d action %d struck the player: vitality %d\n", e.ordinal, e.action,
                         p != nullptr ? p->vitality : gPlayer->hp);
            return;
        }
    }
}

} // namespace

// ---- the checks

void em0000::CheckStrike()
{
    // The parry comes first and returns, so neither a stun nor a cancel in the same frame can
    // replace the shaken action.
    if (parried != 0) {
        SetAction(kModeNormal, kParryAction, 0, 0);
        return;
    }
    CheckStunOnly();
    // CheckStunOnly reports nothing back, so the action is read again. Without this test a cancel
    // in the same frame would overwrite the stun just set.
    if (action != kStunAction && HardStrike() && motion.seq.TestFlagA(kCancelFlag) != 0)
        DecideNextAction();
}

// On the hard settings a parry during sequence flag 15 does not break the attack. The enemy slows
// to a twentieth of its speed for 10 frames and carries on; outside that window the parry shakes
// it as usual.
void em0000::CheckWeaponStrikeA()
{
    if (parried == 0) {
        CheckStrike();
        return;
    }
    if (HardStrike() && motion.seq.TestFlagA(kCounterFlag) != 0) {
        // The parry is used up here. Left set, it would be handled again on the next check and
        // either repeat the freeze or end the attack after all.
        parried = 0;
        timeScaleHandle.SetOwnScaleFor(kCounterScale, kCounterFrames);
        counterFreezeTime = kCounterFrames;
        return;
    }
    SetAction(kModeNormal, kParryAction, 0, 0);
}

// Leaves stunTimer unread, so an attack with this check cannot be broken off by a stun, only by a
// parry or the hard settings' cancel.
void em0000::CheckNoStunStrike()
{
    if (parried != 0)
        SetAction(kModeNormal, kParryAction, 0, 0);
    else if (HardStrike() && motion.seq.TestFlagA(kCancelFlag) != 0)
        DecideNextAction();
}

void em0000::CheckJumpAttack()
{
    if (parried != 0) {
        SetAction(kModeNormal, kParryAction, 0, 0);
        return;
    }
    // Cuts the airborne motion short on landing. Both conditions are needed: the sequence must
    // allow the landing and the enemy must touch the ground. ExecJumpAttack then starts its
    // landing motion at case 2. If this never happens, the end of the airborne motion leads to the
    // same step.
    if (step == 1 && motion.seq.TestFlagA(kLandFlag) != 0 && groundFlag != 0)
        step = 2;
    if (HardStrike() && motion.seq.TestFlagA(kCancelFlag) != 0)
        DecideNextAction();
}

// The parried flag is not looked at, so this attack cannot be shaken; a stun still takes
// precedence over the cancel.
void em0000::CheckRangedAttackC()
{
    CheckStunOnly();
    if (action != kStunAction && HardStrike() && motion.seq.TestFlagA(kCancelFlag) != 0)
        DecideNextAction();
}

void em0000::CheckStunOnly()
{
    if (stunTimer > 0.0f)
        SetAction(kModeNormal, kStunAction, 0, 0);
}

// ---- the shared parts of the bodies

void em0000::AimedTurn()
{
    cGameObj* t = Target();
    // Without a target the heading stays as it is and the attack goes on straight ahead.
    if (t == nullptr)
        return;
    SetTargetAngleToPos(t->Position());
    // Closes a fifth of the remaining angle per frame at time scale 1: a gap of 1.0 radian shrinks
    // to 0.8, then 0.64. The gap is wrapped before it is scaled, so a target just across the
    // angle's seam is not taken for one almost a full turn away.
    const float stepTurn = timeScale * kTurnRate * WrapAngle(targetAngle - workFloat0);
    // The same step goes to the kept heading and to the body. workFloat0 must have been set to
    // Angles().y when the attack began, or the turn is measured from a stale heading.
    workFloat0 = WrapAngle(workFloat0 + stepTurn);
    Angles().y = WrapAngle(Angles().y + stepTurn);
}

void em0000::EndAttack()
{
    // Backs off only after a hit at close range. A target 2 units away gives 4, below 9, and
    // starts the back-off; at 3 units or more, or after a miss, the enemy waits or walks.
    if (attackConnected != 0 && targetDistSqXZ < kBackOffRangeSq)
        SetAction(kModeNormal, eActBackOff, 0, 1);
    else
        DecideWaitOrWalk();
}

namespace {

// em0000 single-motion attack body. In: the strike's row. Out: step 0
// starts it (motion, effects, weapon motion, armour, event); step 1 records
// a sequence volume's hit, turns at flag 3 and ends the attack at the
// motion's end; every frame the attack flag, root travel and flag 18's cue.
void RunStrike(em0000& e, const cStrike& s)
{
    // Callers build the row anew each frame, but motion, sequence, effects, weapon state, armour
    // and event time are read in step 0 alone. After that only turn and cue matter.
    e.attackingFlag = 1;
    switch (e.step) {
    case 0:
        e.PlayMotion(s.motion, kAttackBlend, 0, s.seq);
        StartEffects(e, s);
        if (s.subState >= 0)
            wp0101::SetState(em0000::Child(e.childWp0101), s.subState);
        // Two stages. With 60 and 100 in the row, class 5 gets 60, or 100 when clear of its
        // partner; another class gets 100 when clear and otherwise keeps its armourTimer
        // untouched, unless armourAlways is set.
        if (s.armourGrade5 >= 0.0f && (s.armourAlways || e.weaponClass == 5))
            e.armourTimer = s.armourGrade5;
        if (s.armourClear >= 0.0f && e.IsClearOfPartner() != 0)
            e.armourTimer = s.armourClear;
        // Must be cleared before the fall into step 1, where NoteConnected may latch the first hit
        // in this same frame.
        e.attackConnected = 0;
        // The starting heading for AimedTurn.
        e.workFloat0 = e.Angles().y;
        e.StartPositionEvent(s.eventTime, D3DXVECTOR4(0.0f, kEventHeight, 0.0f, 1.0f));
        e.step = 1;
        [[fallthrough]];
    case 1:
        NoteConnected(e);
        if (e.motion.Update() != 0) {
            // The break leaves only the switch, so root motion and the cue test below still run in
            // the frame that ends the attack.
            e.EndAttack();
            break;
        }
        if (e.motion.seq.TestFlagA(kStrikeTrackFlag) != 0) {
            if (s.turn == eTurn::Aimed)
                e.AimedTurn();
            else
                e.TurnToTarget(kTurnRate, kStrikeHalfPi);
        }
        break;
    default:
        break;
    }
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    if (e.motion.seq.TestFlagA(kCueFlag) != 0) {
        if (s.cue < 0)
            PlayWeaponCue(e);
        else if (s.cue > 0)
            e.PlaySe(s.cue, static_cast<int>(em0000::kFamilyOwner), 1, 0);
    }
}

} // namespace

// ---- 12-20, 22: the single-motion attacks

void em0000::ExecStrikeA()
{
    static constexpr int kGrade15[2] = {25, 51}, kOthers[3] = {21, 45, 46};
    // The sequence matters only while step is 0, when RunStrike starts the motion. Later frames
    // use 0, which is always a valid index for ThreeWayEffect.
    cStrike s{0x051, step == 0 ? ThreeWaySequence(*this) : 0};
    s.effect = ThreeWayEffect(*this, s.seq, kGrade15, kOthers);
    s.targets = kFxBody | kFxFour;
    s.subState = 2;
    s.armourGrade5 = 60.0f, s.armourClear = 100.0f;
    s.cue = -1;
    RunStrike(*this, s);
}

void em0000::ExecStrikeB()
{
    const bool hard = HardStrike();
    // Sequence and effect follow different rules. A powered-up enemy outside the hard settings
    // plays sequence 1 but still starts the normal effect, 113 for the light classes or 73.
    cStrike s{0x060, hard || IsPoweredUp() != 0 || parameter == 1 ? 1 : 0};
    const bool light = weaponClass == 1 || weaponClass == 3 || weaponClass == 5;
    s.effect = light ? (hard ? 119 : 113) : (hard ? 118 : 73);
    s.call = light ? eCall::Full : eCall::Handle;
    s.onHandleA = true;
    s.subState = 0;
    s.armourGrade5 = 60.0f, s.armourClear = 100.0f;
    RunStrike(*this, s);
}

void em0000::ExecStrikeC()
{
    moveAnimFlag = 1;
    cStrike s{0x064, HardSequence()};
    s.effect = HardStrike() ? 145 : 84;
    s.call = HardStrike() ? eCall::Handle : eCall::Sub;
    s.targets = kFxWp010d;
    s.onHandleA = true;
    // Both values are equal, so class 5 always has 140 while the other classes have it only when
    // clear of the partner.
    s.armourGrade5 = 140.0f, s.armourClear = 140.0f;
    s.cue = -1;
    RunStrike(*this, s);
}

void em0000::ExecStrikeD()
{
    static constexpr int kGrade15[2] = {24, 49}, kOthers[3] = {20, 43, 44};
    cStrike s{0x050, step == 0 ? ThreeWaySequence(*this) : 0};
    s.effect = ThreeWayEffect(*this, s.seq, kGrade15, kOthers);
    s.targets = kFxBody | kFxFour;
    s.subState = 2;
    s.armourGrade5 = 60.0f, s.armourClear = 100.0f;
    s.turn = eTurn::Aimed;
    // A positive cue is the enemy's own sound through PlaySe, unlike the -1 rows, which sound the
    // four weapons. Classes other than 1 and 5 stay silent here.
    s.cue = weaponClass == 1 || weaponClass == 5 ? 90 : 0;
    RunStrike(*this, s);
}

void em0000::ExecWeaponStrikeA()
{
    const int d = StrikeDifficulty();
    // Difficulty 2 is tested first and wins over the hard setting: it gives sequence 0 with effect
    // 42, then hard gives 1 with 47, and what remains 2 with 48. The effect line repeats the same
    // order and must stay in step with it.
    cStrike s{0x055, d == 2 ? 0 : HardStrike() ? 1 : 2};
    s.effect = d == 2 ? 42 : HardStrike() ? 47 : 48;
    s.targets = kFxBody | kFxFour;
    s.armourGrade5 = 60.0f, s.armourClear = 100.0f;
    s.eventTime = 180.0f;
    s.turn = eTurn::Aimed;
    RunStrike(*this, s);
}

void em0000::ExecWeaponStrikeB()
{
    cStrike s{0x05e, HardSequence()};
    s.effect = HardStrike() ? 139 : 53;
    s.targets = kFxBody | kFxFour;
    s.armourGrade5 = 120.0f, s.armourClear = 120.0f;
    s.turn = eTurn::Aimed;
    s.cue = -1;
    RunStrike(*this, s);
}

void em0000::ExecWeaponStrikeC()
{
    cStrike s{0x056, HardSequence()};
    s.effect = HardStrike() ? 141 : 62;
    // The effect goes to both parts of wp0106 and not to the body, because kFxBody is replaced
    // here rather than added to.
    s.targets = kFxWp0106;
    s.armourGrade5 = 60.0f, s.armourAlways = true, s.armourClear = 100.0f;
    s.turn = eTurn::Aimed;
    // Has to run before RunStrike, which moves step on to 1 in the same call. Both parts of the
    // weapon get the same state so that they move together.
    if (step == 0) {
        cGameObj* w = Child(childWp0106);
        const int state = HardStrike() ? 3 : 2;
        wp0106::SetState(w, state);
        if (w != nullptr)
            wp0106::SetState(wp0106::SecondPart(w), state);
    }
    RunStrike(*this, s);
}

void em0000::ExecStrikeE()
{
    cStrike s{0x053, 0};
    s.effect = 38;
    s.armourGrade5 = 60.0f, s.armourAlways = true, s.armourClear = 100.0f;
    s.turn = eTurn::Aimed;
    if (step == 0) {
        // The weapon's swing follows the enemy's own sequence.
        cStrike sub = s;
        sub.effect = 34;
        sub.targets = kFxSub;
        StartEffects(*this, sub);
        s.subState = 3;
    }
    RunStrike(*this, s);
}

void em0000::ExecRangedAttackA()
{
    cStrike s{0x065, HardSequence()};
    s.effect = HardStrike() ? 136 : 86;
    s.targets = kFxBody | kFxSub;
    s.subState = HardStrike() ? 5 : 4;
    // armourGrade5 is left at -1, so this attack has armour only when the enemy is clear of its
    // partner, class 5 included.
    s.armourClear = 100.0f;
    s.turn = eTurn::Aimed;
    s.cue = -1;
    RunStrike(*this, s);
}

void em0000::ExecRangedAttackB()
{
    cStrike s{0x054, HardSequence()};
    s.effect = HardStrike() ? 137 : 60;
    s.call = HardStrike() ? eCall::Handle : eCall::Sub;
    s.subState = 0;
    s.armourGrade5 = 90.0f, s.armourAlways = true, s.armourClear = 100.0f;
    s.turn = eTurn::Aimed;
    // Clears the lunge timer left by an earlier user of workFloat1. It stands before RunStrike
    // because step is no longer 0 afterwards.
    if (step == 0)
        workFloat1 = 0.0f;
    RunStrike(*this, s);
    // Flag 3 re-arms the timer on each frame it is up, so the lunge outlasts the flag. At time
    // scale 1 lungeFlag is set on the last flagged frame and 44 more; at half speed it lasts about
    // twice as many.
    if (motion.seq.TestFlagA(kStrikeTrackFlag) != 0)
        workFloat1 = kLungeFrames;
    if (workFloat1 > 0.0f) {
        workFloat1 -= timeScale;
        lungeFlag = 1;
    }
}

// ---- 21: the jump attack

void em0000::ExecJumpAttack()
{
    attackingFlag = 1;
    // The weapon's share of each jump effect. It goes to wp0105 alone, with its own variant, and
    // is skipped when the enemy does not carry that weapon.
    const auto wp0105Effect = [this](int effect, bool full) {
        cGameObj* w = Child(childWp0105);
        if (w == nullptr)
            return;
        if (full)
            EspManager::CallEffect(&effHandleB, kFamilyOwner, effect, &timeScaleHandle, w, nullptr, nullptr, -1, this,
                                   0, kWp0105Variant);
        else
            EspManager::CallEffectOnHandleSub(&effHandleB, kFamilyOwner, effect, kWp0105Variant, &timeScaleHandle, w,
                                              -1, this, 0);
    };
    switch (step) {
    case 0: {
        const bool hard = HardStrike();
        PlayMotion(kJumpMotion, kJumpBlend, 0, hard ? 1 : 0);
        if (hard)
            EspManager::CallEffectOnHandleSub(&effHandleB, kFamilyOwner, 140, kBodyVariant, &timeScaleHandle, this, -1,
                                              this, 0);
        else
            EspManager::CallEffect(&effHandleB, kFamilyOwner, 107, &timeScaleHandle, this, nullptr, nullptr, -1, this,
                                   0, kBodyVariant);
        // Mirrors the choice made for the body above: 140 by the sub call on hard, 107 by the full
        // call otherwise.
        wp0105Effect(hard ? 140 : 107, !hard);
        workFloat0 = Angles().y;
        attackConnected = 0;
        // Unlike the single-motion rows, the jump gives this armour to every weapon class, raised
        // to 100 when clear of the partner.
        armourTimer = 60.0f;
        if (IsClearOfPartner() != 0)
            armourTimer = 100.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        StartPositionEvent(120.0f, D3DXVECTOR4(0.0f, kEventHeight, 0.0f, 1.0f));
        step = 1;
        [[fallthrough]];
    }
    case 1:
        NoteConnected(*this);
        if (motion.Update() != 0)
            step = 2;
        else if (motion.seq.TestFlagA(kStrikeTrackFlag) != 0)
            AimedTurn();
        // Step 2 is set here when the airborne motion ends. A landing seen by CheckJumpAttack
        // skips this case and enters at the next one.
        if (step != 2)
            break;
        [[fallthrough]];
    case 2:
        PlayMotion(kJumpLandMotion, kJumpBlend, 0, 0);
        EspManager::CallEffectOnHandleSub(&effHandleB, kFamilyOwner, 108, kBodyVariant, &timeScaleHandle, this, -1,
                                          this, 0);
        wp0105Effect(108, false);
        step = 3;
        [[fallthrough]];
    case 3:
        // attackConnected is not cleared between the two motions, so a hit in the air still counts
        // when EndAttack decides at the end.
        NoteConnected(*this);
        // While falling, the speed is set anew each frame instead of growing: a gravity of 0.01
        // gives a steady -0.5. A velocity that is zero or upward is left alone.
        if (velocity.y < 0.0f)
            velocity.y = gravity * kJumpFall;
        if (motion.Update() != 0) {
            EndAttack();
            break;
        }
        if (motion.seq.TestFlagA(kStrikeTrackFlag) != 0)
            AimedTurn();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Done after the root motion, so what this frame's motion added is kept before the velocity is
    // cleared and position carrying is switched off.
    if (motion.seq.TestFlagA(kStopFlag) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        move.carryPosition = 0;
    }
    if (motion.seq.TestFlagA(kCueFlag) != 0)
        PlayWeaponCue(*this);
}

// ---- 23: the charge and its spikes

void em0000::ExecChargeAttack()
{
    attackingFlag = 1;
    switch (step) {
    case 0:
        PlayMotion(kChargeMotion, kAttackBlend, 0, HardSequence());
        EspManager::CallEffectOnHandle(&effHandleC, kFamilyOwner, HardStrike() ? 142 : 63, &timeScaleHandle, this, -1, this,
                                       0);
        if (IsClearOfPartner() != 0)
            armourTimer = 100.0f;
        workFloat0 = Angles().y;
        attackConnected = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() == 0) {
            if (motion.seq.TestFlagA(kStrikeTrackFlag) != 0)
                TurnToTarget(kChargeTurnRate, timeScale * kStrikeHalfPi);
            break;
        }
        step = 2;
        [[fallthrough]];
    case 2:
        PlayMotion(kPlantMotion, 3.0f, kPlantFlags);
        // The work fields change their role here: workFloat0 becomes the countdown to the next
        // spike, workInt0 the spikes left and workFloat1 the distance ahead. Zero lets the first
        // spike go down in this same frame.
        workFloat0 = 0.0f;
        workInt0 = kSpikes;
        workFloat1 = kFirstSpike;
        step = 3;
        [[fallthrough]];
    case 3:
        // The end of the planting motion is ignored; the spike count or a failed spike decides
        // when this step is over.
        motion.Update();
        workFloat0 -= timeScale;
        if (workFloat0 > 0.0f)
            break;
        workFloat0 = kSpikeEvery;
        if (workInt0 > 0) {
            --workInt0;
            // The count is already lowered, so its lowest bit alternates the side. The first spike
            // sees 11 and goes to +0.3 at distance 2, the next sees 10 and goes to -0.3 at 3, and
            // the twelfth sees 0 and goes to -0.3 at 13.
            workVec = D3DXVECTOR4((workInt0 & 1) != 0 ? kSpikeSide : -kSpikeSide, 0.0f, workFloat1, 1.0f);
            workFloat1 += 1.0f;
            // A failed spike ends the row: the remaining ones are dropped and recovery starts in
            // this frame. After a full row, recovery comes one more 10-frame wait after the last
            // spike.
            if (PlantSpike(workVec) != 0)
                break;
        }
        step = 4;
        [[fallthrough]];
    case 4:
        PlayMotion(kRecoverMotion, 3.0f, 0, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0000::PlantSpike. In: the offset in the body frame, the ground under
// it, the spike slots. Out: a wp0108 in the first free slot at the ground
// point, with the enemy's matrices and angles, started; 1, or 0 without
// ground, a free slot or the object.
int em0000::PlantSpike(const D3DXVECTOR4& offset)
{
    const D3DXVECTOR3 local(offset.x, offset.y, offset.z);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &Root().world);
    const D3DXMATRIX& r = RotationMatrix();
    // The second row of the rotation matrix is the body's own up axis. The probe runs from 2 units
    // above the point to 2 below it along that axis, so it also finds the ground on a slope or
    // wall the enemy stands on.
    const D3DXVECTOR3 up(r._21 * kSpikeProbe, r._22 * kSpikeProbe, r._23 * kSpikeProbe);
    D3DXVECTOR4 ground;
    if (ColQueryThreadSegmentPos(&ground, D3DXVECTOR4(at + up, 1.0f), D3DXVECTOR4(at - up, 1.0f), 0, 0, nullptr) == 0)
        return 0;
    cObjRef* slot = nullptr;
    // Ground and slot are settled before anything is created, so a failure up to here leaves
    // nothing behind. The slots also cap the number of spikes that can stand at once.
    for (cObjRef& s : stuckObjects)
        if (s.Get() == nullptr) {
            slot = &s;
            break;
        }
    if (slot == nullptr)
        return 0;
    auto* spike = static_cast<cGameObj*>(ObjManager::Create(wp0108::kId, nullptr, -1));
    if (spike == nullptr)
        return 0;
    slot->Set(spike);
    spike->partner = this;
    EspManager::CallEffectOnObject(kFamilyOwner, kSpikeEffect, &timeScaleHandle, spike, -1, this, 0);
    spike->SetRotationMatrix(RotationMatrix());
    spike->RebuildInverseRotation();
    // The whole matrix is copied first for its orientation; the position set next is the ground
    // point, not the enemy's own.
    spike->Root().world = Root().world;
    spike->Position() = D3DXVECTOR4(ground.x, ground.y, ground.z, 1.0f);
    spike->Angles() = Angles();
    wp0108::Start(spike);
    return 1;
}

// ---- 24: the release of et001b

void em0000::ExecRangedAttackC()
{
    attackingFlag = 1;
    switch (step) {
    case 0:
        PlayMotion(kRangedCMotion, kAttackBlend, 0, HardSequence());
        wp0101::SetState(Child(childWp0101), HardStrike() ? 10 : 9);
        armourTimer = 100.0f;
        // Marks the release as still owed. It is taken back at the first frame with flag 6, so one
        // attack releases one et001b even if the flag stays up for several frames.
        workInt0 = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (workInt0 == 1 && motion.seq.TestFlagA(kReleaseFlag) != 0) {
        workInt0 = 0;
        ObjManager::Create(kEt001b, nullptr, -1);
    }
}
