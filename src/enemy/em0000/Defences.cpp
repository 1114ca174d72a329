// The em0000 defences against a hit (deflect, guard, air counter, block,
// dodge), the hit's cue and the armour spark of a guarding body. What a
// defence sets on the player goes through the target list's queue, handed
// over at the serial point: the enemies run beside each other on the
// workers.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>
#include <initializer_list>

namespace {

// Decides from a HitInfo and the body's current state whether the hit is answered instead of
// taken. Each Try method is a ladder of refusals: false leaves the hit to the caller, while true
// means the sparks, cues and any change of action have already been started. The deflect, guard
// and air counter finish through Answer; the block has its own spark and cue, and the dodge only
// changes the action. A refusal is not always free of effects, since TryGuard and TryCounter keep
// running counts that change before some of their false returns. The two Play methods are separate
// from that decision and work from the recorded attacker id and attack type.
constexpr float kPi = 3.1415927f;
constexpr std::uint32_t kBlockedAttacker = 0x10041;
constexpr int kDeflectEffect = 1;
constexpr int kDefenceCue = 5;
constexpr int kBlockCue = 34, kArmourCue = 36;
constexpr int kSparkBank = 1, kBlockSpark = 10;
// These are lower limits for the dot product of two unit vectors: 0.3 admits a hit up to about 72
// degrees off the facing, 0.1 up to about 84 degrees.
constexpr float kFacingDot = 0.3f, kReadyFacingDot = 0.1f;
constexpr float kGuardRangeSq = 36.0f;
constexpr float kBlockNearSq = 9.0f, kBlockFarSq = 30.25f;
constexpr int kShieldBlockDamage = 20;
constexpr int kCounterStep = 2, kCounterLimit = 14;
constexpr int kCounterChance = 75;
constexpr int kDodgeRoll = 3;
constexpr float kDodgeFrames = 1800.0f;

bool InRange(int t, int lo, int hi)
{
    return t >= lo && t <= hi;
}

bool OneOf(int t, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == t)
            return true;
    return false;
}

// The shots a standing body blocks (and the light hits).
bool IsBlockType(int t)
{
    return InRange(t, 0, 2) || InRange(t, 4, 6) || OneOf(t, {217, 218, 225, 226});
}

bool SlowMotion()
{
    return SlowMotionManager::IsRunning() != 0;
}

// A zero direction gives a zero vector rather than a division by zero. Its dot product is then 0,
// which is under both facing limits, so a block refuses such a hit.
D3DXVECTOR3 Unit(const D3DXVECTOR4& v)
{
    D3DXVECTOR3 d(v.x, v.y, v.z);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return len > 0.0f ? d * (1.0f / len) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

// A hit without an attacker yields 0, which differs from kBlockedAttacker, so it passes the id
// tests of the defences.
std::uint32_t AttackerId(const HitInfo& hit)
{
    return hit.attacker != nullptr ? hit.attacker->objId : 0u;
}

} // namespace

namespace {

// The facing of the body: its yaw turned by its rotation.
D3DXVECTOR3 Forward(em0000& e)
{
    // Yaw 0 faces along +z. The rotation matrix is applied after the yaw, so the result also holds
    // for a body standing on a wall or ceiling.
    const D3DXVECTOR3 yawed(std::sin(e.Angles().y), 0.0f, std::cos(e.Angles().y));
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &yawed, &e.RotationMatrix());
    return out;
}

// Where the attacker stands. One of the body's own category runs beside it
// on another worker: it is read as the serial point saw it.
D3DXVECTOR4 AttackerAt(const em0000& e, cObj& attacker)
{
    TargetManager::cSeenTarget seen;
    // When Seen has no record of an attacker of the same category, the live position is used after
    // all, as it is for other categories.
    if (attacker.category == e.category && TargetManager::Seen(&attacker, &seen) != 0)
        return seen.position;
    return attacker.Position();
}

// The defence's spark, the player's marks and the freeze both share.
void Answer(em0000& e, const HitInfo& hit, std::uint32_t marks)
{
    // The spark sits half a unit back along the path of the hit, so it shows in front of the
    // contact point. Contact (0, 1, 0) with direction (0, 0, -2) puts it at (0, 1, 0.5).
    const D3DXVECTOR3 at = D3DXVECTOR3(hit.contact.x, hit.contact.y, hit.contact.z) - Unit(hit.direction) * 0.5f;
    e.SpawnHitEffect(static_cast<int>(em0000::kFamilyOwner), kDeflectEffect, D3DXVECTOR4(at, 1.0f), hit.direction, 0,
                     0.0f);
    if (marks != 0)
        TargetManager::QueuePlayerMarks(marks);
    // The freeze length comes from the player's current action, so it applies only when the player
    // is the attacker itself; a hit credited to another object brings no freeze.
    if (gPlayer != nullptr && hit.attacker == gPlayer)
        e.SetFreeze(static_cast<float>(e.ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action), false)));
    e.PlaySe(kDefenceCue, static_cast<int>(em0000::kFamilyOwner), 1, 0);
}

} // namespace

bool em0000::TryDeflect(const HitInfo& hit)
{
    if (HasAura() == 0 || gPlayer == nullptr || SlowMotion())
        return false;
    if (pairedHitRestart != 0 || inPairedDown != 0 || inPairedThrow != 0 || specialHit != 0)
        return false;
    if (!(auraTime > 0.0f) || reactionLock != 0 || carrier.Get() != nullptr)
        return false;
    const int t = hit.type;
    // Weapons 6 and 14 prevent the deflect unless their active variant is 1. Weapon 6 with variant
    // 2 gives false, weapon 6 with variant 1 gives true, and other weapons give true whatever the
    // variant.
    const auto bareSlot = [](int slot) {
        const WeaponSetState& w = gGameProgress.weaponSets;
        const int weapon = w.GetActiveWeapon(slot);
        return !((weapon == 6 || weapon == 14) && w.GetActiveVariant(slot) != 1);
    };
    bool deflected = false;
    // The attack type picks the weapon slot to ask: 11 to 21 ask slot 0, the second group asks
    // slot 1, and the last group needs no weapon test. A type in none of them, such as 5 or 32, is
    // not deflected.
    if (InRange(t, 11, 21))
        deflected = bareSlot(0);
    else if (InRange(t, 22, 31) || t == 33 || t == 34 || InRange(t, 36, 46) || InRange(t, 116, 123) ||
             InRange(t, 128, 151))
        deflected = bareSlot(1);
    else
        deflected = InRange(t, 47, 63) || InRange(t, 66, 75) || InRange(t, 152, 169) || InRange(t, 186, 216) ||
                    t == 219 || t == 220;
    if (!deflected)
        return false;
    Answer(*this, hit, TargetManager::kPlayerMarkRepelled | TargetManager::kPlayerMarkDeflect);
    return true;
}

// The tests come first and the count last, so that only a hit that could be guarded in every other
// respect uses up a step of guardCounter.
bool em0000::TryGuard(const HitInfo& hit)
{
    if (noCounter != 0 || finishPending != 0 || gPlayer == nullptr || childWp0103.Get() != nullptr ||
        childWp0107.Get() != nullptr || blockCooldown > 0.0f || SlowMotion())
        return false;
    if (pairedHitRestart != 0 || inPairedDown != 0 || inPairedThrow != 0 || specialHit != 0)
        return false;
    if (airborne != 0 || downFlag != 0 || stunTimer > 0.0f || counterFreezeTime > 0.0f ||
        targetDistSqXZ > kGuardRangeSq || bossFinisher != 0 || armourTimer > 0.0f || carrier.Get() != nullptr ||
        reactionLock != 0)
        return false;
    // At least one of three things must permit a guard: a held childWp010a, a nonzero guardWord or
    // a running reactGateTime.
    if (childWp010a.Get() == nullptr && guardWord == 0 && !(reactGateTime > 0.0f))
        return false;
    if (AttackerId(hit) == kBlockedAttacker)
        return false;
    const int wide = weaponClass == 1 || weaponClass == 3 || weaponClass == 5 ? 1 : 0;
    if (CanGuard(&hit, wide) == 0)
        return false;
    // The hit direction is reversed to point from the body back to the source, so a hit from
    // straight ahead gives a dot product near 1 with the facing.
    D3DXVECTOR3 from = -Unit(hit.direction);
    // For these attack types the direction of the hit is ignored and the player's reversed facing
    // takes its place, turned by the player's rotation just as Forward does for the enemy.
    if (OneOf(hit.type, {13, 24, 25, 36, 37, 46, 69, 70, 123, 191, 219})) {
        const D3DXMATRIX& r = gPlayer->RotationMatrix();
        from = -D3DXVECTOR3(std::sin(gPlayer->Angles().y), 0.0f, std::cos(gPlayer->Angles().y));
        D3DXVec3TransformNormal(&from, &from, &r);
    }
    const D3DXVECTOR3 forward = Forward(*this);
    if (D3DXVec3Dot(&from, &forward) < kFacingDot)
        return false;
    // A nonzero guardWord guards at once and leaves the counter alone, because the decrement is
    // then not evaluated. Otherwise a counter of 3 lets two hits through (2, then 1) and guards
    // the third at 0. It is not refilled here.
    if (guardWord == 0 && --guardCounter > 0)
        return false;
    Answer(*this, hit, TargetManager::kPlayerMarkRepelled);
    openWindowHit = 0;
    SetAction(kModeNormal, eActParryCounter, 0, 0);
    return true;
}

bool em0000::TryCounter(const HitInfo& hit)
{
    if (airborne == 0 || bossFinisher != 0 || childWp0103.Get() != nullptr || childWp0107.Get() != nullptr ||
        blockCooldown > 0.0f || finishPending != 0 || stunTimer > 0.0f || armourTimer > 0.0f ||
        carrier.Get() != nullptr || reactionLock != 0)
        return false;
    const int t = hit.type;
    bool classCounts = false;
    // Weapon class 1 admits any type to the tests below, class 5 only the listed ones, and other
    // classes never counter.
    if (weaponClass == 1)
        classCounts = true;
    else if (weaponClass == 5)
        classCounts = t == 15 || t == 27 || InRange(t, 72, 74);
    if (!classCounts)
        return false;
    // Slow motion does more than refuse: it wipes the count, so hits gathered before it do not
    // help towards a counter afterwards.
    if (SlowMotion()) {
        guardHitCounter = 0;
        return false;
    }
    if (pairedHitRestart != 0 || inPairedDown != 0 || inPairedThrow != 0 || specialHit != 0 ||
        AttackerId(hit) == kBlockedAttacker || downFlag != 0)
        return false;
    // Light types count outright in guardMode and otherwise need a roll of 75 or more; the second
    // group counts only in guardMode; the third counts in either case. No random number is drawn
    // while guardMode is set.
    bool counted = false;
    if (InRange(t, 0, 1) || InRange(t, 4, 6) || OneOf(t, {217, 218, 225, 226}))
        counted = guardMode != 0 || gRandom.RangeInt(0, 100) >= kCounterChance;
    else if (InRange(t, 2, 3) || OneOf(t, {7, 12, 14, 71, 259, 261, 278}))
        counted = guardMode != 0;
    else
        counted = t == 11 || t == 15 || InRange(t, 47, 63) || InRange(t, 72, 74) || t == 257;
    if (!counted)
        return false;
    guardHitCounter += kCounterStep;
    // Outside guardMode the count must exceed 14. From 0 it goes 2, 4, up to 14 on the seventh
    // counted hit, and the eighth makes 16 and counters. In guardMode the first counted hit is
    // enough.
    if (guardMode == 0 && guardHitCounter <= kCounterLimit)
        return false;
    guardHitCounter = 0;
    // The target angle is set before the turn that works towards it, so the body faces the
    // attacker before the counter action starts.
    if (hit.attacker != nullptr) {
        SetTargetAngleToPos(AttackerAt(*this, *hit.attacker));
        TurnToTargetAngle(1.0f, kPi);
    }
    Answer(*this, hit, 0);
    SetAction(kModeNormal, eActAirGuard, 0, guardMode != 0 ? 1 : 0);
    return true;
}

// Two setups can block: class 1 holding childWp0101, which answers with an action, and class 5
// holding childWp010a, which pays with that object's hp. Nothing is changed before the last
// refusal.
bool em0000::TryShieldBlock(const HitInfo& hit)
{
    if (bossFinisher != 0 || blockCooldown > 0.0f || SlowMotion() || airborne != 0 || downFlag != 0 ||
        largeBody != 0 || guardMode != 0)
        return false;
    if (pairedHitRestart != 0 || inPairedDown != 0 || inPairedThrow != 0 || specialHit != 0 || finishPending != 0 ||
        stunTimer > 0.0f || armourTimer > 0.0f || carrier.Get() != nullptr || reactionLock != 0)
        return false;
    cGameObj* shield = Child(childWp010a);
    // Without a shield the target must be far enough away: 3 units when blockReady is set, 5.5
    // when it is not. At a squared distance of 16 a ready body may block and an unready one may
    // not.
    if (shield == nullptr && targetDistSqXZ < (blockReady != 0 ? kBlockNearSq : kBlockFarSq))
        return false;
    if (AttackerId(hit) == kBlockedAttacker)
        return false;
    if (!((weaponClass == 1 && childWp0101.Get() != nullptr) || (weaponClass == 5 && shield != nullptr)))
        return false;
    if (!IsBlockType(hit.type))
        return false;
    const D3DXVECTOR3 from = -Unit(hit.direction);
    const D3DXVECTOR3 forward = Forward(*this);
    if (D3DXVec3Dot(&forward, &from) < (blockReady != 0 ? kReadyFacingDot : kFacingDot))
        return false;
    PlaySe(kBlockCue, static_cast<int>(kFamilyOwner), 1, 0);
    if (hit.attacker != nullptr) {
        SetTargetAngleToPos(AttackerAt(*this, *hit.attacker));
        TurnToTargetAngle(1.0f, kPi);
    }
    const D3DXVECTOR3 at = D3DXVECTOR3(hit.contact.x, hit.contact.y, hit.contact.z) - Unit(hit.direction) * 0.5f;
    SpawnHitEffect(kSparkBank, kBlockSpark, D3DXVECTOR4(at, 1.0f), hit.direction, 0, 0.0f);
    // The hook is optional and is tested before the call. It receives the reversed hit direction
    // with w 0, which marks it as a direction rather than a point.
    if (gPlayer != nullptr && ObjPlayerHooks().spawnAimedBullet != nullptr)
        ObjPlayerHooks().spawnAimedBullet(this, hit.type, hit.contact, D3DXVECTOR4(from, 0.0f), hit.damage);
    if (shield != nullptr) {
        // Each block costs the shield 20 hp, and it breaks once less than 1 is left: 50 falls to
        // 30, 10 and then -10, so the third block breaks it. The body's action is not changed on
        // this path.
        shield->hp -= kShieldBlockDamage;
        if (shield->hp < 1) {
            BreakShield();
        }
    } else {
        SetAction(kModeNormal, eActGuardStrike, 2, blockReady != 0 ? 1 : 0);
    }
    return true;
}

bool em0000::TryRandomDodge(const HitInfo& hit)
{
    if (childWp0106.Get() == nullptr || childWp0100.Get() == nullptr || mainWeaponBroken != 0)
        return false;
    if (bossFinisher != 0 || SlowMotion() || airborne != 0 || downFlag != 0 || largeBody != 0 || guardMode != 0)
        return false;
    // The top bit of spawnWordB rules out the dodge; EndAppearance tests the same bit before it
    // starts a lift-off.
    if (pairedHitRestart != 0 || inPairedDown != 0 || inPairedThrow != 0 || specialHit != 0 || finishPending != 0 ||
        (spawnWordB & 0x80000000u) != 0 || carrier.Get() != nullptr || reactionLock != 0)
        return false;
    const int t = hit.type;
    if (OneOf(t, {18, 19, 68, 222, 223, 257, 262, 263, 269, 278, 395, 399, 400, 405}) || InRange(t, 273, 276))
        return false;
    // The roll comes after the other refusals, so a random number is drawn only for a hit that
    // could be dodged. One value of the range lets the dodge through.
    if (gRandom.RangeInt(0, 15) != kDodgeRoll)
        return false;
    SetAction(kModeNormal, eActRaiseWeaponQuick, 0, 0);
    dodgeTime = kDodgeFrames;
    return true;
}

namespace {

struct cHitCueRange {
    int first, last, cue;
};

// Cues of the family table by attack type; -1: none. Types 10 and 323
// play from table 7 (below).
constexpr cHitCueRange kHitCues[] = {
    {0, 2, 17},     {3, 3, 113},    {4, 4, 17},     {5, 7, 18},     {11, 11, 14},   {13, 13, 20},
    {14, 15, 14},   {18, 18, 82},   {19, 19, 83},   {20, 20, 15},   {24, 25, 20},   {26, 27, 14},
    {31, 33, 15},   {46, 46, 20},   {47, 112, 19},  {113, 114, 54}, {116, 135, 142}, {152, 169, 142},
    {191, 191, 20}, {198, 198, 15}, {215, 215, 15}, {217, 218, 17}, {219, 219, 20}, {220, 220, 15},
    {225, 226, 17}, {229, 243, 55}, {249, 253, 19}, {254, 254, 55}, {257, 257, 63}, {261, 261, 19},
    {264, 265, 38}, {268, 268, 19}, {277, 277, -1}, {279, 285, 116}, {289, 306, 116}, {408, 408, 116},
};
constexpr int kOtherHitCue = 64;
constexpr int kCueTable7 = 7;
constexpr int kTable7Type = 10, kTable7Cue = 14, kTable7TypeB = 323, kTable7CueB = 15;
constexpr int kRemoteCue = 114;
constexpr std::uint32_t kRemoteAttackers[] = {0x10041, 0x10042, 0x1004f};
constexpr int kSlowCue = 99, kSlowHeavyCue = 100;

int FamilyHitCue(int type)
{
    // Both ends of a range are included and no two ranges overlap, so their order does not affect
    // the result. Type 50 gives 19, and type 12 lies in a gap and gives 64.
    for (const cHitCueRange& r : kHitCues)
        if (type >= r.first && type <= r.last)
            return r.cue;
    return kOtherHitCue;
}

// Weapon class 5 without part bit 0.
int ArmouredCue(int s)
{
    // Takes a cue, not an attack type. A cue without an entry, such as 82, passes through
    // unchanged.
    switch (s) {
    case 14: case 15: case 20: case 64: return 59;
    case 17: case 113: return 60;
    case 19: return 61;
    case 54: return 62;
    case 142: return 143;
    default: return s;
    }
}

} // namespace

void em0000::PlayHitSound(int attackType)
{
    // A negative id becomes 0, which matches none of the remote attackers, so the choice falls to
    // the attack type.
    const std::uint32_t by = lastAttackerId >= 0 ? static_cast<std::uint32_t>(lastAttackerId) : 0u;
    for (std::uint32_t id : kRemoteAttackers)
        if (by == id) {
            PlaySe(kRemoteCue, static_cast<int>(kFamilyOwner), 1, 0);
            return;
        }
    // These two types return before the remaps below, so neither the armour nor slow motion alters
    // their cue.
    if (attackType == kTable7Type || attackType == kTable7TypeB) {
        PlaySe(attackType == kTable7Type ? kTable7Cue : kTable7CueB, kCueTable7, 1, 0);
        return;
    }
    int s = FamilyHitCue(attackType);
    if (s < 0)
        return;
    // The armour remap has to precede the slow motion one, which also looks for its results 59 and
    // 61. Type 50 goes from 19 to 61 and then, in slow motion, to 100.
    if (weaponClass == 5 && (partBits & PartBit(0)) == 0)
        s = ArmouredCue(s);
    if (SlowMotion()) {
        if (s == 14 || s == 15 || s == 20 || s == 59 || s == 64)
            s = kSlowCue;
        else if (s == 19 || s == 61)
            s = kSlowHeavyCue;
    }
    PlaySe(s, static_cast<int>(kFamilyOwner), 1, 0);
}

void em0000::PlayArmourHitEffect()
{
    if ((guardMode == 0 && blockReady == 0) || childWp010a.Get() != nullptr)
        return;
    const int t = hitAttackType;
    // The heavy and wide lists share no type, so the order of the two tests does not matter. A
    // type in neither, such as 75, gets the small effect, and the cue at the end plays for all
    // three.
    const bool heavy = InRange(t, 55, 61) || InRange(t, 63, 65) || OneOf(t, {67, 68, 72, 73, 74, 230, 233, 235, 236,
                                                                                 241});
    const bool wide = InRange(t, 47, 54) || OneOf(t, {62, 66, 69, 70, 71, 76, 123, 229, 231, 232, 234, 240, 242, 243,
                                                      254});
    if (heavy) {
        EspManager::CallEffectOnObject(kFamilyOwner, 19, &timeScaleHandle, this, -1, this, 0);
    } else if (wide) {
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        EspManager::CallEffect(nullptr, kFamilyOwner, 36, &timeScaleHandle, this, &at, nullptr, -1, this, 0);
    } else {
        EspManager::CallEffectOnObject(kFamilyOwner, 6, &timeScaleHandle, this, -1, this, 0);
    }
    PlaySe(kArmourCue, static_cast<int>(kFamilyOwner), 1, 0);
}
