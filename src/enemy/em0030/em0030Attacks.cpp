// The em0030's attacks: the two swings (6, 7), the leap at the player (8)
// and the drop from a wall or ceiling (9).

#include "enemy/em0030.h"
#include "enemy/em0030/em0030Shared.h"

#include "esp/EspCallEffect.h"
#include "obj/EspHandle.h"
#include "obj/EspMotionEffects.h"
#include "model/cMotion.h"
#include "obj/Player.h"

namespace {

// Twice the 0.005 the gravity member starts with; the leap's flight and the drop set it again on
// every pass.
constexpr float kLeapGravity = 0.01f;

} // namespace

using namespace em0030Shared;

// ---- 6, 7: the two swings. Each winds up (`windups` times), swings
// (`swings` times, a swish sound every 10 frames and its trail effect every
// frame), recovers and then turns or stands.

struct em0030::cSwingSteps {
    int windMotion;
    bool windSeq;
    // Names the member of motionEffects that carries both the wind-up and the swing effect; the
    // end effect goes to effectA whichever attack runs.
    EspHandle EspMotionEffects::*windHandle;
    int windEffect;
    // The count is taken down before it is tested, so 0 would act like 1; the same holds for
    // swings.
    int windups;
    int voice;  // cue into the voices as the wind-up starts; -1 none
    int swingMotion;
    int swingEffect;
    int swings;
    int trailEffect;
    int endMotion;
    int endEffect;
};

// A state machine on step: 0 and 1 wind up, 2 and 3 swing, 4 and 5 recover. The even steps start a
// motion and fall through, so its first update comes in the same pass. Steps 1 and 3 leave by a
// break, so the next motion starts one pass later.
void em0030::RunSwing(const cSwingSteps& s)
{
    attackFlag = 1;
    glow = 1;
    switch (step) {
    case 0:
        PlayMotion(s.windMotion, 3.0f, 0, s.windSeq);
        EspManager::CallEffectOnHandle(&(motionEffects.*s.windHandle), kOwner, s.windEffect, &timeScaleHandle, this,
                                       -1, nullptr, 0);
        if (s.voice >= 0)
            CueIntoVoices(s.voice);
        step = 1;
        workCount = s.windups;
        [[fallthrough]];
    case 1:
        // The count drops only on a pass where the motion reports its end. With attack A's two
        // wind-ups the first end leaves 1 and stays here, the second leaves 0 and goes on to step
        // 2.
        if (motion.Update() != 0 && --workCount <= 0)
            step = 2;
        // It steers toward the player during the wind-up only; the swing keeps the heading reached
        // here, until TurnOrStand at the end.
        TurnToPlayer(kTurnRate, kPi / 2.0f);
        break;
    case 2:
        PlayMotion(s.swingMotion, 0.0f, 0, true);
        EspManager::CallEffectOnHandle(&(motionEffects.*s.windHandle), kOwner, s.swingEffect, &timeScaleHandle, this,
                                       -1, nullptr, 0);
        step = 3;
        // Starting at 5 puts the first swish on the fifth pass at time scale 1. The timer is not
        // set back between swings, so the 10-frame rhythm runs on across both of attack A's.
        workTimer5 = 5.0f;
        workCount = s.swings;
        workTimer6 = 0.0f;
        [[fallthrough]];
    case 3:
        // The last motion end leaves before the timers below, so no swish or trail starts on that
        // pass.
        if (motion.Update() != 0 && --workCount <= 0) {
            step = 4;
            break;
        }
        workTimer5 -= timeScale;
        if (workTimer5 <= 0.0f) {
            workTimer5 = 10.0f;
            PlaySe(0, static_cast<int>(kOwner), 1, 0);
        }
        workTimer6 -= timeScale;
        if (workTimer6 <= 0.0f) {
            // Counted down by timeScale: at 1 a trail starts on each pass, at 0.5 on every second
            // one.
            workTimer6 = 1.0f;
            EspManager::CallEffect(nullptr, kOwner, s.trailEffect, &timeScaleHandle, this, nullptr, nullptr, -1,
                                   nullptr, 0);
        }
        break;
    case 4:
        PlayMotion(s.endMotion, 0.0f, 0, true);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, s.endEffect, &timeScaleHandle, this, -1, nullptr,
                                       0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0)
            TurnOrStand();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// 6: attack A, the wind-up twice and two swings.
void em0030::ActAttackA()
{
    static constexpr cSwingSteps kA = {0x006, false, &EspMotionEffects::effectC, 16, 2, 7,
                                       0x007, 17,    2,                          28, 0x010, 27};
    RunSwing(kA);
}

// 7: attack B, one wind-up and one swing.
void em0030::ActAttackB()
{
    static constexpr cSwingSteps kB = {0x014, true, &EspMotionEffects::effectB, 24, 1, -1,
                                       0x015, 25,   1,                          37, 0x016, 26};
    RunSwing(kB);
}

// ---- 8: the leap at the player. On a surface that faces another way than
// the player's, it first rights itself to the player's up axis and then
// only falls.

void em0030::ActLeap()
{
    attackFlag = 1;
    switch (step) {
    case 0:
        PlayMotion(0x00d, 3.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 29, &timeScaleHandle, this, -1, nullptr, 0);
        workTimer5 = 5.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        workTimer5 -= timeScale;
        if (workTimer5 <= 0.0f) {
            workTimer5 = 10.0f;
            PlaySe(3, static_cast<int>(kOwner), 1, 0);
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        PlayMotion(0x00e, 0.0f, 0, true);
        EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, 30, &timeScaleHandle, this, -1, nullptr, 0);
        velocity = D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f);
        D3DXVECTOR4 ahead(0.0f, 0.0f, 0.2f, 1.0f);
        if (UpAxisDot() < kUpAxesApart) {
            // UpAxisDot gives 1 without a player, so this branch needs one. Clearing both vectors
            // takes away the upward start and the forward travel, which leaves only the fall.
            AlignUpToPlayer();
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            ahead = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        // The heading it already has stands in when there is no player, so it then leaps the way
        // it faces.
        targetAngle = Angles().y;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->Position());
        D3DXMATRIX yaw, turn;
        D3DXMatrixRotationY(&yaw, targetAngle);
        // D3DX transforms row vectors, so the yaw acts first and the surface's rotation second:
        // the 0.2 ahead is turned within its own ground plane and then carried onto the wall or
        // ceiling. The other order would turn it about the world's y axis.
        D3DXMatrixMultiply(&turn, &yaw, &RotationMatrix());
        const D3DXVECTOR3 a(ahead.x, ahead.y, ahead.z);
        D3DXVECTOR3 w;
        D3DXVec3TransformNormal(&w, &a, &turn);
        workVec = D3DXVECTOR4(w.x, w.y, w.z, 1.0f);
        PlaySe(4, static_cast<int>(kOwner), 1, 0);
        step = 3;
        break;
    }
    case 3: {
        D3DXVECTOR4& p = Position();
        // Only the forward part moves here, 0.2 units a frame at time scale 1; the rise is left to
        // velocity. This step has no exit of its own: step 4 must be set from outside this method.
        p.x += workVec.x * timeScale;
        p.y += workVec.y * timeScale;
        p.z += workVec.z * timeScale;
        gravity = kLeapGravity;
        motion.Update();
        break;
    }
    case 4: {
        PlayMotion(0x00f, 0.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 31, &timeScaleHandle, this, -1, nullptr, 0);
        EspManager::CallEffectMatrixOnHandle(&motionEffects.effectA, kOwner, 45, &timeScaleHandle, &Root().world, -1,
                                             nullptr, 0);
        PlaySe(1, static_cast<int>(kOwner), 1, 0);
        step = 5;
        [[fallthrough]];
    }
    case 5:
        if (motion.Update() != 0)
            TurnOrStand();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 9: the drop straight down its own up axis; the Check lands it

void em0030::ActDrop()
{
    attackFlag = 1;
    if (step == 0) {
        PlayMotion(0x00e, 0.0f, 0, true);
        EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, 30, &timeScaleHandle, this, -1, nullptr, 0);
        // It starts at full drop speed instead of from rest, and workVec is cleared so that no
        // leap direction stays in it.
        velocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlaySe(4, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    gravity = kLeapGravity;
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}
