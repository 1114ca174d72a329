// The em00b0's hits: the intake over its 14 damage volumes, the damage
// (some attack types leave 1 hit point), the hit sounds and effects, and
// the death's start.

#include "enemy/em00b0.h"

#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

namespace em00b0Hits {

// Entry of the em0100 table by attack type; slow marks the entries that
// become 20 while slow motion runs; table 7 for the two of that table.
struct cEntryRange {
    int first, last, entry;
    bool slow;
    std::uint32_t table;
};
constexpr std::uint32_t kOwn = em00b0::kSoundTable;
constexpr cEntryRange kHitEntries[] = {
    {0, 2, 21, false, kOwn},      {4, 4, 21, false, kOwn},      {3, 3, 26, false, kOwn},
    {5, 7, 22, false, kOwn},      {10, 10, 14, false, 7},       {11, 11, 16, true, kOwn},
    {14, 15, 16, true, kOwn},     {26, 27, 16, true, kOwn},     {261, 261, 16, true, kOwn},
    {13, 13, 18, true, kOwn},     {24, 25, 18, true, kOwn},     {46, 46, 18, true, kOwn},
    {191, 191, 18, true, kOwn},   {219, 219, 18, true, kOwn},   {18, 19, 16, false, kOwn},
    {229, 243, 16, false, kOwn},  {254, 254, 16, false, kOwn},  {257, 257, 16, false, kOwn},
    {264, 265, 16, false, kOwn},  {20, 20, 19, true, kOwn},     {31, 33, 19, true, kOwn},
    {47, 112, 23, false, kOwn},   {268, 268, 23, false, kOwn},  {113, 114, 24, false, kOwn},
    {116, 135, 102, false, kOwn}, {152, 169, 102, false, kOwn}, {277, 277, -1, false, kOwn},
    {279, 285, 27, false, kOwn},  {289, 292, 27, false, kOwn},  {323, 323, 16, false, 7},
};
constexpr int kOtherEntry = 17, kSlowEntry = 20;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kSparkType = 10, kSparkEffect = 74, kHitEffect = 6;
constexpr float kShakeFrames = 10.0f;

} // namespace em00b0Hits

namespace hi = em00b0Hits;

em00b0::cHitSound em00b0::HitSoundOf(int type, bool slowMotion)
{
    for (const hi::cEntryRange& r : hi::kHitEntries)
        if (type >= r.first && type <= r.last)
            return {r.slow && slowMotion ? hi::kSlowEntry : r.entry, r.table};
    return {hi::kOtherEntry, kSoundTable};
}

void em00b0::PlayHitSound(int type)
{
    const cHitSound s = HitSoundOf(type, SlowMotionManager::IsRunning() != 0);
    if (s.entry >= 0)
        PlaySe(s.entry, static_cast<int>(s.table), 1, 0);
}

// em00b0::ScanReflectingHits (the big form): volume 0 hurts; a hit on any
// other volume, or on a paired part's, is first offered to the shot
// reflection and hurts only when not sent back. 1 when a volume was hit.
int em00b0::ScanReflectingHits()
{
    const auto take = [this](cDmgWk& d, bool reflects) {
        const HitInfo hit = HitFromVolume(d);
        if (!reflects || ReflectProjectile(&hit) == 0)
            OnHit(d);
        return 1;
    };
    for (int i = 0; i < kDamageVolumes; ++i)
        if (cDmgWk& d = damageVolume(i); d.IsHit() != 0)
            return take(d, i != 0);
    for (ePart side : {kPartB2, kPartB3})
        if (em00b0Part* part = AsEm00b0Part(parts[side].Get()); part != nullptr && !part->IsRetired())
            if (cDmgWk* d = part->FindHitVolume())
                return take(*d, true);
    return 0;
}

// em00b0::PreUpdate: the big form's reflecting scan; else the first damage
// volume hit goes to the guard effect, and to OnHit when that takes nothing.
void em00b0::PreUpdate()
{
    TickEffectCooldown();
    if (GameFlags::Test(hi::kSceneWord, hi::kObjectsFrozen) || hp <= 0 || noDamageTimer > 0.0f)
        return;
    if (fallRequest != 0) {
        TakeFallRequest(false);
        return;
    }
    if (bigForm != 0) {
        ScanReflectingHits();
        return;
    }
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = damageVolume(i);
        if (d.IsHit() == 0)
            continue;
        const HitInfo hit = HitFromVolume(d);
        if (PlayGuardEffect(&hit) == 0)
            OnHit(d);
        return;
    }
    // Then the paired parts' volumes: the first part hit hands its volume
    // to the body.
    for (ePart side : {kPartB2, kPartB3})
        if (em00b0Part* part = AsEm00b0Part(parts[side].Get()); part != nullptr && !part->IsRetired())
            if (cDmgWk* d = part->FindHitVolume()) {
                OnHit(*d);
                return;
            }
}

// em00b0::OnHit. In: the hit volume's record. Out: the damage, the sound
// and effects, the hit shake, or the death (21); 1 when it died.
int em00b0::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    if (type == hi::kSparkType) {
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), hi::kSparkEffect, hit.contact, hit.direction, 4, 0.0f);
    } else {
        SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), hi::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    }
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, hit.attacker);
        SetAction(kModeNormal, kActDeath, 0, 0);
        return 1;
    }
    hitShake = hi::kShakeFrames;
    return 0;
}
