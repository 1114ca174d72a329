// The em0030's hiding: the hidden pose (10), coming out (11) and the shot
// from hiding (12) with its projectile (et0002, kind 5).

#include "enemy/em0030.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/EspHandle.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <cmath>

namespace {

// Both counts are run down by timeScale and not by whole frames, so slowed time stretches the wait
// and the action alike. The delay has to stay within the total, or ActShoot goes back to hiding
// before the shot is due.
constexpr float kShootFrames = 150.0f;
constexpr float kShotDelay = 77.0f;
constexpr int kShotKind = 5;
constexpr int kShotBone = 6;
constexpr int kPlayerAimBone = 1;

} // namespace

// Nothing in here ends the pose: it lasts until another action is set from elsewhere.
void em0030::ActHide()
{
    if (step == 0) {
        PlayMotion(0x018, 3.0f);
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0030::ActEmerge()
{
    if (step == 0) {
        PlayMotion(0x019, 3.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 22, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActStand, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// One shot 77 frames after the start, back to hiding after 150.
void em0030::ActShoot()
{
    noReaction = 1;
    if (step == 0) {
        PlayMotion(0x018, 3.0f);
        workTimer = kShootFrames;
        PlaySe(25, static_cast<int>(kOwner), 1, 0);
        EspManager::CallEffect(nullptr, kOwner, 0, &GlobalTimeScaleHandles[2], this, nullptr, nullptr, -1, nullptr,
                               0);
        workTimer2 = kShotDelay;
        step = 1;
    }
    motion.Update();
    workTimer -= timeScale;
    // Testing for a positive timer before subtracting makes the shot happen once: at time scale 1
    // the 77th call brings 77 down to 0 and fires, and later calls find the timer spent.
    if (workTimer2 > 0.0f) {
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            FireShot();
            // The sound plays even when FireShot returned without making a shot.
            PlaySe(26, static_cast<int>(kOwner), 1, 0);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActHide, 0, 0);
}

// From half a unit up bone 6 toward the player's bone 1, faster on the
// harder settings; nothing without either bone or a shot object.
void em0030::FireShot()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* own = GetBone(kShotBone);
    const cModelNode* aim = gPlayer->GetBoneCount() > 0 ? gPlayer->GetBone(kPlayerAimBone) : nullptr;
    if (own == nullptr || aim == nullptr)
        return;
    const D3DXVECTOR3 up(0.0f, 0.5f, 0.0f);
    D3DXVECTOR3 s;
    // A point transform, so the bone's translation counts and the half unit follows the bone's own
    // y axis.
    D3DXVec3TransformCoord(&s, &up, &own->world);
    const D3DXVECTOR3 target(aim->world._41, aim->world._42, aim->world._43);
    // Created after the bone checks, so no shot object is left behind unstarted when a bone is
    // absent.
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    D3DXVECTOR3 dir = target - s;
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // When both points coincide the direction stays zero and the shot starts without speed; the
    // test keeps the division from running on zero.
    if (length > 0.0f)
        dir *= 1.0f / length;
    const int d = Difficulty();
    const float speed = d == 2 ? 0.45f : d == 3 || d == 4 ? 0.6f : 0.3f;
    shot->Start(D3DXVECTOR4(s.x, s.y, s.z, 1.0f), D3DXVECTOR4(dir.x * speed, dir.y * speed, dir.z * speed, 0.0f),
                kShotKind);
    HwDebugPrint("[em0030] shot\n");
}
