// em0400's hit intake: the closed body deflects (sparks, ricochets made by
// the player's shot maker, the deflect hit stop) and its pods take the
// damage, one pod a frame; the exposed body takes it down to the floor of
// 40000 until a stage lifts it. The reactions (damage 62, staggers 63/64,
// the wall-stage down 54, the small form's death 68) start from here.

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "enemy/em0400/em0400Shared.h"

#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cAddMotion.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/TargetManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace em0400Hits {

constexpr float kPi = 3.1415927f;
// Both are compared with staggerDamage by a strict greater-than, so a sum of exactly 7500 or 1000
// does not stagger yet.
constexpr std::int32_t kStagger = 7500, kSmallStagger = 1000;
constexpr float kSparkRest = 60.0f, kMinHitStop = 3.0f;
constexpr int kSparkBank = 1, kSpark = 151, kRicochetSpark = 10;
constexpr int kPlayerBank = 0x10010, kRicochetSound = 218, kDeflectSound = 138;
constexpr int kHitEffect = 4;
// Attack types that cannot finish a victim: TakeHit leaves it at least 1 hit point.
constexpr int kKeepOne[] = {18, 66, 67, 78, 264};
// Part k's broken effect.
constexpr int kBrokenEffect[em0400::kParts] = {56, 58, 57, 59};
// Pod k's effect gets key 4 + k. ActDamage ends keys 4 and 5 and ActRidden ends key 4 by plain
// number, so a new base here must be carried over to them.
constexpr int kBrokenKey = 4;

struct cSoundRange {
    int first, last, sound;
};
// Both ends of a range are inclusive and the first match wins. A sound of -1 means silence, as for
// type 277; types in no row get kOtherSound.
constexpr cSoundRange kSounds[] = {
    {0, 2, 47},     {4, 4, 47},     {3, 3, 57},     {5, 7, 48},     {11, 11, 40},   {14, 15, 40},
    {18, 19, 40},   {26, 27, 40},   {257, 257, 40}, {264, 265, 40}, {13, 13, 50},   {24, 25, 50},
    {46, 46, 50},   {191, 191, 50}, {219, 219, 50}, {20, 20, 43},   {31, 33, 43},   {215, 215, 43},
    {47, 112, 49},  {261, 261, 49}, {268, 268, 49}, {113, 114, 52}, {116, 135, 54}, {152, 169, 54},
    {229, 243, 53}, {254, 254, 53}, {279, 285, 58}, {289, 292, 58}, {408, 408, 58}, {277, 277, -1},
};
constexpr int kOtherSound = 41;

// The attack types that get the spark from the closed body but neither the hit stop nor the
// repelled mark.
bool SparkOnly(int t)
{
    return t == 8 || t == 9 || t == 222 || t == 223 || (t >= 256 && t <= 269) || (t >= 271 && t <= 278) ||
           (t >= 324 && t <= 326);
}

// Gives a point half a unit before the contact, against the hit's travel, whatever the length of
// the direction. Contact (10, 0, 0) with direction (0, 0, 2) gives (10, 0, -0.5). A zero direction
// returns the contact itself and avoids the division.
D3DXVECTOR4 BackAlong(const HitInfo& hit)
{
    D3DXVECTOR4 d = hit.direction;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    D3DXVECTOR4 p = hit.contact;
    if (len > 0.0f) {
        p.x -= 0.5f * d.x / len;
        p.y -= 0.5f * d.y / len;
        p.z -= 0.5f * d.z / len;
    }
    p.w = 1.0f;
    return p;
}

} // namespace em0400Hits

namespace ht = em0400Hits;

bool em0400::KeepsOneHp(int type)
{
    return std::find(std::begin(ht::kKeepOne), std::end(ht::kKeepOne), type) != std::end(ht::kKeepOne);
}

int em0400::HitSoundFor(int type, bool slowMotion)
{
    int n = ht::kOtherSound;
    for (const ht::cSoundRange& r : ht::kSounds)
        if (type >= r.first && type <= r.last) {
            n = r.sound;
            break;
        }
    // Slow motion swaps the looked-up sound: type 50 gives 49 and then 55, and a type in no row
    // gives 41 and then 46. Sounds outside these two groups stay as they are.
    if (slowMotion) {
        if (n == 40 || n == 41 || n == 43 || n == 50)
            n = 46;
        else if (n == 49)
            n = 55;
    }
    return n;
}

void em0400::PlayHitSe(int type, const D3DXVECTOR4& position)
{
    const int n = HitSoundFor(type, SlowMotionManager::IsRunning() != 0);
    if (n >= 0)
        PlaySeAtPos(position, n, static_cast<int>(kOwner), 1, 0);
}

// em0400::PreUpdate: nothing while halted, dead, in hit stop or in an
// event; the exposed body's first hit volume; else the shell's and then
// the first pod hit this frame.
void em0400::PreUpdate()
{
    // Called ahead of the early return, so it also runs in frames that take no hits.
    TickEffectCooldown();
    // TakeHit leaves noDamageTimer at 3 or more, so one counted hit closes this gate until the
    // timer is back at zero.
    if (em0400Shared::Halted() || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    // The return after the loop keeps the pods from being tested at all while the body is exposed.
    if (bodyExposed != 0) {
        for (int i = 0; i < kHurtVolumes; ++i)
            if (hurt_[i] != nullptr && hurt_[i]->IsHit() != 0) {
                TakeHit(HitFromVolume(*hurt_[i]), *this);
                PlayHitReaction(0);
                break;
            }
        return;
    }
    // OnShellHit returns 1 whenever there is a player, so a shell hit uses up the frame and a pod
    // hit in the same frame is not taken. Without a player it returns 0 and the pods are still
    // tested.
    for (int i = 0; i < kHurtVolumes; ++i)
        if (hurt_[i] != nullptr && hurt_[i]->IsHit() != 0)
            if (OnShellHit(HitFromVolume(*hurt_[i])) != 0)
                return;
    for (int k = 0; k < kParts; ++k) {
        em0404* p = Part(k);
        if (p == nullptr || p->hp < 1)
            continue;
        if (cDmgWk* d = p->GetHitVolume()) {
            TakeHit(HitFromVolume(*d), *p);
            // Reaction index 0 means the body, so pod k is passed as k + 1.
            PlayHitReaction(k + 1);
            return;
        }
    }
}

// em0400::TakeHit. In: a counted hit on the body or one of its pods. Out:
// the hit record, the damage (a pod's queued to it), the sound, effects and
// hit stop, and the reaction. 1.
int em0400::TakeHit(const HitInfo& hit, cGameObj& victim)
{
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4& d = hit.direction;
    const float lx = d.x * inv._11 + d.y * inv._21 + d.z * inv._31;
    const float lz = d.x * inv._13 + d.y * inv._23 + d.z * inv._33;
    // Adding pi turns the direction of travel round to point back to where the blow came from: a
    // transformed direction of (0, 0, 1) gives atan2 0 and so an angle of pi.
    hitAngle = WrapAngle(std::atan2(lx, lz) + ht::kPi);
    hitAngleRel = WrapAngle(hitAngle - Angles().y);
    hitAngleAbs = std::fabs(hitAngleRel);
    hitType = hit.type;
    hitDir = hit.direction;
    lastHitAttacker = hit.attacker;
    lastAttackerId = hit.attacker != nullptr ? static_cast<std::int32_t>(hit.attacker->objId) : -1;

    const bool onPart = &victim != this;
    // These flags only decide whether the player is notified; gauge and damage below go ahead
    // either way. During a wall phase, body hits count even with bodyHitsUncounted set.
    if (finisherOffered == 0) {
        const bool counted = onPart ? partHitsUncounted == 0 : (bodyHitsUncounted == 0 || wallPhase != 0);
        if (counted)
            NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    }
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);

    // Negative damage becomes 0, so a hit cannot add hit points.
    const std::int32_t damage = std::max(hit.damage, 0);
    std::int32_t partAfter = 0;
    if (onPart) {
        // The pod's new value is worked out here but only queued, so victim.hp still holds the old
        // one for the rest of this call. With 300 left, 500 damage gives 0, or 1 if the type is
        // 18.
        partAfter = damage >= victim.hp ? 0 : victim.hp - damage;
        if (KeepsOneHp(hit.type) && victim.hp >= 1)
            partAfter = std::max(partAfter, 1);
        ObjCommandQueue::Push(&victim, Em0400Commands::kSetHp, partAfter);
        if (partAfter <= 0) {
            ObjCommandQueue::Push(&victim, Em0400Commands::kKill, 0);
            ObjCommandQueue::Push(&victim, Em0400Commands::kFocus, 0);
        }
    } else {
        const std::int32_t before = hp;
        hp = damage >= hp ? 0 : hp - damage;
        // The sums take the real loss before the floor is applied. At 41000, a hit of 3000 adds
        // 3000 to both although hp is then raised from 38000 to 40000; overkill adds no more than
        // the hp that was left.
        staggerDamage += before - hp;
        wallDamage += before - hp;
        if (noHpFloor == 0 && hp < kHpFloor)
            hp = kHpFloor;
        if (KeepsOneHp(hit.type) && hp < 1)
            hp = 1;
    }

    PlayHitSe(hit.type, hit.contact);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hit.type != 27 && hit.type != 277)
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), ht::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    // The pod's hit points are queued to it: its break counts them now.
    CheckPartsBroken(onPart ? &victim : nullptr, partAfter);
    // The maximum keeps a longer timer that is already running.
    noDamageTimer = std::max(noDamageTimer, ht::kMinHitStop);

    // ActDamage holds reactionLock at 1 through its early steps, which keeps further hits from
    // restarting the reaction.
    const bool locked = reactionLock != 0;
    if (onPart) {
        if (bodyExposed != 0)
            return 1;
        // The pod just hit is judged by partAfter because its own hp is not updated yet. If the
        // others are at 0 and the last falls from 200 to 0, the damage reaction starts on this
        // hit.
        bool anyLeft = false;
        for (int k = 0; k < kParts; ++k)
            if (const em0404* p = Part(k))
                anyLeft = anyLeft || (p == &victim ? partAfter : p->hp) > 0;
        if (!anyLeft && !locked)
            StartAction(kActDamage);
        return 1;
    }
    // The clamp above stops hp exactly at the floor, so the test needs the equal case. While the
    // floor holds, the death and stagger branches below are not reached.
    if (noHpFloor == 0) {
        if (hp <= kHpFloor && !locked)
            StartAction(kActDamage);
        return 1;
    }
    // Only the small form dies here; otherwise hp goes back to 1, which is also the value the wall
    // phase waits for.
    if (hp <= 0) {
        if (smallForm != 0) {
            StartAction(kActSmallDeath);
            return 1;
        }
        hp = 1;
    }
    if (smallForm != 0) {
        if (staggerDamage > ht::kSmallStagger) {
            staggerDamage = 0;
            StartAction(kActSmallStagger);
        }
    } else if (wallPhase != 0) {
        if (!locked && hp <= 1) {
            // Set at once, so the next hit cannot start the wall-stage fall a second time.
            reactionLock = 1;
            StartAction(kActWallDown);
        }
    } else if (staggerDamage > ht::kStagger) {
        staggerDamage = 0;
        StartAction(kActStagger);
    }
    return 1;
}

// em0400::OnShellHit: the closed body's answer by attack type. 0 without a
// player.
int em0400::OnShellHit(const HitInfo& hit)
{
    if (gPlayer == nullptr)
        return 0;
    ++shellHits;
    const int t = hit.type;
    // At most one spark per cooldown, however many hits land in between.
    const auto spark = [this, &hit] {
        if (sparkCooldown <= 0.0f) {
            sparkCooldown = ht::kSparkRest;
            ::SpawnHitEffect(*this, ht::kSparkBank, ht::kSpark, ht::BackAlong(hit), hit.direction, 0, 0.0f);
        }
    };
    const auto deflectStop = [this, &hit] {
        if (hit.attacker != nullptr && hit.attacker == gPlayer) {
            SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
            TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkRepelled);
        }
    };
    // The shot is sent back with the reversed direction and the hit's own damage. If the hook is
    // null, sound and effect still play and the hit is still answered, but ricochets does not go
    // up.
    if ((t >= 0 && t <= 7) || t == 10) {
        PlaySe(ht::kRicochetSound, ht::kPlayerBank, 0, 0);
        ::SpawnHitEffect(*this, ht::kSparkBank, ht::kRicochetSpark, ht::BackAlong(hit), hit.direction, 0, 0.0f);
        const D3DXVECTOR4 back(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
        if (const auto make = ObjPlayerHooks().spawnAimedBullet) {
            make(this, t, hit.contact, back, hit.damage);
            ++ricochets;
        }
        return 1;
    }
    // Here an attacker of any kind causes the freeze and the mark, whereas deflectStop asks for
    // the player.
    if (t >= 279 && t <= 322) {
        if (hit.attacker != nullptr) {
            SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(t), false)));
            TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkRepelled);
            PlaySe(ht::kDeflectSound, static_cast<int>(kOwner), 0, 0);
        }
        return 1;
    }
    spark();
    if (!ht::SparkOnly(t))
        deflectStop();
    return 1;
}

void em0400::PlayHitReaction(int index)
{
    // Without the additive motion the flinch commands below are not queued either.
    if (hitAddMotion == nullptr)
        return;
    int n = 0x207;
    // Pods use consecutive motions from 0x203, so index 2 plays 0x204. Index 0 picks 0x207 or
    // 0x208 at about even odds and makes the face flinch.
    if (index >= 1 && index <= kParts) {
        n = 0x203 + (index - 1);
        if (em0404* p = Part(index - 1))
            ObjCommandQueue::Push(p, Em0400Commands::kFlinch, 0);
    } else {
        if (random.RangeFloat(0.0f, 1.0f) <= 0.5f)
            n = 0x208;
        if (cObj* face = em0403Child.Get(); face != nullptr && !face->IsRetired())
            ObjCommandQueue::Push(face, Em0400Commands::kFlinch, 0);
    }
    if (const MotFile m = Motions().FindMotion(n)) {
        hitAddMotion->Play(m, 0.0f, 1.0f, 0);
        hitAddPlaying = 1;
    }
}

// Marks each pod at zero hit points as broken and starts its effect once. The bit stays set until
// a revival clears it, so it must be cleared with each revival or the next break shows nothing.
// hitPartHp stands in for the hit pod's outdated hp; with a null hitPart, pods are judged by their
// own hp.
void em0400::CheckPartsBroken(const cGameObj* hitPart, std::int32_t hitPartHp)
{
    for (int k = 0; k < kParts; ++k) {
        const em0404* p = Part(k);
        const std::uint32_t bit = kPartBroken0 >> k;
        if (p == nullptr || (partFlags & bit) != 0)
            continue;
        if ((p == hitPart ? hitPartHp : p->hp) > 0)
            continue;
        partFlags |= bit;
        // Keyed 4-7 to the body: the pod's revival fades it.
        EspManager::CallEffectOnObject(kOwner, ht::kBrokenEffect[k], &timeScaleHandle, this, ht::kBrokenKey + k, this,
                                       0);
    }
}
