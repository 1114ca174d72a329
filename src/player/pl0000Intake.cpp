// The player's damage intake: which hurt volume is asked in which order,
// what a hit does to vitality, and which damage action it starts.

#include "player/pl0000.h"
#include "player/PlayerOffers.h"

#include "effectobj/et0002.h"
#include "effectobj/et0013.h"
#include "esp/EspCallEffect.h"
#include "gimmick/HoldingGimmick404.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/PlayerBossFinished.h"
#include "obj/PlayerMachineRequest.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PairedRequest.h"
#include "scene/ComboManager.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "scene/ComboManager.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObjHitOwner.h"
#include "player/PlayerDamageCommon.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace player_damage;

constexpr float kQuarterPi = 0.7853982f;
// With the quarter above, this cuts the circle around the player into four sectors of 90 degrees.
constexpr float kThreeQuarterPi = 2.3561945f;
constexpr int kParryAccessory = 8;
constexpr int kParryCue = 12;
constexpr int kParryEffect = 6;
constexpr int kHitEffect = 5;
// A hit rumbles the first motor only.
constexpr float kHitVibration = 1.0f;
constexpr int kHitVibrationFrames = 10;
constexpr float kParryGauge = 30.0f;
constexpr int kActionParry = 20;
constexpr int kActionGuardPush = 21;
constexpr int kActionSpecialHit = 408;
constexpr int kActionPendingHit = 409;
constexpr int kActionGroundShock = 411;
constexpr int kActionStagger = 414;
constexpr int kActionJuggle = 415;
constexpr int kActionAirHit = 416;
constexpr int kActionKnockdown = 417;
constexpr int kActionThrown = 419;
constexpr int kActionAbyss = 420;
constexpr int kActionShock = 422;
constexpr int kActionFlinch = 434;
constexpr int kActionPull = 438;
constexpr int kActionStuck = 439;
constexpr int kActionMashA = 440;
constexpr int kActionMashB = 441;
constexpr int kActionShockDeath = 460;
constexpr int kActionHeldDeath = 405;
constexpr int kActionFatal = 403;
constexpr int kActionField = 388;
constexpr int kActionFlyingMount = 390;
constexpr int kActionRide = 391;
constexpr int kActionCurse = 44;
constexpr std::uint32_t kCurseBank = 0x20600;
constexpr int kCurseEffect = 75;
constexpr int kCurseCue = 121;
constexpr float kCurseFrames = 600.0f;
// How long a deferred hit can still be turned into a parry by CheckLateParry.
constexpr float kLateParryFrames = 5.0f;
constexpr std::uint32_t kPl0045 = 0x10045;
constexpr std::uint32_t kGm022a = 0x5022a;
constexpr std::uint32_t kRideEffects = 0xb009d;

// The flag, the pointer and the id must all agree, so a flag without an object counts as carrying
// nothing.
bool Carrying(const pl0000& p, std::uint32_t id)
{
    return p.carrying != 0 && p.carriedObj != nullptr && p.carriedObj->objId == id;
}

bool CarryingAny(const pl0000& p)
{
    return Carrying(p, kPl0045) || Carrying(p, kGm022a);
}

// Either kind of slow motion is enough. The relaxed reads give the current flags without ordering
// any other data.
bool SlowMotionRuns()
{
    return SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0 ||
           SlowMotionManager::timedRunning.load(std::memory_order_relaxed) != 0;
}

// Gives null for an owner that is not a game object's, so callers must expect a hit without an
// attacker.
cObj* OwnerObject(const cHitVolumeOwner* owner)
{
    auto* o = dynamic_cast<const cGameObjHitOwner*>(owner);
    return o != nullptr ? o->GetObject() : nullptr;
}

// Covers channels 1 to 3 together. The frame count is narrowed to 16 bits and must fit there.
void FadeWorld(float scale, int frames)
{
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::FadeChannelScale(c, scale, static_cast<std::int16_t>(frames));
}

// Enemies and et0002 shots carry a parried flag of their own; any other attacker is left
// untouched.
void RaiseParried(cObj* attacker)
{
    if (auto* e = dynamic_cast<cEnemyObj*>(attacker))
        e->parried = 1;
    else if (et0002* shot = AsEt0002(attacker))
        shot->parried = 1;
}

// A guarded hit: the attacker is parried as above, and a ground wave is
// told it was blocked through its queue (it ends on its own worker).
void TurnBack(cObj* attacker)
{
    RaiseParried(attacker);
    if (et0013* wave = AsEt0013(attacker))
        ObjCommandQueue::Push(wave, et0013::kCommandBlocked, 1);
}

} // namespace

// Takes the relative yaw and its absolute value. 0 is the front, 1 the back, 2 the negative side
// and 3 the positive side: 1.0 gives 3 and 3.0 gives 1. The limits themselves belong to no side,
// so exactly a quarter pi gives 0.
int pl0000::DamageSector(float a, float absA)
{
    int sector = absA > kThreeQuarterPi ? 1 : 0;
    if (a > -kThreeQuarterPi && a < -kQuarterPi)
        sector = 2;
    if (a > kQuarterPi && a < kThreeQuarterPi)
        sector = 3;
    return sector;
}

void pl0000::WearAttack(cAtHit* attack)
{
    if (attack == nullptr)
        return;
    // fetch_sub returns the count from before, hence the extra -1. A count of 3 becomes 2 and the
    // attack stays active; a count of 1 becomes 0 and ends it. The atomic step keeps two victims
    // on different workers from losing a hit, and the store pulls a count below zero back to 0.
    if (attack->hitCount.fetch_sub(1, std::memory_order_relaxed) - 1 <= 0) {
        attack->hitCount.store(0, std::memory_order_relaxed);
        attack->active = 0;
    }
}

// The rule shared by the parry and the late parry: the accessory, a recent full stick push or
// parry input, and none of the modes in which the body is not the player's to move.
bool pl0000::ParryAllowed() const
{
    return Accessory(kParryAccessory) && !SlowMotionRuns() && frame.mActionBusy == 0 && mFieldHitMode == 0 &&
           mScriptedA == 0 && flyerRecord.mounted == 0 && (stick.mFullStartTimer > 0.0f || parryInputTimer > 0.0f) &&
           !CarryingAny(*this) && mFatalHitMode == 0 && rideActive == 0;
}

void pl0000::ComputeHitDirection(const cDmgWk& hit)
{
    // The hit's direction (attacker toward the player) in the upright frame.
    const D3DXVECTOR4 rel(hit.hitDirection.x, hit.hitDirection.y, hit.hitDirection.z, 0.0f);
    // The w of 0 in rel keeps any translation in the matrix out, so a pure direction is turned.
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &rel, &InverseRotationMatrix());
    // Half a turn is added so that the yaw points back at the attacker. A hit travelling along +z
    // has angle 0 and is stored as pi; a player facing pi then gets a relative yaw of 0, which
    // DamageSector reads as the front.
    mHitYaw = WrapAngle(std::atan2(local.x, local.z) + Hw::kPi);
    mHitRelYaw = WrapAngle(mHitYaw - Angles().y);
    mHitRelYawAbs = std::fabs(mHitRelYaw);
}

// Turns the player toward the attacker; ComputeHitDirection must have run for this hit, or an
// older yaw is used.
void pl0000::FaceHit()
{
    Angles().y = WrapAngle(mHitYaw);
}

void pl0000::StoreKnock(const cDmgWk& hit)
{
    mKnocked = 0;
    mKnockValue = hit.attackValue;
    // This type keeps its raw value but does not count as knocked.
    if (hit.attackType == kTypeLate)
        return;
    // Decided before the value may be zeroed below, so a hit can count as knocked and still push
    // with no force.
    if (mKnockValue > 0.0f)
        mKnocked = 1;
    const bool challenge6 = challenge.mChallengeActive != 0 && challenge.mChallengeRule6 != 0;
    if ((Accessory(6) && mHurtVol[0].attackType != kTypeLate) || Accessory(10) || (Difficulty() == 4 && !challenge6))
        mKnockValue = 0.0f;
}

// Parks the real reaction behind action 409 and opens the late parry window. CheckLateParry can
// then replace it with a parry. The protection is written after the action change, so the start of
// 409 cannot overwrite it.
void pl0000::DeferReaction(int reaction, int param, float noDamage)
{
    mPendingReaction = cPendingReaction{0, reaction, 0, param};
    SetPlayerAction(kModeNormal, kActionPendingHit, 0, 0);
    mLateParryWindow = kLateParryFrames;
    noDamageTimer = noDamage;
}

// Chooses the cue by attack type, and the first matching row wins: 335 gives 76, a type without a
// row gives 73. The result -1 means silence and must not be passed on to PlaySe.
int pl0000::HitCue(int t, bool held)
{
    // A held player hears 73 for type 347, which otherwise gives 75.
    if (held && t == 347)
        return 73;
    auto in = [t](std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); };
    if ((t >= 331 && t <= 333) || in({352, 354, 356, 357, 392, 393, 394, 405, 407, 412, 413}))
        return 74;
    if (t == 334 || t == 347)
        return 75;
    if ((t >= 335 && t <= 337) || (t >= 348 && t <= 350) || in({395, 396, 399, 402, 403, 404, 408}))
        return 76;
    if (t == 338)
        return 77;
    if (t >= 339 && t <= 341)
        return 78;
    if (t == 342)
        return 79;
    if (in({343, 345, 346}))
        return 80;
    if (t == 344)
        return 81;
    if (t == 355)
        return 82;
    if ((t >= 371 && t <= 374) || t == 400)
        return 83;
    if (t == 351 || t == 353)
        return 84;
    if (t == 369 || t == 391)
        return -1;
    return 73;
}

// Undoes a hit already taken: while the window of a deferred reaction is open, a stick push toward
// the attacker replaces the reaction with a parry. Returns 1 when it did.
int pl0000::CheckLateParry()
{
    if (mLateParryWindow <= 0.0f || !ParryAllowed() || mForcedAction != 0)
        return 0;
    // Closed before the direction is compared, so a push the wrong way spends the chance. When
    // ParryAllowed fails above, the window stays open for another call.
    mLateParryWindow = 0.0f;
    if (std::fabs(WrapAngle(stick.mFullStartYaw - mLateParryYaw)) >= kQuarterPi)
        return 0;
    PlaySe(kParryCue, kModelSe, 1, 0);
    noDamageTimer = 5.0f;
    stick.mFullStartTimer = 0.0f;
    for (int i = 0; i < 2; ++i)
        EspManager::CallEffectOnObject(kPlayerBank, kParryEffect, &timeScaleHandle, this, -1, nullptr, 0);
    // Gives back hit points after the hit was charged, and the vitality is then set level with the
    // hp.
    Heal(100);
    Angles().y = mLateParryYaw;
    vitality = hp;
    challenge.mHitCounter[1] = challenge.mHitCounter[0];
    SetPlayerAction(kModeNormal, kActionParry, 0, 1);
    return 1;
}

// Asks volume 1 for a hit while the parry input is fresh. It returns 1 when the hit was parried
// and 0 when the hit is left to the other checks.
int pl0000::CheckParry()
{
    if (mAttackResetTimer > 0.0f || !ParryAllowed())
        return 0;
    cDmgWk& v = mHurtVol[1];
    if (v.IsHit() == 0)
        return 0;
    cObj* attacker = OwnerObject(v.attacker);
    // The gauge is capped at its maximum, so a gain of 30 at 10 below the cap adds 10.
    auto gain = [this] { mSpecialGauge = std::min(mSpecialGauge + kParryGauge, mSpecialGaugeMax); };
    // During a forced action the attack is parried from any direction, but facing and action stay
    // as they are, so the hold or lift is not broken off.
    if (mForcedAction != 0) {
        PlaySe(kParryCue, kModelSe, 1, 0);
        RaiseParried(attacker);
        gain();
        stick.mFullStartTimer = 0.0f;
        mHitAttacker = attacker;
        return 1;
    }
    ComputeHitDirection(v);
    // The stick must point within 45 degrees of the attacker; exactly 45 fails.
    if (std::fabs(WrapAngle(stick.mFullStartYaw - mHitYaw)) < kQuarterPi) {
        PlaySe(kParryCue, kModelSe, 1, 0);
        noDamageTimer = 5.0f;
        RaiseParried(attacker);
        gain();
        stick.mFullStartTimer = 0.0f;
        for (int i = 0; i < 2; ++i)
            EspManager::CallEffectOnObject(kPlayerBank, kParryEffect, &timeScaleHandle, this, -1, nullptr, 0);
        FaceHit();
        SetPlayerAction(kModeNormal, kActionParry, 0, v.attackType == 354 ? 2 : 0);
        mHitAttacker = attacker;
        return 1;
    }
    // A push in the wrong direction does not parry, yet it uses up one of the attack's hits.
    WearAttack(v.attack);
    return 0;
}

// The guard reads volume 2 and accepts a hit from any direction. The player's action goes on, with
// short protection and the same gauge gain as a parry.
int pl0000::CheckGuard()
{
    if (mGuardActive == 0 || mFieldHitMode != 0 || mScriptedA != 0 || flyerRecord.mounted != 0 || CarryingAny(*this) ||
        mFatalHitMode != 0 || rideActive != 0)
        return 0;
    cDmgWk& v = mHurtVol[2];
    if (v.IsHit() == 0)
        return 0;
    PlaySe(kParryCue, kModelSe, 1, 0);
    noDamageTimer = 5.0f;
    TurnBack(OwnerObject(v.attacker));
    mSpecialGauge = std::min(mSpecialGauge + kParryGauge, mSpecialGaugeMax);
    return 1;
}

int pl0000::RepelBlockedHits()
{
    if (frame.blockHitsFrame == 0)
        return 0;
    int repelled = 0;
    // All four volumes are asked, so several attackers can be turned back in one call, but the cue
    // sounds once.
    for (int i : {6, 7, 8, 10}) {
        cDmgWk& v = mHurtVol[i];
        if (v.IsHit() == 0)
            continue;
        TurnBack(OwnerObject(v.attacker));
        repelled = 1;
    }
    if (repelled != 0)
        PlaySe(kParryCue, kModelSe, 1, 0);
    return repelled;
}

// A separate check for volume 3 that hits a player standing on the ground. It deals no damage
// itself and starts action 411; the long condition lists the states that are exempt.
int pl0000::CheckGroundShock()
{
    if (mFieldHitMode != 0 || mScriptedA != 0 || flyerRecord.mounted != 0 || IsGrounded() == 0 || frame.mHurtFlag != 0 ||
        noDamageTimer > 0.0f || mBuffTimerB > 0.0f || shockImmune != 0 || SlowMotionRuns() || mFatalHitMode != 0 ||
        rideActive != 0 || mGroundShocked != 0)
        return 0;
    if (mHurtVol[3].IsHit() == 0)
        return 0;
    noDamageTimer = 15.0f;
    SetPlayerAction(kModeNormal, kActionGroundShock, 0, 0);
    return 1;
}

// pl0000::TakeHits. In: the hurt volumes' hits, the protection windows, the
// player's modes. Out: the damage, the cue and effect, the damage action or
// the deferred reaction behind 409; nonzero when a hit was taken.
int pl0000::TakeHits()
{
    if (mBuffTimerB > 0.0f)
        return 0;
    cDmgWk* hit = nullptr;
    // Volume 9 comes first because it ignores noDamageTimer and slow motion. Its own timer of 60
    // then keeps it from striking again at once.
    if (mSpecialHurtTimer <= 0.0f && mHurtVol[9].IsHit() != 0) {
        mSpecialHurtTimer = 60.0f;
        hit = &mHurtVol[9];
    } else if (noDamageTimer <= 0.0f && mHurtVol[10].IsHit() != 0) {
        // Tested ahead of the general refusal below, so volume 10 also hits during slow motion and
        // special mode; ordinary protection still stops it.
        hit = &mHurtVol[10];
    } else {
        if (noDamageTimer > 0.0f || SlowMotionRuns() || (mSpecialModeActive != 0 && mSpecialIntroTimer <= 0.0f))
            return 0;
        if (mAltBodyObj != nullptr) {
            // In the other body one volume stands in for the usual three: 5 for the small form, 4
            // otherwise.
            cDmgWk& v = mHurtVol[mAltBodySmall != 0 ? 5 : 4];
            if (v.IsHit() == 0)
                return 0;
            hit = &v;
        } else {
            // The volumes are asked in the order 6, 7, 8 and the first hit wins; hits on the
            // others are not handled in this call.
            for (int i : {6, 7, 8})
                if (mHurtVol[i].IsHit() != 0) {
                    hit = &mHurtVol[i];
                    break;
                }
            if (hit == nullptr)
                return 0;
        }
    }
    cDmgWk& h = *hit;
    const int type = h.attackType;
    // A second owner takes precedence as the attacker, and the holds, the facing and the catch
    // command below all use this choice.
    mHitAttacker = OwnerObject(h.attackerSecondOwner != nullptr ? h.attackerSecondOwner : h.attacker);

    const WeaponSetState& sets = gGameProgress.weaponSets;
    // A slot protects when it holds weapon code 6 or 14 in variant 1. Type 371 needs this in slot
    // 1, types 372 and 373 in both slots.
    auto immune = [&](int slot) {
        const int code = sets.GetActiveWeapon(slot);
        return (code == 6 || code == 14) && sets.GetActiveVariant(slot) == 1;
    };
    if ((type == 371 && immune(1)) || ((type == 372 || type == 373) && immune(1) && immune(0)))
        return 0;
    if (type == kTypeLate)
        pulled = 1;
    // These two types start their struggle action at once and skip damage, cue and effect.
    if (type == 375 || type == 384) {
        SetPlayerAction(kModeNormal, type == 375 ? kActionMashA : kActionMashB, 0, 0);
        return 1;
    }
    // In special mode the hit costs no vitality: the attack loses one of its hits and the player
    // is protected for 30.
    if (mSpecialModeActive != 0) {
        WearAttack(h.attack);
        noDamageTimer = 30.0f;
        SetPlayerAction(kModeNormal, kActionSpecialHit, 0, 0);
        return 1;
    }
    if (mode == kModeNormal && action == kActionGuardPush) {
        D3DXMATRIX turn;
        // A hit during action 21 becomes a push. The vector of length 0.1 along z is turned by the
        // hit's yaw, and the action starts over with the new push.
        D3DXMatrixRotationY(&turn, h.hitYaw);
        const D3DXVECTOR4 push(0.0f, 0.0f, 0.1f, 0.0f);
        D3DXVec4Transform(&mGuardPush, &push, &turn);
        SetPlayerAction(kModeNormal, kActionGuardPush, 0, 0);
        return 1;
    }
    ResetComboCount();
    // Must come before the late parry yaw is stored, which copies the yaw computed here.
    ComputeHitDirection(h);
    // Closes the window of an earlier hit; DeferReaction opens a new one if this hit's reaction is
    // deferred.
    mLateParryWindow = 0.0f;
    mLateParryYaw = mHitYaw;
    StoreKnock(h);
    SetPadVibration(0, kHitVibration, 0.0f, kHitVibrationFrames, 0);

    const int absorbed = mOrbList.AbsorbDamage(h.power);
    // Both types empty the player whatever their power. ReactToAttackType later raises 396 back to
    // 1 for its own action, while 394 goes on to the knockdown of a dead player.
    if (type == 394 || type == 396) {
        vitality = hp = 0;
    } else if (absorbed != 0) {
        // A hit taken by the orbs still counts as taken, so it returns 1, but damage, cue and
        // reaction are skipped.
        noDamageTimer = 30.0f;
        return 1;
    } else {
        ApplyDamage(h.power, 0);
        FadeWorld(0.01f, 5);
    }
    const int cue = HitCue(type, false);
    if (cue >= 0)
        PlaySe(cue, kModelSe, 1, 0);
    // The attacker is told of the catch through its queue before the hold is tried, so this
    // command does not prove that a hold began.
    if (CatchesPlayer(type) && mHitAttacker != nullptr)
        ObjCommandQueue::Push(mHitAttacker, kCatchConfirmedCommand, 1);
    return ReactToAttackType(h);
}

void pl0000::ChaseWeaponTouch()
{
    static constexpr std::uint32_t kChaseBank = 0x50033;
    static constexpr int kTouchEffect = 6, kTouchCue = 860;
    const int set = gGameProgress.weaponSets.GetActiveSet();
    // The set number is checked before it indexes the weapon objects; outside 0 to 2 there is no
    // touch effect.
    cObj* hand = set >= 0 && set <= 2 ? mWeaponObj[set][0] : nullptr;
    if (hand == nullptr || hand->IsRetired())
        return;
    EspManager::CallEffectOnObject(kChaseBank, kTouchEffect, nullptr, hand, 0, hand, 0);
    ObjSoundPlaySeOnObject("r500", kTouchCue, hand, -1);
}

// Lists the types that hold or lift the player. 367 is left out of the run because it is a plain
// flinch in ReactToAttackType.
bool pl0000::CatchesPlayer(int t)
{
    return (t >= 359 && t <= 366) || t == 368 || t == 369 || t == 370 || (t >= 388 && t <= 390);
}

// Applies one queued command. The single 32-bit value carries a count, a flag, a serial, a packed
// float or a packed vector, depending on the command, so sender and case must agree on its form.
void pl0000::ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void*)
{
    // Unchecked cast: this handler may be registered for pl0000 objects alone.
    auto& p = static_cast<pl0000&>(target);
    const std::int32_t v = command.value;
    switch (command.command) {
    case kPlayerLinkSignal: p.pairedHold.linkState = v; break;
    case kPlayerEndSlowState: p.EndSlowState(v); break;
    case kPlayerBattleStart: p.BattleStartHook(v); break;
    case kPlayerStartSlowState: p.StartSlowState(static_cast<std::uint32_t>(v), 0.0f); break;
    case kPlayerStartAction461: p.StartAction461(); break;
    case kPlayerSlopeStart: p.CheckSlopeStart(); break;
    case kPlayerForceDeath: p.ForceDeath(); break;
    // The value is a length in frames, and zero or less is ignored. The other slow-world commands
    // follow the same rule with their own scale.
    case kPlayerSlowWorld:
        if (v > 0)
            p.SlowWorldTime(kPlayerSlowWorldScale, static_cast<float>(v), 1);
        break;
    case kPlayerCatchSlowWorld:
        if (v > 0)
            p.SlowWorldTime(kPlayerCatchSlowScale, static_cast<float>(v), 1);
        break;
    case kPlayerEnterCaughtDeath:
        // Objects travel as serials because one may be gone by the time the command is applied; a
        // failed search or a retired catcher drops the command.
        if (cObj* catcher = ObjManager::FindBySerial(static_cast<std::uint32_t>(v)); catcher != nullptr && !catcher->IsRetired())
            p.EnterCaughtDeath(catcher);
        break;
    case kPlayerFlyerSlowWorld:
        if (v > 0)
            p.SlowWorldTime(kPlayerFlyerSlowScale, static_cast<float>(v), 1);
        break;
    case kPlayerFlyerDodgeGrant: p.StartSlowState(kPlayerFlyerSlowKind, static_cast<float>(v)); break;
    case kPlayerFlyerHurt:
        // The damage call is made for any value, the flyer's reaction for a positive one.
        p.ApplyDamage(v, 0);
        if (v > 0)
            p.FlyerHit();
        break;
    case kPlayerSwallowSlow:
        if (v > 0)
            p.SlowWorldTime(kPlayerSwallowSlowScale, static_cast<float>(v), 1);
        break;
    case kPlayerRideSlow:
        if (v > 0)
            p.SlowWorldTime(kPlayerRideSlowScale, static_cast<float>(v), 1);
        break;
    // A place arrives as three commands, one per axis, so the position is a mix of old and new
    // until the last has been applied.
    case kPlayerPlaceX: p.Position().x = CommandFloat(v); break;
    case kPlayerPlaceY: p.Position().y = CommandFloat(v); break;
    case kPlayerPlaceZ: p.Position().z = CommandFloat(v); break;
    case kPlayerWarpToIdle:
        // Warps to where the player already is, with the value as yaw. A sender that wants another
        // place must therefore queue the three place commands first.
        p.WarpToIdle(p.Position(), D3DXVECTOR4(0.0f, CommandFloat(v), 0.0f, 1.0f), 1, 1, 1, 1, 0);
        break;
    // A boss's holds, throws and requests.
    case kPlayerHoldByEnemy: p.HoldByEnemy(v); break;
    case kPlayerKnockByEnemy: p.KnockByEnemy(v); break;
    case kPlayerThrowByEnemy: p.ThrowByEnemy(v); break;
    case kPlayerFlingByEnemy: p.FlingByEnemy(v); break;
    case kPlayerReactWeakPoint: p.ReactWeakPoint(v); break;
    case kPlayerReactCoreHit: p.ReactCoreHit(v); break;
    case kPlayerStruggleByte: p.mHoldState = v; break;
    // One rate is written to the current gravity, its cap and the request together, so none of
    // them pulls the others back to an old value.
    case kPlayerUpTurnRate: p.mSurfaceGravity = p.mSurfaceGravityCap = p.upTurnRequest = CommandFloat(v); break;
    case kPlayerBossRequest: p.TakeBossRequest(v); break;
    case kPlayerAddPadCharge: p.AddPadCharge(); break;
    case kPlayerMachineRequest: PlayerMachineRequest::Apply(p, p, v); break;
    // A walker's words while the player stands on it or hits it.
    case kPlayerOfferedTarget: p.offeredTarget = ObjManager::FindBySerial(static_cast<std::uint32_t>(v)); break;
    case kPlayerHoldCameraFollow: p.cameraFollowHeld = 1; break;
    case kPlayerClearGround: p.ClearGround(); break;
    // An enemy that countered the player's string.
    case kPlayerRecoilRequest: p.repelledFlag = v; break;
    case kPlayerRideRelease:
        if (auto* partner = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(v))))
            p.EnterAction356(partner);
        break;
    // A double's dodge holds the combo scoring.
    case kPlayerFreezeCombo: ComboManager::Freeze(); break;
    case kPlayerResetCameraReference: p.ResetCameraReference(); break;
    case kPlayerOfferLinked348:
    case kPlayerOfferLinked349:
        // The two offers share the search and differ in the call alone; a partner that is gone or
        // is no cGameObj offers nothing.
        if (auto* partner = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(v)))) {
            if (command.command == kPlayerOfferLinked348)
                OfferAction348(partner);
            else
                OfferAction349(partner);
        }
        break;
    case kPlayerShowPrompt63: ShowActionPrompt63(); break;
    case kPlayerEnterLinked349:
        if (auto* partner = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(v))))
            p.EnterAction349(partner);
        break;
    // A life-drain mote's hit points.
    case kPlayerAddHp: p.AddHp(v); break;
    case kPlayerRewardTimer: p.rewardTimer = static_cast<float>(v); break;
    case kPlayerChaseWeaponTouch: p.ChaseWeaponTouch(); break;
    // em0600's.
    case kPlayerEm0600Battle: p.em0600Battle = v; break;
    case kPlayerBossFinished: p.bossFinished = 1; break;
    case kPlayerEm0600PhaseEnd:
    case kPlayerEm0600Stagger:
        if (auto* boss = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(v)))) {
            if (command.command == kPlayerEm0600PhaseEnd)
                p.EnterAction339(boss);
            else
                p.EnterAction341(boss);
        }
        break;
    case kPlayerEm0600Summon: p.EnterAction346(); break;
    case kPlayerEm0600Blow:
        // The value is itself the action number, 342 to 345; others are ignored.
        switch (v) {
        case 342: p.EnterAction342(); break;
        case 343: p.EnterAction343(); break;
        case 344: p.EnterAction344(); break;
        case 345: p.EnterAction345(); break;
        default: break;
        }
        break;
    // Kind and damage are packed into the one value and taken apart here.
    case kPlayerEm0600Fall: p.StartLift435(FallKindOf(v), FallDamageOf(v)); break;
    case kPlayerEm0600Bounce: {
        float b[3];
        PlayerUnpackPoint(v, b);
        p.RequestBounce(D3DXVECTOR4(b[0], b[1], b[2], 1.0f), 0);
        break;
    }
    case kPlayerArenaLeash: p.LeashToSphere(CommandFloat(v)); break;
    case kPlayerColliderDown: cColliderSet::SetDirection(PlayerUnpackDirection(v)); break;
    case kPlayerCarriedByBody: p.CarriedByBody(ObjManager::FindBySerial(static_cast<std::uint32_t>(v))); break;
    case kPlayerTakeBossFrame:
        if (auto* boss = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(v))))
            p.TakeBossFrame(*boss);
        break;
    case kPlayerComboFreeze: ComboManager::SetFrozen(v != 0 ? 1 : 0); break;
    case kPlayerPairedRequest: p.TakePairedRequest(v); break;
    case kPlayerPairedActionEnd: p.pairedPropWords.PairedActionEnd = v; break;
    case kPlayerDoublePropHit:
        if (cPairedPropWords* w = PairedPropWords())
            w->DoublePropHit.store(v, std::memory_order_relaxed);
        break;
    case kPlayerPinToCore: p.PinToBossCore(static_cast<std::uint32_t>(v)); break;
    case kPlayerMashMode:
        // A new mode starts with an empty gauge on display; the step command then publishes each
        // new reading. The shown value is atomic so that another thread can read it.
        p.SetMashMode(v);
        p.mMashGaugeShown.store(0.0f, std::memory_order_relaxed);
        break;
    case kPlayerMashStep:
        p.mMashGaugeShown.store(p.UpdateMashGauge(static_cast<std::uint32_t>(v)), std::memory_order_relaxed);
        break;
    case kPlayerArenaPushOut: p.PushIntoBossArena(static_cast<std::uint32_t>(v)); break;
    // Commands the player does not know are dropped.
    default: break;
    }
}

// Keeps the player inside a sphere around the world origin by pulling the position straight back
// to its surface.
void pl0000::LeashToSphere(float radius)
{
    D3DXVECTOR4& at = Position();
    const float length = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
    // A radius that is zero, negative or not a number does nothing. Past this line the length
    // exceeds a positive radius, so the division below cannot be by zero.
    if (!(radius > 0.0f) || length <= radius)
        return;
    // With radius 10 and the player at (0, 0, 20), s is 0.5 and the new place is (0, 0, 10).
    const float s = radius / length;
    at = D3DXVECTOR4(at.x * s, at.y * s, at.z * s, 1.0f);
}

void pl0000::CarriedByBody(cObj* body)
{
    D3DXMATRIX m[3];
    if (body == nullptr || EnemyPartnerCalls::CarryOf(body, m) == 0)
        return;
    // Of the three matrices that CarryOf fills, the third is used as the movement to apply.
    CarryBy(m[2]);
}

void pl0000::CarryBy(const D3DXMATRIX& delta)
{
    // Must be a copy, because Position() refers to the live value that the next line changes.
    const D3DXVECTOR4 before = Position();
    TransformPositions(delta);
    // The carried distance is added to this frame's movement, not stored over it, so the player's
    // own step is kept.
    frameMoveDelta.x += Position().x - before.x;
    frameMoveDelta.y += Position().y - before.y;
    frameMoveDelta.z += Position().z - before.z;
    movePending = 1;
    ApplyRotationMatrix(delta);
    // Comes last, since the matrices depend on both the moved position and the turned rotation.
    UpdateMatrices();
}

// Puts the player at the boss's position with no rotation at all; the boss's own angles are not
// taken over. The inverse is rebuilt at the end because ComputeHitDirection and the stick work
// through it.
void pl0000::TakeBossFrame(cGameObj& boss)
{
    Position() = boss.Position();
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
}

void pl0000::TakePairedRequest(std::int32_t value)
{
    using namespace PlayerPairedRequest;
    // The shared handler has the first say; what it accepts is not looked at again here.
    if (PairedRequest::Apply(*this, value) != 0)
        return;
    // The value splits into a kind and a low part, and the low part is a serial, a frame count or
    // a signal depending on the kind.
    const std::uint32_t low = PlayerBossRequest::LowOf(value);
    switch (PlayerBossRequest::KindOf(value)) {
    case kDieByEnemy: DieByEnemy(ObjManager::FindBySerial(low), 3); break;
    case kSlowWorldTenth:
        if (low > 0)
            SlowWorldTime(kSlowWorldTenthScale, static_cast<float>(low), 1);
        break;
    case kLinkSignal: linkSignal = static_cast<std::int32_t>(low); break;
    default: break;
    }
}

int pl0000::DieByEnemy(cObj* enemy, int kind)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    // The first death stands: a second enemy gets 0 and the stored kind and serial stay.
    if (hp <= 0)
        return 0;
    // Kind and serial are recorded before ForceDeath, so whatever it starts already finds them.
    // Serial 0 stands for no enemy.
    deathByEnemyKind = kind;
    deathByEnemySerial = enemy != nullptr ? enemy->serial : 0;
    ForceDeath();
    HwDebugPrint("[pl0000] taken by an enemy (kind %d)\n", kind);
    return 1;
}

void pl0000::OfferAtPlace(int entry, cGameObj* object, const D3DXVECTOR4& at)
{
    // The array lives on this call's stack, so an offer must not keep the pointer.
    const float point[3] = {at.x, at.y, at.z};
    switch (entry) {
    case 308: OfferAction308(object, point); break;
    case 309: OfferAction309(object, point); break;
    case 310: OfferAction310(object, point); break;
    case 311: OfferAction311(object, point); break;
    case 312: OfferAction312(object, point); break;
    case 313: OfferAction313(object, point); break;
    case 314: OfferAction314(object, point); break;
    case 315: OfferAction315(object, point); break;
    case 316: OfferAction316(object, point); break;
    default: break;
    }
}

void pl0000::OfferFinisher(cGameObj* boss)
{
    OfferAction317(boss);
}

void pl0000::OfferPhaseBreakA(cGameObj* boss)
{
    OfferAction448(boss);
}

void pl0000::OfferPhaseBreakB(cGameObj* boss)
{
    OfferAction448Alt2(boss);
}

void pl0000::OfferGrabCounter(cGameObj* boss)
{
    OfferPrompt33(boss);
}

void pl0000::TakeEnemyAction(int n, int kind)
{
    enemyAction = n;
    enemyActionKind = kind;
    // The count rises even when the same action and kind come twice in a row, so a repeat can be
    // noticed.
    ++enemyActionCount;
    HwDebugPrint("[pl0000] enemy action %d kind %d\n", n, kind);
}

// Picks the reaction for a hit that TakeHits has already charged. The special modes come first and
// override the attack type; after them the type decides. Most reactions are either deferred behind
// 409, which allows a late parry, or started at once.
int pl0000::ReactToAttackType(cDmgWk& h)
{
    const int t = h.attackType;
    auto effect5 = [&] {
        SpawnHitEffect(static_cast<int>(kPlayerBank), kHitEffect, h.contact, h.hitDirection, 0, 0.0f);
    };
    // Read once, after the damage. Branches that change hp further down still work with the state
    // the hit left.
    const bool alive = hp > 0;
    const bool grounded = IsGrounded() != 0;
    auto start = [this](int a, int s = 0, int p = 0) { SetPlayerAction(kModeNormal, a, s, p); };

    // The order of these blocks is their priority: a player in field mode reacts as such even if
    // one of the later modes is set too.
    if (mFieldHitMode != 0) {
        effect5();
        start(kActionField, 10);
        return 1;
    }
    if (flyerRecord.mounted != 0) {
        effect5();
        if (vitality > 0) {
            start(kActionFlyingMount, 2);
            if (h.power > 0)
                AccessoryHitSlow();
        } else {
            start(kActionFlyingMount, 10);
        }
        return 1;
    }
    if (rideActive != 0) {
        noDamageTimer = 30.0f;
        effect5();
        if (t == 410)
            for (int e : {21, 22})
                EspManager::CallEffectOnObject(kRideEffects, e, &timeScaleHandle, this, -1, nullptr, 0);
        if (vitality > 0) {
            if (h.power > 0)
                AccessoryHitSlow();
            start(kActionRide, 12);
        } else {
            // The vitality is gone, so the hp is emptied with it before the ride's own death step
            // starts.
            hp = 0;
            start(kActionRide, 16);
        }
        return 1;
    }
    // In this state any type becomes a deferred air hit, whatever its usual reaction.
    if (deferOnly[0] != 0 || deferOnly[1] != 0) {
        effect5();
        DeferReaction(kActionAirHit, 0, 10.0f);
        return 1;
    }
    if (CarryingAny(*this)) {
        effect5();
        start(kActionStagger);
        noDamageTimer = 20.0f;
        return 1;
    }
    if (mHeld != 0) {
        effect5();
        if (vitality <= 0) {
            start(kActionKnockdown);
            return 1;
        }
        // While the player lives, the gimmick that holds it counts the damage. No action is
        // started and the result is 0.
        if (auto* g = dynamic_cast<HoldingGimmick404*>(turretObject))
            g->damageCounter += h.power;
        return 0;
    }
    if (mFatalHitMode != 0) {
        vitality = hp = 0;
        effect5();
        start(kActionFatal);
        return 0;
    }

    auto in = [t](std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); };
    // Turns the player to the attacker and defers the fall. The parameter picks the variant of
    // action 417.
    auto knockdown = [&](int p) {
        effect5();
        FaceHit();
        DeferReaction(kActionKnockdown, p, 30.0f);
        return 1;
    };
    // The reaction for types without a rule: a stagger on the ground, the air hit otherwise.
    auto standard = [&](float protect) {
        effect5();
        DeferReaction(grounded ? kActionStagger : kActionAirHit, 0, protect);
        return 1;
    };
    // Starts the action at once instead of deferring it, so no late parry window opens. The
    // protection is set after the start, so the start cannot overwrite it.
    auto direct = [&](int a, float protect, int s = 0, int p = 0) {
        start(a, s, p);
        noDamageTimer = protect;
        return 1;
    };
    // Tries a hold and falls back to a knockdown when the holder is refused, for instance because
    // it is null or, for some holds, behind a wall.
    auto hold = [&](int a, int p, bool withEffect) {
        if (withEffect)
            effect5();
        if (EnterHold(a, mHitAttacker, p) != 0)
            return 1;
        effect5();
        FaceHit();
        DeferReaction(kActionKnockdown, 0, 30.0f);
        return 1;
    };

    if (in({331, 335, 339, 343, 344, 348, 353, 377, 379, 381, 382, 399, 400, 404}))
        return knockdown(1);
    if (in({332, 336, 340, 345, 349, 378, 380})) {
        if (!alive)
            return knockdown(1);
        effect5();
        if (mHitAttacker != nullptr) {
            SetTargetAngleToPos(mHitAttacker->Position());
            Angles().y = targetAngle;
        }
        // The launch speed follows gravity, 35 times its value, so the throw keeps its shape when
        // gravity is changed. It is set before the reaction is parked.
        mVelocity = D3DXVECTOR4(0.0f, 35.0f * mGravity, 0.0f, 1.0f);
        DeferReaction(kActionJuggle, 0, 10.0f);
        return 1;
    }
    if (in({333, 337, 341, 346, 350})) {
        effect5();
        FaceHit();
        // On the ground the player staggers with 20 of protection; in the air it is thrown and
        // gets 30.
        DeferReaction(grounded ? kActionStagger : kActionThrown, 0, grounded ? 20.0f : 30.0f);
        return 1;
    }
    if (t == 354 || t == 356)
        return knockdown(0);
    if (t == 355) {
        if (!alive)
            return knockdown(1);
        if (mHitAttacker != nullptr) {
            effect5();
            // The link is made by hand and not through GripHolder, so the attacker is neither
            // checked nor marked as holding, nor given protection.
            linkPartner = mHitAttacker;
            mForcedAction = 1;
            mHoldState = 0;
            return direct(kActionPull, 10.0f);
        }
        effect5();
        DeferReaction(grounded ? kActionStagger : kActionAirHit, 0, 10.0f);
        return 1;
    }
    if (t == 358) {
        mShocked = 1;
        EspManager::CallEffectOnObject(kPlayerBank, 204, &timeScaleHandle, this, 15, this, 0);
        if (alive) {
            effect5();
            return direct(kActionShock, 2.0f);
        }
        start(kActionShockDeath);
        return 1;
    }
    // Pairs of attack type and hold action. Types 361 and 365 are missing here because their holds
    // also depend on the player's health.
    static constexpr int kHoldOf[][2] = {{359, 425}, {360, 426}, {362, 429}, {363, 430}, {364, 431},
                                         {366, 433}, {368, 428}, {369, 450}, {370, 437}};
    // Type 359 alone shows the hit effect before trying its hold.
    for (const auto& row : kHoldOf)
        if (row[0] == t)
            return hold(row[1], 0, t == 359);
    if (t == 361) {
        if (alive && EnterHold(427, mHitAttacker, 0) != 0)
            return 1;
        return knockdown(0);
    }
    if (t == 365) {
        // The hold is meant for a player on the last point: with vitality 2 or more the hit knocks
        // down, at 1 or below the hold is tried first.
        if (vitality > 1)
            return knockdown(0);
        if (EnterHold(432, mHitAttacker, 0) != 0)
            return 1;
        return knockdown(0);
    }
    if (t == 367)
        return direct(kActionFlinch, 2.0f);
    if (t == 371 || t == 372 || t == 373 || t == 374) {
        // Types 371 to 374 share this timer and then differ: 372 protects for 60, the rest for 30,
        // and a dead player is knocked down in either case.
        throwTimer = 60.0f;
        if (t == 374)
            EspManager::CallEffectOnObject(kPlayerBank, 195, &timeScaleHandle, this, -1, nullptr, 0);
        else if (!InSecondPlayMode())
            EspManager::CallEffectOnObject(kPlayerBank, 30, &timeScaleHandle, this, -1, nullptr, 0);
        effect5();
        if (!alive) {
            FaceHit();
            return direct(kActionKnockdown, t == 372 ? 60.0f : 30.0f, 0, 1);
        }
        if (t == 372)
            return direct(kActionAirHit, 60.0f);
        return direct(grounded ? kActionStagger : kActionAirHit, 30.0f);
    }
    if (t == 388 || t == 389) {
        noDamageTimer = 2.0f;
        // The difference gives kind 0 for 388 and 1 for 389. The lift then replaces the 2 of
        // protection with its own 30.
        if (EnterHold(435, mHitAttacker, t - 388) != 0)
            return 1;
        return knockdown(0);
    }
    if (t == 390) {
        noDamageTimer = 2.0f;
        if (EnterHold(436, mHitAttacker, 0) != 0)
            return 1;
        return knockdown(0);
    }
    if (t == 391) {
        noDamageTimer = 30.0f;
        effect5();
        // The curse: the creature shown in the player's place for 600 frames.
        if (SpawnHitCompanion() != nullptr) {
            // The curse must find a living player, so a hit that emptied the vitality leaves 1.
            // Without a companion there is no rescue and the ordinary reaction follows.
            if (vitality <= 0)
                vitality = hp = 1;
            forms.curseTime = kCurseFrames;
            EspManager::CallEffectOnObject(kCurseBank, kCurseEffect, &timeScaleHandle, this, -1, nullptr, 0);
            start(kActionCurse);
            PlaySe(kCurseCue, static_cast<int>(kCurseBank), 0, 0);
            return 1;
        }
        return direct(grounded ? kActionStagger : kActionAirHit, 30.0f);
    }
    if (in({393, 394, 397, 412})) {
        effect5();
        if (alive)
            return direct(grounded ? kActionStagger : kActionAirHit, 10.0f);
        FaceHit();
        return direct(kActionKnockdown, 30.0f, 0, 1);
    }
    // These types knock the player down whether alive or dead, and at once, so no late parry is
    // possible.
    if (in({395, 398, 402, 403, 405, 413})) {
        effect5();
        FaceHit();
        return direct(kActionKnockdown, 30.0f, 0, 1);
    }
    if (t == 396) {
        effect5();
        // TakeHits has set both to 0 for this type; the 1 lets the player live on into action 420.
        vitality = hp = 1;
        FaceHit();
        return direct(kActionAbyss, 30.0f);
    }
    if (t == 407) {
        effect5();
        if (alive)
            return direct(grounded ? kActionStagger : kActionAirHit, 60.0f);
        FaceHit();
        return direct(kActionKnockdown, 60.0f, 0, 1);
    }
    if (t == 408) {
        effect5();
        FaceHit();
        if (grounded) {
            direct(kActionStuck, 30.0f);
            // This start is direct, so the window that DeferReaction would open is opened by hand.
            // It must follow TakeHits, which closed it for this hit.
            mLateParryWindow = kLateParryFrames;
            return 1;
        }
        DeferReaction(kActionKnockdown, 1, 30.0f);
        return 1;
    }
    // A death by a type without its own rule ends in the knockdown, not in the stagger below.
    if (!alive)
        return knockdown(1);
    return standard(10.0f);
}

// pl0000::TakeHeldHits. In: the holding gimmick's hit query. Out: the damage,
// cue and effect; 405 when it killed.
int pl0000::TakeHeldHits()
{
    // For a player held by the gimmick, hits come from the gimmick's query and not from the hurt
    // volumes. Anything else in turretObject fails the cast and nothing happens.
    auto* g = dynamic_cast<HoldingGimmick404*>(turretObject);
    if (g == nullptr || mBuffTimerB > 0.0f || noDamageTimer > 0.0f)
        return 0;
    cDmgWk* h = g->HitQuery();
    if (h == nullptr)
        return 0;
    mHitAttacker = OwnerObject(h->attacker);
    ComputeHitDirection(*h);
    // No reaction is deferred here, so a window left by an earlier hit is closed and cannot turn
    // this one into a parry.
    mLateParryWindow = 0.0f;
    StoreKnock(*h);
    SetPadVibration(0, kHitVibration, 0.0f, kHitVibrationFrames, 0);
    // As in TakeHits, an absorbed hit counts and protects but brings no damage, cue or effect.
    if (mOrbList.AbsorbDamage(h->power) != 0) {
        noDamageTimer = 30.0f;
        return 1;
    }
    ApplyDamage(h->power, 0);
    noDamageTimer = 30.0f;
    const int cue = HitCue(h->attackType, true);
    if (cue >= 0)
        PlaySe(cue, kModelSe, 1, 0);
    SpawnHitEffect(static_cast<int>(kPlayerBank), kHitEffect, h->contact, h->hitDirection, 0, 0.0f);
    cGameProgress::ResetGaugeState();
    // A survivor stays in the hold with its action unchanged; the death action starts when the hp
    // is gone.
    if (hp <= 0)
        SetPlayerAction(kModeNormal, kActionHeldDeath, 0, 0);
    return 1;
}

// Counts the listed timers down by the player's own time scale, so protection lasts longer in slow
// time. mSpecialHurtTimer and mLateParryWindow are not among them.
void pl0000::StepDamageTimers()
{
    const float t = timeScale;
    // The floor at 0 matters because other code tests for exactly spent or positive values: 0.4
    // less a step of 1 gives 0, not -0.6.
    for (float* f : {&noDamageTimer, &mHitSlowTimer, &mSlowCooldown, &mNoDodgeWindow, &mNoAttackTimer,
                     &mHitVibrationTimer, &mHurtShowTimer, &mHalfDamageTimer, &mBuffTimerB, &throwTimer,
                     &parryInputTimer})
        if (*f > 0.0f)
            *f = std::max(0.0f, *f - t);
    // Counts calls and not scaled time, so slow motion does not stretch it; the test keeps it from
    // running below 0.
    if (mSlowRestartGuard != 0)
        --mSlowRestartGuard;
}
