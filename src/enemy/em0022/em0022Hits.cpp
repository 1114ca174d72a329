// The em0022's hits: the first of its sixteen volumes hit in a frame; the
// weak point (0, 1) takes damage, the others send type-10 shots back and
// take nothing; the hit cues.

#include "enemy/em0022.h"

#include "enemy/em0020.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "state/GameProgress.h"

namespace em0022Hits {

constexpr int kReflectType = 10, kSpecialType = 323;
constexpr int kReflectCue = 14, kSpecialCue = 15;
constexpr int kHitBank = 0xf500, kHitEffect = 5;
constexpr float kGaugePerHit = 4.0f;

} // namespace em0022Hits

namespace hi = em0022Hits;

// The family's table by type, with its slow-motion swaps; types 10 and 323
// play from the common table as they are.
em0022::cCue em0022::HitCueOf(int type, bool slowMotion)
{
    if (type == hi::kReflectType)
        return {hi::kReflectCue, kCommonCueTable};
    if (type == hi::kSpecialType)
        return {hi::kSpecialCue, kCommonCueTable};
    return {em0020::HitCue(type, slowMotion), kCueTable};
}

void em0022::PlayHitSound(int type)
{
    const cCue c = HitCueOf(type, SlowMotionManager::IsRunning() != 0);
    PlaySe(c.entry, static_cast<int>(c.table), 1, 0);
}

// em0022::TakeHit. In: the sixteen volumes' hits. Out: 1 when the first
// hit volume was the weak point (damage, gauge, sound, hit stop, spark,
// perhaps the death) or another (a type-10 shot sent back, else nothing);
// 0 without a hit.
int em0022::TakeHit()
{
    int hitIndex = -1;
    for (int i = 0; i < kDamageVolumes && hitIndex < 0; ++i)
        if (damageVolume(i).IsHit() != 0)
            hitIndex = i;
    if (hitIndex < 0)
        return 0;
    cDmgWk& volume = damageVolume(hitIndex);
    const HitInfo hit = HitFromVolume(volume);
    if (hitIndex >= kWeakVolumes) {
        if (ReflectShot(&hit) != 0) {
            ++shotsReflected;
            HwDebugPrint("[em0022] #%d shot sent back\n", static_cast<int>(serial));
        }
        return 1;
    }
    const int type = hit.type;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    if (volume.silent == 0)
        NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddStunDamage(type);
    cGameProgress::AddGauge(hi::kGaugePerHit);
    ApplyDamage(hit.damage, 0, 0);
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnHitEffect(hi::kHitBank, hi::kHitEffect, hit.contact, hit.direction, 0, 0.0f);
    if (hp <= 0) {
        CountKillByPlayer(type, hit.attacker);
        hp = 0;
        SetAction(kModeNormal, kActDeath, 0, 0);
    }
    return 1;
}
