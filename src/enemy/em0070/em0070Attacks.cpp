// The em0070's attacks: lunges 13 and 14, slashes 15 and 16, strikes 17-20,
// the sky-strike series 23, the spark sweep 24, combos 25-28, the
// follow-through 29 and the recoil 30. The volumes come from the played
// sequence's windows (UpdateSeqAttacks); a handler picks the motion and
// its sequence, the effects, the steering and the way out.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/Player.h"
#include "player/PlayerOffers.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Attack {

// Each attack picks a motion, a sequence number and effects at step 0 from the kind of enemy, its
// difficulty and its fused or timed state, then advances the motion until MotionEndedToIdle or its
// own ending leaves it. Sequence flags open the windows for steering, guarding and cancelling, so
// timing lives in the motion data and not in counters here. Lunges and the sweep steer by blending
// two turn layers, while slashes and most strikes turn the body towards the player. CheckAttack
// can cut an attack short for a recoil, a stun or a cancel.
constexpr int kBackHandBone = 16;
constexpr std::int32_t kActRecoil = 30;
constexpr std::uint32_t kFlagsRoot = 8;
constexpr float kAttackBlend = 20.0f;
// The step limit is 5 degrees in radians, and 9 is 3 units squared: closer than that, the slashes
// and strikes stop turning.
constexpr float kTurnRate = 0.03f, kTurnStep = 0.0872665f, kNearSq = 9.0f;
constexpr int kEulerOrder = 5;
constexpr int kSkyStrikes = 16;
constexpr float kSkyStrikeGap = 15.0f;
constexpr int kSkySound = 76;
constexpr float kSkySoundFade = 120.0f;
constexpr float kWindowHold = 3.0f;

// Actions 17-20: the motion and, by row, the sequence and effect of the
// normal, hard and alternate plays (the second effect of a pair is em0076's;
// -1 none).
struct cStrikeRow {
    int motion;
    int effect[2], hardEffect[2], altEffect[2];
    // The alternate applies with motionSet 3 as well as the strong variant.
    bool altBySet;
    // Also decides the number of the hard sequence: rows with an alternate use 1 for it and have
    // the hard play at 2, rows without one have the hard play at 1.
    bool hasAlternate;
    // A negative weaponCode means the weapon gets no motion and no effect of its own.
    int weaponCode, hardWeaponCode;
};
// Indexed by action - 17. The second effect of the strikes' alternate pairs is reached only
// through motionSet 3, because the strong variant is limited to em0073.
constexpr cStrikeRow kStrikes[4] = {
    {0x07a, {59, 59}, {135, 135}, {-1, -1}, false, false, 20, 21},
    {0x072, {16, 82}, {132, 127}, {92, 82}, true, true, -1, -1},
    {0x073, {17, 83}, {133, 128}, {93, 83}, true, true, -1, -1},
    {0x074, {18, 84}, {134, 129}, {100, 100}, false, true, -1, -1},
};

// Actions 25-28: motion, the normal and strong blend, weapon codes and
// effects, the weapon's bone and the play flags.
struct cComboRow {
    int motion;
    int code, strongCode, effect, strongEffect;
    int bone;
    std::uint32_t playFlags;
};
constexpr cComboRow kCombos[4] = {
    {0x083, 33, 34, 88, 101, em0070Shared::kHandBone, 8},
    {0x084, 35, 36, 89, 102, em0070Shared::kHandBone, 0},
    {0x085, 37, 38, 90, 103, em0070Shared::kHandBone, 8},
    {0x086, 39, 40, 91, 104, kBackHandBone, 8},
};

} // namespace em0070Attack

namespace ea = em0070Attack;

// Combines kind and difficulty: em0073 at difficulty 2 or more. The timed state does not count
// here, so attacks that want it test it themselves.
bool em0070::StrongVariant() const
{
    return objId == kEm0073 && sh::Difficulty() >= 2;
}

// The effect has two parts under one number: part 0 goes on the body and, if asked for, part 3 on
// the weapon. The weapon part is skipped when no weapon is held.
void em0070::AttackEffect(int effect, bool onWeapon)
{
    EspManager::CallEffectOnHandleSub(&motionEffects.effectA, kOwner, effect, 0, &timeScaleHandle, this, -1, nullptr, 0);
    if (!onWeapon)
        return;
    if (cObj* w = weapon.Get())
        EspManager::CallEffectOnObjectSub(kOwner, effect, 3, &timeScaleHandle, w, -1, nullptr, 0);
}

void em0070::Announce()
{
    StartPositionEvent(120.0f, D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f));
}

// Fixes a point 3 units in front of the root when the attack starts. The lunge steers about this
// point, so its reference does not move along with the body. w is set to 1 to keep it a position.
void em0070::PointAhead()
{
    actionPoint = Position() + sh::Through(D3DXVECTOR4(0.0f, 0.0f, 3.0f, 0.0f), Root().world);
    actionPoint.w = 1.0f;
}

// One active volume is enough to set the wait back to 3, so it starts afresh on each call until
// the last window has closed.
void em0070::HoldWindows()
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttack(i).active != 0) {
            seqAttackWait = ea::kWindowHold;
            return;
        }
}

// Needs a player; Steer checks for one before calling. The offset from centre is turned into the
// enemy's own frame, where atan2 gives 0 straight ahead and a positive angle on the +x side. The
// two factors let the sides respond with different strength.
float em0070::SteerTarget(const D3DXVECTOR4& centre, float k1, float k2)
{
    D3DXMATRIX euler, frame;
    MatrixRotationEuler(&euler, Hw::Xyz(Angles()), ea::kEulerOrder);
    D3DXMatrixMultiply(&frame, &euler, &RotationMatrix());
    // A rotation: its inverse is its transpose.
    D3DXMATRIX back;
    D3DXMatrixTranspose(&back, &frame);
    const D3DXVECTOR4 p = sh::Through(gPlayer->Position() - centre, back);
    const float a = std::atan2(p.x, p.z);
    return a > 0.0f ? a * k1 : a * k2;
}

void em0070::Steer(const D3DXVECTOR4& centre, float k1, float k2)
{
    if (motion.seq.TestFlagA(3) == 0 || gPlayer == nullptr)
        return;
    const float t = SteerTarget(centre, k1, k2);
    // Moves a tenth of the way to the target per frame at time scale 1, so the turn builds up
    // smoothly: with a target of 1 the blend goes 0, 0.1, 0.19. Outside the flag 3 window the
    // blend keeps its last value.
    const float w = 0.1f * timeScale;
    turnBlend = std::clamp((1.0f - w) * turnBlend + w * t, -1.0f, 1.0f);
    ApplyTurnBlend();
}

// Advances the motion as well as testing it, so call it once per frame and not on the call that
// starts the motion. When it returns true the action has already changed, and the handler must
// return without touching the motion.
bool em0070::MotionEndedToIdle()
{
    if (motion.Update() == 0)
        return false;
    SetAction(kModeNormal, kDefaultAction, 0, 0);
    return true;
}

// ---- the checks

void em0070::CheckCancel()
{
    if (motion.seq.TestFlagA(2) == 0)
        return;
    const int d = sh::Difficulty();
    // Cancelling is kept for em0073, the timed state and difficulties 3 and 4; the others play the
    // attack to its end.
    if (objId != kEm0073 && timedStateActive == 0 && d != 3 && d != 4)
        return;
    // Once allowed, the rest of the motion is dropped either way: for a new action if one is
    // chosen, else for the default action.
    if (SelectAction() == 0)
        SetAction(kModeNormal, kDefaultAction, 0, 0);
}

void em0070::CheckAttack()
{
    // A repelled attack comes before a stun, but the stun is not lost: ActRecoil goes to it at its
    // end if stunTimer is still running.
    if (repelled != 0) {
        SetAction(kModeNormal, ea::kActRecoil, 0, 0);
        return;
    }
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, sh::kActStun, 0, 0);
        return;
    }
    CheckCancel();
}

// ---- 13, 14: the lunges

void em0070::ActLunge()
{
    const bool b = action == 14;
    attackActive = 1;
    if (step == 0) {
        // Action 14 is tested first and has one sequence for all, so neither the strong variant
        // nor the hard play affects it.
        if (b) {
            PlayMotion(sh::kPackE, 0x077, ea::kAttackBlend, ea::kFlagsRoot, 0);
            AttackEffect(52, true);
        } else if (StrongVariant()) {
            // Lunge 13 has four sequences: 0 normal, 2 hard, 1 strong and 3 strong while fused.
            PlayMotion(sh::kPackF, 0x070, ea::kAttackBlend, ea::kFlagsRoot, fused != 0 ? 3 : 1);
            AttackEffect(96, true);
        } else {
            ComputeHardSeq();
            PlayMotion(sh::kPackF, 0x070, ea::kAttackBlend, ea::kFlagsRoot, hardSeq != 0 ? 2 : 0);
            AttackEffect(objId == kEm0076 ? (hardSeq != 0 ? 125 : 86) : (hardSeq != 0 ? 130 : 5), true);
        }
        turnBlend = 0.0f;
        const MotionNames& layers = Motions(b ? sh::kPackE : sh::kPackF);
        turnLayerA = motion.AddLayer(layers.FindMotion(b ? 0x079 : 0x076), 0.0f, 0);
        turnLayerB = motion.AddLayer(layers.FindMotion(b ? 0x078 : 0x075), 0.0f, 0);
        PointAhead();
        if (!b)
            Announce();
        step = 1;
    } else if (MotionEndedToIdle()) {
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Full blend comes at 60 degrees on the positive side and already at 50 on the other. A player
    // at 45 degrees gives a target of 0.75 or -0.9.
    Steer(actionPoint, 3.0f / sh::kPi, 3.6f / sh::kPi);
    if (motion.seq.TestFlagA(17) != 0)
        guardTime = 2.0f;
    // The player's action 305 is offered only in lunge 14, while flag 22 is up, and only after the
    // last armour stage has broken, which is what sets kPiece31.
    if (b && motion.seq.TestFlagA(22) != 0 && (pieceDamage & kPiece31) != 0)
        OfferPlayerAction305(this);
    HoldWindows();
}

// ---- 15, 16: the slashes

void em0070::ActSlash()
{
    const bool b = action == 16;
    attackActive = 1;
    if (step == 0) {
        const int number = b ? 0x087 : 0x071;
        const int pack = b ? sh::kPackE : sh::kPackF;
        const std::uint32_t playFlags = b ? ea::kFlagsRoot : 0;
        if (StrongVariant()) {
            // The fused sequence is number 2 for action 16 and 3 for action 15, where 2 is the
            // hard play.
            PlayMotion(pack, number, ea::kAttackBlend, playFlags, fused != 0 ? (b ? 2 : 3) : 1);
            AttackEffect(b ? 124 : 97, true);
        } else if (b) {
            PlayMotion(pack, number, ea::kAttackBlend, playFlags, 0);
            AttackEffect(objId == kEm0076 ? 86 : 5, true);
        } else {
            ComputeHardSeq();
            PlayMotion(pack, number, ea::kAttackBlend, playFlags, hardSeq != 0 ? 2 : 0);
            AttackEffect(objId == kEm0076 ? (hardSeq != 0 ? 126 : 87) : (hardSeq != 0 ? 131 : 6), true);
        }
        if (b)
            PointAhead();
        Announce();
        step = 1;
    } else if (MotionEndedToIdle()) {
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(17) != 0)
        guardTime = 2.0f;
    if (motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr && playerDistSq > ea::kNearSq)
        TurnToPlayer(b ? 0.1f : ea::kTurnRate, ea::kTurnStep);
    HoldWindows();
}

// ---- 17-20: the strikes

void em0070::ActStrike()
{
    // The unsigned cast turns an action below 17 into a huge number, so one test covers both ends
    // and anything outside 17-20 uses the first row.
    const ea::cStrikeRow& row = ea::kStrikes[static_cast<unsigned>(action - 17) < 4 ? action - 17 : 0];
    attackActive = 1;
    if (step == 0) {
        const int who = objId == kEm0076 ? 1 : 0;
        // The row must have an alternate at all. The strong variant then takes it for 18-20, and
        // motionSet 3 only for 18 and 19.
        const bool alternate = row.hasAlternate && (StrongVariant() || (row.altBySet && motionSet == 3));
        ComputeHardSeq();
        if (alternate) {
            PlayMotion(sh::kPackE, row.motion, ea::kAttackBlend, 0, fused != 0 ? 3 : 1);
            AttackEffect(row.altEffect[who], false);
        } else {
            PlayMotion(sh::kPackE, row.motion, ea::kAttackBlend, 0, hardSeq != 0 ? (row.hasAlternate ? 2 : 1) : 0);
            const int effect = hardSeq != 0 ? row.hardEffect[who] : row.effect[who];
            const bool onWeapon = row.weaponCode >= 0;
            if (onWeapon)
                WeaponCode(hardSeq != 0 ? row.hardWeaponCode : row.weaponCode);
            AttackEffect(effect, onWeapon);
        }
        Announce();
        step = 1;
    } else if (MotionEndedToIdle()) {
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Action 17 keeps the direction it started with; the others follow the player during the flag
    // 3 window.
    if (action != 17 && motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr && playerDistSq > ea::kNearSq)
        TurnToPlayer(ea::kTurnRate, ea::kTurnStep);
}

// ---- 23: the sky-strike series

void em0070::ActSkyStrikes()
{
    attackActive = 1;
    guardTime = 2.0f;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x07c, ea::kAttackBlend, ea::kFlagsRoot, 0);
        WeaponCode(23, ea::kBackHandBone);
        EspManager::CallEffectOnHandleSub(&motionEffects.effectB, kOwner, 62, 0, &timeScaleHandle, this, -1, nullptr,
                                          0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        PlayMotion(sh::kPackE, 0x07d, ea::kAttackBlend, 0x48);
        WeaponCode(24, ea::kBackHandBone);
        const int sound = PlaySe(ea::kSkySound, static_cast<int>(kOwner), 1, 0);
        // Only a positive result is a sound that can be handed to the motion's list.
        if (sound > 0)
            motion.sounds.Add(sound, ea::kSkySoundFade);
        // Starting at 0 makes the first strike fall on the first call of step 3. At time scale 1
        // the 16 strikes come on calls 1, 16, 31 and so on to 226, and call 241 moves on to the
        // ending.
        actionTimer = 0.0f;
        actionWord = ea::kSkyStrikes;
        step = 3;
        break;
    }
    case 3:
        // The result is ignored on purpose: the count of strikes ends this step, not the motion.
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            if (actionWord > 0) {
                --actionWord;
                actionTimer = ea::kSkyStrikeGap;
                CallSkyStrike(0);
            } else {
                step = 4;
            }
        }
        break;
    case 4:
        PlayMotion(sh::kPackE, 0x07e, ea::kAttackBlend, ea::kFlagsRoot, 0);
        WeaponCode(25, ea::kBackHandBone);
        step = 5;
        break;
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            WeaponCode(1, sh::kHandBone);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 24: the sweep with ground sparks

void em0070::ActSweep()
{
    attackActive = 1;
    guardTime = 2.0f;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x07b, 3.0f, ea::kFlagsRoot, 0);
        WeaponCode(22);
        // Done directly because WeaponCode ignores a negative bone and so cannot pass on the -1.
        if (auto* w = dynamic_cast<cGameObj*>(weapon.Get()))
            w->AttachToBone(this, -1);
        turnBlend = 0.0f;
        turnLayerA = motion.AddLayer(Motions(sh::kPackE).FindMotion(0x081), 0.0f, 0);
        turnLayerB = motion.AddLayer(Motions(sh::kPackE).FindMotion(0x082), 0.0f, 0);
        AttackEffect(53, false);
        step = 1;
    } else if (MotionEndedToIdle()) {
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Full blend at 7 * pi / 36, or 35 degrees, equal on both sides. The centre is the current
    // position and not a fixed point, so the sweep keeps following as it moves.
    const float k = 36.0f / (7.0f * sh::kPi);
    Steer(Position(), k, k);
    // The countdown goes on from what the previous action left.
    if (motion.seq.TestFlagA(6) != 0) {
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f) {
            // Set and not added to, so a call makes one spark at most; at time scale 1 that is one
            // per frame while flag 6 is up.
            actionTimer2 = 1.0f;
            SpawnGroundSpark();
        }
    }
    HoldWindows();
}

// ---- 25-28: the combos

void em0070::ActCombo()
{
    const ea::cComboRow& row = ea::kCombos[static_cast<unsigned>(action - 25) < 4 ? action - 25 : 0];
    attackActive = 1;
    guardTime = 2.0f;
    if (step == 0) {
        // Wider than StrongVariant alone: the timed state gives the strong combo to every kind at
        // any difficulty, with its own weapon code and effect and a blend of 6 instead of 3.
        const bool strong = StrongVariant() || timedStateActive != 0;
        PlayMotion(sh::kPackE, row.motion, strong ? 6.0f : 3.0f, row.playFlags, strong ? 1 : 0);
        WeaponCode(strong ? row.strongCode : row.code, row.bone);
        AttackEffect(strong ? row.strongEffect : row.effect, false);
        Announce();
        step = 1;
    } else if (MotionEndedToIdle()) {
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 29: the follow-through of the motion already playing

void em0070::ActFollowThrough()
{
    // Starts no motion: whatever the previous action left playing goes on, and its end leads to
    // the default action. The first call only marks the step, without advancing or moving.
    if (step == 0) {
        step = 1;
        return;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 30: the recoil of a repelled attack

void em0070::ActRecoil()
{
    if (step == 0) {
        // The blend of 0 cuts straight from the attack into the recoil.
        PlayMotion(sh::kPackE, 0x118, 0.0f, 0, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, stunTimer > 0.0f ? sh::kActStun : kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
