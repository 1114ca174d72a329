// The em00c0's hits: the giant's volume 0 alone, the hidden set-up's
// bounced shots, the intake over its eight volumes and the limbs', the
// damage and its reactions, the hit sounds.

#include "enemy/em00c0.h"

#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "player/SpawnAimedBullet.h"

namespace em00c0Hits {

// Turns hits on the enemy's damage volumes and its limbs into sounds, effects, returned shots,
// damage and reactions. PreUpdate is the entry and deals with at most one hit volume a call:
// GiantHits takes over when giant is set, otherwise the hit passes PlayGuardEffect (the body's own
// volumes only) and BounceShot before it reaches OnHit. OnHit keeps a damage sum across hits, from
// which ReactionOf picks a reaction.
struct cEntryRange {
    int first, last, entry;
};
// Both ends of a range are inclusive. The ranges do not overlap, so their order is free; in an
// overlap the earlier row would win, since the search stops at the first match.
constexpr cEntryRange kHitEntries[] = {
    {0, 2, 10},     {4, 4, 10},     {3, 3, 15},     {5, 7, 11},     {11, 11, 5},    {14, 15, 5},
    {18, 19, 5},    {26, 27, 5},    {229, 243, 5},  {254, 254, 5},  {257, 257, 5},  {261, 261, 5},
    {264, 265, 5},  {13, 13, 7},    {24, 25, 7},    {46, 46, 7},    {191, 191, 7},  {219, 219, 7},
    {20, 20, 8},    {31, 33, 8},    {47, 112, 12},  {268, 268, 12}, {113, 114, 13}, {116, 135, 41},
    {152, 169, 41}, {279, 285, 16}, {289, 292, 16}, {326, 326, 149},
};
constexpr int kOtherEntry = 6;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kSparkType = 10, kSparkEffect = 130, kHitEffect = 126, kBounceEffect = 10;
constexpr int kStaggerSum = 12500, kHeavySum = 5001;

} // namespace em00c0Hits

namespace hi = em00c0Hits;

// Types 277, 10 and 323 bypass the table, and slow motion does not alter them. Type 50 falls in 47
// to 112 and gives entry 12, or 14 in slow motion; type 115 is in no range and gives 6, or 9 in
// slow motion.
em00c0::cHitSound em00c0::HitSoundOf(int type, bool slowMotion)
{
    if (type == 277)
        return {-1, kOwner};
    if (type == 10)
        return {14, 7};
    if (type == 323)
        return {16, 7};
    int entry = hi::kOtherEntry;
    for (const hi::cEntryRange& r : hi::kHitEntries)
        if (type >= r.first && type <= r.last) {
            entry = r.entry;
            break;
        }
    if (slowMotion) {
        if (entry >= 5 && entry <= 8)
            entry = 9;
        else if (entry == 12)
            entry = 14;
    }
    return {entry, kOwner};
}

void em00c0::PlayHitSound(int type, const D3DXVECTOR4& point)
{
    const cHitSound s = HitSoundOf(type, SlowMotionManager::IsRunning() != 0);
    if (s.entry < 0)
        return;
    // Only sounds from the owner's table are placed at the contact point; the others play without
    // a position.
    if (s.table == kOwner)
        PlaySeAtPos(point, s.entry, static_cast<int>(kOwner), 1, 0);
    else
        PlaySe(s.entry, static_cast<int>(s.table), 1, 0);
}

// 0 lets the hit through, 1 stops it with an effect only, and 2 also fires a shot back. The flag
// matters to type 326 alone.
int em00c0::BounceKindOf(int type, int flag)
{
    if ((type >= 0 && type <= 7) || type == 10)
        return 2;
    if (type == 8 || type == 9 || type == 256 || type == 257)
        return 1;
    if (type == 326)
        return flag == 1 ? 2 : 0;
    return 0;
}

// Stagger is tested first and its limit is exclusive: with both switches on, a sum of 12500 gives
// the heavy reaction and 12501 the stagger. With stagger off, 12501 still gives the heavy one.
int em00c0::ReactionOf(int sum, bool stagger, bool react)
{
    if (stagger && sum > hi::kStaggerSum)
        return em00c0Actions::kActStagger;
    if (react && sum >= hi::kHeavySum)
        return em00c0Actions::kActHeavyReaction;
    return -1;
}

// em00c0::BounceShot: the hidden set-up alone sends the player's shots
// back; 1 when the hit does nothing else.
int em00c0::BounceShot(cDmgWk& volume, int flag)
{
    if (variant != 1)
        return 0;
    const HitInfo hit = HitFromVolume(volume);
    const int kind = BounceKindOf(hit.type, flag);
    if (kind == 0)
        return 0;
    ::SpawnHitEffect(*this, 1, hi::kBounceEffect, hit.contact, hit.direction, 4, 0.0f);
    // The returned shot keeps the type and damage of the one that hit and leaves the contact point
    // along the reversed direction.
    if (kind == 2 && gPlayer != nullptr) {
        const D3DXVECTOR4 back(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
        SpawnAimedBullet(this, hit.type, hit.contact, back, hit.damage);
    }
    return 1;
}

// em00c0::GiantHits: volume 0 hurts, the others and the limbs send the
// shot back; 1 when a volume took a hit.
int em00c0::GiantHits()
{
    // Volumes 2 and 3 are not polled in this mode. Volume 0 comes first, so it wins when several
    // are hit at once.
    for (int i : {0, 1, 4, 5, 6, 7}) {
        cDmgWk& d = damageVolume(i);
        if (d.IsHit() == 0)
            continue;
        if (i == 0) {
            OnHit(d);
        } else {
            const HitInfo hit = HitFromVolume(d);
            ReflectProjectile(&hit);
        }
        return 1;
    }
    for (ePart arm : {kPartArmA, kPartArmB})
        if (em00c1* limb = AsEm00c1(parts[arm].Get()); limb != nullptr && !limb->IsRetired())
            if (cDmgWk* d = limb->FindHitDamageRecord()) {
                const HitInfo hit = HitFromVolume(*d);
                ReflectProjectile(&hit);
                return 1;
            }
    return 0;
}

void em00c0::PreUpdate()
{
    // Ticks ahead of the early return, so the cooldown also runs down during a freeze, a hit stop
    // or after death.
    TickEffectCooldown();
    if (GameFlags::Test(hi::kSceneWord, hi::kObjectsFrozen) || hp <= 0 || hitStopTime > 0.0f)
        return;
    if (giant != 0) {
        GiantHits();
        return;
    }
    cDmgWk* hitVolume = nullptr;
    int bounce = 1;
    for (int i = 0; i < kDamageVolumes && hitVolume == nullptr; ++i) {
        cDmgWk& d = damageVolume(i);
        if (d.IsHit() == 0)
            continue;
        const HitInfo hit = HitFromVolume(d);
        // A guarded hit ends the whole call: later volumes and the limbs are not looked at.
        if (PlayGuardEffect(&hit) != 0)
            return;
        hitVolume = &d;
        // A type 326 hit on volumes 0 to 2 can therefore hurt, while on volumes 3 to 7 or a limb
        // BounceShot sends it back if variant is 1.
        bounce = i <= 2 ? 0 : 1;
    }
    for (ePart arm : {kPartArmA, kPartArmB}) {
        if (hitVolume != nullptr)
            break;
        if (em00c1* limb = AsEm00c1(parts[arm].Get()); limb != nullptr && !limb->IsRetired())
            hitVolume = limb->FindHitDamageRecord();
    }
    if (hitVolume == nullptr)
        return;
    if (BounceShot(*hitVolume, bounce) != 0)
        return;
    // A limb's hit arrives here too, so it costs the body hit points, not the limb.
    OnHit(*hitVolume);
}

// em00c0::OnHit. In: the hit volume's record. Out: the damage, the sound
// and effects, a reaction (13 or 18) or the death (19); 1 when it reacted
// or died.
int em00c0::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    lastHitAttacker = hit.attacker;
    // Without an attacker the last known id is kept, although lastHitAttacker becomes null.
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    if (giant == 0)
        AddGaugeForHit(type, hit.attacker, 1.0f);
    damageSinceReaction += hit.damage;
    ApplyDamage(hit.damage, 0, 0);
    // Must follow ApplyDamage and precede the death test below, which would otherwise see hp at 0
    // or less.
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSound(type, hit.contact);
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
        SetAction(kModeNormal, em00c0Actions::kActDeath, 0, 0);
        return 1;
    }
    // The sum has already grown by this hit and is not cleared, so damage taken during a reaction
    // counts towards the next one.
    if (inReaction != 0)
        return 1;
    const int reaction = ReactionOf(damageSinceReaction, staggerEnabled != 0, reactEnabled != 0);
    if (reaction < 0)
        return 1;
    // Starts the next count from zero: hits of 3000 and 2500 add up to 5500 and set off the heavy
    // reaction if enabled, then a further 2500 alone does not.
    damageSinceReaction = 0;
    SetAction(kModeNormal, reaction, 0, 0);
    return 1;
}
