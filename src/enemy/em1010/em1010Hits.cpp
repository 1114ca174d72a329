// em1010's hit intake: the first hurt volume hit, through the guard
// effect, the counter after eight front hits, the shot deflection, the
// random dodge, then the hit with its reaction by class (never the last
// hit point: the room reads IsDefeated). And the stun mark, the timed
// state, the hit shake and the catch hooks.

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/HitSoundTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/StunMarker.h"
#include "player/SpawnAimedBullet.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em1010Hits {

struct cRange {
    int first, last;
};
// Both ends of a range count: 17 qualifies, 18 and 19 don't, 20 does.
constexpr cRange kCounterTypes[] = {{11, 17},   {20, 29},   {31, 31},   {33, 34},   {36, 64},  {69, 75},
                                    {78, 79},   {113, 114}, {123, 123}, {191, 191}, {219, 219}};
// Each entry is a first type, a last type and their cue. No two spans overlap, so their order
// doesn't matter, and an added span should keep it that way.
constexpr HitSoundSpan kCues[] = {
    {0, 2, 25},     {4, 4, 25},     {3, 3, 42},     {5, 7, 26},     {12, 12, 17},   {18, 20, 17},
    {23, 23, 17},   {31, 33, 17},   {36, 45, 17},   {264, 265, 17}, {13, 13, 28},   {24, 25, 28},
    {46, 46, 28},   {191, 191, 28}, {219, 219, 28}, {16, 17, 19},   {21, 21, 19},   {28, 30, 19},
    {34, 34, 19},   {222, 223, 19}, {262, 263, 19}, {266, 267, 19}, {273, 276, 19}, {47, 112, 27},
    {268, 268, 27}, {113, 114, 30}, {116, 135, 47}, {152, 169, 47}, {229, 243, 31}, {254, 254, 31},
    {257, 257, 32},
};
constexpr int kOtherCue = 16;
constexpr float kTimedFrames = 600.0f;
constexpr float kChargeToBegin = 1000.0f;
constexpr int kTimedCue = 48;

float Roll()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

} // namespace em1010Hits

namespace ht = em1010Hits;
namespace sh = em1010Shared;

int em1010::HitSoundCue(int type, bool slowMotion)
{
    int cue = HitSoundTable::EntryOf(ht::kCues, type, ht::kOtherCue);
    // Slow motion swaps the cues listed here and leaves the others alone: type 50 finds cue 27 and
    // plays 46, while type 0 stays at 25.
    if (slowMotion) {
        if (cue == 16 || cue == 17 || cue == 19 || cue == 28)
            cue = 41;
        else if (cue == 27)
            cue = 46;
    }
    return cue;
}

void em1010::PlayHitSound(int type)
{
    Cue(HitSoundCue(type, SlowMotionManager::IsRunning() != 0));
}

bool em1010::CountsForCounter(int type)
{
    for (const ht::cRange& r : ht::kCounterTypes)
        if (type >= r.first && type <= r.last)
            return true;
    return false;
}

// Its forward axis against the reversed, normalised attack direction.
float em1010::FrontDot(const HitInfo& hit) const
{
    const D3DXVECTOR4& d = hit.direction;
    // Dividing by both lengths makes the result a cosine: 1 for an attack running straight against
    // the forward axis, -1 for one running along it. The callers' limit of 0.3 is about 72
    // degrees. A zero length returns 1 and so counts as a front hit.
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const D3DXMATRIX& r = RotationMatrix();
    const float flen = std::sqrt(r._31 * r._31 + r._32 * r._32 + r._33 * r._33);
    if (len <= 1.0e-6f || flen <= 1.0e-6f)
        return 1.0f;
    return -(r._31 * d.x + r._32 * d.y + r._33 * d.z) / (len * flen);
}

int em1010::TakesHits() const
{
    // The whole chain of ors is the condition, so a single true term refuses hits, including
    // holding a character.
    return sh::Frozen() || heldObj.Get() != nullptr || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent ? 0 : 1;
}

void em1010::PreUpdate()
{
    TickEffectCooldown();
    if (TakesHits() == 0)
        return;
    // A requested flinch comes before the hurt volumes and deals no damage; volumes hit in the
    // same frame aren't looked at.
    if (flinchRequest != 0) {
        velocity.y = -0.3f;
        PlaySe(21, static_cast<int>(sh::kOwner), 1, 0);
        Start(kActLightHit);
        return;
    }
    int taken = -1;
    // Stops at the first volume hit, so at most one hit is handled per call even when an attack
    // touches several.
    for (int i = 0; i < kHurtVolumes && taken < 0; ++i)
        if (hurtVolume(i).IsHit() != 0)
            taken = i;
    if (taken < 0)
        return;
    const HitInfo hit = HitFromVolume(hurtVolume(taken));
    // Has to be stored before TakeHit, which reads it to decide on the notices and the gauge.
    hitSilent = hurtVolume(taken).silent;
    // The order matters: the first one to return nonzero uses up the hit, the rest aren't asked
    // and TakeHit deals no damage. A guarded hit therefore doesn't add to the counter's count
    // either.
    if (PlayGuardEffect(&hit) != 0 || Counter(hit) != 0 || Deflect(hit) != 0 || RandomDodge(hit) != 0)
        return;
    // The player is offered this target only for a hit that returned 1, not for an absorbed one.
    if (TakeHit(hit) != 0 && gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
}

int em1010::Counter(const HitInfo& hit)
{
    // Needs to be on the ground, free and not stunned, with enough damage gathered in escapeDamage
    // and the player within 6 units.
    if (GetTimedState() != 0 || gPlayer == nullptr || groundFlag == 0 || busyWord != 0 || stunTimer > 0.0f ||
        escapeDamage < counterMinDamage || playerDistSq > 36.0f)
        return 0;
    const int d = Difficulty();
    // Type 113 doubles the chance, so on difficulties 3 and 4 it goes from 0.5 to 1.
    float chance = d == 0 || d == 1 ? 0.1f : d == 2 ? 0.25f : d == 3 || d == 4 ? 0.5f : 0.25f;
    if (hit.type == 113)
        chance *= 2.0f;
    // A hit that fails here leaves the count as it was; it doesn't start over.
    if (ht::Roll() > chance || !CountsForCounter(hit.type) || FrontDot(hit) < 0.3f)
        return 0;
    // The first seven counted hits return 0 and go on to be taken as usual. The eighth is used up
    // by the counter.
    if (++counterHits < 8)
        return 0;
    // The player's countered word, from this worker: through its queue.
    ObjCommandQueue::Push(gPlayer, kPlayerRecoilRequest, 1);
    if (hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action), false)));
    counterHits = 0;
    Start(kActTaunt);
    return 1;
}

int em1010::Deflect(const HitInfo& hit)
{
    // Shots are turned back only when it is idle enough to react and the player is at least 4
    // units away.
    if (groundFlag == 0 || busyWord != 0 || reactBlock != 0 || reactionWord != 0 || guardWord != 0 ||
        flinchCooldown > 0.0f || attackActive != 0 || GetTimedState() != 0 || playerDistSq < 16.0f)
        return 0;
    if (hit.type < 0 || hit.type > 7 || FrontDot(hit) < 0.3f)
        return 0;
    Cue(9);
    D3DXVECTOR4 dir = hit.direction;
    dir.w = 0.0f;
    // Places the effect half a unit back along the shot's path. With w zeroed in dir, the contact
    // point's own w is kept.
    const D3DXVECTOR4 at = hit.contact - dir * 0.5f;
    SpawnHitEffect(1, 10, at, hit.direction, 0, 0.0f);
    // The shot goes back from where it struck.
    if (gPlayer != nullptr)
        SpawnAimedBullet(this, hit.type, hit.contact, dir * -1.0f, hit.damage);
    Start(kActDeflect);
    return 1;
}

int em1010::RandomDodge(const HitInfo& hit)
{
    static_cast<void>(hit);
    // Needs 300 damage gathered. After that each hit reaching this point has a one in four chance,
    // since the sum stays until a dodge succeeds.
    if (busyWord != 0 || reactBlock != 0 || guardWord != 0 || stunTimer > 0.0f || escapeDamage < 300)
        return 0;
    if (!(ht::Roll() > 0.75f))
        return 0;
    // Counter reads the same sum, so a dodge also puts off the next counter until damage has built
    // up again.
    escapeDamage = 0;
    noDamageTimer = 15.0f;
    Start(kActDodge, gRandom.RangeInt(0, 3) + 1);
    return 1;
}

int em1010::TakeHit(const HitInfo& hit)
{
    const int type = hit.type;
    const int reaction = GetHitReactionClass(&hit);
    const D3DXVECTOR4 local = sh::Through(hit.direction, InverseRotationMatrix());
    // The direction is the way the attack travels; adding pi turns it toward where it came from. A
    // local direction of (0, 0, 1) gives 0 and then pi.
    hitAngle = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitRelAngle = WrapAngle(hitAngle - Angles().y);
    hitRelAngleAbs = std::fabs(hitRelAngle);
    lastHitAttacker = hit.attacker;
    // A silent hit skips the notice, the stun and the gauge but still deals its damage below.
    if (hitSilent == 0) {
        NotifyPlayerHit(type, hit.attacker, hit.damage);
        AddStunDamage(type);
        AddGaugeForHit(type, hit.attacker, 1.0f);
    }
    ApplyDamage(hit.damage, 0, 0);
    // Feeds the thresholds of Counter and RandomDodge.
    escapeDamage += hit.damage;
    PlayHitSound(type);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    // Refuses hits for at least 3 frames without shortening a longer protection. Some reaction
    // classes below set it back to 0 so that the next hit can follow at once.
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    // Hit points are held at 1 and the defeat is kept in defeatedWord, so checks for hp <= 0 don't
    // fire because of a hit taken here.
    if (hp < 1) {
        hp = 1;
        if (defeatedWord == 0)
            HwDebugPrint("[em1010] #%d defeated\n", static_cast<int>(serial));
        defeatedWord = 1;
    }
    HwDebugPrint("[em1010] hit taken type %d damage %d, hit points %d\n", type, static_cast<int>(hit.damage),
                 static_cast<int>(hp));
    // An absorbed hit shakes the body, leaves the action alone and returns 0.
    const auto absorbed = [this] {
        shakeTimer = 10.0f;
        return 0;
    };
    // Here the action is also kept, yet the result is 1, so the hit can still offer the player a
    // target.
    if (timedStateActive != 0 && CanFlinch(type) != 0) {
        shakeTimer = 10.0f;
        return 1;
    }
    const bool air = groundFlag == 0;
    // In the air every ground flinch becomes the juggle, with rise as the new upward speed.
    const auto flinch = [&](int ground, float rise) {
        if (air) {
            velocity.y = rise;
            Start(kActJuggled);
        } else {
            Start(ground);
        }
        return 1;
    };
    switch (reaction) {
    case 0: case 2:
        noDamageTimer = 0.0f;
        return absorbed();
    // Outside the cooldown this returns 1 without starting an action.
    case 1:
        noDamageTimer = 0.0f;
        if (flinchCooldown > 0.0f || reactionWord != 0)
            return absorbed();
        return 1;
    case 4: case 6: case 20: case 21:
        if (flinchCooldown > 0.0f)
            return absorbed();
        return flinch(kActDirectionalHit, 0.1f);
    // Unlike the group above, these ignore the flinch cooldown.
    case 5: case 7: case 18:
        return flinch(kActLightHit, 0.05f);
    case 8: case 9: case 10: case 22: case 23:
        Start(kActKnockDown);
        return 1;
    case 11: case 12:
        Start(air ? kActKnockedBackAir : kActKnockedBack, reaction == 11 ? 1 : 0);
        return 1;
    case 13: case 14: case 15: case 24:
        Start(kActHeavyHit);
        return 1;
    case 16: case 25: case 17:
        velocity.y = 0.3f;
        if (reaction == 17)
            velocity.z = -0.3f;
        if (gPlayer != nullptr) {
            // The player's turn, the root bone kept where it stands.
            const cModelNode* root = GetBone(0);
            // Must be read before the rotation changes. After UpdateMatrices the root's shift is
            // taken off the position: a root going from x 2 to x 3 moves the position by -1, so
            // the body doesn't jump.
            const D3DXVECTOR4 before =
                root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f) : Position();
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
            UpdateMatrices();
            if (root != nullptr) {
                Position() = Position() + before - D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f);
                Position().w = 1.0f;
            }
        }
        // Set after the player's rotation has been taken over, so class 17 ends up turned toward
        // where the hit came from.
        if (reaction == 17)
            Angles().y = hitAngle;
        Start(kActLaunched);
        return 1;
    case 26:
        noDamageTimer = 0.0f;
        if (air || reactionWord != 0 || flinchCooldown > 0.0f)
            return absorbed();
        Start(kActLightHit);
        return 1;
    default:
        if (flinchCooldown > 0.0f)
            return absorbed();
        return flinch(kActLightHit, 0.1f);
    }
}

// ---- stun, timed state, shake

void em1010::UpdateStun()
{
    if (hp > 0)
        DecayStun();
    // Tested before the subtraction, so the marker still shows on the frame the timer runs out.
    const bool stunned = stunTimer > 0.0f;
    if (stunned)
        stunTimer -= timeScale;
    StunMarker::Update(*this, stunMarkObj, stunned && hp > 0);
}

void em1010::UpdateTimedState()
{
    const bool stop = hp < 1 || sh::ScriptControl();
    StepGaugedTimedState(stop, 99999.0f, ht::kChargeToBegin, static_cast<std::uint32_t>(ht::kTimedFrames),
                         ht::kTimedCue, static_cast<int>(sh::kOwner));
}

void em1010::UpdateShake()
{
    if (shakeTimer <= 0.0f)
        return;
    // Fades by whole frames. From 10 the first offset is at most 0.09 on x and z, the last is 0,
    // and y isn't touched.
    shakeTimer -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

// ---- the catch hooks

int em1010::CanBeCaught()
{
    return hp > 0 && noCatchWord == 0 && SlowMotionManager::IsRunning() != 0 ? 1 : 0;
}

int em1010::OnCaught()
{
    // A catch is only allowed while slow motion runs, so it gets its own clock at scale 1 for the
    // caught action. The parameter tells the two catches apart: 0 here, 1 from afar.
    useOwnClock = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    Start(kActCaught, 0);
    return 1;
}

int em1010::OnCaughtFromAfar()
{
    useOwnClock = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    Start(kActCaught, 1);
    return 1;
}

void em1010::OnCatchMissed()
{
    // Unlike CanBeCaught this doesn't ask for slow motion, so the taunt follows even if that has
    // ended by now.
    if (hp > 0 && noCatchWord == 0)
        Start(kActTaunt);
}

void em1010::OnFlung()
{
    useOwnClock = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    noDamageTimer = 2.0f;
    Start(kActFlung);
}
