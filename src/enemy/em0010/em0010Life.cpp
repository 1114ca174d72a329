// The drones' life: the hit intake (the barrier, the giant's volume, the
// five body volumes, the guard record), the reactions by attack type, the
// half-hit-point step and the death entries.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "model/PoseCopy.h"
#include "model/node/cModelNode.h"
#include "state/TimeScale.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/ComboManager.h"
#include "obj/SlowMotionManager.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

constexpr std::uint32_t kPl0041 = 0x10041;
constexpr int kHalfCategory = 6;

bool In(int type, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), type) != list.end();
}

bool Frozen()
{
    return GameFlags::Test(kSuspendWord, kSuspendBit);
}

} // namespace

void em0010::ClearGuard()
{
    SetGuard(0, kUnlimitedGuard, 0);
}

void em0010::SetGuard(int mode, int limit, int mask)
{
    guardMode = mode;
    guardHits = 0;
    guardHitLimit = limit;
    guardBreakMask = mask;
}

void em0010::CountGuardHit(int type)
{
    const auto mask = static_cast<std::uint32_t>(guardBreakMask);
    if ((mask & 0x1u) != 0 && type >= 0 && type <= 2)
        return;
    const bool breaks = ((mask & 0x8000u) != 0 && ((type >= 279 && type <= 285) || (type >= 289 && type <= 292))) ||
                        ((mask & 0x4000u) != 0 && In(type, {16, 28, 36, 37})) ||
                        ((mask & 0x2000u) != 0 && In(type, {13, 24, 25, 69, 70, 114, 123, 219}));
    if (breaks)
        ClearGuard();
    else
        ++guardHits;
}

// A grounded player touching the large drone's contact volume: nothing
// under guard, outside the timed state only one time in five, nothing in
// the reactions 16-30 but the bounce; then the heavy reaction. 1 when it
// acted.
int em0010::OnContactHit(cDmgWk& volume)
{
    if (guardMode != 0)
        return 0;
    if (timedStateActive == 0 && gRandom.RangeInt(0, 4) != 0)
        return 0;
    if (action >= 16 && action <= 30 && action != 22)
        return 0;
    ReactHeavy(volume.attackType);
    return 1;
}

// A hit of a type outside 0-7 starts the side dodge.
void em0010::ReactHeavy(int attackType)
{
    if (attackType < 0 || attackType > 7)
        SetAction(kModeNormal, kActSideDodge, 0, 0);
}

// em0010::PreUpdate. In: the game flags, the barrier, giant and body
// volumes' hits, the forced death. Out: at most one hit taken; under the
// word-10 bit the death claimed on the object manager's 30-frame wait.
void em0010::PreUpdate()
{
    TickEffectCooldown();
    if (Frozen())
        return;
    cPlayerView* player = MainPlayerView();
    if (player != nullptr && player->dropTrigger != 0) {
        StartFall();
        return;
    }
    // Under the word-10 bit the drones die one per wait; the others go on.
    if (GameFlags::Test(kDeathWaitWord, kDeathWaitBit) && ObjManager::ClaimWaitC() != 0) {
        Die();
        return;
    }
    if (mode == kModeEvent)
        return;
    if (hp <= 0) {
        Die();
        return;
    }
    mayVanish = altDeath == 0 && mayReappear == 0 ? 1 : 0;
    if (variant == kLarge && SlowMotionManager::IsRunning() == 0 && passive == 0 && gPlayer != nullptr &&
        player != nullptr && player->IsGrounded() != 0 && contactVolume().IsHit() != 0)
        OnContactHit(contactVolume());
    contactVolume().hit = 0;
    if (barrierOn != 0) {
        if (barrierVolume().IsHit() != 0)
            OnBarrierHit(barrierVolume());
    } else if (isGiant != 0) {
        if (giantVolume().IsHit() != 0)
            OnGiantHit(giantVolume());
    } else {
        for (int i = 0; i < kBodyVolumes; ++i) {
            if (bodyVolume(i).IsHit() != 0) {
                OnHit(bodyVolume(i));
                break;
            }
            if (touched != 0)
                SetAction(kModeNormal, kActBumped, 0, 0);
            else if (mayVanish != 0 && action != 7 && action != kActCurlAway)
                SetAction(kModeNormal, kActCurlAway, 0, 0);
        }
    }
    UpdatePullToPlayer();
    if (forceDeath != 0) {
        hp = 0;
        Die();
    }
    forceDeath = 0;
    touched = 0;
    if (action != kActDowned && action != kActPinned) {
        hurlTarget.Set(nullptr);
        downed = 0;
    }
}

// The giant takes its hits whole, but the large one sends a straight shot
// back from its facing half (the enemies' shot deflection).
int em0010::OnGiantHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    if (objId == kLargeId && DeflectShot(&hit) != 0)
        return 0;
    return TakeHit(hit, 1);
}

// The barrier answers the shots (types 0-6) with a spark and, with a
// player, a bullet back from the hit along the reversed hit; the body takes
// nothing.
int em0010::OnBarrierHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    if (hit.type < 0 || hit.type > 6)
        return 0;
    const D3DXVECTOR4 back(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
    const D3DXVECTOR4 at(hit.contact.x + back.x * 0.5f, hit.contact.y + back.y * 0.5f, hit.contact.z + back.z * 0.5f,
                         1.0f);
    SpawnHitEffect(1, 10, at, hit.direction, 0, 0.0f);
    if (gPlayer != nullptr && ObjPlayerHooks().spawnAimedBullet != nullptr)
        ObjPlayerHooks().spawnAimedBullet(this, hit.type, hit.contact, back, hit.damage);
    return 0;
}

// Attack types 35 and 36 push the body away and down (half of the unit
// (0, -1, -0.18)); any other clears the push.
void em0010::SetHitPushDir(const HitInfo& hit)
{
    if (hit.type == 35 || hit.type == 36) {
        hitPushFlag = 1;
        const float n = std::sqrt(1.0f + 0.18f * 0.18f);
        moveDelta = D3DXVECTOR4(0.0f, -0.5f / n, -0.09f / n, 0.0f);
    } else {
        hitPushFlag = 0;
    }
}

int em0010::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    if (PlayGuardEffect(&hit) != 0)
        return 0;
    if (voiceCooldown < 0.0f)
        voiceCooldown = 0.0f;
    if (hitStopLength > 1.0f)
        return 0;
    const int type = hit.type;
    const D3DXVECTOR4 local = ToBody(hit.direction);
    hitYaw = WrapAngle(std::atan2(local.x, local.z) + kPi);
    SetHitPushDir(hit);
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    if (inFormation != 0)
        ComboManager::AddHit(29, this);
    else
        NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddStunDamage(type);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    CountGuardHit(type);
    if (guardHits >= guardHitLimit)
        guardMode = 0;
    if (guardMode != 2) {
        ApplyDamage(hit.damage, 0, 0);
        if (AttackTypeNeverKills(type) && hp < 1)
            hp = 1;
    }
    PlayHitSe(type);
    ++hitWord;
    // Queued while the phases run on the workers: the longest is applied
    // to the player when the phase ends.
    if (hit.attacker != nullptr && hit.attacker == gPlayer && gPlayer != nullptr)
        ObjManager::RequestHitStopFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action),
                                                                           guardMode != 0 && IsAttacking() != 0)),
                                         false);
    if (hp > 0)
        SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    if (hp > 0)
        CheckHalfHp();
    if (hp > 0) {
        if (guardMode == 1 || guardMode == 2)
            return 1;
        if (altDeath != 0)
            SetAction(kModeNormal, kActIntroFlinch, 0, 0);
        else if (passive != 0)
            SetAction(kModeNormal, kActPassive, 2, 0);
        else
            ChooseHitReaction(&hit);
        return 1;
    }
    hp = 0;
    EspManager::KillByKey(kKeyAngry, this, 0);
    EspManager::KillByKey(kKeyHurt, this, 0);
    if (hit.attacker != nullptr && hit.attacker->objId == kPl0041)
        mayReappear = 0;
    CountKillByPlayer(type, hit.attacker);
    const int category = GetHitCategory(&hit);
    if (category == 1 || category == 2) {
        Breakup(category == 1 ? 1 : 0);
        EspManager::CallEffectOnObject(bankId, 48, &timeScaleHandle, this, -1, nullptr, 0);
    } else if (altDeath != 0) {
        SetAction(kModeNormal, kActIntroCollapse, 0, 0);
    } else {
        Die();
        DropDefaultCurrency();
        DropItem(0);
    }
    return 1;
}

void em0010::ChooseHitReaction(const HitInfo* hit)
{
    if (variant == kArmed) {
        SetAction(kModeNormal, kActFlinch, 0, 0);
        return;
    }
    if (variant == kLeader) {
        SetAction(kModeNormal, kActLeaderFlinch, 0, 0);
        return;
    }
    if (variant == kFollower) {
        SetAction(kModeNormal, kActFollowerFlinch, 0, 0);
        return;
    }
    if ((action == kActDowned && step == 7) || action == kActRolled) {
        SetAction(kModeNormal, kActRolled, 0, 0);
        return;
    }
    const int r = gRandom.RangeInt(0, 19);
    const int type = hit != nullptr ? hit->type : -1;
    std::int32_t next = kActFlinch;
    if (type >= 0 && type <= 7 && r == 0 && noCounterGrab == 0)
        next = kActDowned;
    else if (In(type, {13, 24, 25, 69, 70, 114, 123, 191, 219, 283}))
        next = kActPoppedUp;
    else if (In(type, {16, 28}))
        next = kActLaunchedUp;
    else if (In(type, {36, 37, 284}))
        next = kActSlammed;
    else if (type >= 38 && type <= 41)
        next = kActSpin;
    else if ((type >= 42 && type <= 45) || (type >= 279 && type <= 282))
        next = kActBlownBack;
    SetAction(kModeNormal, next, 0, 0);
}

void em0010::CheckHalfHp()
{
    if (passive != 0 || (meshFlags & kHalfHpDone) != 0 || maxHp <= 0)
        return;
    if (static_cast<float>(hp) / static_cast<float>(maxHp) > 0.5f)
        return;
    meshFlags |= kHalfHpDone;
    constexpr int kAnger[5] = {200, 280, 340, 480, 700};
    angerPoints += kAnger[std::clamp(Difficulty(), 0, 4)];
    meshCtrl().Select(1);
    PlaySe(8, static_cast<int>(em0013::kId), 1, 0);
    if (objId == kLargeId)
        PlaySe(40, static_cast<int>(kLargeId), 1, 0);
    else if (objId == kLeaderId)
        PlaySe(46, static_cast<int>(kLeaderId), 1, 0);
    EspManager::KillByKey(kKeyIdle, this, 0);
    const bool large = IsLarge();
    EspManager::CallEffectOnObject(bankId, large ? 17 : 4, &timeScaleHandle, this, -1, nullptr, 0);
    EspManager::CallEffectOnObject(bankId, large ? 25 : 36, &timeScaleHandle, this, kKeyAngry, this, 0);
}

void em0010::Die()
{
    if (defeated == 1)
        return;
    hp = 0;
    for (int key : {kKeyAngry, kKeyHurt, kKeyFxOff, kKeyFxOn})
        EspManager::KillByKey(key, this, 0);
    const std::int32_t next = variant == kLeader ? kActLeaderCollapse
                              : variant == kFollower ? kActFollowerCollapse
                                                     : kActDeathStart;
    SetAction(kModeNormal, altDeath != 0 ? kActIntroCollapse : next, 0, 0);
}

void em0010::StartDeathByKind(int kind)
{
    constexpr std::int32_t kParameter[4] = {1, 3, 0, 2};
    const std::int32_t next = variant == kLeader ? kActLeaderFling : variant == kFollower ? kActFollowerFling : kActFling;
    SetAction(kModeNormal, next, 0, kParameter[std::clamp(kind, 0, 3)]);
}

// A half flies off as a copy of this drone (same id, variant and pose, in
// category 6) that starts dead with the other kind and shows the other
// mesh group; this one flings with the side's kind.
void em0010::Breakup(int side)
{
    StartDeathByKind(side);
    meshCtrl().Select(side == 1 ? 3 : 4);
    if (const cModelNode* bone = GetBone(0))
        EspManager::CallEffectMatrixDefault(1, 14, &GlobalTimeScaleHandles[2], &bone->world, kNoKey, nullptr, 0);
    ObjSpawnInfo spawn;
    spawn.variant = variant;
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    spawn.spawnWordC = side == 1 ? kDeadKind3 : kDeadKind2;
    em0010* half = AsEm0010(ObjManager::Create(objId, &spawn, kHalfCategory));
    if (half == nullptr)
        return;
    half->setWords.counted = 0;
    half->Angles().y = Angles().y;
    half->SetRotationMatrix(RotationMatrix());
    half->RebuildInverseRotation();
    CopyBonePose(*this, *half);
}

em0010::cHitCue em0010::HitCue(int type, bool slowMotion)
{
    struct cRange {
        int first, last, cue;
    };
    static constexpr cRange kCues[] = {
        {0, 2, 20},     {4, 4, 20},     {3, 3, 31},     {5, 7, 21},     {12, 12, 24},   {16, 21, 24},
        {23, 23, 24},   {26, 30, 24},   {33, 34, 24},   {36, 45, 24},   {222, 223, 24}, {261, 263, 24},
        {268, 268, 24}, {273, 276, 24}, {13, 13, 23},   {24, 25, 23},   {46, 46, 23},   {191, 191, 23},
        {219, 219, 23}, {47, 112, 22},  {113, 114, 25}, {116, 135, 27}, {152, 169, 27}, {215, 217, 28},
        {220, 220, 28}, {229, 236, 26}, {240, 243, 26}, {254, 254, 26}, {257, 257, 12}, {279, 284, 32},
    };
    if (type == 10)
        return {14, kCoreTable, false};
    if (type == 323)
        return {15, kCoreTable, false};
    int cue = 15;
    for (const cRange& r : kCues)
        if (type >= r.first && type <= r.last) {
            cue = r.cue;
            break;
        }
    if (slowMotion)
        cue = cue == 22 || cue == 26 ? 29 : 18;
    return {cue, static_cast<int>(em0013::kId), true};
}

// The hit's cue, then the large drone's and the leader's pain voice at
// most once in 90 frames.
void em0010::PlayHitSe(int type)
{
    const cHitCue c = HitCue(type, SlowMotionManager::IsRunning() != 0);
    PlaySe(c.cue, c.table, 1, 0);
    if (!c.voice || voiceCooldown > 0.5f)
        return;
    if (objId == kLargeId)
        PlaySe(39, static_cast<int>(kLargeId), 1, 0);
    else if (objId == kLeaderId)
        PlaySe(45, static_cast<int>(kLeaderId), 1, 0);
    voiceCooldown = 90.0f;
}
