/*
 * Runs a target through three steps: whole, breaking and broken. While whole, Update polls a grid
 * of spheres and gives the first one hit to TakeHit, which lowers hp and tints a scroll piece.
 * Spent hp or a kBreakAttack hit starts a delay, after which the piece is notified and the object
 * moved away. Update then polls gCondition until it holds and restores the piece's colour, the
 * spheres and hp.
 */
#include "gimmick/high/gm7f01.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hit/cDmgWk.h"
#include "obj/HitEffects.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ScrollPiece.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>

namespace {

constexpr int kHeavyCue = 423, kLightCue = 422, kBreakCue = 421;
constexpr int kHeavyEffect = 20, kLightEffect = 19;
const D3DXVECTOR4 kAside(-68.0f, 6.4f, -31.0f, 1.0f);

int CurrentEventIs(int n)
{
    return IsCurrentEventPlaying() != 0 && GetCurrentEventNumber() == n ? 1 : 0;
}

gm7f01::ConditionFn gCondition = CurrentEventIs;

} // namespace

void gm7f01::SetConditionHook(ConditionFn fn)
{
    // Null brings the default back, so gCondition is never null and Update can call it unchecked.
    gCondition = fn != nullptr ? fn : CurrentEventIs;
}

bool gm7f01::IsHeavyHit(int t)
{
    return (t >= 62 && t <= 66) || t == 69 || t == 71 || t == 72 || (t >= 75 && t <= 77) || t == 229;
}

cDmgWk* gm7f01::Volume(int n) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, n));
}

cObj* gm7f01::Piece()
{
    if (cObj* p = piece.Get())
        return p;
    // The lookup may find nothing, so callers must test the result for null.
    piece.Set(ObjManager::FindScrollPieceByName(kPiece));
    return piece.Get();
}

int gm7f01::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    for (int i = 0; i < kVolumes; ++i) {
        // Columns run from x = -2 to 2 and rows from y = 1 down to -2. Sphere 7 gets x = 7 % 5 - 2
        // = 0 and y = 1 - 7 / 5 = 0. Centres are 1 apart, twice kRadius, so neighbours just touch.
        const float x = static_cast<float>(i % kColumns - 2);
        const float y = static_cast<float>(1 - i / kColumns);
        if (cDmgWk* v = Volume(i))
            v->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(x, y, 0.0f, 1.0f), kRadius);
    }
    SetHp(kHitPoints, kHitPoints);
    Deactivate();
    step = kStepWhole;
    return 1;
}

void gm7f01::SetVolumesOff(bool off)
{
    for (int i = 0; i < kVolumes; ++i)
        if (cDmgWk* v = Volume(i))
            v->flags = off ? v->flags | cDmgWk::kFlagExcluded : v->flags & ~cDmgWk::kFlagExcluded;
}

void gm7f01::TakeHit(cDmgWk& v)
{
    const bool heavy = IsHeavyHit(v.attackType);
    ObjSoundPlaySeOnObject("room", heavy ? kHeavyCue : kLightCue, this, -1);
    ::SpawnHitEffect(*this, HitEffects::kCoreBank, heavy ? kHeavyEffect : kLightEffect, v.contact, v.hitDirection, 0,
                   0.0f);
    ApplyDamage(v.power, 0, 0);
    if (cObj* p = Piece()) {
        // The tint follows the hp share but stops at 0.9: 380 of 400 gives 0.95, while 360 and
        // everything below give 0.9. The maxHp test avoids a division by zero.
        const float e = std::max(kLeastTint, maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f);
        p->SetColor(1.0f, e, e, 1.0f);
    }
}

void gm7f01::Update()
{
    timeScale = timeScaleHandle.GetScale();
    switch (step) {
    case kStepWhole: {
        bool breaks = false;
        bool struck = false;
        for (int i = 0; i < kVolumes; ++i) {
            cDmgWk* v = Volume(i);
            if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
                continue;
            // Every sphere is read and cleared even after the first hit, so a blow that touches
            // three spheres costs hp once and leaves nothing latched for the next update. A
            // kBreakAttack on any of them still counts.
            v->hit = 0;
            breaks = breaks || v->attackType == kBreakAttack;
            if (!struck) {
                TakeHit(*v);
                struck = true;
            }
        }
        if (breaks || (struck && hp <= 0)) {
            timer = kBreakDelay;
            SetVolumesOff(true);
            // Hits are read only in kStepWhole, so hp cannot change again while the delay runs.
            // The delay counts in timeScale: 15 at a scale of 0.5 takes 30 frames.
            step = kStepBreaking;
        }
        break;
    }
    case kStepBreaking:
        timer -= timeScale;
        if (timer > 0.0f)
            break;
        ObjSoundPlaySeOnObject("room", kBreakCue, this, -1);
        ObjManager::NotifyByName(kPiece);
        EspManager::KillByKey(0, this, 0);
        Position() = kAside;
        step = kStepBroken;
        break;
    case kStepBroken:
        if (gCondition(kCondition) == 0)
            break;
        if (cObj* p = Piece()) {
            p->Activate();
            p->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        }
        SetVolumesOff(false);
        SetHp(kHitPoints, kHitPoints);
        step = kStepWhole;
        break;
    default:
        break;
    }
}

gm7f01* AsGm7f01(cObj* object)
{
    return dynamic_cast<gm7f01*>(object);
}
