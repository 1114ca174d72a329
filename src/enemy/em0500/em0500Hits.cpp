// em0500's hit intake: the ride release, then the first of the nine body
// volumes that took a hit down the chain guard effect, counter, deflect,
// flinch attack and the hit itself. The hit sounds by attack type.

#include "enemy/em0500.h"

#include "obj/HitSoundTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "player/SpawnAimedBullet.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em0500Hits {

// A range of hit types with both ends included, so {31, 31, 0} is the single type 31. The value is
// 0 throughout the tables in this namespace, because In asks only whether a type belongs.
struct cSpan {
    int first, last, value;
};
constexpr auto& kHitSounds = HitSoundTable::kBossSpans;
constexpr int kOtherSound = HitSoundTable::kBossOther;
constexpr cSpan kCounterTypes[] = {{11, 17, 0},   {20, 29, 0},   {31, 31, 0},   {33, 34, 0},   {36, 64, 0},
                                   {69, 75, 0},   {78, 79, 0},   {113, 114, 0}, {123, 123, 0}, {191, 191, 0},
                                   {219, 219, 0}};
constexpr cSpan kAfarFlinchTypes[] = {{37, 37, 0},   {46, 46, 0},   {64, 65, 0},   {113, 113, 0},
                                      {124, 127, 0}, {149, 150, 0}, {183, 184, 0}, {212, 213, 0},
                                      {279, 322, 0}, {325, 325, 0}};
// The reaction by type (the rest: 38 with effect 240).
constexpr cSpan kReactD[] = {{13, 13, 0},   {24, 25, 0},   {69, 70, 0},   {114, 114, 0}, {123, 123, 0},
                             {161, 161, 0}, {191, 191, 0}, {219, 219, 0}, {283, 283, 0}, {289, 289, 0}};
constexpr cSpan kReactA[] = {{20, 20, 0}, {33, 33, 0}, {198, 198, 0}};
constexpr cSpan kReactC[] = {{21, 21, 0}, {34, 34, 0}, {279, 282, 0}, {285, 285, 0}, {290, 291, 0}, {293, 294, 0}};
constexpr cSpan kReactKnockUp[] = {{284, 284, 0}, {292, 292, 0}};
// Hits of these types cannot take a living body below 1 hit point, so on their own they do not
// open the finisher window.
constexpr int kKeepOne[] = {18, 66, 67, 78, 264};
// Hits of these types get a reaction even while the armour or the timed state would absorb it.
constexpr int kArmourPierce[] = {18, 19, 66, 67, 68};
constexpr std::uint32_t kPlayerSounds = 0x10010;
constexpr int kDeflectSound = 218, kCoreBank = 1, kDeflectEffect = 10, kOwnHitEffect = 0;
constexpr int kEffectLight = 240, kEffectHeavy = 242;
constexpr float kShakeFrames = 10.0f, kLethalStop = 60.0f, kFlinchStop = 15.0f;
constexpr float kPi = 3.1415927f;

template <std::size_t N>
bool In(const cSpan (&spans)[N], int type)
{
    for (const cSpan& s : spans)
        if (type >= s.first && type <= s.last)
            return true;
    return false;
}

template <std::size_t N>
bool In(const int (&list)[N], int type)
{
    return std::find(std::begin(list), std::end(list), type) != std::end(list);
}

} // namespace em0500Hits

namespace hi = em0500Hits;

int em0500::HitSoundEntry(int type, bool slowMotion)
{
    const int entry = HitSoundTable::EntryOf(hi::kHitSounds, type, hi::kOtherSound);
    return slowMotion ? HitSoundTable::SlowEntry(entry) : entry;
}

void em0500::PlayHitSound(int type, std::uint32_t bank)
{
    const int entry = HitSoundEntry(type, SlowMotionManager::IsRunning() != 0);
    // A negative entry means that the type has no sound, so nothing is played.
    if (entry >= 0)
        PlaySe(entry, static_cast<int>(bank), 1, 0);
}

float em0500::CounterChance(int difficulty, int type)
{
    float chance = 0.5f;
    if (difficulty == 0 || difficulty == 1)
        chance = 0.25f;
    else if (difficulty == 3 || difficulty == 4)
        chance = 0.75f;
    // The doubled chance can pass 1, which simply makes the counter roll succeed each time: 0.75
    // becomes 1.5 at difficulty 3 or 4, while 0.25 becomes 0.5 at 0 or 1.
    return type == 113 ? chance * 2.0f : chance;
}

bool em0500::Counterable(int type)
{
    return hi::In(hi::kCounterTypes, type);
}

bool em0500::FlinchesFromAfar(int type)
{
    return hi::In(hi::kAfarFlinchTypes, type);
}

bool em0500::FromFront(const HitInfo& hit, float threshold)
{
    // The hit direction is reversed to point back to where the blow came from. A hit without
    // direction has no front, and returning early also avoids dividing by zero.
    D3DXVECTOR4 back(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
    const float len = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
    if (len <= 0.0f)
        return false;
    // The forward axis: local z turned by the yaw, then by the body's frame.
    const D3DXMATRIX& m = RotationMatrix();
    // The body's facing is its yaw inside its own frame, so it holds on walls too; at yaw 0 it is
    // the third row of the matrix. The result is compared as a cosine: a threshold of 0.5 would
    // accept 60 degrees to either side.
    const float s = std::sin(Angles().y), c = std::cos(Angles().y);
    const float fx = s * m._11 + c * m._31, fy = s * m._12 + c * m._32, fz = s * m._13 + c * m._33;
    return (fx * back.x + fy * back.y + fz * back.z) / len >= threshold;
}

// em0500::PreUpdate: the arena gimmick found, the ride release, then one
// body volume's hit a frame.
void em0500::PreUpdate()
{
    TickEffectCooldown();
    if (arenaGimmick.Get() == nullptr)
        if (cObj* g = ObjManager::FindActiveById(kArenaGimmick))
            arenaGimmick.Set(g);
    if (playerRiding != 0 && gPlayer != nullptr && rideGraceTimer <= 0.0f)
        if (cGameObj* g = ArenaGimmick(); g != nullptr && g->GetBone(0) != nullptr) {
            const D3DXMATRIX& root = g->GetBone(0)->world;
            const D3DXVECTOR4 d = gPlayer->centre - D3DXVECTOR4(root._41, root._42, root._43, 1.0f);
            // The limit is 30 units, squared. Beyond it the ride is ended through a command to the
            // player, and the method returns, so no hit is handled in the same frame.
            if (d.x * d.x + d.y * d.y + d.z * d.z > 900.0f) {
                FanOut(oldArenaGimmick).Release();
                // The player's late struggle end, taken at its next update,
                // takes the body into 29 at step 2.
                ObjCommandQueue::Push(gPlayer, kPlayerRideRelease, static_cast<std::int32_t>(serial));
                HwDebugPrint("[em0500] the rider is away from the arena\n");
                playerRiding = 0;
                return;
            }
        }
    // Volumes that were hit are not even looked at while the game is halted, the body is dead or
    // in event mode, or the protection from the last hit still runs.
    if (GameFlags::Test(6, 0x20000000u) || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyVolume(i);
        if (d.IsHit() == 0)
            continue;
        // One hit is handled per frame, even if several volumes report one. This keeps a single
        // blow that crosses several capsules from doing its damage more than once.
        HandleHit(HitFromVolume(d));
        return;
    }
}

int em0500::HandleHit(const HitInfo& hit)
{
    // The first step that claims the hit ends the chain, so a deflected or countered hit costs no
    // hit points. The order matters beyond priority, because the steps roll random numbers and
    // TryCounter keeps a count.
    if (PlayGuardEffect(&hit) != 0 || TryCounter(hit) != 0 || TryDeflect(hit) != 0 || TryFlinchAttack(hit) != 0)
        return 1;
    return TakeHit(hit);
}

int em0500::TryCounter(const HitInfo& hit)
{
    // 36 is 6 units squared, so only hits with the player close by can lead to a counter;
    // TryDeflect below works from 4 units outwards.
    if (gPlayer == nullptr || noReaction != 0 || stunTimer > 0.0f || playerDistSq > 36.0f ||
        SlowMotionManager::IsRunning() != 0)
        return 0;
    if (gRandom.RangeFloat(0.0f, 1.0f) > CounterChance(gGameProgress.difficulty, hit.type))
        return 0;
    if (!Counterable(hit.type))
        return 0;
    // Hits from the front always pass here; the others pass about one time in four.
    if (!FromFront(hit) && gRandom.RangeFloat(0.0f, 1.0f) > 0.25f)
        return 0;
    // The counter comes on the third hit that passes all the tests above. The count is not cleared
    // by hits that fail them, so the three need not follow one another; it starts over only after
    // a counter or a new Init.
    if (++counterHitCount < 3)
        return 0;
    ObjCommandQueue::Push(gPlayer, kPlayerRecoilRequest, 1);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    counterHitCount = 0;
    StartAction(kActCounter);
    return 1;
}

int em0500::TryDeflect(const HitInfo& hit)
{
    // The cast makes a negative type large, so only types 0 to 7 pass, and 16 is 4 units squared.
    // The action flags read here were left by the last Update.
    if (noReaction != 0 || reacting != 0 || pairHeld != 0 || armourTimer > 0.0f || noDeflectThisFrame != 0 ||
        SlowMotionManager::IsRunning() != 0 || playerDistSq < 16.0f || static_cast<unsigned>(hit.type) > 7u ||
        !FromFront(hit))
        return 0;
    // Half a unit back along the path of the hit, so the effect appears in front of the body:
    // contact (0, 1, 2) with direction (0, 0, 1) gives (0, 1, 1.5).
    const D3DXVECTOR4 at(hit.contact.x - hit.direction.x * 0.5f, hit.contact.y - hit.direction.y * 0.5f,
                         hit.contact.z - hit.direction.z * 0.5f, 1.0f);
    ::SpawnHitEffect(*this, hi::kCoreBank, hi::kDeflectEffect, at, hit.direction, 0, 0.0f);
    if (gPlayer != nullptr) {
        gPlayer->PlaySe(hi::kDeflectSound, static_cast<int>(hi::kPlayerSounds), 1, 0);
        const D3DXVECTOR4 reversed(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
        // The shot goes back from the contact point, along the reversed direction, with the type
        // and damage it arrived with.
        SpawnAimedBullet(this, hit.type, hit.contact, reversed, hit.damage);
    }
    // Starts at step 1 when the guard is already up, so a series of shots does not raise it from
    // the beginning each time.
    StartAction(kActGuard, guardRaised != 0 ? 1 : 0);
    return 1;
}

int em0500::TryFlinchAttack(const HitInfo& hit)
{
    if (noReaction != 0 || pairHeld != 0 || stunTimer > 0.0f || SlowMotionManager::IsRunning() != 0 ||
        static_cast<unsigned>(hit.type) <= 7u)
        return 0;
    // Once 500 damage has gathered, each further hit has about one chance in four. The roll is
    // made only after the total is reached.
    bool wanted = forceFlinchAttack != 0 || (flinchDamage >= 500 && gRandom.RangeFloat(0.0f, 1.0f) > 0.75f);
    if (!wanted && gPlayer != nullptr && FlinchesFromAfar(hit.type)) {
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        // 64 is 8 units squared: hits of the listed types from farther away than that provoke the
        // attack without any roll.
        wanted = d.x * d.x + d.y * d.y + d.z * d.z > 64.0f;
    }
    if (!wanted)
        return 0;
    // The hit that sets off the attack does no damage, and the timer shields the start of the
    // swing. The damage total starts again from zero.
    noDamageTimer = hi::kFlinchStop;
    flinchDamage = 0;
    const float r = gRandom.RangeFloat(0.0f, 1.0f);
    StartAction(r <= 0.33f ? kActSwipeA : r <= 0.66f ? kActSwipeB : kActSwipeC);
    return 1;
}

// em0500::TakeHit. In: the hit. Out: the hit record, the damage (a lethal
// hit leaves 1 and opens the finisher window), the sound and effects and
// the reaction; 1 when a reaction started.
void em0500::TakeHitDamage(const HitInfo& hit, std::uint32_t bank)
{
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4& v = hit.direction;
    const float lx = v.x * inv._11 + v.y * inv._21 + v.z * inv._31;
    const float lz = v.x * inv._13 + v.y * inv._23 + v.z * inv._33;
    // The direction is first turned into the body's frame, and adding pi turns the way the hit
    // travels into the way it came from. A hit travelling along local -z gives pi + pi, which
    // wraps to 0; with yaw 0 the relative angle is then 0, straight from the front.
    hitFromAngle = WrapAngle(std::atan2(lx, lz) + hi::kPi);
    hitRelAngle = WrapAngle(hitFromAngle - Angles().y);
    hitRelAngleAbs = std::fabs(hitRelAngle);
    lastHitType = hit.type;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    lastAttackerId = hit.attacker != nullptr ? static_cast<std::int32_t>(hit.attacker->objId) : -1;

    if (noComboCredit == 0)
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    // The hit points from before the damage are kept so that the rule below lifts only a body that
    // was alive. With 5 left, a type 66 hit of 20 damage leaves 1.
    const std::int32_t before = hp;
    ApplyDamage(hit.damage, 0, 0);
    // Negative damage is counted as 0, so it cannot lower the total that TryFlinchAttack waits
    // for.
    flinchDamage += std::max(hit.damage, 0);
    if (hi::In(hi::kKeepOne, hit.type) && before >= 1)
        hp = std::max(hp, 1);

    PlayHitSound(hit.type, bank);
    // The hit stop applies only when the player itself is the attacker; other attackers do not
    // freeze the body.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hit.type != 27 && hit.type != 277)
        ::SpawnHitEffect(*this, static_cast<int>(bank), hi::kOwnHitEffect, hit.contact, hit.direction, 4, 0.0f);
    // Takes the larger value, so a longer protection that is already running is not cut to 3
    // frames.
    noDamageTimer = std::max(noDamageTimer, 3.0f);

}

int em0500::TakeHit(const HitInfo& hit)
{
    TakeHitDamage(hit, kOwner);
    // A lethal hit is turned into 1 hit point, so the body stays alive for the finisher; the long
    // protection keeps further hits from landing while that window opens.
    if (hp <= 0) {
        hp = 1;
        noDamageTimer = hi::kLethalStop;
        dying = 1;
        StartAction(kActFinisherWindow);
        return 1;
    }
    // Armour and the timed state take away only the reaction: the damage, sound and effects were
    // already dealt with above, and a short shake shows the hit.
    if ((armourTimer > 0.0f || timedStateActive != 0) && CanFlinch(hit.type) != 0 &&
        !hi::In(hi::kArmourPierce, hit.type)) {
        shakeFrames = hi::kShakeFrames;
        return 0;
    }
    const int t = hit.type;
    // Types 0 to 10 do damage and shake the body but do not interrupt its action.
    if (t >= 0 && t <= 10) {
        shakeFrames = hi::kShakeFrames;
        return 0;
    }
    if (t == 277) {
        if (groundFlag != 0 && reacting == 0)
            StartAction(kActHitReactA);
        shakeFrames = hi::kShakeFrames;
        return 0;
    }
    const D3DXVECTOR3 at(hit.contact.x, hit.contact.y, hit.contact.z);
    const auto effect = [&](int n) {
        EspManager::CallEffectAt(hi::kCoreBank, n, &timeScaleHandle, &at, nullptr, 0, nullptr, 0);
    };
    // The four tables share no type, so the order of these tests does not matter now; a type added
    // to two of them would follow the earlier test. Neighbouring numbers can differ: 283 gives
    // reaction D, 284 the knock-up and 285 reaction C.
    if (hi::In(hi::kReactD, t)) {
        effect(hi::kEffectHeavy);
        StartAction(kActHitReactD);
    } else if (hi::In(hi::kReactA, t)) {
        effect(hi::kEffectLight);
        StartAction(kActHitReactA);
    } else if (hi::In(hi::kReactC, t)) {
        effect(hi::kEffectHeavy);
        StartAction(kActHitReactC);
    } else if (hi::In(hi::kReactKnockUp, t)) {
        effect(hi::kEffectHeavy);
        StartAction(kActKnockUp);
    } else {
        effect(hi::kEffectLight);
        StartAction(kActHitReactB);
    }
    return 1;
}
