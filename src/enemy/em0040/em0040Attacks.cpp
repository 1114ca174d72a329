// The em0040's ground attacks: the two-weapon attack (12), the weapon-B
// attack (13), the attack with its follow-up swing (14), the sustained
// attack (21) and the homing charge (22), with their checks (the recoil
// when repelled, the stun, the follow-up and the hard cancel).

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "obj/Player.h"
#include "weapon/wp0126.h"

#include <algorithm>
#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr float kAttackTurn = 0.2f, kAttackTurnStep = 1.5707964f;
constexpr float kSlowTurn = 0.05f, kTwoDegrees = 0.0349066f;
constexpr std::uint32_t kKeepGlow = 0x40;
constexpr float kNoDeflectFrames = 60.0f;
constexpr int kChargePasses = 15, kPassesAfterHit = 5;
constexpr float kHoming = 0.005f, kChargeSpeed = 0.1f;

// The sequence, the weapons' motion and the glow by variant column of
// actions 12 and 14, by the difficulty sequence (hard, normal, easy).
struct cSwingRow {
    int sequence, weapons;
    int glow[4];
};
constexpr cSwingRow kTwinRows[3] = {{1, 12, {95, 102, 109, 116}}, {0, 11, {5, 38, 57, 67}}, {2, 13, {96, 103, 110, 117}}};
constexpr cSwingRow kComboRows[3] = {{1, 16, {97, 104, 111, 118}}, {0, 15, {6, 39, 58, 68}}, {2, 17, {98, 105, 112, 119}}};

// Step 0 of 12 and 14: the hard parameter on difficulties 3-4 and in the
// timed state, then the difficulty sequence (hard with the parameter,
// normal on difficulties 2-4, easy below) with its weapons and glow.
void PlaySwing(em0040& e, int number, const cSwingRow (&rows)[3])
{
    const int d = em0040::Difficulty();
    if (d == 3 || d == 4 || e.GetTimedStateWord() != 0)
        e.parameter = 1;
    const cSwingRow& row = rows[e.parameter != 0 ? 0 : d >= 2 && d <= 4 ? 1 : 2];
    e.PlayMotion(number, 20.0f, 0, true, row.sequence);
    e.PlayWeapons(row.weapons);
    e.GlowEffect(&e.motionEffects.effectB, row.glow[e.VariantColumn()]);
}

} // namespace

int em0040::VariantColumn() const
{
    return objId == kEm0041 ? 1 : objId == kEm0042 ? 2 : objId == kEm0043 ? 3 : 0;
}

void em0040::GlowEffect(EspHandle* handle, int effect)
{
    EspManager::CallEffectOnHandleSub(handle, kOwner, effect, 0, &timeScaleHandle, this,
                                      static_cast<int>(0x80000000u), nullptr, 0);
    if (cObj* a = LiveObject(weaponA))
        EspManager::CallEffectOnHandleSub(handle, kOwner, effect, 1, &timeScaleHandle, a,
                                          static_cast<int>(0x80000000u), nullptr, 0);
    if (cObj* b = LiveObject(weaponB))
        EspManager::CallEffectOnHandleSub(handle, kOwner, effect, 2, &timeScaleHandle, b,
                                          static_cast<int>(0x80000000u), nullptr, 0);
}

int em0040::AnySwingHit() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttackVolume(i).hit.load() != 0)
            return 1;
    return 0;
}

void em0040::CheckAttackRecoil()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRepelled, 0, 0);
    else if (stunTimer > 0.0f)
        SetAction(kModeNormal, kActStunned, 0, 0);
}

// Action 12: both weapons swing; it backs off at the end.
void em0040::ActTwinAttack()
{
    attackFlag = 1;
    attackRunning = 1;
    if (step == 0) {
        PlaySwing(*this, 0x300, kTwinRows);
        step = 1;
    }
    if (motion.Update() != 0)
        BackOff();
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(kAttackTurn, kAttackTurnStep);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 13: weapon B alone; no routine of the class starts it.
void em0040::ActWeaponBAttack()
{
    attackFlag = 1;
    attackRunning = 1;
    if (step == 0) {
        PlayMotion(0x301, 20.0f, 0, true);
        if (wp0126* b = AsWp0126(LiveObject(weaponB)))
            b->PlayMotion(14);
        step = 1;
    }
    if (motion.Update() != 0)
        BackOff();
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(kAttackTurn, kAttackTurnStep);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0040::CheckComboAttack()
{
    if (parried != 0) {
        SetAction(kModeNormal, kActRepelled, 0, 0);
        return;
    }
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStunned, 0, 0);
        return;
    }
    // em0042 and em0043 have no follow-up.
    if (step == 1 && objId != kEm0042 && objId != kEm0043 && motion.seq.TestFlagA(2) != 0 && workCount == 0)
        step = 2;
    const int d = Difficulty();
    if ((d == 3 || d == 4) && motion.seq.TestFlagA(4) != 0)
        BackOff();
}

// Action 14: the first swing, and the follow-up 30b when it hit nothing by
// flag 2 (the check moves it to step 2).
void em0040::ActComboAttack()
{
    attackFlag = 1;
    attackRunning = 1;
    if (step == 0) {
        PlaySwing(*this, 0x302, kComboRows);
        step = 1;
        workCount = 0;
    }
    if (step == 2) {
        PlayMotion(0x30b, 3.0f, 0, true);
        PlayWeapons(18);
        step = 3;
        workCount = 0;
    }
    if (motion.Update() != 0)
        BackOff();
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(kAttackTurn, kAttackTurnStep);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (AnySwingHit() != 0)
        workCount = 1;
}

// Action 21: the wind-up, the held glow of 307 and the closing swing.
void em0040::ActSustainedAttack()
{
    attackFlag = 1;
    attackRunning = 1;
    switch (step) {
    case 0:
        PlayMotion(0x306, 5.0f, kKeepGlow, true);
        PlayWeapons(32);
        GlowEffect(&motionEffects.effectC, objId == kEm0042 ? 51 : 18);
        step = 1;
        recentHitTime = kNoDeflectFrames;
        [[fallthrough]];
    case 1:
        strikeFlag = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x307, 0.0f, kKeepGlow, true);
        PlayWeapons(33);
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0)
            step = 4;
        else
            TurnToPlayer(kSlowTurn, kTwoDegrees);
        break;
    case 4:
        PlayMotion(0x308, 5.0f, 0, true);
        PlayWeapons(34);
        step = 5;
        break;
    default:
        strikeFlag = 1;
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    }
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(kSlowTurn, kTwoDegrees);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Homes the charge toward the player's centre in the base frame, at most
// 0.1 units a frame.
void em0040::HomeCharge()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4 to = sh::Through(gPlayer->centre - Position(), inv);
    const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    if (length > 0.0f) {
        const float k = kHoming * timeScale / length;
        workVec.x += to.x * k;
        workVec.y += to.y * k;
        workVec.z += to.z * k;
    }
    const float speedSq = workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z;
    if (speedSq > kChargeSpeed * kChargeSpeed) {
        const float k = kChargeSpeed / std::sqrt(speedSq);
        workVec.x *= k;
        workVec.y *= k;
        workVec.z *= k;
    }
    const D3DXVECTOR4 move = sh::Through(workVec, RotationMatrix());
    D3DXVECTOR4& p = Position();
    p.x += move.x * timeScale;
    p.y += move.y * timeScale;
    p.z += move.z * timeScale;
}

// Action 22: the wind-up, fifteen passes of 331 homing in (five more at
// most after a hit) and the closing 332.
void em0040::ActHomingCharge()
{
    attackFlag = 1;
    attackRunning = 1;
    switch (step) {
    case 0:
        PlayMotion(0x330, 5.0f, kKeepGlow, true);
        PlayWeapons(35);
        GlowEffect(&motionEffects.effectC, objId == kEm0043 ? 71 : 43);
        step = 1;
        recentHitTime = kNoDeflectFrames;
        [[fallthrough]];
    case 1:
        strikeFlag = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x331, 0.0f, kKeepGlow, true);
        PlayWeapons(36);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workCount = kChargePasses;
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0 && --workCount <= 0)
            step = 4;
        else
            HomeCharge();
        break;
    case 4:
        PlayMotion(0x332, 5.0f, 0, true);
        PlayWeapons(37);
        step = 5;
        break;
    default:
        strikeFlag = 1;
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (AnySwingHit() != 0) {
        noAttackTimer = 3.0f;
        workCount = std::min(workCount, kPassesAfterHit);
    }
}
