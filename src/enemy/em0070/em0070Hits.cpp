// The em0070's hit intake: the script mode's repel, the hit with its
// finisher hold, books, hit stop, effects, armour breaks and reaction, the
// armour-loss death that sheds the pieces as copies, the recoil layer; and
// the hit sounds: the cue of its own table by attack type (the slow-motion
// cues in place of five while it runs), the cue of the gm018a table for
// the types 244-246, and none for 257, 264 and 265.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "hit/cDmgWk.h"
#include "hw/math/HwAngle.h"
#include "model/PoseCopy.h"
#include "model/cAddMotion.h"
#include "obj/AttackTypeTables.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SlowMotionManager.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>

namespace {

using AttackTypes::TypeSpan;


// The player's attack types the script mode lets through to the hit.
constexpr TypeSpan kScriptPassSpans[] = {
    {0, 7, 1},     {221, 224, 1}, {229, 255, 1}, {268, 270, 1},
    {273, 276, 1}, {279, 285, 1}, {289, 292, 1},
};
// A span is first type, last type and value, and the second member is the value for types outside
// the spans. Type 222 gives 1 and passes; type 8 is in no span, gives 0 and is repelled.
constexpr AttackTypes::TypeTable kScriptPass{kScriptPassSpans, 0};

constexpr TypeSpan kHitStopSpans[] = {{0, 4, 0}, {275, 275, 0}, {222, 223, 30}, {273, 274, 30}, {276, 276, 30}};
constexpr AttackTypes::TypeTable kHitStops{kHitStopSpans, 6};

bool InAny(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Both markers are negative, so they can't be mistaken for a cue number.
constexpr float kNone = -1.0f, kOtherTable = -2.0f;
constexpr TypeSpan kCueSpans[] = {
    {0, 2, 23},     {4, 4, 23},     {3, 3, 62},     {5, 7, 24},     {12, 12, 20},   {16, 17, 20},
    {21, 21, 20},   {23, 23, 20},   {28, 30, 20},   {34, 34, 20},   {36, 45, 20},   {222, 223, 20},
    {262, 263, 20}, {266, 267, 20}, {273, 276, 20}, {13, 13, 26},   {24, 25, 26},   {46, 46, 26},
    {191, 191, 26}, {219, 219, 26}, {18, 18, 21},   {19, 19, 22},   {20, 20, 18},   {31, 33, 18},
    {47, 112, 25},  {268, 268, 25}, {113, 114, 28}, {116, 135, 147}, {152, 169, 147}, {229, 243, 29},
    {254, 254, 29}, {244, 246, kOtherTable}, {257, 257, kNone}, {264, 265, kNone},
};
constexpr AttackTypes::TypeTable kCues{kCueSpans, 17};
constexpr int kOtherTableCue = 2;

} // namespace

// Type 50 gives cue 25, or 144 in slow motion; type 8 is in no span and gives the default 17, or
// 39 in slow motion. The marker types return first, so slow motion never changes them.
em0070::cHitCue em0070::HitCue(int type, bool slowMotion)
{
    const float v = kCues.Lookup(type);
    if (v == kNone)
        return {-1, false};
    if (v == kOtherTable)
        return {kOtherTableCue, true};
    int cue = static_cast<int>(v);
    if (slowMotion) {
        if (cue == 17 || cue == 18 || cue == 20 || cue == 26)
            cue = 39;
        else if (cue == 25)
            cue = 144;
    }
    return {cue, false};
}

void em0070::PlayHitSound(int type, const D3DXVECTOR4& contact)
{
    const cHitCue c = HitCue(type, SlowMotionManager::IsRunning() != 0);
    if (c.cue < 0)
        return;
    // A cue of the other table plays on the enemy itself, one of its own table at the point of
    // contact.
    if (c.otherTable)
        ObjSoundPlaySeOnObject("gm018a", c.cue, this, 0);
    else
        PlaySeAtPos(contact, c.cue, static_cast<int>(kOwner), 1, 0);
}

// The own table and table 3: the footfalls 0 and 1 start their dust at the
// feet (bones 29 and 36), 8 and 9 are not played, and under the opaque
// scene bits none is; every other table as it is.
int em0070::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || (table->ownerId != kOwner && table->ownerId != 3))
        return index;
    constexpr std::uint32_t kSilentBits = 0xc0400000u;
    // Tested before the index, so under these bits the footfalls start no dust either.
    if ((GameFlags::Get(ObjFlags::kAppWord) & kSilentBits) != 0)
        return -1;
    if (index == 8 || index == 9)
        return -1;
    if (index == 0 || index == 1) {
        // A missing foot bone only loses the dust; the footfall index is still returned.
        if (const cModelNode* foot = GetBone(index == 0 ? 29 : 36))
            EspManager::CallEffectMatrixDefault(kOwner, objId == kEm0076 ? 81 : 7, &timeScaleHandle, &foot->world, -1,
                                                nullptr, 0x80000000u);
    }
    return index;
}

// ---- the intake

int em0070::TakeScriptHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    // Returning 0 passes the hit on and 1 means it was used up here. Only the player's hits in
    // script mode can be repelled.
    if (scriptMode == 0 || hit.attacker == nullptr || hit.attacker != gPlayer)
        return 0;
    if (kScriptPass.Lookup(hit.type) != 0.0f)
        return 0;
    TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkRepelled);
    SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    return 1;
}

float em0070::HitStopFrames(int type)
{
    // TakeHit puts this value in noDamageTimer: 6 for most types, 30 for 222, and 0 for 0 to 4 and
    // 275, which leave no pause before the next hit.
    return kHitStops.Lookup(type);
}

int em0070::TakeHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    const bool small = Scale().y <= 0.8f;
    // The volume is known by its address, so callers must pass the enemy's own volume and not a
    // copy. On kEm0076 no hit counts as a head hit, so none is doubled.
    const bool head = &volume == &bodyDmg(0) && objId != kEm0076;
    const int reaction = GetHitReactionClass(&hit);
    const int nearCount = em0070Shared::FamilyNearPlayer();

    const D3DXVECTOR4 local = em0070Shared::Through(hit.contact - Position(), InverseRotationMatrix());
    // A contact straight ahead gives an atan2 of 0, so after adding pi hitYaw points to the
    // opposite side.
    hitYaw = WrapAngle(std::atan2(local.x, local.z) + em0070Shared::kPi);
    hitYawRel = WrapAngle(hitYaw - Angles().y);
    hitYawAbs = std::fabs(hitYawRel);

    const int damage = head ? hit.damage * 2 : hit.damage;
    // Kept from before the damage, so that the hit that brings hp down to 1 can be told from later
    // ones.
    const std::int32_t before = hp;
    ApplyDamage(damage, keepAlive, 0);
    damageSum += damage;

    const bool canHold = !small && nearCount <= 1 && motionSet != 3 && objId != kEm0076 && objId != kEm0073;
    // Holds the enemy at 1 hp for the finisher instead of letting it die. From 50 hp, a hit of 80
    // leaves 1 and lifts a running stun to 240; the next hit finds before at 1 and doesn't renew
    // the stun.
    if (offerAllowed != 0 && canHold && hp <= 1) {
        if (before > 1 && stunTimer > 0.0f)
            stunTimer = 240.0f;
        hp = 1;
        stunThreshold = 0.0f;
    }
    // The division is a whole-number one: with maxHp 1000 this starts at 333. The guard time set
    // here makes React answer with a shake in most of its branches.
    if (thirdHpArmour != 0 && rageDone == 0 && hp <= maxHp / 3) {
        guardTime = 2.0f;
        thirdHpReached = 1;
    }
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    // Compared with the hp recorded at the last hit, so a hit that took nothing off isn't
    // reported.
    if (hp < previousHp && offerPosted == 0)
        NotifyPlayerHit(type, hit.attacker, damage);
    previousHp = hp;
    if (scriptMode == 0 && halfHpLock == 0 && thirdHpArmour == 0)
        AddStunDamage(type);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    if (AttackTypeNeverKills(type))
        hp = std::max<std::int32_t>(hp, 1);
    // The floor is 2 and not 1 because hp 1 is where React's kneel branch leaves its shake for
    // action 60.
    if (halfHpLock != 0 || halfHpLocked != 0)
        hp = std::max<std::int32_t>(hp, 2);
    PlayHitSound(type, hit.contact);
    if (hit.attacker != nullptr && hit.attacker == gPlayer) {
        int stop = ApplyHitStop(static_cast<std::uint32_t>(type), false);
        // Reactions 16 and 25 on a vulnerable enemy freeze it twice as long: a stop of 6 becomes
        // 12.
        if (vulnerable != 0 && (reaction == 16 || reaction == 25))
            stop *= 2;
        SetFreeze(static_cast<float>(stop));
    }
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, true, false);
    PlayHitEffect(type, head, hit);
    CheckArmourBreak(0);
    noDamageTimer = HitStopFrames(type);
    // React comes last because it reads the hp left by the floors above and may start a new
    // action. Its result, 1 for a reaction started and 0 for none, is TakeHit's own.
    return React(type, reaction, damage, volume, hit);
}

// The class's spark and cue of a hit: the light types only after the wait.
void em0070::PlayHitEffect(int type, bool head, const HitInfo& hit)
{
    const auto bodyEffect = [&](int effect) {
        EspManager::CallEffectOnObject(kOwner, effect, &timeScaleHandle, this, 0, this, 2);
    };
    const auto contactEffect = [&](int effect) {
        SpawnHitEffect(static_cast<int>(kOwner), effect, hit.contact, hit.direction, 0, 0.0f);
    };
    // Light types are dropped while the wait runs but don't start it themselves. Only the heavier
    // types below set it, so light hits straight after a heavy one give no spark or cue.
    if (type >= 0 && type <= 4) {
        if (hitSparkWait > 0.0f)
            return;
        if (objId == kEm0076)
            contactEffect(79);
        else if (head)
            bodyEffect(38);
        else
            contactEffect(0);
        PlaySe(16, static_cast<int>(kOwner), 1, 0);
        return;
    }
    if (type == 27 || type == 277)
        return;
    // Power mode comes first, so its effect also replaces those for the head and for kEm0076.
    if (powerMode != 0)
        contactEffect(34);
    else if (objId == kEm0076)
        contactEffect(80);
    else if (head)
        bodyEffect(38);
    else
        contactEffect(1);
    PlaySe(16, static_cast<int>(kOwner), 1, 0);
    hitSparkWait = 10.0f;
}

// The reaction of TakeHit's last steps; a shake sets shakeTime and gives 0.
int em0070::React(int type, int reaction, int damage, cDmgWk& volume, const HitInfo& hit)
{
    const auto shake = [this] {
        shakeTime = 10.0f;
        return 0;
    };
    const auto start = [this](std::int32_t next, std::int32_t atStep = 0, std::int32_t param = 0) {
        SetAction(kModeNormal, next, atStep, param);
        return 1;
    };
    // Stands before the death branch, so with either flag set even a hit that leaves hp at 0
    // starts no death here and counts no kill.
    if (noHitReact != 0 || halfHpLocked != 0)
        return 0;
    if (powerMode != 0) {
        stunMeter = 0.0f;
        stunTimer = 0.0f;
        hp = std::max<std::int32_t>(hp, 2);
        if (heavyArmour != 0) {
            heavyDamage += damage;
            // The sum must pass 300, not just reach it: of four hits of 100 the fourth sets off
            // the recoil and clears the sum. Damage already includes the doubling for the head.
            if (heavyDamage > 300) {
                heavyDamage = 0;
                StartRecoilMotion();
                PlaySe(31, static_cast<int>(kOwner), 1, 0);
                return 1;
            }
        }
        return 0;
    }
    if (kneelMode != 0) {
        if (guardTime > 0.0f)
            return shake();
        stunTimer = 0.0f;
        // In kneel mode the enemy shakes until hp is 1 or less; that hit puts hp at 1 and starts
        // action 60 in place of a death.
        if (hp > 1)
            return shake();
        hp = 1;
        return start(60);
    }
    if (scriptMode != 0) {
        if (guardTime > 0.0f)
            return shake();
        stunTimer = 0.0f;
        return start(65);
    }
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, hit.attacker);
        deathByThrow = type == 19 || type == 68 ? 1 : 0;
        const int category = objId != kEm0076 ? GetHitCategory(&hit) : 0;
        // The numbers cross over: category 1 sheds as kind 1 but category 2 as kind 0. Any other
        // category, and kEm0076 with its fixed 0, dies through action 38.
        if (category == 1)
            ShedPieces(1);
        else if (category == 2)
            ShedPieces(0);
        else
            start(38);
        return 1;
    }
    // Each such hit costs 30 of the stun, so a timer of 240 drops to 210.
    const auto stunned = [&](int effect, std::int32_t next) {
        stunTimer -= 30.0f;
        SpawnHitEffect(static_cast<int>(kOwner), effect, hit.contact, hit.direction, 0, 0.0f);
        return start(next);
    };
    // The order of the tests matters here: the groups of 8 and of 13 react even during guard time,
    // while 6 and the group of 16 only shake then.
    if (vulnerable != 0) {
        if (reaction == 6)
            return guardTime > 0.0f ? shake() : start(37, 6);
        if (InAny(reaction, {8, 9, 10, 21, 22, 23}))
            return stunned(29, 40);
        if (InAny(reaction, {13, 14, 15, 24}))
            return stunned(29, 43);
        if (InAny(reaction, {16, 17, 25}))
            return guardTime > 0.0f ? shake() : stunned(39, 39);
        return shake();
    }
    if (guardTime > 0.0f)
        return shake();
    // A stunned enemy restarts action 37 with a parameter for the volume hit: 1 for 4, 7 and 8, 2
    // for 9 and 10, and 0 for the rest.
    if (stunTimer > 0.0f) {
        std::int32_t param = 0;
        if (&volume == &bodyDmg(4) || &volume == &bodyDmg(7) || &volume == &bodyDmg(8))
            param = 1;
        else if (&volume == &bodyDmg(9) || &volume == &bodyDmg(10))
            param = 2;
        return start(37, 0, param);
    }
    if (reaction >= 21 && reaction <= 25)
        return start(38);
    return shake();
}

// ---- the armour-loss death and the recoil layer

void em0070::ShedPieces(int kind)
{
    // One row for each kind: the bit this enemy takes itself, its action with and without the
    // evade lock, and a word for each copy to spawn, where 0 means no copy.
    struct cShed {
        std::uint32_t own;
        std::int32_t action, evadeAction, param;
        bool noSwap;
        std::uint32_t copies[3];
    };
    static constexpr cShed kSheds[] = {
        {0x40000000u, 44, 45, 1, true, {0x80000000u, 0x20000000u, 0x10000000u}},
        {0x4000000u, 44, 45, 3, false, {0x8000000u, 0x2000000u, 0x1000000u}},
        {0x40000004u, 46, 46, 1, true, {0x80000004u, 0, 0}},
        {0x4000008u, 47, 47, 1, true, {0x8000008u, 0, 0}},
    };
    if (static_cast<unsigned>(kind) >= std::size(kSheds))
        return;
    const cShed& shed = kSheds[kind];
    DropDefaultCurrency();
    DropItem(0);
    spawnWordC |= shed.own;
    const bool evade = evadeLock != 0;
    SetAction(kModeNormal, evade ? shed.evadeAction : shed.action, 0, shed.param);
    // Kinds 2 and 3 always set this, kind 0 only without the evade lock, and kind 1 never, as its
    // row has noSwap false.
    if (shed.noSwap && !(kind <= 1 && evade))
        noWeaponSwap = 1;
    // The copies are created at this same position, so the enemy's body push is taken off before
    // they appear.
    flags.fetch_and(~kFlagBodyPush);
    for (std::uint32_t copy : shed.copies) {
        if (copy == 0)
            continue;
        ObjSpawnInfo record;
        record.variant = variant;
        record.position = Position();
        record.angles[0] = Angles().x;
        record.angles[1] = Angles().y;
        record.angles[2] = Angles().z;
        record.scale[0] = Scale().x;
        record.scale[1] = Scale().y;
        record.scale[2] = Scale().z;
        record.rotation = RotationMatrix();
        // The copy's word tells it which piece it is, and bit 2 carries the evade state over to
        // it.
        record.spawnWordC = copy | (evade ? 2u : 0u);
        // If no object could be made, that piece is skipped and the others still follow. The pose
        // is copied so that the new object starts in the stance this one has now.
        if (cObj* made = ObjManager::Create(objId, &record, 4))
            CopyBonePose(*this, *made);
    }
}

void em0070::StartRecoilMotion()
{
    // Plays on the additive motion and not on the main one, so the current action and its step run
    // on beneath the recoil.
    addMotion().Play(Motions(0xd).FindMotion(0x704), 0.0f, 1.0f, 0);
    addMotionOn = 1;
}
