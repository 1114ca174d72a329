// em0600's hit intake: its own two damage volumes (the second once the arm
// cycle ran), then the limbs' volumes; a blow on a live limb costs the body
// exactly what the limb lost. Hit points never go below the floor of the
// phase (nor below 1). The reactions (phase end, stagger, stagger hits,
// throw recoil), the hit sounds, the flinch layer, the armour pieces, the
// seals and the restart from the boss checkpoint.

#include "enemy/em0600.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/HitSoundTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cAddMotion.h"
#include "model/cMeshCtrl.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "scene/BossCheckpoint.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace em0600Hits {

// Turns at most one volume hit per PreUpdate into damage, feedback and at most one reaction.
// PreUpdate picks the hit and TakeHit settles it: hit points are changed and clamped first,
// because the player notice, the armour and the reaction all read the clamped value. Limbs are
// driven by queued commands, while partHp and partSealed are the body's own record of them and
// must change together with those commands. The phase ties the parts together: it picks the hit
// point floor, the test that ends it and how many limbs ApplyPartSeals opens. RestoreCheckpoint
// rebuilds the same state without a hit.
constexpr float kPi = 3.1415927f;
constexpr int kHitEffect = 0;


// Armour bits in the order they are tested: ratio, effect, control.
struct cArmourRow {
    // A set bit marks the piece as already broken, so its effect is not started again. The control
    // indexes armourMeshes and kArmourMeshes and does not follow row order: the last row, at ratio
    // 0.5, drives control 0.
    std::uint32_t bit;
    float ratio;
    int effect, control;
};
constexpr cArmourRow kArmour[em0600::kArmour] = {
    {0x40000000u, 0.4f, 49, 1}, {0x20000000u, 0.9f, 50, 2}, {0x10000000u, 0.8f, 51, 3},
    {0x08000000u, 0.7f, 52, 4}, {0x04000000u, 0.6f, 53, 5}, {0x80000000u, 0.5f, 48, 0},
};
// The meshes of each control's groups 0 and 1 (-1 ends).
constexpr int kArmourMeshes[em0600::kArmour][2][2] = {
    {{3, 4}, {15, 16}}, {{5, 6}, {17, -1}}, {{7, 8}, {18, -1}},
    {{9, 10}, {19, -1}}, {{11, 12}, {20, -1}}, {{13, 14}, {21, -1}},
};

bool SpecialKind(int k)
{
    return (k >= 279 && k <= 285) || (k >= 289 && k <= 292);
}

// Tested before StaggerHitKindZero, and the two sets share no kind. Of the kinds SpecialKind
// accepts, 283 and 289 belong here and the others to the zero set.
bool StaggerHitKindOne(int k)
{
    static constexpr int kKinds[] = {13, 24, 25, 69, 70, 114, 123, 161, 191, 219, 283, 289};
    return std::find(std::begin(kKinds), std::end(kKinds), k) != std::end(kKinds);
}

bool StaggerHitKindZero(int k)
{
    return (k >= 279 && k <= 282) || k == 284 || k == 285 || (k >= 290 && k <= 292) || (k >= 324 && k <= 328);
}

} // namespace em0600Hits

namespace ht = em0600Hits;

int em0600::HitSoundFor(int kind, bool slowMotion)
{
    const int n = HitSoundTable::EntryOf(HitSoundTable::kBossSpans, kind, HitSoundTable::kBossOther);
    return slowMotion ? HitSoundTable::SlowEntry(n) : n;
}

void em0600::PlayHitSound(int kind, const D3DXVECTOR4& position)
{
    const int n = HitSoundFor(kind, SlowMotionManager::IsRunning() != 0);
    // Stored even when the entry is negative, which means no sound is played.
    lastHitSound = n;
    if (n >= 0)
        PlaySeAtPos(position, n, static_cast<int>(kOwner), 1, 0);
}

// em0600::PreUpdate: the base tick, then (alive, not in hit stop) its own
// first volume hit, else the first limb whose volume was hit.
void em0600::PreUpdate()
{
    TickEffectCooldown();
    if (!em0600Shared::Halted())
        BouncePlayerOffRim();
    if (em0600Shared::Halted() || hp <= 0 || hitStopLength > 0.0f)
        return;
    // The body's volumes win over the limbs', and the return after the first hit keeps one tick
    // from settling two hits.
    for (int i = 0; i < kDamageVolumes; ++i) {
        if (i == 1 && secondVolumeArmed == 0)
            continue;
        if (damage_[i] != nullptr && damage_[i]->IsHit() != 0) {
            TakeHit(HitFromVolume(*damage_[i]), -1);
            PlayFlinch();
            return;
        }
    }
    for (int k = 0; k < kLimbs; ++k) {
        em0601* l = Limb(k);
        if (l == nullptr)
            continue;
        if (cDmgWk* d = l->HitBodyVolumes()) {
            const HitInfo hit = HitFromVolume(*d);
            TakeHit(hit, k);
            // Queued after TakeHit, so the limb's damage and break commands are pushed ahead of
            // this one.
            PushLimb(k, Em0600Commands::kPartHit, ht::SpecialKind(hit.type) ? 1 : 0);
            return;
        }
    }
}

// em0600::TakeHit. In: a hit on its own volume (limb -1) or on limb k.
// Out: the hit words, the damage (a live limb's share queued to it), the
// floor, the report, sound, hit stop, effects, armour and the reaction. 1.
int em0600::TakeHit(const HitInfo& hit, int limb)
{
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4 rel = hit.contact - Position();
    const float lx = rel.x * inv._11 + rel.y * inv._21 + rel.z * inv._31;
    const float lz = rel.x * inv._13 + rel.y * inv._23 + rel.z * inv._33;
    // The offset is taken through columns 1 and 3 of the inverse rotation. A contact straight
    // along +z there gives atan2 = 0, and adding pi turns the stored angle half a circle round.
    hitBearing = WrapAngle(std::atan2(lx, lz) + ht::kPi);
    hitBearingRel = WrapAngle(hitBearing - Angles().y);
    hitBearingAbs = std::fabs(hitBearingRel);
    hitKind = hit.type;
    lastHitAttacker = hit.attacker;
    lastAttackerId = hit.attacker != nullptr ? static_cast<std::int32_t>(hit.attacker->objId) : -1;
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);

    const std::int32_t damage = std::max(hit.damage, 0);
    // A limb that is absent or has no hit points left does not count as live; a blow on it then
    // costs the body the full applied damage.
    const bool liveLimb = limb >= 0 && limb < kLimbs && Limb(limb) != nullptr && partHp[limb] >= 1;
    if (limb < 0) {
        const std::int32_t before = hp;
        ApplyDamage(damage, 0, 0);
        // Only blows on the body's own volumes feed the stagger total; limb hits never add to it.
        damageSinceStagger += std::max(before - hp, 0);
        ++bodyHits;
    } else if (!liveLimb) {
        ApplyDamage(damage, 0, 0);
        ++limbHits;
    } else {
        const std::int32_t before = hp;
        ApplyDamage(damage, 0, 0);
        const std::int32_t applied = std::max(before - hp, 0);
        // ApplyDamage is run on the body to learn the damage really applied, and the limb then
        // absorbs no more than it has left. With the body at 60000, a limb at 500 and 800 applied,
        // lost is 500, the limb drops to 0 and gets the break command, and the body is set to
        // 59500 instead of 59200.
        const std::int32_t lost = std::min(applied, partHp[limb]);
        partHp[limb] -= lost;
        PushLimb(limb, Em0600Commands::kPartDamage, lost);
        if (partHp[limb] <= 0)
            PushLimb(limb, Em0600Commands::kBreak, 0);
        hp = std::max(before - lost, 1);
        ++limbHits;
    }
    // The clamp makes hp land exactly on the floor, which is why the phase tests below use <=.
    // With a floor of 50000, a blow from 50300 to 49400 is raised back to 50000 and can end the
    // phase. The unsigned cast sends a negative or too large phase to entry 0.
    hp = std::max(hp, kPhaseFloor[static_cast<unsigned>(phase) < 8u ? phase : 0]);
    hp = std::max(hp, 1);
    // Compared after the clamp, so a blow wholly swallowed by the floor sends no notice.
    if (hp < lastHpWord && finisherPrompt == 0 && hit.hitValue == 0)
        NotifyPlayerHit(hit.type, hit.attacker, damage);
    lastHpWord = hp;
    PlayHitSound(hit.type, hit.contact);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    ::SpawnHitEffect(*this, static_cast<int>(kOwner), ht::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    CheckArmourBreaks(nullptr);

    // The reaction: the first rule that applies.
    const int kind = hit.type;
    // While staggerWord is set, the rules further down are never reached. A phase end beats a
    // stagger hit, and a kind in neither list gives no reaction.
    if (staggerWord != 0) {
        if (phase >= 1 && phase <= 3 && hp <= kPhaseFloor[phase]) {
            EndPhase();
        } else if (slowWindow > 0.0f) {
            if (ht::StaggerHitKindOne(kind))
                StartAction(kActStaggerHit, 1);
            else if (ht::StaggerHitKindZero(kind))
                StartAction(kActStaggerHit, 0);
        }
        return 1;
    }
    if (throwWindow != 0) {
        if (hp == 1)
            StartStagger();
        else if (ht::SpecialKind(kind))
            StartAction(kActThrowRecoil);
        return 1;
    }
    // This block returns whether or not the phase ends, so the damage threshold below counts only
    // while noPhaseCheck is set or hp is down to 1.
    if (noPhaseCheck == 0 && hp > 1) {
        bool ends = false;
        if (phase >= 1 && phase <= 3)
            ends = hp <= kPhaseFloor[phase];
        else if (phase >= 4 && phase <= 6)
            ends = partDeathCheck != 0 && LimbsEndPhase() != 0;
        else if (phase == 7)
            ends = hp <= kPhaseFloor[7];
        if (ends)
            EndPhase();
        return 1;
    }
    // At 1 hit point the threshold is waived and the stagger starts whatever the total.
    if (damageSinceStagger < staggerThreshold && hp > 1)
        return 1;
    StartStagger();
    return 1;
}

// Reads partHp, which TakeHit has already lowered, so the blow that kills the last needed limb
// ends the phase itself. With five limbs present, phase 4 needs all five dead, while other phases
// need four. In phase 4, no limbs at all gives 0, not a match of 0 with 0.
int em0600::LimbsEndPhase() const
{
    int present = 0, dead = 0;
    for (int k = 0; k < kLimbs; ++k)
        if (Limb(k) != nullptr) {
            ++present;
            dead += partHp[k] <= 0 ? 1 : 0;
        }
    if (phase == 4)
        return present > 0 && dead == present ? 1 : 0;
    return dead >= 4 ? 1 : 0;
}

void em0600::EndPhase()
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerEm0600PhaseEnd, static_cast<std::int32_t>(serial));
    // A positive hitStopLength also makes PreUpdate skip the volumes, so no further hit is taken
    // until it has run down. The phase number is left unchanged here.
    hitStopLength = 2.0f;
    StartAction(kActPhaseDrop);
    HwDebugPrint("[em0600] phase %d ends at %d\n", phase, hp);
}

void em0600::StartStagger()
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerEm0600Stagger, static_cast<std::int32_t>(serial));
    if (SlowMotionManager::IsRunning() != 0)
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
    StartAction(kActStagger);
}

void em0600::PlayFlinch()
{
    if (flinchCooldown > 0.0f || flinch_ == nullptr)
        return;
    // The throw window takes precedence over the armed second volume. The flag and the cooldown
    // below are set even when the motion is not found.
    const int number = throwWindow != 0 ? 0x908 : secondVolumeArmed != 0 ? 0x214 : 0x905;
    if (const MotFile m = Motions().FindMotion(number))
        flinch_->Play(m, 0.0f, 1.0f, 0);
    flinchPlaying = 1;
    flinchCooldown = 10.0f;
}

// Adds bits and never clears any, so regained hit points do not undo a break. Each row is tested
// by itself, so one big drop can pass several: from no bits, a ratio of 0.65 passes 0.9, 0.8 and
// 0.7 and fills started with 50, 51, 52, -1. The array needs kArmour + 1 entries for the end mark;
// a max of 0 or less adds nothing.
std::uint32_t em0600::ArmourBitsFor(std::int32_t hpNow, std::int32_t max, std::uint32_t bits, int* started)
{
    int n = 0;
    if (max > 0) {
        const float ratio = static_cast<float>(hpNow) / static_cast<float>(max);
        for (const ht::cArmourRow& r : ht::kArmour)
            if ((bits & r.bit) == 0 && ratio <= r.ratio) {
                bits |= r.bit;
                if (started != nullptr)
                    started[n++] = r.effect;
            }
    }
    if (started != nullptr && n < kArmour + 1)
        started[n] = -1;
    return bits;
}

void em0600::CheckArmourBreaks(const D3DXVECTOR4* position)
{
    int started[kArmour + 1] = {};
    armourBits = ArmourBitsFor(hp, maxHp, armourBits, started);
    // Only whether the pointer is null matters. A non-null one updates the bits silently, as the
    // checkpoint restart does, so pieces already lost do not replay their effects.
    if (position != nullptr)
        return;
    for (int i = 0; i <= kArmour && started[i] >= 0; ++i) {
        EspManager::CallEffect(nullptr, kOwner, started[i], &timeScaleHandle, this, nullptr, nullptr,
                               em0600Shared::kNoKey, nullptr, 0);
        lastArmourEffect = started[i];
    }
}

void em0600::SetupArmourMeshes()
{
    for (int c = 0; c < kArmour; ++c) {
        cMeshCtrl* m = armourMeshes[c];
        if (m == nullptr)
            continue;
        for (int g = 0; g < 2; ++g)
            for (int mesh : ht::kArmourMeshes[c][g])
                if (mesh >= 0)
                    m->Add(*this, g, mesh);
    }
}

void em0600::ApplyArmourMeshes()
{
    // Selects group 1 for a set bit and group 0 otherwise. All choices are made before the second
    // loop applies them.
    for (const ht::cArmourRow& r : ht::kArmour)
        if (cMeshCtrl* m = armourMeshes[r.control])
            m->Select((armourBits & r.bit) != 0 ? 1 : 0);
    for (cMeshCtrl* m : armourMeshes)
        if (m != nullptr)
            m->Apply();
}

// ---- seals

void em0600::ApplyPartSeals()
{
    for (int k = 0; k < kLimbs; ++k) {
        if (Limb(k) == nullptr)
            continue;
        // Opens the limbs with an index below the phase: phase 3 leaves 0, 1 and 2 unsealed and
        // seals the rest. The phase must therefore be set before the call.
        partSealed[k] = k < phase ? 0 : 1;
        PushLimb(k, Em0600Commands::kSeal, partSealed[k]);
    }
}

void em0600::SealOnePart(int index)
{
    if (Limb(index) == nullptr)
        return;
    int k = index;
    // If the asked limb is already sealed, the first present unsealed one is taken in its place,
    // so the call still closes one limb as long as any is open.
    if (partSealed[k] != 0) {
        k = -1;
        for (int i = 0; i < kLimbs; ++i)
            if (Limb(i) != nullptr && partSealed[i] == 0) {
                k = i;
                break;
            }
        if (k < 0)
            return;
    }
    partSealed[k] = 1;
    PushLimb(k, Em0600Commands::kSeal, 1);
}

namespace {

// The swap's rule: unseal those of a, b, c that are present and sealed
// while fewer than `phase` were counted, then seal as many other unsealed
// limbs from index 0. `now` seals at once, else asks for the flashes.
void SwapSealsBy(em0600& e, int a, int b, int c, bool now)
{
    if (e.phase == 0)
        return;
    const int picks[3] = {a, b, c};
    int n = 0;
    // Only limbs really unsealed are counted. In phase 3 with 0, 1 and 2 open, picks 2, 3, 4 skip
    // 2, open 3 and 4, then seal 0 and 1, so three stay open.
    for (int i = 0; i < 3 && n < e.phase; ++i) {
        const int k = picks[i];
        if (e.Limb(k) == nullptr || e.partSealed[k] == 0)
            continue;
        e.partSealed[k] = 0;
        e.PushLimb(k, Em0600Commands::kSeal, now ? 0 : 2);
        ++n;
    }
    for (int k = 0; k < em0600::kLimbs && n > 0; ++k) {
        // The picks are left out; otherwise the limbs just opened could be sealed again at once.
        if (k == a || k == b || k == c || e.Limb(k) == nullptr || e.partSealed[k] != 0)
            continue;
        // The record changes immediately in both modes; only the command value differs.
        e.partSealed[k] = 1;
        e.PushLimb(k, Em0600Commands::kSeal, now ? 1 : 3);
        --n;
    }
}

} // namespace

void em0600::SwapSeals(int a, int b, int c)
{
    SwapSealsBy(*this, a, b, c, false);
}

void em0600::SwapSealsNow(int a, int b, int c)
{
    SwapSealsBy(*this, a, b, c, true);
}

// em0600::RestoreCheckpoint (the room's restart), by the arena's boss
// checkpoint.
void em0600::RestoreCheckpoint()
{
    const std::uint32_t word = BossCheckpoint::ArenaWord();
    if (word == 0)
        return;
    if (word >= 4 && word <= 6) {
        stageProgress = 3;
        phase = 3;
        hp = 56000;
        ApplyPartSeals();
        StartAction(kActIdle);
    } else if (word >= 1 && word <= 3) {
        stageProgress = 3;
        phase = 4;
        hp = 68000;
        ApplyPartSeals();
        StartAction(kActStageCEnter);
    }
    CheckArmourBreaks(&Position());
    // Gives the next hit the restored value to compare with, so the jump in hp is not taken for
    // damage.
    lastHpWord = hp;
    HwDebugPrint("[em0600] checkpoint %u: phase %d at %d\n", word, phase, hp);
}
