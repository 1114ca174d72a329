/*
 * Lets a player's code work a turret through free functions that take a plain object. Each casts
 * it with Of and does nothing, or answers null or 0, when it is no turret; only the seat query
 * still gives a position. Turning changes the clamped bone angles, and Fire launches a projectile
 * along with its effect, sound, vibration and heat. Damage and the broken state are kept on the
 * turret for the caller to read.
 */
#include "gimmick/gm0580Turret.h"

#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMuzzleEffect580 = 0;
constexpr int kFireCue580 = 1;
constexpr int kMuzzleBone580 = 3;
constexpr float kHeatMax580 = 1.0f;

} // namespace

namespace {

// The projectile: an et0004 from the muzzle (bone 3; the turret's centre
// without it) along the muzzle's forward axis at the turret's shot speed.
// The player owns it (its hits are the player's); the filter, radius and
// power are the shot's own record fields.
void FireProjectile(cGm0580Turret& t)
{
    et0004* shot = AsEt0004(ObjManager::Create(cGm0580Turret::kShotId, nullptr, ObjManager::kCategoryAsTable));
    if (shot == nullptr)
        return;
    D3DXVECTOR4 start = t.Position();
    // Fallback aim without a muzzle bone: level, ignoring pitch, with a heading of 0 pointing
    // along +z.
    D3DXVECTOR4 forward(std::sin(t.Angles().y + t.boneYaw), 0.0f, std::cos(t.Angles().y + t.boneYaw), 0.0f);
    if (const cModelNode* muzzle = t.GetBone(kMuzzleBone580)) {
        // In the bone's world matrix the fourth row is the position and the third the forward
        // axis.
        start = D3DXVECTOR4(muzzle->world._41, muzzle->world._42, muzzle->world._43, 1.0f);
        forward = D3DXVECTOR4(muzzle->world._31, muzzle->world._32, muzzle->world._33, 0.0f);
    }
    ShotRecord r;
    r.owner.Set(gPlayer);
    r.targetFilter = cGm0580Turret::kShotFilter;
    r.attackType = cGm0580Turret::kShotType;
    r.radius = cGm0580Turret::kShotRadius;
    r.power = cGm0580Turret::kShotPower;
    r.direction = forward;
    shot->Fire(r, cGm0580Turret::kShotSpeed, start);
}

} // namespace

cGm0580Turret* cGm0580Turret::Of(cObj* object)
{
    return dynamic_cast<cGm0580Turret*>(object);
}

void gm0580::BeginUse(cObj* turret)
{
    if (cGm0580Turret* t = cGm0580Turret::Of(turret))
        t->SetAction(cObj::kModeNormal, cGm0580Turret::kUseAction, 0, 0);
}

void gm0580::TurnYaw(cObj* turret, float step)
{
    // The sum is clamped, not the step: from 1.0, a step of 0.2 stops at about 1.047.
    if (cGm0580Turret* t = cGm0580Turret::Of(turret))
        t->boneYaw = std::clamp(t->boneYaw + step, -cGm0580Turret::kYawLimit, cGm0580Turret::kYawLimit);
}

void gm0580::TurnPitch(cObj* turret, float step)
{
    // The range is lopsided: 45 degrees on the negative side, 15 on the positive.
    if (cGm0580Turret* t = cGm0580Turret::Of(turret))
        t->bonePitch = std::clamp(t->bonePitch + step, cGm0580Turret::kPitchLow, cGm0580Turret::kPitchHigh);
}

void gm0580::GetSeatPosition(cObj* turret, D3DXVECTOR4* out)
{
    // With a null turret the output is left untouched, so the caller needs its own starting value.
    if (out == nullptr || turret == nullptr)
        return;
    *out = turret->Position();
    cGm0580Turret* t = cGm0580Turret::Of(turret);
    if (t == nullptr)
        return;
    // (0, 0, -1.5) of the yaw bone's frame: the turret's heading plus the bone's.
    const float heading = t->Angles().y + t->boneYaw;
    // Stepping back along the heading: at 0 the seat is 1.5 lower in z, at 90 degrees 1.5 lower in
    // x. Height stays the turret's.
    out->x -= std::sin(heading) * cGm0580Turret::kSeatBack;
    out->z -= std::cos(heading) * cGm0580Turret::kSeatBack;
    out->w = 1.0f;
}

void gm0580::Fire(cObj* turret)
{
    cGm0580Turret* t = cGm0580Turret::Of(turret);
    if (t == nullptr)
        return;
    ++t->shots;
    // The count, effect, sound and heat do not depend on the projectile; they follow even if none
    // could be created.
    FireProjectile(*t);
    EspManager::CallEffectOnObject(cGm0580Turret::kBank, kMuzzleEffect580, nullptr, t, 0, nullptr, 0);
    SoundPlaySeOnObject("gm0580", kFireCue580, t, -1);
    SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    // From cold, five shots of 0.2 fill the heat to its cap of 1. Fire does not test the heat, so
    // a full barrel still shoots.
    t->heat = std::min(t->heat + cGm0580Turret::kHeatStep, kHeatMax580);
    HwDebugPrint("[gm0580] fire %d\n", t->shots);
}

void gm0580::AddDamage(cObj* turret, int n)
{
    if (cGm0580Turret* t = cGm0580Turret::Of(turret))
        t->damageCounter += n;
}

cDmgWk* gm0580::GetHit(cObj* turret)
{
    cGm0580Turret* t = cGm0580Turret::Of(turret);
    // A broken turret reports no hits, as the query is skipped.
    return t != nullptr && t->broken == 0 ? t->HitQuery() : nullptr;
}

int gm0580::IsBroken(cObj* turret)
{
    cGm0580Turret* t = cGm0580Turret::Of(turret);
    return t != nullptr && t->broken != 0 ? 1 : 0;
}
