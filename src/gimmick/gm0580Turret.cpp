#include "gimmick/gm0580Turret.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMuzzleEffect580 = 0;
constexpr int kFireCue580 = 1;
constexpr float kHeatMax580 = 1.0f;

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
    if (cGm0580Turret* t = cGm0580Turret::Of(turret))
        t->boneYaw = std::clamp(t->boneYaw + step, -cGm0580Turret::kYawLimit, cGm0580Turret::kYawLimit);
}

void gm0580::TurnPitch(cObj* turret, float step)
{
    if (cGm0580Turret* t = cGm0580Turret::Of(turret))
        t->bonePitch = std::clamp(t->bonePitch + step, cGm0580Turret::kPitchLow, cGm0580Turret::kPitchHigh);
}

void gm0580::GetSeatPosition(cObj* turret, D3DXVECTOR4* out)
{
    if (out == nullptr || turret == nullptr)
        return;
    *out = turret->Position();
    cGm0580Turret* t = cGm0580Turret::Of(turret);
    if (t == nullptr)
        return;
    // (0, 0, -1.5) of the yaw bone's frame: the turret's heading plus the bone's.
    const float heading = t->Angles().y + t->boneYaw;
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
    EspManager::CallEffectOnObject(cGm0580Turret::kBank, kMuzzleEffect580, nullptr, t, 0, nullptr, 0);
    SoundPlaySeOnObject("gm0580", kFireCue580, t, -1);
    SetPadVibration(0, 1.0f, 1.0f, 2, 0);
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
    return t != nullptr && t->broken == 0 ? t->HitQuery() : nullptr;
}

int gm0580::IsBroken(cObj* turret)
{
    cGm0580Turret* t = cGm0580Turret::Of(turret);
    return t != nullptr && t->broken != 0 ? 1 : 0;
}
