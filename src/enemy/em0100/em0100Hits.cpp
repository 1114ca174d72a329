// em0100's hit intake: the heads' weak hits and, in the final phase, the
// body take hit points down to the floors of the heads; the limbs, the
// tail and the heads' armour deflect. The hit sounds by attack kind.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "player/SpawnAimedBullet.h"

#include <algorithm>
#include <cmath>

namespace em0100Hits {

struct cEntryRange {
    int first, last, entry;
};
constexpr cEntryRange kHitEntries[] = {
    {0, 2, 21},     {4, 4, 21},     {3, 3, 26},     {5, 7, 22},     {11, 11, 16},   {14, 15, 16},
    {26, 27, 16},   {261, 261, 16}, {13, 13, 18},   {24, 25, 18},   {46, 46, 18},   {191, 191, 18},
    {219, 219, 18}, {18, 19, 16},   {229, 243, 16}, {254, 254, 16}, {257, 257, 16}, {264, 265, 16},
    {20, 20, 19},   {31, 33, 19},   {47, 112, 23},  {268, 268, 23}, {113, 114, 24}, {116, 135, 102},
    {152, 169, 102}, {277, 277, -1}, {279, 285, 27}, {289, 292, 27},
};
constexpr int kOtherEntry = 17;
// The kinds whose armour hit makes no hit stop.
constexpr cEntryRange kNoStop[] = {{8, 9, 0},     {222, 223, 0}, {256, 269, 0},
                                   {271, 285, 0}, {289, 292, 0}, {324, 326, 0}};
constexpr int kDeflectSound = 218;
constexpr std::uint32_t kCoreSounds = 0x10010;
constexpr int kCoreBank = 1, kDeflectEffect = 10, kSparkEffect = 151;
constexpr float kSparkFrames = 60.0f;
constexpr int kHitEffect = 6, kFinalHitEffect = 67;
constexpr float kRecoilFrames = 5.0f, kShakeFrames = 10.0f;
constexpr float kStunFrames = 360.0f;
constexpr float kTilt = 0.5235988f;

bool IsLightKind(int kind)
{
    return (kind >= 0 && kind <= 7) || kind == 10;
}

} // namespace em0100Hits

namespace hi = em0100Hits;
namespace sh = em0100Shared;

int em0100::HitSoundEntry(int kind, bool slowMotion)
{
    int entry = hi::kOtherEntry;
    for (const hi::cEntryRange& r : hi::kHitEntries)
        if (kind >= r.first && kind <= r.last) {
            entry = r.entry;
            break;
        }
    if (slowMotion) {
        if (entry >= 16 && entry <= 19)
            entry = 20;
        else if (entry == 23)
            entry = 25;
    }
    return entry;
}

void em0100::PlayHitSound(int kind, const D3DXVECTOR4& position)
{
    const int entry = HitSoundEntry(kind, SlowMotionManager::IsRunning() != 0);
    if (entry >= 0)
        PlaySeAtPos(position, entry, static_cast<int>(kOwner), 1, 0);
}

bool em0100::ArmourKeepsPace(int kind)
{
    for (const hi::cEntryRange& r : hi::kNoStop)
        if (kind >= r.first && kind <= r.last)
            return true;
    return false;
}

// em0100::PreUpdate: in the final phase the body's volume 0; else the live
// heads' weak volumes take hit points; then the limbs and tail, then the
// heads' armour deflect. One hit a frame; none in hit stop or while held.
void em0100::PreUpdate()
{
    TickEffectCooldown();
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    if (pairHeld != 0) {
        pushVelocity.y = -0.3f;
        return;
    }
    if (finalPhase != 0 && damageVolume(0).IsHit() != 0) {
        const HitInfo hit = HitFromVolume(damageVolume(0));
        if (PlayGuardEffect(&hit) == 0)
            OnHit(hit);
        return;
    }
    for (int i = 0; i < 2; ++i)
        if (em0102* head = LiveHead(i))
            if (cDmgWk* d = head->GetWeakHit()) {
                OnHit(HitFromVolume(*d));
                return;
            }
    for (int i = 1; i < kDamageVolumes; ++i)
        if (damageVolume(i).IsHit() != 0) {
            OnArmourHit(HitFromVolume(damageVolume(i)));
            return;
        }
    for (int i = 0; i < 2; ++i)
        if (em0102* head = LiveHead(i))
            if (cDmgWk* d = head->GetArmourHit()) {
                OnArmourHit(HitFromVolume(*d));
                return;
            }
}

// em0100::OnHit. In: the hit. Out: the damage (never under the floors of
// the heads and the final phase, never under 1), the totals, the sound and
// effects, and a stagger (59 on the ground, 60 in the air) once the stagger
// total reaches 10000 outside the raised request and the final phase.
int em0100::OnHit(const HitInfo& hit)
{
    const D3DXVECTOR4 local = sh::Through(hit.direction, InverseRotationMatrix());
    hitHeading = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitRelative = WrapAngle(hitHeading - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    lastHitKind = hit.type;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);

    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    const std::int32_t before = hp;
    // The intake counts the whole loss, then floors hp itself.
    cCatalogueObj<cEnemyObj>::ApplyDamage(hit.damage, 0, 0);
    const std::int32_t lost = std::max(before - hp, 0);
    partReactDamage += lost;
    staggerDamage += lost;
    if (partReactDamage > kPartReactDamage) {
        partReactDamage = 0;
        if (cObj* e0101 = parts[kPartEm0101].Get(); e0101 != nullptr && !e0101->IsRetired())
            ObjCommandQueue::Push(e0101, em0102::kCommandMotion, 17);
    }
    ApplyHpFloors();
    if (hp < 2)
        finished = 1;
    hp = std::max(hp, 1);

    if (hp < previousHp && finished == 0)
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    previousHp = hp;

    PlayHitSound(hit.type, hit.contact);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (finalPhase == 0)
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), hi::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    else if (cObj* e0101 = parts[kPartEm0101].Get(); e0101 != nullptr && !e0101->IsRetired())
        EspManager::CallEffectOnObject(kOwner, hi::kFinalHitEffect, &timeScaleHandle, e0101, -1, nullptr, 0);

    if (recoilTimer <= 0.0f)
        recoilTimer = hi::kRecoilFrames;
    ReportHpThresholds();

    if (armourHold <= 0.0f && finalPhase == 0 && raiseRequest == 0.0f && grabWord == 0 && noStaggerA == 0 &&
        noStaggerB == 0 && catchHold == 0 && staggerDamage >= kStaggerDamage) {
        staggerDamage = 0;
        stunTimer = hi::kStunFrames;
        SetAction(kModeNormal, groundFlag != 0 ? kActStagger : kActAirStagger, 0, 0);
        return 1;
    }
    for (float& t : hitTilt)
        t = gRandom.RangeFloat(-1.0f, 1.0f) * hi::kTilt;
    shakeTimer = hi::kShakeFrames;
    return 1;
}

// em0100::OnArmourHit. In: a hit on a limb, the tail or a head's armour.
// Out: a light hit deflects (sound 218, effect 10, a shot sent back); any
// hit sparks at most once per 60 frames; most kinds make a hit stop.
int em0100::OnArmourHit(const HitInfo& hit)
{
    const D3DXVECTOR4 back(hit.contact.x - hit.direction.x * 0.5f, hit.contact.y - hit.direction.y * 0.5f,
                           hit.contact.z - hit.direction.z * 0.5f, 1.0f);
    if (hi::IsLightKind(hit.type)) {
        PlaySe(hi::kDeflectSound, static_cast<int>(hi::kCoreSounds), 1, 0);
        ::SpawnHitEffect(*this, hi::kCoreBank, hi::kDeflectEffect, back, hit.direction, 0, 0.0f);
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 reversed(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
            SpawnAimedBullet(hit.attacker, hit.type, hit.contact, reversed, hit.damage);
        }
        return 1;
    }
    if (sparkInterval <= 0.0f) {
        sparkInterval = hi::kSparkFrames;
        ::SpawnHitEffect(*this, hi::kCoreBank, hi::kSparkEffect, back, hit.direction, 0, 0.0f);
    }
    if (!ArmourKeepsPace(hit.type) && hit.attacker != nullptr && hit.attacker == gPlayer) {
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
        deflectWord = 1;
    }
    return 1;
}
