// em1000's hit intake: at most one hit a frame from the five hurt volumes,
// through the guard, the counter after three hits, the deflection of shots,
// the escape once enough damage piled up, and the ordinary hit with its
// damage, cue, effects and reaction.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000Shared.h"
#include "enemy/em1000/Em1000Names.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "player/SpawnAimedBullet.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em1000Hits {

// Turns the touched hurt volumes into one HitInfo and passes it along a chain of stages that ends
// at the first non-zero return. PreUpdate gates the frame and picks the volume; RunHitChain then
// tries guard, counter, deflection and escape before TakeHit applies the damage. The stages share
// state across hits: counterHits builds up to the counter, escapeDamage grows in TakeHit and is
// spent in TryEscape, and noDamageTimer closes PreUpdate's gate. The tables sort attack types by
// number for these decisions and for the sound cue.
constexpr int kBurstA = 266, kBurstB = 267;

// Both ends are inclusive, so a single type is written twice, as in {31, 31}.
struct cRange {
    int first, last;
};
constexpr cRange kCounterTypes[] = {{11, 17}, {20, 29}, {31, 31},   {33, 34},   {36, 64},   {69, 75},  {78, 79},
                                    {113, 114}, {123, 123}, {191, 191}, {219, 219}};
constexpr cRange kHalfEscapeTypes[] = {{13, 13},   {24, 25},   {37, 37},   {46, 46},   {64, 65},   {69, 70},
                                       {113, 113}, {123, 127}, {149, 150}, {183, 184}, {191, 191}, {212, 213},
                                       {219, 219}, {261, 261}, {279, 322}};
struct cCue {
    int first, last, cue;
};
// The lookup stops at the first matching row. The rows don't overlap now, so their order is free;
// a new overlapping row would make it matter. A type in no row, such as 22, gets kOtherCue.
constexpr cCue kCues[] = {
    {0, 2, 25},     {4, 4, 25},     {3, 3, 42},     {5, 7, 26},     {12, 12, 17},   {18, 20, 17},   {23, 23, 17},
    {31, 33, 17},   {36, 45, 17},   {264, 265, 17}, {13, 13, 28},   {24, 25, 28},   {46, 46, 28},   {191, 191, 28},
    {219, 219, 28}, {16, 17, 19},   {21, 21, 19},   {28, 30, 19},   {34, 34, 19},   {222, 223, 19}, {262, 263, 19},
    {266, 267, 19}, {273, 276, 19}, {47, 112, 27},  {268, 268, 27}, {113, 114, 30}, {116, 135, 112},
    {152, 169, 112}, {229, 243, 31}, {254, 254, 31}, {257, 257, 32},
};
constexpr int kOtherCue = 16;

template <std::size_t N>
bool InRanges(const cRange (&ranges)[N], int type)
{
    for (const cRange& r : ranges)
        if (type >= r.first && type <= r.last)
            return true;
    return false;
}

// Draws a new number on each call, so two calls in one condition are independent chances.
float Roll()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

bool KeepsOneHp(int type)
{
    return type == 18 || type == 66 || type == 67 || type == 78 || type == 264;
}

} // namespace em1000Hits

namespace ht = em1000Hits;
namespace sh = em1000Shared;

int em1000::HitSoundCue(int type, bool slowMotion)
{
    int cue = ht::kOtherCue;
    for (const ht::cCue& c : ht::kCues)
        if (type >= c.first && type <= c.last) {
            cue = c.cue;
            break;
        }
    // Slow motion swaps the finished cue, not the type: type 50 finds cue 27 and plays 43, type 13
    // finds 28 and plays 41. Cues such as 25 or 112 pass unchanged.
    if (slowMotion) {
        if (cue == 16 || cue == 17 || cue == 19 || cue == 28)
            cue = 41;
        else if (cue == 27)
            cue = 43;
    }
    return cue;
}

void em1000::PlayHitSound(int type)
{
    PlaySe(HitSoundCue(type, SlowMotionManager::IsRunning() != 0), static_cast<int>(kOwner), 1, 0);
}

bool em1000::CountsForCounter(int type)
{
    return ht::InRanges(ht::kCounterTypes, type);
}

// The result selects the odds in TryEscape: 1 and 2 can escape without the damage threshold, 0
// needs it.
int em1000::EscapeKind(int type)
{
    if (ht::InRanges(ht::kHalfEscapeTypes, type))
        return 1;
    return type == 325 ? 2 : 0;
}

// Its forward axis (the root node's turn: the rotation matrix alone holds
// no yaw) against the reversed, normalised attack direction.
float em1000::FrontDot(const HitInfo& hit)
{
    const D3DXVECTOR4& d = hit.direction;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A hit without a usable direction counts as fully frontal, which also avoids dividing by
    // zero.
    if (len <= 1.0e-6f)
        return 1.0f;
    const D3DXMATRIX r = sh::Unscaled(Root().world);
    // The minus makes an attack flying straight into the face give 1 and one from behind give -1.
    return -(r._31 * d.x + r._32 * d.y + r._33 * d.z) / len;
}

// The lowest index wins when several volumes are touched; -1 means no hit to take.
int em1000::FirstTakenVolume(std::span<const int, kHurtVolumes> types, bool ignoreBursts)
{
    for (int i = 0; i < kHurtVolumes; ++i) {
        const int t = types[static_cast<std::size_t>(i)];
        // A skipped burst doesn't end the search, so a later volume can still supply the frame's
        // hit.
        if (t < 0 || (ignoreBursts && (t == ht::kBurstA || t == ht::kBurstB)))
            continue;
        return i;
    }
    return -1;
}

void em1000::PreUpdate()
{
    TickEffectCooldown();
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    // A pull takes the whole frame: the flinch starts and the hurt volumes aren't read.
    if (pullWord != 0 && rideObj.Get() == nullptr) {
        velocity.y = -0.3f;
        PlaySe(21, static_cast<int>(kOwner), 1, 0);
        Start(kActFlinch);
        return;
    }
    int types[kHurtVolumes];
    for (int i = 0; i < kHurtVolumes; ++i)
        types[i] = hurtVolume(i).IsHit() != 0 ? hurtVolume(i).attackType : -1;
    const int taken = FirstTakenVolume(types, ignoreBurstTimer > 0.0f);
    if (taken < 0)
        return;
    RunHitChain(HitFromVolume(hurtVolume(taken)));
}

void em1000::RunHitChain(const HitInfo& hit)
{
    // The order matters because a stage can change state and still return 0: a first or second
    // counted hit raises counterHits in TryCounter, then goes on to deflection, escape or damage.
    if (PlayGuardEffect(&hit) != 0 || TryCounter(hit) != 0 || TryDeflect(hit) != 0 || TryEscape(hit) != 0)
        return;
    // Taken with the gauge at 400 or more: the player's last enemy hit so
    // (queued: the player takes it on its own worker).
    if (TakeHit(hit) != 0 && gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
}

int em1000::TryCounter(const HitInfo& hit)
{
    if (gPlayer == nullptr || busyWord != 0 || stunTimer > 0.0f || playerDistSq > 36.0f || noCounter != 0 ||
        rideObj.Get() != nullptr || SlowMotionManager::IsRunning() != 0)
        return 0;
    const int d = Difficulty();
    // Type 113 doubles this: 0.25 becomes 0.5, while 0.75 becomes 1.5, which no roll exceeds.
    float chance = d == 0 || d == 1 ? 0.25f : d == 3 || d == 4 ? 0.75f : 0.5f;
    if (hit.type == 113)
        chance *= 2.0f;
    if (ht::Roll() > chance || !CountsForCounter(hit.type))
        return 0;
    // Below 0.3 the attack comes from more than about 72 degrees off the front, and about three in
    // four such hits are dropped here. Frontal hits skip the second roll.
    if (FrontDot(hit) < 0.3f && ht::Roll() > 0.25f)
        return 0;
    // Hits rejected above leave the count alone, so the three need not be consecutive.
    if (++counterHits < 3)
        return 0;
    // The player's recoil request, from this worker: through its queue.
    ObjCommandQueue::Push(gPlayer, kPlayerRecoilRequest, 1);
    if (hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    counterHits = 0;
    Start(kActCounter);
    return 1;
}

int em1000::TryDeflect(const HitInfo& hit)
{
    // The distance is squared: closer than 4 units nothing is deflected.
    if (groundFlag == 0 || busyWord != 0 || reactBlock != 0 || reactingWord != 0 || reactWordC != 0 ||
        armorTimer > 0.0f || flinchCooldown > 0.0f || attackActive != 0 || rideObj.Get() != nullptr ||
        SlowMotionManager::IsRunning() != 0 || timedStateActive != 0 || playerDistSq < 16.0f)
        return 0;
    if (hit.type < 0 || hit.type > 7 || FrontDot(hit) < 0.3f)
        return 0;
    PlaySe(9, static_cast<int>(kOwner), 1, 0);
    D3DXVECTOR4 dir = hit.direction;
    // With w cleared, the offset below moves the point back along the shot's path without changing
    // the contact's w.
    dir.w = 0.0f;
    const D3DXVECTOR4 at = hit.contact - dir * 0.5f;
    SpawnHitEffect(1, 10, at, hit.direction, 0, 0.0f);
    if (gPlayer != nullptr)
        SpawnAimedBullet(this, hit.type, at, dir * -1.0f, hit.damage);
    // Given the 4 unit minimum above, kind 3 answers between 4 and 15 units about one time in
    // four: a jump under 8 units, kActAirString from there on.
    if (Kind() == 3 && holdRequest == 0 && playerDistSq > 6.25f && playerDistSq < 225.0f && ht::Roll() > 0.75f)
        Start(playerDistSq < 64.0f ? kActJump : kActAirString);
    else
        Start(kActDeflect);
    return 1;
}

int em1000::TryEscape(const HitInfo& hit)
{
    if (busyWord != 0 || reactBlock != 0 || reactWordC != 0 || stunTimer > 0.0f || noCounter != 0 ||
        rideObj.Get() != nullptr || SlowMotionManager::IsRunning() != 0)
        return 0;
    const int d = Difficulty();
    // TakeHit adds to escapeDamage after this stage, so a hit counts towards the threshold from
    // the next hit on.
    const int threshold = d == 2 ? 300 : d == 3 || d == 4 ? 200 : 600;
    const bool reached = escapeDamage >= threshold;
    bool due = false;
    if (gPlayer == nullptr) {
        due = reached;
    } else {
        switch (EscapeKind(hit.type)) {
        // Kind 3 gets a second independent roll: 0.5 + 0.5 * 0.5 gives about 75 percent here, and
        // 0.25 + 0.75 * 0.25 about 44 percent in case 2.
        case 1: due = ht::Roll() > 0.5f || (Kind() == 3 && ht::Roll() >= 0.5f); break;
        case 2: due = ht::Roll() > 0.75f || (Kind() == 3 && ht::Roll() >= 0.75f); break;
        default: due = reached && ht::Roll() > 0.75f; break;
        }
    }
    if (forceEscape != 0)
        due = true;
    // Placed last so that it overrides even forceEscape while the threshold isn't reached.
    if (IsSpecialGameMode() != 0 && !reached)
        due = false;
    if (!due)
        return 0;
    escapeDamage = 0;
    dodgeCount = 0;
    noDamageTimer = 15.0f;
    if ((level == 0 || roomFixedDodge != 0) && wallEscapeWait <= 0.0f) {
        Start(kActDodge, 4);
        return 1;
    }
    // Beyond 45 degrees a failed roll goes straight to the random dodge; the companion run is
    // considered only at smaller angles or without a player.
    if (gPlayer != nullptr && PlayerAngle() > 0.7853982f) {
        if (ht::Roll() > 0.5f) {
            Start(kActJump);
            return 1;
        }
    } else if (companion.Get() != nullptr && UpDot() > 0.7f && playerDistSq > 64.0f) {
        Start(kActCompanionRun);
        return 1;
    }
    Start(kActDodge, 1 + gRandom.RangeInt(0, 3));
    return 1;
}

// Returns 0 only for reaction class 0, which keeps RunHitChain from offering this enemy as the
// player's target.
int em1000::TakeHit(const HitInfo& hit)
{
    const int type = hit.type;
    const int reaction = GetHitReactionClass(&hit);
    const D3DXVECTOR4 local = sh::Through(hit.direction, InverseRotationMatrix());
    // The added half turn points the angle back to where the attack came from. The inverse
    // rotation holds no yaw, so the next line subtracts the body's own to get the relative angle.
    hitAngle = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitRelAngle = WrapAngle(hitAngle - Angles().y);
    hitRelAngleAbs = std::fabs(hitRelAngle);
    lastHitAttacker = hit.attacker;
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    escapeDamage += hit.damage;
    // Must come before the hp test further down, or these types could start the defeated branch.
    if (ht::KeepsOneHp(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    // Without the null test, a hit with no attacker would match an absent player.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    if (type != 27 && type != 277)
        SpawnHitEffect(static_cast<int>(kOwner), type <= 4 ? 3 : 1, hit.contact, hit.direction, 0, 0.0f);
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    HwDebugPrint("[em1000] hit type %d damage %d, hit points %d\n", type, static_cast<int>(hit.damage),
                 static_cast<int>(hp));
    // Returns 1 so callers can return it directly: the hit counts as taken, but no new action
    // starts.
    const auto shake = [this] {
        shakeTimer = 10.0f;
        return 1;
    };
    const auto effect = [this](int n) { SpawnHitEffect(1, n, Position(), D3DXVECTOR4(0, 0, 1, 0), 0, 0.0f); };
    // While riding, this branch decides alone: above 10000 hit points it just shakes, otherwise
    // the bike is lost whatever the reaction class.
    if (rideObj.Get() != nullptr) {
        if (hp > 10000)
            return shake();
        // The wreck retires itself once its countdown ends.
        HwDebugPrint("[em1000] its bike breaks down\n");
        Em1000Names::BreakDown(rideObj.Get());
        rideObj.Clear();
        Start(kActBlown);
        return 1;
    }
    if (hp <= 0) {
        hp = 0;
        Start(kActBlown, pairedWord != 0 ? 1 : 0);
        return 1;
    }
    // These types break through armour and the timed state, which otherwise reduce a flinching hit
    // to a shake.
    const bool heavy = type == 18 || type == 19 || type == 66 || type == 67 || type == 68;
    if ((armorTimer > 0.0f || timedStateActive != 0) && CanFlinch(type) != 0 && !heavy)
        return shake();
    const bool air = groundFlag == 0;
    const auto ordinary = [&] {
        if (flinchCooldown > 0.0f)
            return shake();
        effect(240);
        if (air) {
            velocity.y = 0.1f;
            Start(kActAirFlinch);
        } else {
            Start(reaction == 4 || reaction == 6 || reaction == 20 || reaction == 21 ? kActFlinchUp : kActFlinch);
        }
        return 1;
    };
    switch (reaction) {
    case 0:
        // Undoes the minimum of 3 set above, so a hit can land again next frame. The damage
        // already applied stays.
        noDamageTimer = 0.0f;
        shakeTimer = 10.0f;
        return 0;
    case 1: case 2:
        noDamageTimer = 0.0f;
        return shake();
    case 8: case 9: case 10: case 22: case 23:
        effect(242);
        Start(kActBlown, pairedWord != 0 ? 1 : 0);
        return 1;
    case 11: case 12:
        effect(241);
        Start(air ? kActSpinHitAir : kActSpinHit, reaction == 11 ? 1 : 0);
        return 1;
    case 13: case 14: case 15: case 24:
        effect(242);
        Start(kActKnockDown);
        return 1;
    case 16: case 25: case 17:
        effect(reaction == 17 ? 240 : 242);
        velocity.y = 0.3f;
        if (reaction == 17)
            velocity.z = -0.3f;
        if (gPlayer != nullptr)
            TurnAboutBone0(gPlayer->RotationMatrix());
        // Has to follow the turn to the player's frame, so that the yaw from the hit is the one
        // that remains.
        if (reaction == 17)
            Angles().y = hitAngle;
        Start(kActTurnedHit);
        return 1;
    case 26:
        noDamageTimer = 0.0f;
        if (air || reactingWord != 0 || flinchCooldown > 0.0f)
            return shake();
        Start(kActFlinch);
        return 1;
    default:
        return ordinary();
    }
}
