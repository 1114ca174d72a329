// The slot aims: the guns of the weapon slots, armed by the attacks with a
// first-shot delay and fired as the delays run out.

#include "player/pl0000.h"

#include "obj/catalogue/cPlayerWeapon.h"
#include "scene/GameProgress.h"

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kGunHoldFrames = 20.0f;
constexpr int kGunHoldCodes[] = {1, 13};
// Shot kinds: hand and foot slots, plain and string.
constexpr int kKindHand = 0, kKindHandString = 3, kKindFoot = 5, kKindFootString = 7;
constexpr int kKindAtOnce = 1, kKindAtOnceAlt = 2;

bool ValidSlot(int slot) { return slot >= 0 && slot < pl0000::kSlotAims; }

} // namespace

int pl0000::GetSlotWeaponState(int slot) const
{
    if (!ValidSlot(slot))
        return 0;
    const int set = gGameProgress.weaponSets.GetActiveSet();
    if (set < 0 || set >= 3)
        return 0;
    const auto* weapon = dynamic_cast<const cPlayerWeapon*>(weaponObj[set][slot]);
    return weapon != nullptr ? weapon->state : 0;
}

namespace {

bool Busy(int state) { return state == 2 || state == 3 || state == 4 || state == 7; }

} // namespace

int pl0000::StartSlotAim(int slot, float delay, float yawOffset, float pitchOffset, float limitA, float limitB)
{
    if (!ValidSlot(slot) || Busy(GetSlotWeaponState(slot)))
        return 0;
    cPlayerSlotAim& a = slotAim[slot];
    a.armed = 1;
    a.delay = a.interval = delay;
    a.yawOffset = yawOffset * kDegree;
    a.pitchOffset = pitchOffset * kDegree;
    a.limitA = limitA * kDegree;
    a.limitB = limitB * kDegree;
    a.level = a.used = a.shots = 0;
    a.lastKind = -1;
    return 1;
}

void pl0000::ClearSlotAims()
{
    for (cPlayerSlotAim& a : slotAim)
        a = cPlayerSlotAim{};
}

void pl0000::SetSlotTargetChecked(int slot, cObj* target)
{
    if (ValidSlot(slot) && !Busy(GetSlotWeaponState(slot))) {
        slotAim[slot].target = target;
        slotAim[slot].hasPoint = 0;
    }
}

void pl0000::SetSlotTargetPointChecked(int slot, const D3DXVECTOR4& point)
{
    if (ValidSlot(slot) && !Busy(GetSlotWeaponState(slot))) {
        slotAim[slot].point = point;
        slotAim[slot].hasPoint = 1;
    }
}

void pl0000::SetSlotAimLevel(int slot, int level)
{
    if (ValidSlot(slot))
        slotAim[slot].level = level;
}

void pl0000::MarkSlotAimUsed(int slot)
{
    if (ValidSlot(slot))
        slotAim[slot].used = 1;
}

int pl0000::IsSlotAimPending() const
{
    for (const cPlayerSlotAim& a : slotAim)
        if (a.armed != 0 && a.shots == 0)
            return 1;
    return 0;
}

void pl0000::HoldGunTimer()
{
    const int code = HandCode();
    for (int c : kGunHoldCodes)
        if (code == c && IsSlotAimPending() != 0)
            gunHoldTimer = kGunHoldFrames;
}

int pl0000::UpdateSlotAims(int type, int slot, float rate)
{
    auto fire = [this](int s, int kind) {
        cPlayerSlotAim& a = slotAim[s];
        ++a.shots;
        a.lastKind = kind;
        ++slotShotCount;
        firingSlot = s;
    };
    if (type == 1 || type == 3) {
        if (!ValidSlot(slot) || slotAim[slot].armed == 0)
            return 0;
        fire(slot, type == 1 ? kKindAtOnce : kKindAtOnceAlt);
        return 1;
    }
    if (type != 0 && type != 4)
        return 0;
    int fired = 0;
    for (int s = 0; s < kSlotAims; ++s) {
        cPlayerSlotAim& a = slotAim[s];
        if (a.armed == 0 || a.interval >= cPlayerSlotAim::kNeverFires || (type == 4 && a.shots > 0))
            continue;
        a.delay -= timeScale * rate;
        if (a.delay > 0.0f)
            continue;
        const bool hand = s < 2;
        const bool string = type == 4 || frame.slotAimA != 0;
        fire(s, hand ? (string ? kKindHandString : kKindHand) : (string ? kKindFootString : kKindFoot));
        a.delay += a.interval;
        fired = 1;
    }
    return fired;
}
