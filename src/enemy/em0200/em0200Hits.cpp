// em0200's hit intake: a hit on an arm hurts the arm and the body, one on a
// weak point the weak point alone, one on the core or the body the body;
// the body's hit points stop at the floors of the arms gone. The hit
// sounds by attack kind.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "obj/HitEffects.h"
#include "obj/AttackTypeTables.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"

#include <algorithm>
#include <cmath>

namespace em0200Hits {

using AttackTypes::TypeSpan;
using AttackTypes::TypeTable;

// The sound entry of table 0x20200 by attack kind (277 none), 6 for any
// other kind.
constexpr TypeSpan kHitEntrySpans[] = {
    {0, 2, 10},     {4, 4, 10},     {3, 3, 15},     {5, 7, 11},     {11, 11, 5},    {14, 15, 5},
    {18, 19, 5},    {26, 27, 5},    {229, 243, 5},  {254, 254, 5},  {257, 257, 5},  {261, 261, 5},
    {264, 265, 5},  {13, 13, 7},    {24, 25, 7},    {46, 46, 7},    {191, 191, 7},  {219, 219, 7},
    {20, 20, 8},    {31, 33, 8},    {47, 112, 12},  {268, 268, 12}, {113, 114, 13}, {116, 135, 41},
    {152, 169, 41}, {279, 285, 16}, {289, 292, 16}, {277, 277, -1},
};
constexpr TypeTable kHitEntries{kHitEntrySpans, 6.0f};
// The kinds that keep the hit points at 1 or more.
constexpr TypeSpan kKeepAliveSpans[] = {{18, 18, 1}, {66, 67, 1}, {78, 78, 1}, {264, 264, 1}};
constexpr TypeTable kKeepAliveKinds{kKeepAliveSpans, 0.0f};
// The kinds the core flinches at in the core phase.
constexpr TypeSpan kCoreFlinchSpans[] = {{279, 285, 1}, {289, 292, 1}};
constexpr TypeTable kCoreFlinchKinds{kCoreFlinchSpans, 0.0f};
constexpr int kPartHitEffect = 126, kBodyHitEffect = 128;
constexpr std::uint32_t kWeakBank = 0x2020c;
constexpr int kCrackedEffect = 0, kWeakEffect = 3;
constexpr int kCoreState = 33;

} // namespace em0200Hits

namespace hi = em0200Hits;
namespace sh = em0200Shared;

int em0200::HitSoundEntry(int kind, bool slowMotion)
{
    int entry = hi::kHitEntries.LookupInt(kind);
    if (slowMotion) {
        if (entry >= 5 && entry <= 8)
            entry = 9;
        else if (entry == 12)
            entry = 14;
    }
    return entry;
}

void em0200::PlayHitSound(int kind, const D3DXVECTOR4& position)
{
    const int entry = HitSoundEntry(kind, SlowMotionManager::IsRunning() != 0);
    if (entry >= 0)
        PlaySeAtPos(position, entry, static_cast<int>(kOwner), 1, 0);
}

void em0200::ApplyHpFloors()
{
    const int gone = ArmsGone();
    if (gone == 0)
        hp = std::max(hp, kFloorBothArms);
    else if (gone == 1)
        hp = std::max(hp, kFloorOneArm);
    hp = std::max(hp, 1);
}

// em0200::TakeHit. In: the hit, the object whose volume took it and
// whether it is the boss's own volume 0. Out: 1 when accepted; the damage
// where the owner takes it, the floors, the totals, sound and effects,
// then the arm hit, a core flinch or a stagger.
int em0200::TakeHit(const HitInfo& hit, cGameObj* owner, bool bodyVolume)
{
    if (owner == nullptr)
        return 0;
    if (bodyVolume && hit.attacker != nullptr && hit.attacker == gPlayer) {
        TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkRepelled);
        return 0;
    }
    const D3DXVECTOR4 local = sh::IntoBody(hit.contact, InverseRotationMatrix(), Position());
    hitHeading = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitRelative = WrapAngle(hitHeading - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    lastHitKind = hit.type;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);

    em0200Arm* arm = AsEm0200Arm(owner);
    em020c* weak = AsEm020c(owner);
    em0204* core = AsEm0204(owner);
    const bool ownHp = weak != nullptr || arm != nullptr;
    const std::int32_t before = ownHp ? owner->hp : hp;
    if (weak != nullptr) {
        weak->OnHit(hit.damage);
    } else {
        if (arm != nullptr)
            arm->ApplyDamage(hit.damage, 0, 0);
        ApplyDamage(hit.damage, 0, 0);
    }
    ApplyHpFloors();
    if (hp <= kLowGlowHp)
        if (em0204* c = Core())
            c->StartLowGlow();
    // The core's hits are the body's: its loss is the body's.
    const std::int32_t loss = std::max(before - (ownHp ? owner->hp : hp), 0);
    lossTotal += loss;
    staggerMeter -= loss;
    if (hi::kKeepAliveKinds.Contains(hit.type))
        hp = std::max(hp, 1);

    if (weak != nullptr || (hp < previousHp && finisherOffered == 0))
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    previousHp = hp;
    PlayHitSound(hit.type, hit.contact);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*owner, hit.type, hit.contact, hit.direction, false, false);
    if (arm != nullptr || core != nullptr)
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), hi::kPartHitEffect, hit.contact, hit.direction, 0, 0.0f);
    else if (weak != nullptr)
        EspManager::CallEffectOnObject(hi::kWeakBank, weak->IsCracked() != 0 ? hi::kCrackedEffect : hi::kWeakEffect,
                                       &timeScaleHandle, weak, -1, nullptr, 0);
    else
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), hi::kBodyHitEffect, hit.contact, hit.direction, 0, 0.0f);

    if (CheckWeakPointHit(owner) != 0)
        return 1;
    if (ArmsGone() < 2 && PlayerOnPlatform()) {
        const std::int32_t threshold = ArmsGone() == 0 ? kArmHitBothArms : kArmHitOneArm;
        if (hp <= threshold && arm != nullptr) {
            StartAction(arm->Side() == 1 ? kActArmHitA : kActArmHitB);
            return 1;
        }
    }
    if (holdReaction != 0)
        return 1;
    if (stateTag == hi::kCoreState && core != nullptr && hi::kCoreFlinchKinds.Contains(hit.type))
        core->Flinch();
    if (staggerMeter <= 0) {
        if (staggerA != 0)
            StartAction(kActStaggerA);
        else if (staggerB != 0)
            StartAction(kActStaggerB);
    }
    return 1;
}
