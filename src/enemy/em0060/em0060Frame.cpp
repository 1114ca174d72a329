// The em0060's frame: the hit intake (PreUpdate, OnHit), the dispatcher
// frame (Update, BeginFrame), the timed state, meshes and looping cues
// (PostUpdate), the fade, the shake and the physics step.

#include "enemy/em0060.h"
#include "enemy/common/TurnAboutBone0.h"
#include "enemy/em0060/em0060Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/PoseCopy.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/SoundIdList.h"
#include "obj/StunMarker.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/cPlayerView.h"
#include "weapon/cHeldWeapon.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace em0060Frame {

// Runs one frame of the enemy in three stages. PreUpdate reads the body's hit volume and lets
// OnHit turn a hit into damage, effects and a new action. Update settles the time scale, clears
// the per-frame flags, runs the current action, which raises the flags it needs again, and then
// moves the body, finds the ground and rebuilds the matrices. PostUpdate builds the attacks and
// brings the timed state, meshes and looping cues up to date. The stages share the action, the
// flags and the timers, so a hit is judged by the flags the last action left.
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kAppWord = 2;
constexpr std::uint32_t kScriptControl = 0xc0000000u;
constexpr std::uint32_t kMatricesFirst = 0x40000000u;
constexpr std::uint32_t kNoTilt = 0x80000;
constexpr int kDeathEveryBit = 3;
constexpr int kSystemCues = 7;
constexpr int kLoopCueA = 32, kLoopCueB = 33;
constexpr int kEngagedFloorCue = 13;

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

bool ScriptControl()
{
    return GameFlags::Test(kAppWord, kScriptControl);
}

struct cCueRange {
    int first, last, cue;
};
// Both ends of a range count and no two ranges overlap, so the order of the rows doesn't matter.
// Type 100 falls in 47 to 112 and gives cue 21; type 12 is in no row and gets kOtherHitCue.
constexpr cCueRange kHitCues[] = {
    {0, 2, 19},     {4, 4, 19},     {3, 3, 28},     {5, 7, 20},     {11, 11, 15},   {14, 15, 15},
    {18, 19, 15},   {26, 27, 15},   {257, 257, 15}, {264, 265, 15}, {13, 13, 22},   {24, 25, 22},
    {46, 46, 22},   {191, 191, 22}, {219, 219, 22}, {20, 20, 17},   {31, 33, 17},   {215, 215, 17},
    {47, 112, 21},  {261, 261, 21}, {268, 268, 21}, {113, 114, 24}, {116, 135, 30}, {152, 169, 30},
    {229, 243, 25}, {254, 254, 25}, {279, 285, 29}, {289, 292, 29}, {408, 408, 29},
};
constexpr int kOtherHitCue = 16;

// The types that leave at least one hit point.
bool LeavesOneHp(int type)
{
    return type == 18 || type == 66 || type == 67 || type == 78 || type == 264;
}

} // namespace em0060Frame

namespace fr = em0060Frame;
namespace sh = em0060Shared;

const MotionNames em0060Shared::kMotions{"em0060.dat", "em0060", "em0060"};

em0060::cHitCue em0060::HitCue(int type, bool slowMotion)
{
    // A cue of -1 means silence, which PlayHitSound tests for. The two types after it take their
    // cue from another table and return before the slow motion swap.
    if (type == 277)
        return {-1, 0};
    if (type == 10)
        return {14, fr::kSystemCues};
    if (type == 323)
        return {15, fr::kSystemCues};
    int cue = fr::kOtherHitCue;
    for (const fr::cCueRange& r : fr::kHitCues)
        if (type >= r.first && type <= r.last) {
            cue = r.cue;
            break;
        }
    // Slow motion has its own versions of some cues: type 50 gives 21 and becomes 26, type 12
    // gives 16 and becomes 18. Cues not named here stay as they are.
    if (slowMotion) {
        if (cue == 15 || cue == 16 || cue == 17 || cue == 22)
            cue = 18;
        else if (cue == 21)
            cue = 26;
    }
    return {cue, static_cast<int>(kOwner)};
}

void em0060::PlayHitSound(int type)
{
    const cHitCue c = HitCue(type, SlowMotionManager::IsRunning() != 0);
    if (c.cue >= 0)
        PlaySe(c.cue, c.table, 1, 0);
}

void em0060::PlayHpCues(int silent)
{
    // Keeps the division below from a zero divisor.
    if (maxHp <= 0)
        return;
    const float ratio = static_cast<float>(hp) / static_cast<float>(maxHp);
    constexpr float kAt[3] = {0.75f, 0.5f, 0.25f};
    constexpr int kCue[3] = {10, 9, 9};
    // One call plays at most one cue, that of the highest threshold newly passed. A hit from 80 to
    // 40 percent marks the first two stages but plays only cue 10. A silent call marks the stages
    // without a sound.
    bool played = silent != 0;
    for (int i = 0; i < 3; ++i) {
        if (ratio > kAt[i])
            continue;
        if ((damageStage & kStageBits[i]) == 0) {
            damageStage |= kStageBits[i];
            if (!played) {
                PlaySe(kCue[i], static_cast<int>(kOwner), 1, 0);
                played = true;
            }
        }
        // Outside the stage test, so the effect is called again at every call with a quarter or
        // less of the hit points left.
        if (i == 2)
            EspManager::CallEffect(nullptr, kOwner, 31, &GlobalTimeScaleHandles[2], this, nullptr, nullptr,
                                   static_cast<int>(0x80000000u), nullptr, 0);
    }
}

int em0060::PlayMotion(int number, float blend, std::uint32_t playFlags, bool seq, int k)
{
    const MotFile m = sh::kMotions.FindMotion(number);
    std::uint32_t seqSize = 0;
    // The sequence is optional: without one the motion plays alone. The result speaks for the
    // motion file only, so a missing sequence still returns 1.
    const void* s = seq ? sh::kMotions.FindSequence(number, k, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return m.IsValid() ? 1 : 0;
}

// ---- the hit intake

void em0060::PreUpdate()
{
    if (fr::Frozen())
        return;
    TickEffectCooldown();
    if (hp < 1)
        return;
    cDmgWk& d = bodyDamage();
    // The player passes the shield by carrying the same mesh flag. The volume's flag is written
    // before the no-damage test below, so it stays current while that timer runs.
    const bool shielded = meshFlag40000 != 0 && (gPlayer == nullptr || gPlayer->GetMeshFlag40000() == 0);
    if (shielded)
        d.flags |= cDmgWk::kFlagExcluded;
    else
        d.flags &= ~cDmgWk::kFlagExcluded;
    if (noDamageTimer > 0.0f)
        return;
    // While this bit is set no hit is taken in. Each enemy needs its own claim on the shared wait
    // to start its death, so those that fail to get it try again next frame.
    if (GameFlags::TestBit(fr::kDeathEveryBit)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, kActFallDeath, 0, 0);
        return;
    }
    if (mode == kModeEvent || shielded || d.IsHit() == 0)
        return;
    const HitInfo hit = HitFromVolume(d);
    if (dormantVariant != 0 && TakeHit(hit, 1) != 0)
        return;
    if ((hit.type == 266 || hit.type == 267) && hardMode != 0)
        return;
    if (PlayGuardEffect(&hit) != 0)
        return;
    // A hit that reached OnHit wakes a dormant enemy, which lets Decide go past its dormant test.
    if (OnHit(d) != 0) {
        dormant = 0;
        voices().StopAll();
    }
}

// The player's base rotation and its inverse taken over, the body kept
// about its bone 0 (its position without the bone).
void em0060::TakePlayerFrame()
{
    if (gPlayer == nullptr)
        return;
    ChangeFrameAboutBone0(*this, [this] {
        SetRotationMatrix(gPlayer->RotationMatrix());
        // Has to follow the new rotation at once, since hit directions and the player's distance
        // are taken through the inverse.
        RebuildInverseRotation();
    });
}

// em0060::OnHit. In: the body volume's hit record. Out: the damage, the
// cues and effects, then a death, a shake or the reaction of its class.
int em0060::OnHit(cDmgWk& volume)
{
    if (gPlayer == nullptr)
        return 0;
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    const int reaction = GetHitReactionClass(&hit);
    const cPlayerView* view = MainPlayerView();
    const bool frozen = view != nullptr && view->IsFrozen() != 0;
    // The direction is turned into the base frame first, so the angles hold on walls too. Adding
    // pi turns where the blow is going into where it came from: a local direction of (0, 0, -1)
    // gives pi, then 2 pi, which wraps to 0, and with a yaw of 0 that is a hit from the front.
    const D3DXVECTOR4 local = sh::Through(hit.direction, InverseRotationMatrix());
    hitFromHeading = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitFromAngle = WrapAngle(hitFromHeading - Angles().y);
    hitFromAngleAbs = std::fabs(hitFromAngle);
    hitDirection = hit.direction;
    hitDirection.w = 1.0f;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);

    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddGaugeForHit(type, hit.attacker, airborne != 0 ? 1.5f : 1.0f);
    NoOp(type);
    AddStunDamage(type);
    AddPlayerHitTally(type, 1.0f);
    AddStatusBuildup(type);
    ApplyDamage(hit.damage, keepAlive, 0);
    counterCharge += hit.damage;
    OnDamageTaken(hit.damage);
    AddDamageTotal(static_cast<float>(hit.damage));
    // A floor of three frames, without shortening a longer timer. Reaction classes 0, 1, 2 and 26
    // set it back to 0 further down, so quick light hits all count.
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    PlayHpCues(0);
    // Must come before the death test below. The cues above have already seen the lower value, so
    // the quarter stage is marked even though one hit point is given back.
    if (fr::LeavesOneHp(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    if (hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    // Renews a record that is still running but doesn't start one.
    if (damageRecordTimer > 0.0f)
        damageRecordTimer = 90.0f;
    // Types 0 to 4 show no effect until the 10 set by a heavier type has run out; heavier types
    // show theirs each time.
    const bool showLight = type > 4 || lightHitEffectTimer <= 0.0f;
    if (showLight) {
        SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
        if (type != 27 && type != 277) {
            SpawnHitEffect(static_cast<int>(kOwner), 1, hit.contact, hit.direction, 4, 0.0f);
            if ((damageStage & kStageBits[2]) != 0)
                PlaySe(fr::kEngagedFloorCue, static_cast<int>(kOwner), 1, 0);
        }
    }
    if (type > 4)
        lightHitEffectTimer = 10.0f;

    const auto start = [this](int n, int p = 0) { SetAction(kModeNormal, n, 0, p); };
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, hit.attacker);
        const int category = GetHitCategory(&hit);
        // A split death starts its own action, so it has to return before the reaction classes
        // choose another one.
        if (category == 1 || category == 2) {
            SpawnDeathDouble(category == 1 ? 1 : 0);
            return 1;
        }
        switch (reaction) {
        case 4: case 5: case 6: case 8: case 9: case 21: case 22:
            noDamageTimer = std::max(noDamageTimer, 5.0f);
            // A small push upward makes FollowSurface let go of the ground, as it won't land a
            // rising body.
            velocity = D3DXVECTOR4(0.0f, 0.05f, 0.0f, 1.0f);
            start(34);
            break;
        case 10: case 23:
            noDamageTimer = std::max(noDamageTimer, 5.0f);
            velocity = D3DXVECTOR4(0.0f, 0.05f, 0.0f, 1.0f);
            start(36);
            break;
        case 11: start(44, 1); break;
        case 12: start(44); break;
        case 13: case 14: case 15: case 24: start(37); break;
        // The flinch plays first; with no hit points left, its own fatal rule or its end then
        // leads to the death.
        default: start(kActFlinchDirectional); break;
        }
        return 1;
    }
    // The mild answer to a hit: the body trembles and the running action goes on.
    const auto shake = [this] { shakeTimer = 10.0f; };
    if (statusActive != 0) {
        shake();
        start(kActHeld);
        return 1;
    }
    // The damage is already done at this point; armour only holds back the reaction. A running
    // stun cancels the armour, but not the protection of the dormant variant.
    if (dormantVariant != 0 || (armourTimer > 0.0f && stunTimer <= 0.0f && CanFlinch(type) != 0)) {
        shake();
        return 1;
    }
    switch (reaction) {
    case 0: case 1:
        noDamageTimer = 0.0f;
        shake();
        break;
    case 2:
        noDamageTimer = 0.0f;
        // The side flinch sets this lock to 45, so further light hits during it shake the body and
        // don't restart the motion.
        if (flinchLock > 0.0f || downFlag != 0)
            shake();
        else
            start(kActFlinchSide);
        break;
    case 4: case 21: frozen ? start(34, 1) : start(kActFlinchSide); break;
    case 6: frozen ? start(34) : start(kActFlinchDirectional); break;
    case 8: case 9: case 22: start(34); break;
    case 10: case 23:
        velocity = D3DXVECTOR4(0.0f, 0.05f, 0.0f, 1.0f);
        start(36);
        break;
    case 11: start(44, 1); break;
    case 12: start(44); break;
    case 13: case 14: case 15: case 24: start(37); break;
    case 16: case 25:
        // The frame is taken over even if the enemy only shakes afterwards.
        TakePlayerFrame();
        // Already rising at 0.1 or faster means it was launched just before, so a repeated hit
        // doesn't start 33 again.
        if (velocity.y < 0.1f) {
            velocity.y = 0.1f;
            start(33);
        } else {
            shake();
        }
        break;
    case 17:
        // Three cases: lying down takes 39, standing on the ground with the player not frozen
        // takes the directional flinch with a parameter, and everything else takes 47.
        if (downFlag != 0)
            start(39, 1);
        else if (airborne == 0 && !frozen)
            start(kActFlinchDirectional, 1);
        else
            start(47);
        break;
    case 20:
        if (downFlag == 0 && inReaction == 0)
            start(19);
        else
            shake();
        break;
    case 26:
        noDamageTimer = 0.0f;
        if (airborne != 0 || downFlag != 0 || inReaction != 0)
            shake();
        else
            start(kActFlinchSide);
        break;
    default: start(kActFlinchSide); break;
    }
    return 1;
}

// The split death: the drops, its own half action and the other half made
// through the object manager (no pointer kept between them).
void em0060::SpawnDeathDouble(int kind)
{
    DropDefaultCurrency();
    DropItem(0);
    std::uint32_t other = 0;
    int ownParameter = 1;
    // Each kind has a pair of half bits, one for this body and one for the other: kind 1 uses 3
    // and 2, kind 0 uses 1 and 0. The parameter passed to the action is the index of this body's
    // bit.
    if (kind == 1) {
        spawnWordA |= kHalfBits[3];
        other = kHalfBits[2];
        ownParameter = 3;
    } else {
        spawnWordA |= kHalfBits[1];
        other = kHalfBits[0];
    }
    // The other half has no downFlag of its own yet, so the spawn word has to tell it.
    if (downFlag != 0)
        other |= kDownBit;
    SetAction(kModeNormal, downFlag != 0 ? kActHalfDown : kActHalf, 0, ownParameter);
    MakeDouble(other);
}

void em0060::SpawnCorpseDouble()
{
    MakeDouble(kCorpseBit);
}

void em0060::MakeDouble(std::uint32_t flagWord)
{
    // The damage stages are carried over in the spawn word, each stage bit turned into its corpse
    // bit.
    for (int i = 0; i < 3; ++i)
        if ((damageStage & kStageBits[i]) != 0)
            flagWord |= kCorpseStageBits[i];
    ObjSpawnInfo record;
    record.variant = variant;
    record.spawnWordA = flagWord;
    record.spawnWordB = spawnWordB & 0x80000000u;
    record.position = Position();
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    cObj* o = ObjManager::Create(kId, &record, 6);
    // Null if nothing was created or the object is of another kind; this body goes on with its own
    // action either way.
    em0060* twin = AsEm0060(o);
    if (twin == nullptr)
        return;
    CopyBonePose(*this, *twin);
}

// ---- the dispatcher frame

bool em0060::StartedFromOutsideOnly(int n)
{
    constexpr int kOutside[] = {20, 30, 38, 41, 42, 43, 45, 46, 51, 52};
    return std::find(std::begin(kOutside), std::end(kOutside), n) != std::end(kOutside);
}

void em0060::Dispatch()
{
    // Step 0 is the first frame of an action, and the log keeps one entry for each action number,
    // so a repeated start doesn't print again.
    if (step == 0 && StartedFromOutsideOnly(action) && ObjMarkFirstEntry(outsideLogged, action))
        HwDebugPrint("[em0060] action %d started from outside\n", static_cast<int>(action));
    ObjActionTable<em0060, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

void em0060::BeginFrame()
{
    // Counts whole frames, while the timers further down lose timeScale and so last longer in slow
    // motion.
    if (noDamageTimer > 0.0f)
        noDamageTimer = std::max(0.0f, noDamageTimer - 1.0f);
    CountHitStopDown();
    // These last one frame: an action must raise its flags again each time it runs. Actions that
    // hover clear gravityOn in the same way.
    pulled = downFlag = hardMode = appearing = noInteract = keepAlive = inReaction = 0;
    attackGlow = attacking = offerPrompt = airReaction = playerLinked = 0;
    gravityOn = 1;
    canFinish = 1;
    // A timer can end a little below zero, so it has to be tested with > 0 and not against exactly
    // 0.
    for (float* t : {&attackBPause, &moveHoldTimer, &launchTimer, &counterCooldown, &counterRecover, &meleeCooldown,
                     &rangedCooldown, &flinchLock, &armourTimer, &lightHitEffectTimer})
        if (*t > 0.0f)
            *t -= timeScale;
    UpdateLineOfSight();
    // Given back every frame, so an action that takes one of these flags away must do it each
    // frame, as the heavy flinch does with the body push.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
    Scale() = baseScale;
    EnableSlopeAlign();
}

// The player's distance, height and crowding, in the base frame; the
// spacing it keeps grows with the targets nearer the player than it.
void em0060::UpdatePlayerRelation()
{
    // These values stay if there is no player. A squared distance of 16 is just outside the close
    // strike and below the ranged minimum, so neither range is met.
    closerCount = 0;
    spacingSq = 6.25f;
    playerDistSq = 16.0f;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    closerCount = TargetManager::CountCloserTargets(this, gPlayer);
    constexpr float kSpacing[3][7] = {{6.25f, 9.0f, 36.0f, 42.25f, 49.0f, 56.25f, 64.0f},
                                      {6.25f, 9.0f, 12.25f, 16.0f, 25.0f, 36.0f, 49.0f},
                                      {6.25f, 36.0f, 42.25f, 49.0f, 56.25f, 64.0f, 72.25f}};
    const int d = Difficulty();
    // The rows are for difficulty 2, for 3 and 4, and for the rest; the column is the number of
    // closer targets, with 6 or more sharing the last. Two closer targets give 36 (6 units) at
    // difficulty 2 and 12.25 (3.5 units) at 3.
    spacingSq = kSpacing[d == 2 ? 0 : d == 3 || d == 4 ? 1 : 2][std::clamp(static_cast<int>(closerCount), 0, 6)];
    const D3DXVECTOR4 delta = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
    playerHeight = delta.y;
    playerHeightAbs = std::fabs(delta.y);
    playerDistSq = delta.x * delta.x + delta.z * delta.z;
}

void em0060::Update()
{
    if (fr::Frozen())
        return;
    // Stored before anything moves the body this frame; FollowSurface hands it to the ground test
    // as the place the body came from.
    previousPosition = Position();
    if (previousHp > hp)
        --previousHp;
    if (slowBlend > 0.0f) {
        // Steps of 0.04 make the blend last 25 frames. The speed slides from channel 1's scale to
        // channel 2's and is written as a share of channel 1: with 1.0 and 0.2, a blend of 0.5
        // gives 0.6.
        slowBlend = std::max(0.0f, slowBlend - 0.04f);
        const float a = GlobalTimeScaleHandles[1].GetScale(), b = GlobalTimeScaleHandles[2].GetScale();
        timeScaleHandle.SetChannel(1);
        if (a > 0.0f)
            timeScaleHandle.SetOwnScale(slowBlend > 0.0f ? (b + (a - b) * slowBlend) / a : 1.0f);
    } else if (ownTimeChannel != 0) {
        timeScaleHandle.SetChannel(1);
        timeScaleHandle.SetOwnScale(1.0f);
    } else {
        timeScaleHandle.SetChannel(2);
    }
    // Cleared once read, so an action that wants to stay out of the slow motion raises it every
    // frame and gets it in the next one.
    ownTimeChannel = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Has to be read before BeginFrame clears it and downFlag. The action set here is the one
    // dispatched in this same frame.
    if (pulled != 0 && hp >= 1) {
        if (downFlag != 0) {
            shakeTimer = 10.0f;
        } else if (airborne != 0) {
            velocity.y = gravity * 3.0f;
            SetAction(kModeNormal, kActFlinchSide, 0, 0);
        } else {
            SetAction(kModeNormal, kActFlinchDirectional, 0, 0);
        }
        StartPullToPlayer(4.0f);
        flinchLock = 45.0f;
    }
    UpdatePullToPlayer();

    UpdatePlayerRelation();
    // The order matters: the flags are reset, the action raises its own, and the movement and the
    // offers below read the result.
    BeginFrame();
    Dispatch();
    ApplyVelocity();
    // Back to the normal value after use, so an action's change to gravity holds for one frame.
    gravity = 0.01f;
    lookAt().Update(lookAtTarget, lookAtActive != 0);
    lookAtActive = 0;

    UpdateStunEffect();
    TickDamageTimer();
    OfferInteraction();
    UpdateShake();
    // The player's repel lasts the frame it was raised in.
    parried = 0;
    // From 1 to 10 takes 41 frames. The fatal rule of the flinches waits for the full 10 before it
    // starts the death.
    if (glowRising != 0)
        brightness = std::min(10.0f, brightness + 0.2222222f);
    CheckPlayerInFront();
    UpdateStatusEffect();
    // Carried along (a paired move): the weapons take the bones afresh.
    const D3DXVECTOR4& moved = frameMoveDelta;
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > 0.0001f)
        for (cObjRef& w : weapons)
            cHeldWeapon::SetMoving(LiveObject(w), 1);
    // The ground test may move and tilt the body, so the matrices are rebuilt after it, and
    // airborne is taken from the groundFlag it leaves.
    FollowSurface();
    UpdateMatrices();
    // The sequence can mark the body as airborne while it still touches the ground.
    airborne = groundFlag == 0 || motion.seq.TestFlagA(14) != 0 ? 1 : 0;
    aimFloatA = airborne == 0 ? 1.5f : hardMode != 0 ? 3.0f : 1.7f;
    ReportDefeat(0);
}

void em0060::PostUpdate()
{
    if (fr::Frozen())
        return;
    if (GameFlags::Test(fr::kAppWord, fr::kMatricesFirst))
        UpdateMatrices();
    UpdateMoveDelta();
    expression.Update();
    if (hp > 0)
        BuildSeqAttacks();
    UpdateTimedState();
    SelectMeshGroup();
    const D3DXMATRIX& r = RotationMatrix();
    tilted = r._22 < 0.7f && !GameFlags::Test(fr::kAppWord, fr::kNoTilt) ? 1 : 0;
    UpdateLoopSounds();
}

void em0060::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp < 1 || fr::ScriptControl() || dormantVariant != 0, accessory) == 0)
        return;
    // Within 50 units this lifts the damage total far above the 1000 that Decide asks for before a
    // power-up.
    if (accessory && gPlayer != nullptr && Hw::DistanceSq(gPlayer->centre, Position()) < 2500.0f)
        damageTotal = 99999.0f;
}

void em0060::UpdateLoopSounds()
{
    struct cLoop {
        // References, so the writes in the loop reach the members themselves even though the loop
        // variable is const.
        std::int32_t& handle;
        std::int32_t& on;
        int cue;
    };
    for (const cLoop& l : {cLoop{loopCueA, loopCueAOn, fr::kLoopCueA}, cLoop{loopCueB, loopCueBOn, fr::kLoopCueB}}) {
        // A handle below 0 means nothing is playing. The request is cleared at the end of each
        // pass, so a cue sounds for as long as something raises it every frame and fades once that
        // stops.
        if (l.on != 0 && l.handle < 0)
            l.handle = PlaySe(l.cue, static_cast<int>(kOwner), 1, 0);
        else if (l.on == 0 && l.handle >= 0) {
            SoundStop(static_cast<std::uint32_t>(l.handle), 30.0f);
            l.handle = -1;
        }
        l.on = 0;
    }
}

void em0060::OfferInteraction()
{
    cPlayerView* player = MainPlayerView();
    if (hp < 1 || IsActive() == 0 || noInteract != 0 || gPlayer == nullptr || player == nullptr)
        return;
    // While the status is active the steal is not offered, even if the prompt can't be shown
    // either. The groundFlag is that of the last frame, since the ground test comes later.
    if (statusActive != 0) {
        if (groundFlag != 0 && offerPrompt != 0)
            player->OfferEnemyAction(kInteractAction, this, nullptr);
        return;
    }
    if ((meshFlag40000 == 0 || gPlayer->GetMeshFlag40000() != 0) && cGameProgress::IsGaugeAtLeast400() != 0)
        player->OfferEnemyAction(kPlayerStealAction, this, nullptr);
}

// ---- the per-frame looks

void em0060::UpdateFade()
{
    cModelNode* bone = GetBone(0);
    cPlayerView* player = MainPlayerView();
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Without a camera the body counts as far away, so that alone doesn't fade it.
    float distSq = 1.0e9f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        distSq = Hw::DistanceSq(camera->View().GetEye(), at);
    // While the player is in a paired action with another object it fades
    // to 0.3, and out when near.
    float floor = 1.0f;
    bool near = false;
    if (player != nullptr && player->ActionPartner() != nullptr && player->ActionPartner() != this &&
        statusActive == 0) {
        floor = 0.3f;
        near = playerDistSq < 100.0f;
        if (playerDistSq < 25.0f)
            floor = 0.0f;
    }
    // Outside such a paired action the floor is 1 and holds alpha at 1. At 8 units from the player
    // the floor is 0.3, at 4 units it is 0. A dead body keeps the alpha it had.
    if (hp > 0)
        alpha = std::clamp(EyeFade::Step(alpha, distSq < 4.0f || near, EyeFade::kStep, 0.0f), floor, 1.0f);
    if (fr::ScriptControl())
        alpha = 1.0f;
    const float b = brightness;
    // Above 1 the blue part grows half as fast: a brightness of 3 gives a blue of 2, so the death
    // glow turns warmer as it rises.
    const float c = b > 1.0f ? (b - 1.0f) * 0.5f + 1.0f : b;
    const bool hot = attackGlow != 0 || fr::ScriptControl();
    const D3DXVECTOR4 target = hot ? D3DXVECTOR4(2.0f, 0.5f, 0.5f, 1.0f) : D3DXVECTOR4(0.5f, 0.5f, 2.0f, 1.0f);
    // Closes a tenth of the remaining gap per frame at full speed, so the colour slides between
    // blue and red without a jump.
    glowColour = glowColour + (target - glowColour) * (0.1f * timeScale);
    SetColor(b, b, c, alpha);
    Weapons().Each([b, c, this](cObj& o) { o.SetColor(b, b, c, alpha); });
    // Must follow the SetColor of the whole body, which would otherwise overwrite the tint of this
    // mesh.
    if (meshFlag40000 == 0)
        if (cModelMesh* mesh0 = GetMesh(0))
            mesh0->SetColor(glowColour.x * b, glowColour.y * b, glowColour.z * c, alpha);
    occludedAlpha = alpha;
}

void em0060::UpdateShake()
{
    if (shakeTimer <= 0.0f)
        return;
    // The timer is also the strength: starting at 10, the first offset is at most 0.09 each way
    // and the tenth is 0. It counts frames, so slow motion doesn't stretch it.
    shakeTimer -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

void em0060::UpdateStunEffect()
{
    if (hp > 0)
        DecayStun();
    if (stunTimer > 0.0f)
        stunTimer -= timeScale;
    // Called even without a stun, so that the marker is told when to go.
    StunMarker::Update(*this, stunEffect, hp > 0 && stunTimer > 0.0f);
}

// ---- movement

void em0060::ApplyVelocity()
{
    // Skips the whole step, not just the fall: a velocity set meanwhile is kept but doesn't move
    // the body.
    if (gravityOn == 0 || moveHoldTimer > 0.0f)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, hardMode != 0 ? 1.0f : 0.35f);
    D3DXMATRIX yaw;
    D3DXMatrixRotationYawPitchRoll(&yaw, Angles().y, Angles().x, Angles().z);
    // The velocity is in the body's own axes: first its angles turn it, then the base rotation, so
    // upward means away from the surface it stands on.
    const D3DXVECTOR4 v = sh::Through(velocity, yaw * RotationMatrix());
    Position() = Position() + v * timeScale;
}

// Lands on the surface under it; never while rising.
int em0060::FollowSurface()
{
    // A rising body gives up the ground at once, otherwise a launch would be snapped back in its
    // first frame.
    if ((flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f || velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& probe = surfaceQuery();
    // Taken before groundFlag is rewritten, because it tells the snap whether the body stood on
    // the ground in the last frame.
    const bool held = gravityOn != 0 && groundFlag != 0;
    if (GroundSnap(*this, probe, previousPosition, held) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, velocity.w);
    groundFlag = 1;
    const D3DXMATRIX& r = RotationMatrix();
    // Steep ground, marked surfaces and the scene flag make the body lean to the surface normal;
    // elsewhere it straightens toward world up. The last argument of the turn is one degree in
    // radians.
    const bool steep = r._22 < 0.7f || (probe.Result().GetSurfaceFlags() & 0x500u) != 0 ||
                       GameFlags::Test(fr::kAppWord, fr::kNoTilt);
    // On this surface the body lands but keeps its present tilt.
    if ((probe.Result().GetSurfaceFlags() & 0x2000u) != 0)
        return 1;
    const D3DXVECTOR4& n = probe.Result().GetNormal();
    if (steep) {
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 0.1f, 0.0174533f);
    } else {
        TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, 0.0174533f);
        tilted = 0;
    }
    return 1;
}

void em0060::StepPhysics()
{
    // Overrides an action that has switched gravity off; a running moveHoldTimer still stops the
    // movement.
    gravityOn = 1;
    ApplyVelocity();
    FollowSurface();
}

void em0060::TurnToPlayer(float rate, float maxStep)
{
    // Without a player the turn goes on toward the last target angle.
    if (gPlayer != nullptr)
        SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, maxStep);
}
