// The em0060's attacks: the power-up (16), the recoil after a repel (19),
// the strikes and the volley on one table (20-25), the aimed burst (26),
// the charge barrage (27) and the evasive rise (28).

#include "enemy/em0060.h"
#include "enemy/em0060/em0060Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace em0060AttackActions {

constexpr float kArmourFrames = 60.0f;
constexpr float kTurnRate = 0.1f;
constexpr float kDriftDamp = 0.03f;

// One row an attack 20-25: its motion, effects (normal, hard), the hover
// offset (none in the volley), the turn's maximum while seq bit 3 and what
// follows.
struct cStrikeRow {
    // A motion or effect number is passed on as it stands, while the two switches at the end
    // change the flow: combo lets a landed hit lead into action 26, and volley fires the three
    // homing shots.
    int motion, effect, hardEffect;
    bool hardSeq, hover;
    float hoverOffset, turnMax;
    bool combo, volley;
};
// The row is found by the action number less kActCloseStrike, so the rows must stay in the order
// of the actions. No row sets both combo and volley, which lets ActStrike use workCount for
// either.
constexpr cStrikeRow kStrikes[6] = {
    {0x102, 26, 26, false, true, 0.5f, 0.5235988f, false, false},
    {0x103, 27, 41, true, true, 1.2f, 0.5235988f, false, false},
    {0x107, 29, 43, true, true, 2.0f, 0.5235988f, false, false},
    {0x106, 28, 42, true, true, 1.3f, 0.5235988f, true, false},
    {0x108, 30, 44, true, true, 1.3f, 0.5235988f, true, false},
    {0x100, 25, 40, true, false, 0.0f, 0.1745329f, false, true},
};

} // namespace em0060AttackActions

namespace aa = em0060AttackActions;
namespace sh = em0060Shared;

void em0060::CheckAttack()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRepelled, 0, 0);
}

// On the two hardest difficulties the next decision may cut 23 and 26
// short in their bit-4 window.
void em0060::CheckComboStrike()
{
    if (parried != 0) {
        SetAction(kModeNormal, kActRepelled, 0, 0);
        return;
    }
    const int d = Difficulty();
    // The order of the tests matters: Decide() is reached only on difficulties 3 and 4 and inside
    // the window, and a result of 0 is what sends the enemy to idle.
    if ((d == 3 || d == 4) && motion.seq.TestFlagA(4) != 0 && Decide() == 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
}

// Each attack action calls this first, every frame. With counts false, attacking is left as it
// was, not cleared.
void em0060::AttackFrame(bool counts)
{
    gravityOn = 0;
    attackGlow = 1;
    LookAtPlayer();
    if (counts)
        attacking = 1;
}

void em0060::ActPowerUp()
{
    if (step == 0) {
        PlayMotion(0x006, 10.0f);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, 22, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        BeginTimedState(600);
        PlaySe(31, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    // Root motion is applied only while the motion still runs; the frame that ends it just changes
    // the action.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActStrafe, 0, 0);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::ActRepelled()
{
    if (step == 0) {
        PlayMotion(0x000, 0.0f);
        flinchLock = 90.0f;
        step = 1;
    }
    // A stun timer that is still running when the recoil ends leads on to the stunned action
    // instead of idle.
    if (motion.Update() != 0)
        SetAction(kModeNormal, stunTimer > 0.0f ? kActStunned : kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::ActStrike()
{
    // The clamp keeps the index inside the six rows even if this runs under an action number
    // outside the range.
    const aa::cStrikeRow& row = aa::kStrikes[std::clamp(static_cast<int>(action) - kActCloseStrike, 0, 5)];
    AttackFrame(action != kActCloseStrike);
    if (step == 0) {
        // Cleared first because a row without hardSeq skips the choice below, yet the motion and
        // the effect both read hardVariant.
        hardVariant = 0;
        if (row.hardSeq) {
            const int d = Difficulty();
            // The conditional takes the whole chain of tests, so a running timed state gives the
            // hard variant on any difficulty.
            hardVariant = d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
            armourTimer = aa::kArmourFrames;
        }
        PlayMotion(row.motion, 20.0f, 0, true, hardVariant);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, hardVariant != 0 ? row.hardEffect : row.effect,
                               &timeScaleHandle, this, nullptr, nullptr, static_cast<int>(0x80000000u), nullptr, 0);
        // In the volley this is the one salvo still to fire; in the combo rows it starts at 0 and
        // becomes 1 once a hit lands.
        workCount = row.volley ? 1 : 0;
        workFlag = 0;
        step = 1;
    }
    if (workFlag == 0 && AnyAttackHit() != 0) {
        workFlag = 1;
        HwDebugPrint("[em0060] action %d hit\n", static_cast<int>(action));
    }
    // There is no return here, so the rest of the frame still runs and a combo hit below can still
    // ask for action 26.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActApproach, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (row.combo) {
        // The hit is remembered because the volumes are rebuilt every frame and may no longer show
        // it when bit 6 opens.
        if (AnyAttackHit() != 0)
            workCount = 1;
        if (motion.seq.TestFlagA(6) != 0 && workCount == 1) {
            SetAction(kModeNormal, kActAimedBurst, 0, 1);
            return;
        }
    }
    if (row.hover)
        HoverToPlayerHeight(row.hoverOffset);
    Damp(aa::kDriftDamp);
    Drift();
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(aa::kTurnRate, row.turnMax);
    // The bit-6 window can last several frames; clearing workCount in the first of them keeps the
    // volley to one salvo, with indices 0 to 2 giving the middle and the two side directions.
    if (row.volley && motion.seq.TestFlagA(6) != 0 && workCount == 1) {
        workCount = 0;
        for (int i = 0; i < 3; ++i)
            FireHomingShot(i);
    }
}

// Action 26's pitch toward the player's bone 0 from its own bone 4.
void em0060::AimAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* theirs = gPlayer->GetBone(0);
    const cModelNode* mine = GetBone(4);
    if (theirs == nullptr || mine == nullptr)
        return;
    // Both bones are taken through the inverse rotation, so the pitch is measured against the
    // body's own tilt and not the world's.
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4 a = sh::PointOf(inv, theirs->world._41, theirs->world._42, theirs->world._43);
    const D3DXVECTOR4 b = sh::PointOf(inv, mine->world._41, mine->world._42, mine->world._43);
    const D3DXVECTOR4 d = a - b;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    // The factor is 4/pi, so 45 degrees fills the range: a player 22.5 degrees above gives -0.5,
    // and anything steeper than 45 stops at -1 or 1.
    const float target = std::clamp(-pitch * 1.2732395f, -1.0f, 1.0f);
    // Closes a tenth of the gap a frame at timeScale 1: from 0 toward 1 it goes 0.1, then 0.19.
    aimBlend += (target - aimBlend) * timeScale * 0.1f;
}

void em0060::ActAimedBurst()
{
    AttackFrame(true);
    if (step == 0) {
        PlayMotion(0x101, 20.0f, 0, true);
        AddAimLayers(0x104, 0x105);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, 9, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        workTimer = 30.0f;
        armourTimer = aa::kArmourFrames;
        step = 1;
    }
    AimAtPlayer();
    SetAimWeights();
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActApproach, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Only a burst entered from a combo strike, with parameter 1, matches the player's height, and
    // only for its first 30 frames.
    if (parameter == 1 && workTimer > 0.0f) {
        workTimer -= timeScale;
        HoverToPlayerHeight(-2.0f);
    }
    Damp(aa::kDriftDamp);
    Drift();
    TurnToPlayer(aa::kTurnRate, 0.03490658f);
    // No timer spaces these shots: each frame with bit 6 set calls FireSpreadShot.
    if (motion.seq.TestFlagA(6) != 0)
        FireSpreadShot();
}

// No Check: a repel does not stop it. It speeds up along its facing to
// 0.1 a frame and fires every 15 frames of its bit-6 window.
void em0060::ActChargeBarrage()
{
    AttackFrame(true);
    if (step == 0) {
        PlayMotion(0x109, 20.0f, 0, true);
        workTimer = 900.0f;
        workTimer2 = workTimer3 = 0.0f;
        workCount = 0;
        armourTimer = aa::kArmourFrames;
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActStrafe, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    const D3DXVECTOR4 ahead = sh::Through(D3DXVECTOR4(0.0f, 0.0f, 0.005f, 0.0f), Root().world) * timeScale;
    driftVelocity.x += ahead.x;
    driftVelocity.y += ahead.y;
    driftVelocity.z += ahead.z;
    CapDrift();
    Drift();
    HoverToPlayerHeight(4.0f);
    // The limit is on the squared distance, so the turn stops within 2 units and the charge goes
    // straight on past the player.
    if (gPlayer != nullptr && Hw::DistanceSq(gPlayer->Position(), Position()) > 4.0f)
        TurnToPlayer(aa::kTurnRate, 0.06981317f);
    if (motion.seq.TestFlagA(6) != 0) {
        // The timer starts at 0 and runs only inside the window, so the first frame of the window
        // fires at once.
        workTimer3 -= timeScale;
        if (workTimer3 <= 0.0f) {
            workTimer3 = 15.0f;
            FireStraightShot();
        }
    }
}

void em0060::ActEscapeRise()
{
    gravityOn = 0;
    if (step == 0) {
        PlayMotion(0x029, 3.0f, 0, true);
        noDamageTimer = 30.0f;
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActStrafe, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}
