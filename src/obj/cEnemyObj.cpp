/*
 * Settles what a hit does to an enemy and runs the meters and timers that hits feed. TakeHit
 * carries one recorded hit through the player's bonuses, stun, gauge, damage, sound, hit stop and
 * spark, and ends in the kill steps when no hit points remain. The other intake methods answer
 * single questions about a hit, mostly by looking its type up in shared tables. The tick methods
 * count down by timeScale, so slow motion stretches them. The rest covers the health gauge, the
 * timed state, position events, a two-link swing and markers. gPlayer may be null throughout and
 * system hooks may be unset, so both are tested before use.
 */
#include "obj/cEnemyObj.h"

#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/AttackTypeTables.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/PropCommands.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjSystemSteps.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"

#include <atomic>
#include <cmath>

using namespace ObjMath;

namespace {

// The action an enemy goes back to its home in.
constexpr std::int32_t kReturnAction = 1;

using namespace AttackTypes;

constexpr int kHalvedStunDifficulty = 3, kHalvedStunDifficultyLast = 4;
constexpr int kPlayModeDoubleGauge = 2;
constexpr float kGaugeBonus = 50.0f;
constexpr int kComboBonus = 10;
constexpr int kSlowComboBonus = 20;
constexpr float kSlowLightReduce = 0.1f;
constexpr float kSlowHeavyReduce = 0.5f;
constexpr float kStunDecay = 0.01f;
// Squared distances, compared without a root: 30 units, and 40 for a stunned enemy.
constexpr float kNearSq = 900.0f;
constexpr float kNearStunnedSq = 1600.0f;
constexpr float kFrontDistance = 4.0f;
// Radians: 45 degrees to either side.
constexpr float kFrontAngle = 0.7853982f;
constexpr int kFrontSeqFlag = 26;
constexpr int kComboExempt = 277;
constexpr int kRemoteTypeFirst = 258, kRemoteTypeLast = 323;
constexpr int kMutualFreeLast = 10;
constexpr int kMutualFreeFirst2 = 225, kMutualFreeLast2 = 228;
constexpr int kStatusFirst = 194, kStatusLast = 214;
constexpr int kGuardFirst = 11, kGuardLast = 254;
constexpr int kStatusLightType = 198;
constexpr float kStatusLightStep = 5.0f;
constexpr float kStatusStep = 15.0f;
constexpr int kReflectType = 10;
constexpr float kReflectAngle = 1.0471976f;
constexpr int kLaunchTypesFirst = 11, kLaunchTypesLast = 254;
constexpr int kCoreBank = 1;
constexpr int kHitBank = 0xF500;
constexpr int kHitEffect = 5;
constexpr int kGuardEffect = 153;
constexpr int kReflectEffect = 10;
constexpr float kEffectStandOff = 0.5f;
constexpr int kHitSound = 14, kHeavyHitSound = 15, kHeavyHitType = 323, kReflectSound = 13;
constexpr int kEnemySoundTable = 7;
constexpr int kStatusEndSound = 156;
constexpr int kStatusEndSoundTable = 0x10010;
constexpr float kStatusEndFrames = 5.0f;
constexpr float kStatusVibration = 0.5f;
constexpr int kStatusVibrationFrames = 10;
constexpr int kThrowKillA = 64, kThrowKillB = 65;
constexpr std::uint32_t kPositionEventBit = 0x8000;
constexpr float kSwingGravity = 0.003f;
constexpr int kSwingPasses = 10;
constexpr float kSwingKeep = 0.9f;
constexpr float kSwingDamping = 0.93f;
constexpr std::uint32_t kHighlightFlag = 0x40000;
constexpr float kHighlightValue = 0.9f;
constexpr int kDropSmall = 150, kDropLarge = 250;
constexpr std::uint32_t kEnemyA = 0x20000, kEnemyF = 0x20060;
constexpr std::uint32_t kNoKillCountA = 0x200B0, kNoKillCountB = 0x200C0;
constexpr std::uint32_t kFrontHalfReflector = 0x20011;

// Status effects by enemy: the opening and the closing effect of its bank.
struct StatusEffects {
    // Both ends of the id range are included.
    std::uint32_t first, last;
    int bank, start, end;
};
// Searched from the top for the first range that holds the id: 0x20042 lies in 0x20040 to 0x20043
// and gets bank 0x20040 with effects 88 and 89. An id in no range gets the default below.
constexpr StatusEffects kStatusEffects[] = {
    {0x20030, 0x20030, 0x20030, 52, 53},
    {0x20040, 0x20043, 0x20040, 88, 89},
    {0x20050, 0x20050, 0x20050, 170, 171},
    {0x20060, 0x20060, 0x20060, 36, 37},
};
constexpr StatusEffects kDefaultStatusEffects = {0, 0, kCoreBank, 150, 159};

const StatusEffects& StatusEffectsOf(std::uint32_t id)
{
    for (const StatusEffects& s : kStatusEffects)
        if (id >= s.first && id <= s.last)
            return s;
    return kDefaultStatusEffects;
}

// Null until SetMarkerLaunch is called; markers are then created without being launched.
std::atomic<cEnemyObj::MarkerLaunch> gMarkerLaunch{nullptr};

bool IsPlayer(const cObj* o)
{
    // The null test comes first so that a hit without an attacker does not match a player that is
    // null too.
    return o != nullptr && o == static_cast<const cObj*>(gPlayer);
}

D3DXVECTOR3 Normalised(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    Vec3Normalize(&out, &v);
    return out;
}

void AddFloat(std::atomic<float>& word, float x)
{
    word.fetch_add(x, std::memory_order_relaxed);
}

// The gauge went up: the player's gauge flashes and calls out.
void NoteGaugeGain()
{
    gPlayerRecord.gaugeFlashTimer.store(cEnemyObj::kGaugeFlashFrames, std::memory_order_relaxed);
    gPlayerRecord.SetGaugeCallTimer(cEnemyObj::kGaugeCallFrames, cGameProgress::IsGaugeShareActive() != 0);
}

void StartEffectAt(cEnemyObj& e, int bank, int number)
{
    // Every effect started here shares the enemy's one effect handle, which is how
    // UpdateStatusEffect can end the opening effect later.
    ObjCallEffectOnHandle(&e.effect, bank, number, &e.timeScaleHandle, &e, 0, nullptr, 0);
}

// Toward the point from p at distance length (p itself for a zero offset).
D3DXVECTOR3 AtDistance(const D3DXVECTOR3& from, const D3DXVECTOR3& toward, float length)
{
    return from + Normalised(toward - from) * length;
}

} // namespace

cEnemyObj::cEnemyObj()
{
    flags.fetch_or(kFlagEnemy);
}

// ---- hit intake

// cEnemyObj::TakeHit: the enemy's intake of one recorded hit.
// In: the hit (type, damage, contact, direction, value, attacker), the
// hit-stop length, the difficulty and the player's words. State: hit
// points, stun meter, last hit. Out: damage taken, the player's gauge and
// combo raised, a sound, hit stop on both sides, a spark; a killing hit
// counts the kill and runs ForceDeath with the hit points reading 1.
int cEnemyObj::TakeHit(const HitInfo& r, int notify)
{
    // During a hit stop of more than one frame the hit is dropped whole: nothing is recorded and
    // the result is 0.
    if (hitStopLength > 1.0f)
        return 0;
    // Stored before anything else because CountKillByPlayer compares these fields with the player
    // further down.
    lastHitValue = r.hitValue;
    lastHitAttacker = r.attacker;
    // A hit without an attacker clears lastHitAttacker but keeps the earlier id.
    if (r.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(r.attacker->objId);
    if (notify != 0)
        NotifyPlayerHit(r.type, r.attacker, r.damage);
    AddStunDamage(r.type);
    AddGaugeForHit(r.type, r.attacker, 1.0f);
    ApplyDamage(r.damage, 0, 0);
    PlaySe(r.type == kHeavyHitType ? kHeavyHitSound : kHitSound, kEnemySoundTable, 0, 0);
    // Only the player's own hits freeze the enemy, for the length that ApplyHitStop returns.
    if (IsPlayer(r.attacker))
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(r.type), false)));
    SpawnHitEffect(kHitBank, kHitEffect, r.contact, r.direction, 0, 0.0f);
    if (hp > 0)
        return 1;
    hp = 0;
    CountKillByPlayer(r.type, r.attacker);
    // The counter is reached through a pointer and may be shared, hence the atomic add; two ids
    // are left out of the count.
    if (objId != kNoKillCountA && objId != kNoKillCountB && killCounter != nullptr)
        std::atomic_ref<std::int32_t>(*killCounter).fetch_add(1, std::memory_order_relaxed);
    // ForceDeath runs with 1 hit point, and the 0 written after it overrides whatever it leaves in
    // hp.
    hp = 1;
    ForceDeath(objId == kEnemyA || objId == kEnemyF ? 1 : 0);
    hp = 0;
    return 1;
}

void cEnemyObj::NotifyPlayerHit(int type, const cObj* attacker, int damage)
{
    if (gPlayer == nullptr || attacker == nullptr)
        return;
    // Hits by others than the player count only for types 258 to 323. Type 277 lies in that range
    // and skips the hook and the combo, but still reaches the slow-motion part below.
    if (!IsPlayer(attacker) && (type < kRemoteTypeFirst || type > kRemoteTypeLast))
        return;
    if (type != kComboExempt)
        if (ObjSystemSteps().comboAttackHit != nullptr)
            ObjSystemSteps().comboAttackHit(type, this, damage);
    const bool light = kLightTypes.Contains(type);
    // A light hit still makes the call, with 0 to add.
    if (type != kComboExempt)
        gPlayerRecord.AddComboCount(light ? 0 : 1);
    // From here on only slow motion matters: a light hit takes 0.1 off its timer, any other 0.5,
    // unless slowBonusLock is set.
    if (!SlowMotionManager::IsRunning() || slowBonusLock != 0)
        return;
    if (light) {
        gPlayerRecord.CountSlowLightHit();
        gPlayerRecord.ReduceSlowTimer(kSlowLightReduce);
    } else {
        gPlayerRecord.CountSlowHeavyHit();
        gPlayerRecord.ReduceSlowTimer(kSlowHeavyReduce);
    }
}

// Returns 1 only for the hit that fills the meter. With a meter of 90, a threshold of 100 and a
// type worth 30, difficulty 3 adds 15, which makes 105 and starts the stun.
int cEnemyObj::AddStunDamage(int type)
{
    if (stunTimer > 0.0f)
        return 0;
    float v = kStunValues.Lookup(type);
    if (gGameProgress.difficulty == kHalvedStunDifficulty || gGameProgress.difficulty == kHalvedStunDifficultyLast)
        v *= 0.5f;
    return AddStunMeter(v);
}

int cEnemyObj::AddStunMeter(float x)
{
    // Repeated from AddStunDamage because this method can also be called directly; a stunned enemy
    // gathers no meter.
    if (stunTimer > 0.0f)
        return 0;
    stunMeter += x;
    if (stunMeter < stunThreshold)
        return 0;
    stunTimer = kStunFrames;
    // The excess over the threshold is lost, so the next stun builds up from 0.
    stunMeter = 0.0f;
    return 1;
}

// The player near holds the meter for 10 frames. The hold is a timer of
// its own: were it the stun timer, every enemy near the player would count
// as stunned.
void cEnemyObj::DecayStun()
{
    // The hold is set anew on each call while the player is near, so decay resumes only some
    // frames after the player has left or died.
    if (gPlayerRecord.alive.load() != 0 && IsPlayerNear() != 0)
        stunDecayHold = kStunHoldFrames;
    if (stunDecayHold > 0.0f) {
        stunDecayHold -= timeScale;
        // Also taken on the call that uses up the hold; the meter starts to fall on the next one.
        return;
    }
    if (stunTimer > 0.0f)
        return;
    // At time scale 1 a meter of 1 needs 100 calls to empty.
    stunMeter -= kStunDecay * timeScale;
    if (stunMeter < 0.0f)
        stunMeter = 0.0f;
}

int cEnemyObj::CanFlinch(int type) const
{
    // Without a player, or while the stun timer runs, no type makes the enemy flinch.
    return gPlayer != nullptr && !kNoFlinchTypes.Contains(type) && stunTimer <= 0.0f ? 1 : 0;
}

int cEnemyObj::CanGuard(const HitInfo* r, int wide)
{
    if (r == nullptr || r->type < kGuardFirst || r->type > kGuardLast)
        return 0;
    const int t = r->type;
    // These ranges can be guarded whatever wide says; a nonzero wide opens all of 11 to 254. Type
    // 90 passes either way, type 120 only with wide set.
    const bool always = (t >= 80 && t <= 112) || (t >= 124 && t <= 127) || (t >= 221 && t <= 253);
    return always || wide != 0 ? 1 : 0;
}

int cEnemyObj::AddGaugeForHit(int type, const cObj* attacker, float factor)
{
    if (noBonus != 0 || !IsPlayer(attacker) || gPlayerRecord.gaugeLock.load() != 0)
        return 0;
    float gain = kGaugeGains.Lookup(type) * factor;
    // The two doublings multiply: a gain of 3 becomes 12 in play mode 2 during the timed state.
    if (cGameProgress::GetPlayMode() == kPlayModeDoubleGauge)
        gain *= 2.0f;
    if (timedStateActive != 0)
        gain *= 2.0f;
    if (gain > 0.0f) {
        cGameProgress::AddGauge(gain);
        NoteGaugeGain();
    }
    return 0;
}

void cEnemyObj::AddGaugeDirect(float x)
{
    // Written as a negated comparison so that NaN is turned away along with 0 and negative
    // amounts.
    if (!(x > 0.0f) || noBonus != 0 || gPlayerRecord.gaugeLock.load() != 0)
        return;
    cGameProgress::AddGauge(x);
    NoteGaugeGain();
}

void cEnemyObj::AddGaugeBonus()
{
    if (noBonus != 0)
        return;
    // A flat 50 that does not look at gaugeLock, and sets the call timer without the flash timer.
    cGameProgress::AddGauge(kGaugeBonus);
    gPlayerRecord.SetGaugeCallTimer(kGaugeCallFrames, cGameProgress::IsGaugeShareActive() != 0);
}

int cEnemyObj::AddComboBonusOnce()
{
    // comboBonusGiven limits the bonus to one per enemy: 10 counts, or 20 in slow motion, where
    // the gauge signal is given as well.
    if (comboBonusGiven != 0 || noBonus != 0)
        return 0;
    comboBonusGiven = 1;
    const bool slow = SlowMotionManager::IsRunning();
    gPlayerRecord.AddComboCount(slow ? kSlowComboBonus : kComboBonus);
    if (slow)
        NoteGaugeGain();
    return 1;
}

int cEnemyObj::IsGaugeShareType(int type)
{
    return cGameProgress::IsGaugeShareActive() != 0 && kGaugeShareTypes.Contains(type) ? 1 : 0;
}

void cEnemyObj::AddPlayerShare(int type, float x)
{
    // Types outside the share table add nothing to the total.
    if (kGaugeShareTypes.Contains(type))
        AddFloat(gPlayerRecord.shareTotal, x);
}

void cEnemyObj::AddPlayerHitTally(int type, float x)
{
    if (gPlayer != nullptr)
        AddPlayerShare(type, x);
}

void cEnemyObj::TickEffectCooldown()
{
    // Runs on every call, whether or not a cooldown is left, so code that needs the last hit has
    // to come before this tick.
    ClearLastHit();
    if (effectCooldown > 0.0f)
        effectCooldown -= timeScale;
}

void cEnemyObj::TickDamageTimer()
{
    // The timer stands still, rather than running out, while either word is set.
    if (gPlayerRecord.gaugeLock.load() != 0 || gPlayerRecord.pauseWord.load() != 0)
        return;
    if (damageRecordTimer > 0.0f)
        damageRecordTimer -= timeScale;
}

void cEnemyObj::ApplyMutualHitStop(const HitInfo& r)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || gPlayerRecord.specialMode.load() == 0 || r.attacker != player)
        return;
    // Types up to 10 and 225 to 228 cause no mutual stop.
    if (r.type <= kMutualFreeLast || (r.type >= kMutualFreeFirst2 && r.type <= kMutualFreeLast2))
        return;
    gPlayerRecord.hitTaken.store(1);
    // The length comes from the player's ApplyHitStop, not the enemy's as in TakeHit, so both
    // sides stop for the same hit.
    SetFreeze(static_cast<float>(player->ApplyHitStop(static_cast<std::uint32_t>(r.type), false)));
}

// Returns 1 when the hit is guarded. In special mode any of three words can do it: guardSwitch
// outside slow motion, guardAll for types not in list A, or guardList for types not in list B.
int cEnemyObj::PlayGuardEffect(const HitInfo* r)
{
    if (gPlayer == nullptr || r == nullptr || gPlayerRecord.specialMode.load() == 0)
        return 0;
    const bool guards = gPlayerRecord.guardSwitch.load() != 0 && !SlowMotionManager::IsRunning();
    if (!guards && !(gPlayerRecord.guardAll.load() != 0 && !kGuardListA.Contains(r->type))) {
        if (gPlayerRecord.guardList.load() == 0 || kGuardListB.Contains(r->type))
            return 0;
    }
    // The cooldown only thins out the effect; a guarded hit within it still stops both sides and
    // returns 1.
    if (effectCooldown <= 0.0f) {
        effectCooldown = kEffectCooldownFrames;
        // Half a unit back against the hit's direction, so that the effect stands clear of the
        // contact point.
        const D3DXVECTOR3 at = Hw::Xyz(r->contact) - Normalised(Hw::Xyz(r->direction)) * kEffectStandOff;
        SpawnHitEffect(kCoreBank, kGuardEffect, D3DXVECTOR4(at, 1.0f), r->direction, 0, 0.0f);
    }
    if (IsPlayer(r->attacker))
        ApplyMutualHitStop(*r);
    return 1;
}

int cEnemyObj::ReflectProjectile(const HitInfo* r)
{
    if (r == nullptr || r->type != kReflectType)
        return 0;
    const D3DXVECTOR3 dir = Hw::Xyz(r->direction);
    if (objId == kFrontHalfReflector) {
        const D3DXMATRIX& m = RotationMatrix();
        // The third row of the rotation matrix is the enemy's forward axis. For this one id, a hit
        // whose direction opposes it (a dot product below 0) is not reflected.
        const D3DXVECTOR3 forward(m._31, m._32, m._33);
        if (D3DXVec3Dot(&forward, &dir) < 0.0f)
            return 0;
    }
    PlaySe(kReflectSound, kEnemySoundTable, 0, 0);
    const D3DXVECTOR3 at = Hw::Xyz(r->contact) + Normalised(-dir) * kEffectStandOff;
    SpawnHitEffect(kCoreBank, kReflectEffect, D3DXVECTOR4(at, 1.0f), r->direction, 0, 0.0f);
    // Without a player no bullet goes back, yet the hit still counts as reflected.
    if (gPlayer == nullptr)
        return 1;
    D3DXMATRIX turnX, turnY;
    // Scatters the returned shot by up to 60 degrees about X, then Y, starting from the reversed
    // direction.
    D3DXMatrixRotationX(&turnX, gRandom.RangeFloat(-kReflectAngle, kReflectAngle));
    D3DXMatrixRotationY(&turnY, gRandom.RangeFloat(-kReflectAngle, kReflectAngle));
    D3DXVECTOR3 back = -dir;
    D3DXVec3TransformNormal(&back, &back, &turnX);
    D3DXVec3TransformNormal(&back, &back, &turnY);
    // The fourth component is 0 because this is a direction, which a translation must not move.
    if (ObjPlayerHooks().spawnAimedBullet != nullptr)
        ObjPlayerHooks().spawnAimedBullet(this, r->type, r->contact, D3DXVECTOR4(back, 0.0f), r->damage);
    return 1;
}

int cEnemyObj::IsLaunchType(const HitInfo* r, int lenient)
{
    if (r == nullptr || r->type < kLaunchTypesFirst || r->type > kLaunchTypesLast)
        return 0;
    // The launch list wins over the other one, and lenient decides only for types in 11 to 254
    // that neither list names.
    if (kLaunchTypes.Contains(r->type))
        return 1;
    if (kNonLaunchTypes.Contains(r->type))
        return 0;
    return lenient != 0 ? 1 : 0;
}

int cEnemyObj::GetHitReactionClass(const HitInfo* r)
{
    // A missing hit is looked up as type -1, so the table decides its class; GetHitCategory
    // answers 0 instead.
    return r != nullptr ? kReactionClasses.LookupInt(r->type) : kReactionClasses.LookupInt(-1);
}

int cEnemyObj::GetHitCategory(const HitInfo* r)
{
    return r != nullptr ? kHitCategories.LookupInt(r->type) : 0;
}

int cEnemyObj::AddStatusBuildup(int type)
{
    if (statusActive != 0 || hp <= 0 || type < kStatusFirst || type > kStatusLast)
        return 0;
    // With a threshold of 40 and steps of 15 the third hit starts the status: 15, 30, 45. Type 198
    // adds only 5.
    statusMeter += type == kStatusLightType ? kStatusLightStep : kStatusStep;
    if (statusMeter < statusThreshold)
        return 0;
    statusActive = 1;
    statusTimer = kStatusFrames;
    const StatusEffects& s = StatusEffectsOf(objId);
    StartEffectAt(*this, s.bank, s.start);
    // The status can come back after it ends, but an enemy enters the tally once.
    if (statusCounted == 0) {
        statusCounted = 1;
        cGameProgress::CountTally(cGameProgress::kTallyStatus);
    }
    return 1;
}

void cEnemyObj::UpdateStatusEffect()
{
    if (statusActive == 0)
        return;
    // Death ends the status in this same call: the timer cannot be above 0 after the subtraction,
    // even at time scale 0.
    if (hp <= 0)
        statusTimer = 0.0f;
    statusTimer -= timeScale;
    if (statusTimer > 0.0f)
        return;
    statusActive = 0;
    statusMeter = 0.0f;
    // Has to come before the closing effect starts, since both use the same handle and EndAll
    // would otherwise end the new effect too.
    effect.EndAll(kStatusEndFrames, 0);
    const StatusEffects& s = StatusEffectsOf(objId);
    StartEffectAt(*this, s.bank, s.end);
    PlaySe(kStatusEndSound, kStatusEndSoundTable, 0, 0);
    SetPadVibration(0, kStatusVibration, kStatusVibration, kStatusVibrationFrames, 0);
}

// ---- territory and the player

int cEnemyObj::IsPlayerInArea() const
{
    const cGameObj* player = gPlayer;
    // Measured from the home point, not from where the enemy stands, so wandering does not move
    // its territory.
    return player != nullptr && Hw::DistanceSq(player->centre, homePoint) < Square(territoryRadius) ? 1 : 0;
}

int cEnemyObj::IsPlayerOutOfArea() const
{
    const cGameObj* player = gPlayer;
    // A missing player counts as out of the area.
    return player == nullptr || IsOutOfAreaSq(Hw::DistanceSq(player->centre, homePoint)) ? 1 : 0;
}

int cEnemyObj::IsPlayerNear() const
{
    cGameObj* player = gPlayer;
    if (player == nullptr || gPlayerRecord.alive.load() == 0 || hp <= 0)
        return 0;
    // Position() is called through a cast because this method is const; the value is only read.
    const D3DXVECTOR4& own = const_cast<cEnemyObj*>(this)->Position();
    return Hw::DistanceSq(player->Position(), own) < (stunTimer > 0.0f ? kNearStunnedSq : kNearSq) ? 1 : 0;
}

void cEnemyObj::CheckPlayerInFront()
{
    cGameObj* player = gPlayer;
    // Tested only while the motion sequence has flag 26 set and the enemy's clock is running.
    if (player == nullptr || motion.seq.TestFlagA(kFrontSeqFlag) == 0 || !(timeScale > 0.0f))
        return;
    D3DXVECTOR4 own, theirs;
    GetTargetPos(&own);
    player->GetTargetPos(&theirs);
    D3DXVECTOR3 a, b;
    const D3DXVECTOR3 ownPoint = Hw::Xyz(own), theirPoint = Hw::Xyz(theirs);
    D3DXVec3TransformCoord(&a, &ownPoint, &InverseRotationMatrix());
    D3DXVec3TransformCoord(&b, &theirPoint, &InverseRotationMatrix());
    // A player exactly 4 units away still counts.
    if (Hw::DistanceSq(a, b) > Square(kFrontDistance))
        return;
    const float heading = std::atan2(b.x - a.x, b.z - a.z);
    // The word is only ever raised here; a player who is not in front leaves it as it was.
    if (std::fabs(WrapAngle(heading - Angles().y)) <= kFrontAngle)
        gPlayerRecord.inFront.store(1);
}

// ---- health gauge

// cEnemyObj::UpdateHealthGauge: the gauge over this enemy for this frame.
// In: hit points and maximum, the style, the enabled word. State: the last
// hit points, the flash timer and drop size, the element. Out: the element
// made, updated (flashing after a loss), brought to the front for the
// player's target; at 0 hit points finished.
void cEnemyObj::UpdateHealthGauge(int hpNow, int max, int style)
{
    // Disabling the gauge also clears gaugeFinished, so enabling it again can make a new one.
    if (gaugeEnabled == 0) {
        DestroyHealthGauge();
        gaugeCreated = 0;
        gaugeFinished = 0;
        return;
    }
    if (gPlayer == nullptr || gaugeFinished != 0)
        return;
    // While frozen, the last shown value stands in for the real one, so no change is seen. Losses
    // in that time show up as one drop when the freeze ends.
    if (gaugeFrozen != 0)
        hpNow = gaugeLastHp;
    bool dropped = false;
    // A rise in hit points is taken over at once and stops a running flash.
    if (hpNow > gaugeLastHp) {
        gaugeLastHp = hpNow;
        gaugeFlashTimer = 0.0f;
    } else if (hpNow < gaugeLastHp) {
        const int drop = gaugeLastHp - hpNow;
        gaugeLastHp = hpNow;
        gaugeFlashTimer = kGaugeFlashFrames;
        // A drop of 150 is size 0, 151 to 250 is size 1, and 251 or more is size 2.
        gaugeDropSize = drop > kDropLarge ? 2 : (drop > kDropSmall ? 1 : 0);
        dropped = true;
    }
    // Counts calls, not scaled time, so the flash lasts as long in slow motion.
    if (gaugeFlashTimer > 0.0f)
        gaugeFlashTimer -= 1.0f;
    // Tried again on each call until the hook is set and returns an element.
    if (healthGauge == nullptr) {
        healthGauge = ObjSystemSteps().gaugeCreate != nullptr ? ObjSystemSteps().gaugeCreate() : nullptr;
        if (healthGauge != nullptr) {
            gaugeCreated = 1;
            healthGauge->ApplyEnemyId(objId);
            healthGauge->SetNameStyle(style);
        }
    }
    if (healthGauge != nullptr && gaugeCreated != 0) {
        healthGauge->SetValues(max, hpNow, gaugeFlashTimer > 0.0f ? 1 : 0);
        if (dropped) {
            // Sizes 1 and 2 ask for the same big flash.
            if (gaugeDropSize != 0)
                healthGauge->RequestBigFlash();
            else
                healthGauge->RequestSmallFlash();
        }
        if (gPlayerRecord.lockOnTargets[0].load() == this)
            if (ObjSystemSteps().gaugeSetFocus != nullptr)
                ObjSystemSteps().gaugeSetFocus(healthGauge);
    }
    // Shows an empty bar and closes the gauge for good: gaugeFinished makes later calls return
    // early until the gauge is disabled. The element itself stays until DestroyHealthGauge.
    if (hpNow <= 0) {
        if (healthGauge != nullptr)
            healthGauge->SetValues(1, 0, 0);
        gaugeCreated = 0;
        gaugeFinished = 1;
    }
}

void cEnemyObj::ShowHealthGauge()
{
    if (healthGauge != nullptr)
        healthGauge->SetShowRequest(1);
}

void cEnemyObj::HideHealthGauge()
{
    if (healthGauge != nullptr)
        healthGauge->SetShowRequest(0);
}

void cEnemyObj::SetGaugeFlags(std::uint32_t bits)
{
    if (healthGauge != nullptr)
        healthGauge->SetFlags(bits);
}

void cEnemyObj::ClearGaugeFlagA()
{
    if (healthGauge != nullptr)
        healthGauge->ClearFlags(0x1);
}

void cEnemyObj::FadeOutHealthGauge(float frames)
{
    if (healthGauge != nullptr)
        healthGauge->StartFadeOut(frames);
}

void cEnemyObj::DestroyHealthGauge()
{
    if (ObjSystemSteps().gaugeRelease != nullptr)
        ObjSystemSteps().gaugeRelease(healthGauge);
    // With the pointer null, the show, hide, flag and fade calls above do nothing.
    healthGauge = nullptr;
}

// ---- life end

void cEnemyObj::CountKillByPlayer(int type, const cObj* attacker)
{
    cGameObj* player = gPlayer;
    // Passing this test also proves that player is not null, which the use of its id below relies
    // on.
    if (!IsPlayer(attacker))
        return;
    if (timedStateActive != 0)
        cGameProgress::CountTally(cGameProgress::kTallyTimedKills);
    if (type == kThrowKillA || type == kThrowKillB)
        cGameProgress::CountTally(cGameProgress::kTallyThrowKills);
    // Both the id and the pointer of the last hit must name the player; TakeHit stores them before
    // it calls this.
    if (lastAttackerId == static_cast<std::int32_t>(player->objId) && lastHitAttacker == player)
        gPlayerRecord.OnKill();
}

int cEnemyObj::ReportDefeat(int force)
{
    if (defeatReported != 0)
        return 0;
    // An enemy that has lost no hit points is reported only with force, and after the first report
    // the result stays 0.
    if (force == 0 && hp >= maxHp)
        return 0;
    // The enemy sets count their defeats themselves.
    defeatReported = 1;
    return 1;
}

void cEnemyObj::Release()
{
    DestroyHealthGauge();
    const cObjSystemSteps& steps = ObjSystemSteps();
    if (layoutReference != -1 && steps.layoutIsReady != nullptr && steps.layoutRelease != nullptr &&
        steps.layoutIsReady(kLayoutKind, layoutReference) != 0)
        steps.layoutRelease(kLayoutKind, layoutReference);
    // -1 means no layout is held, so a repeated Release does not give it back twice.
    layoutReference = -1;
    cGameObj::Release();
}

// ---- timed state

int cEnemyObj::BeginTimedState(std::uint32_t length)
{
    // A running state is neither restarted nor extended.
    if (timedStateActive != 0)
        return 0;
    // The total is what StepGaugedTimedState compares with its entry level, so starting spends it.
    damageTotal = 0.0f;
    timedStateActive = 1;
    timedStateLength = static_cast<float>(length);
    SetHighlight(true);
    return 1;
}

void cEnemyObj::EndTimedState()
{
    timedStateActive = 0;
    damageTotal = 0.0f;
    timedStateLength = 0.0f;
    SetHighlight(false);
}

int cEnemyObj::StepTimedState(bool stop, bool& accessory)
{
    // Filled in before any return, since the caller passes it in for its own use.
    accessory = gGameProgress.weaponSets.IsAccessoryEquipped(kTimedAccessory) != 0;
    if (stop) {
        if (timedStateActive != 0)
            EndTimedState();
        return 0;
    }
    if (timedStateActive == 0)
        return 1;
    // The result is 1 only when no state is running and one may begin; the call that ends a state
    // still returns 0.
    timedStateLength -= timeScale;
    // The accessory keeps at least 2 frames on the clock, so the state cannot run out while it is
    // equipped.
    if (accessory)
        timedStateLength = std::max(timedStateLength, 2.0f);
    if (timedStateLength <= 0.0f)
        EndTimedState();
    return 0;
}

int cEnemyObj::StepGaugedTimedState(bool stop, float accessoryGauge, float gaugeToBegin, std::uint32_t frames,
                                    int cue, int owner)
{
    bool accessory = false;
    if (StepTimedState(stop, accessory) == 0)
        return 0;
    // A negative accessoryGauge turns this off. Otherwise the accessory sets the total outright:
    // 100 against a gaugeToBegin of 50 starts the state as soon as CanEnterTimedState agrees.
    if (accessory && accessoryGauge >= 0.0f)
        damageTotal = accessoryGauge;
    if (CanEnterTimedState() == 0 || damageTotal < gaugeToBegin)
        return 0;
    BeginTimedState(frames);
    PlaySe(cue, owner, 1, 0);
    return 1;
}

void cEnemyObj::SetHighlight(bool on)
{
    // highlightLock blocks only switching on; switching off goes through regardless.
    if (!on)
        ClearPowerUpLook(*this);
    else if (highlightLock == 0)
        MarkTimedStateMeshes(*this);
}

void cEnemyObj::MarkTimedStateMeshes(cModel& model)
{
    model.SetMeshFlag(kHighlightFlag, 1);
    model.SetAlpha(kHighlightValue);
}

void cEnemyObj::ClearPowerUpLook(cModel& model)
{
    model.SetMeshFlag(kHighlightFlag, 0);
    model.SetAlpha(1.0f);
    // A model forced to be translucent needs the flag that was just cleared, so it is set again.
    if ((model.GetModelFlags() & kModelFlagForcedTranslucent) != 0)
        model.SetMeshFlag40000(1);
}

// Unlike SetHighlight this does not ask highlightLock, and it tints the model as well.
void cEnemyObj::SetStrongHighlight()
{
    SetMeshFlag(kHighlightFlag, 1);
    SetColorRgb(1.7f, 1.1f, 0.7f);
    SetAlpha(kHighlightValue);
}

// ---- position event

void cEnemyObj::StartPositionEvent(float frames, const D3DXVECTOR4& position)
{
    const cObjSystemSteps& steps = ObjSystemSteps();
    // Bit 0x8000 of spawnWordB allows the event, and the limit on open markers applies even when
    // the enemy's own event is running.
    if ((spawnWordB & kPositionEventBit) == 0 || steps.markerCount == nullptr || steps.markerAdd == nullptr ||
        steps.markerCount() >= kMaxPositionEvents)
        return;
    // A running event keeps its marker and only has its timer replaced, so repeated calls do not
    // pile up markers.
    if (positionEventTimer <= 0.0f)
        steps.markerAdd(this, position, kPositionEventFrames);
    positionEventTimer = frames;
}

void cEnemyObj::TickPositionEvent()
{
    // Returning early here means the markers are closed once per event, on the call that brings
    // the timer down.
    if (positionEventTimer <= 0.0f)
        return;
    // Slow motion or 0 hit points ends the event at once, and the close below follows in the same
    // call.
    if (SlowMotionManager::IsRunning() || hp == 0)
        positionEventTimer = 0.0f;
    else
        positionEventTimer -= timeScale;
    if (positionEventTimer <= 0.0f && ObjSystemSteps().markersCloseFor != nullptr)
        ObjSystemSteps().markersCloseFor(this);
}

// ---- swing

void cEnemyObj::StartSwing(const D3DXVECTOR4& anchor, const D3DXVECTOR4& joint, float length1, float length2)
{
    jointPosition = joint;
    linkLengths[0] = length1;
    linkLengths[1] = length2;
    jointVelocity = bodyVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    bodyAnchor = Position();
    UpdateSwing(anchor);
    // The step above pulls the body onto its lengths and derives velocities from that jump;
    // clearing them again lets the swing start from rest.
    jointVelocity = bodyVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// cEnemyObj::UpdateSwing: one step of a body hanging from the anchor by a
// joint: gravity on both, ten relaxation passes toward the two lengths,
// then both lengths held exactly; the velocities follow the motion, damped.
void cEnemyObj::UpdateSwing(const D3DXVECTOR4& anchor)
{
    const float t = timeScale;
    const D3DXVECTOR3 a = Hw::Xyz(anchor);
    const float l1 = linkLengths[0], l2 = linkLengths[1];
    const D3DXVECTOR3 oldJoint = Hw::Xyz(jointPosition), oldBody = Hw::Xyz(Position());
    jointVelocity.y -= kSwingGravity * t;
    bodyVelocity.y -= kSwingGravity * t;
    D3DXVECTOR3 joint = oldJoint + Hw::Xyz(jointVelocity) * t;
    D3DXVECTOR3 body = oldBody + Hw::Xyz(bodyVelocity) * t;
    for (int i = 0; i < kSwingPasses; ++i) {
        // The first link is a rope that pulls only when longer than l1; the second is a rod that
        // pulls both ways. Each pass closes a tenth of the error: with l1 at 10, a joint at 12
        // goes to 11.8 and after ten passes to about 10.7.
        if (Hw::DistanceSq(joint, a) > Square(l1))
            joint = joint * kSwingKeep + AtDistance(a, joint, l1) * (1.0f - kSwingKeep);
        body = body * kSwingKeep + AtDistance(joint, body, l2) * (1.0f - kSwingKeep);
    }
    // The joint is fixed first because the body's final place is measured from it.
    if (Hw::DistanceSq(joint, a) > Square(l1))
        joint = AtDistance(a, joint, l1);
    body = AtDistance(joint, body, l2);
    // A stopped clock (time scale 0) keeps the velocities: no division by 0.
    if (t > 0.0f) {
        // Taken from the distance really covered, so the links' corrections feed into the
        // velocity. A move of 0.2 at time scale 0.5 gives 0.2 * 0.93 / 0.5 = 0.372.
        const D3DXVECTOR3 vj = (joint - oldJoint) * (kSwingDamping / t);
        const D3DXVECTOR3 vb = (body - oldBody) * (kSwingDamping / t);
        jointVelocity = D3DXVECTOR4(vj, jointVelocity.w);
        bodyVelocity = D3DXVECTOR4(vb, bodyVelocity.w);
    }
    jointPosition = D3DXVECTOR4(joint, jointPosition.w);
    Position() = D3DXVECTOR4(body, Position().w);
}

// ---- marker object

void cEnemyObj::SetMarkerLaunch(MarkerLaunch launch)
{
    gMarkerLaunch.store(launch);
}

cObj* cEnemyObj::SpawnMarkerObject(cGameObj* player, int count)
{
    ObjSpawnInfo spawn;
    const cModelNode* bone = GetBone(0);
    // The translation row of bone 0's world matrix, or the object's position when there is no such
    // bone.
    spawn.position = bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    cObj* marker = ObjManager::Create(kMarkerObject, &spawn, ObjManager::kCategoryAsTable);
    // The marker is returned even when no launch function is set, and null when none could be
    // created.
    if (marker != nullptr)
        if (MarkerLaunch launch = gMarkerLaunch.load())
            launch(marker, player, count);
    return marker;
}

void cEnemyObj::SpawnMarkerForPlayer(int n)
{
    cGameObj* player = gPlayer;
    // Whole-number division: n from 0 to 3 gives a count of 1, 4 to 7 gives 2, and 8 gives 3.
    if (player != nullptr && gPlayerRecord.markerWord.load() != 0)
        SpawnMarkerObject(player, n / 4 + 1);
}

void cEnemyObj::Reappear()
{
    Position() = homePoint;
    SetRotationMatrix(setWords.homeMatrix);
    // The inverse has to follow the new rotation, or CheckPlayerInFront would work with the old
    // one.
    RebuildInverseRotation();
    SetAction(cObj::kModeNormal, kReturnAction, 2, 1);
}

void EnemyReturnAction(cEnemyObj* enemy)
{
    // An enemy without hit points is not brought back.
    if (enemy == nullptr || enemy->hp <= 0)
        return;
    enemy->Reappear();
}

bool cEnemyObj::TakeLinkCall(std::int32_t command, std::int32_t value)
{
    if (command != PropCommands::kLinkCall)
        return false;
    if (value == PropCommands::kLinkReaction)
        SpecialReactionE();
    // A link call counts as taken even when its value asks for nothing here; false is kept for
    // other commands.
    return true;
}
