// The em0080's hit intake: the chain from the base's guard effect through
// its repel counter, bullet deflect and dodge to the reaction; its hit
// sounds; the player's hooks (catch, fling, the special reactions) and the
// finisher's offer and start (the player's 306 sets its 44).

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/AttackTypeTables.h"
#include "obj/HitEffects.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "player/PlayerOffers.h"
#include "player/SpawnAimedBullet.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0080Hits {

using AttackTypes::TypeSpan;
using AttackTypes::TypeTable;

// The blows the repel counter counts.
constexpr TypeSpan kRepelSpans[] = {{11, 17, 1}, {20, 29, 1},  {31, 31, 1},   {33, 34, 1},   {36, 64, 1},
                                    {69, 75, 1}, {78, 79, 1},  {113, 114, 1}, {123, 123, 1}, {191, 191, 1},
                                    {219, 219, 1}};
constexpr TypeTable kRepelTypes(kRepelSpans, 0.0f);

// The hit sound of the sound table by attack type.
constexpr TypeSpan kSoundSpans[] = {
    {0, 2, 25},     {4, 4, 25},     {3, 3, 42},     {5, 7, 26},     {12, 12, 17},   {18, 20, 17},
    {23, 23, 17},   {31, 33, 17},   {36, 45, 17},   {264, 265, 17}, {13, 13, 28},   {24, 25, 28},
    {46, 46, 28},   {191, 191, 28}, {219, 219, 28}, {16, 17, 19},   {21, 21, 19},   {28, 30, 19},
    {34, 34, 19},   {222, 223, 19}, {262, 263, 19}, {266, 267, 19}, {273, 276, 19}, {47, 112, 27},
    {268, 268, 27}, {113, 114, 30}, {116, 135, 46}, {152, 169, 46}, {229, 243, 31}, {254, 254, 31},
    {257, 257, 32},
};
// A type outside the spans gets 16: type 8, for example, lies between two of them.
constexpr TypeTable kSoundEntries(kSoundSpans, 16.0f);

// A cosine: 0.3 lets through blows up to about 72 degrees off straight ahead.
constexpr float kFrontDot = 0.3f;
// Squared like playerDistSq: the counter needs the player within 6 units, the deflect at least 4
// away.
constexpr float kRepelReachSq = 36.0f;
constexpr float kDeflectNearSq = 16.0f;
constexpr int kRepelHits = 3;
constexpr int kDodgeDamage = 300;
constexpr int kDodgeType = 395;
constexpr int kDeflectSound = 9;
constexpr int kCoreBank = 0, kDeflectSpark = 10;
constexpr std::uint32_t kNoDodgeRoom = 0x520;
constexpr float kOfferFrames = 300.0f;
constexpr float kShakeFrames = 10.0f;

// Difficulty 2 and values outside 0 to 4 take the middle chance.
float RepelChance(int difficulty)
{
    switch (difficulty) {
    case 0:
    case 1: return 0.25f;
    case 3:
    case 4: return 0.75f;
    default: return 0.5f;
    }
}

} // namespace em0080Hits

namespace hi = em0080Hits;
namespace sh = em0080Shared;

// The first taker wins and its place in the order is returned. A blow taken by the counter, the
// deflect or the dodge never gets to OnHit, so OnHit's damage, status and stun are not applied for
// it.
int em0080::RunHitChain(const HitInfo& hit)
{
    if (PlayGuardEffect(&hit) != 0)
        return 1;
    if (TryRepelCounter(hit) != 0)
        return 2;
    if (TryDeflect(hit) != 0)
        return 3;
    if (TryDodge(hit) != 0)
        return 4;
    // A 0 here does not mean the hit had no effect: OnHit has already applied the damage and
    // sounds and only kept the current action.
    if (OnHit(hit) == 0)
        return 0;
    // Only the reaction took it: em0080 becomes the player's finisher
    // target (queued: the player takes it on its own worker) and the
    // finisher's offer opens (OfferFinisher, each Update).
    if (gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0) {
        ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
        offerTime = hi::kOfferFrames;
    }
    return 5;
}

// Compares the root's forward axis with the reverse of the hit's direction: 1 is a blow from
// straight ahead, 0 from the side, -1 from behind. Subtracting the root's own point leaves a pure
// direction.
float em0080::FrontDot(const HitInfo& hit)
{
    const D3DXVECTOR4 f = sh::RootPoint(*this, 0.0f, 0.0f, 1.0f);
    const D3DXVECTOR4 o = sh::RootPoint(*this, 0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 forward(f.x - o.x, f.y - o.y, f.z - o.z);
    const D3DXVECTOR3 back(-hit.direction.x, -hit.direction.y, -hit.direction.z);
    return ObjMath::CosineBetween(forward, back);
}

// em0080::TryRepelCounter. In: the hit, the reach and the state. Out: on
// the third counted front blow the player's repel mark, the freeze, 13; 1
// then, else 0 (the blow passes on).
int em0080::TryRepelCounter(const HitInfo& hit)
{
    if (SlowMotionManager::IsRunning() != 0 || gPlayer == nullptr || groundFlag == 0 || evadeLock != 0 ||
        stunTimer > 0.0f || playerDistSq > hi::kRepelReachSq || statusActive != 0 || timedStateActive != 0)
        return 0;
    float chance = hi::RepelChance(gGameProgress.difficulty);
    // On difficulty 3 or 4 this makes 1.5, which the roll cannot exceed, so there type 113 always
    // passes; on 0 or 1 it reaches 0.5.
    if (hit.type == 113)
        chance *= 2.0f;
    if (gRandom.RangeFloat(0.0f, 1.0f) > chance)
        return 0;
    if (!hi::kRepelTypes.Contains(hit.type) || FrontDot(hit) < hi::kFrontDot)
        return 0;
    // The first two counted blows return 0 and go on down the chain, so they can still hurt. A
    // failed roll or a blow from behind neither counts nor clears the count, which need not come
    // from three blows in a row.
    if (++repeatHits < hi::kRepelHits)
        return 0;
    TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkRepelled);
    // The freeze is only for blows whose attacker is the player object itself.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    repeatHits = 0;
    SetAction(kModeNormal, kActRepelStance, 0, 0);
    return 1;
}

// em0080::TryDeflect. In: a front bullet (types 0-7) on the ground, the
// player at least 4 away. Out: the spark, the bullet sent back, 14; 1.
int em0080::TryDeflect(const HitInfo& hit)
{
    if (groundFlag == 0 || evadeLock != 0 || noEvade != 0 || inReaction != 0 || attacking != 0 || guardTime > 0.0f ||
        recoverTime > 0.0f || noDeflectTime > 0.0f || SlowMotionManager::IsRunning() != 0 || statusActive != 0 ||
        timedStateActive != 0 || playerDistSq < hi::kDeflectNearSq)
        return 0;
    if (hit.type < 0 || hit.type > 7 || FrontDot(hit) < hi::kFrontDot)
        return 0;
    PlaySe(hi::kDeflectSound, static_cast<int>(kOwner), 1, 0);
    D3DXVECTOR4 d = hit.direction;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A direction of zero length is left as it is, which avoids a division by zero and puts the
    // spark right at the contact point. Otherwise it sits half a unit back along the bullet's
    // path.
    if (len > 0.0f)
        d = D3DXVECTOR4(d.x / len, d.y / len, d.z / len, 0.0f);
    const D3DXVECTOR4 at(hit.contact.x - 0.5f * d.x, hit.contact.y - 0.5f * d.y, hit.contact.z - 0.5f * d.z, 1.0f);
    SpawnHitEffect(hi::kCoreBank, hi::kDeflectSpark, at, hit.direction, 0, 0.0f);
    // The bullet goes back against its own direction with the same type and damage. Without a
    // player none is spawned, but the deflect still plays.
    if (gPlayer != nullptr)
        SpawnAimedBullet(this, hit.type, hit.contact,
                         D3DXVECTOR4(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f), hit.damage);
    SetAction(kModeNormal, kActDeflect, 0, 0);
    return 1;
}

// em0080::TryDodge. In: the hit (395 at once outside a reaction), the
// damage since the last dodge. Out: 9 in the air, 8 with a random
// parameter 1-4 on the ground; 1 then.
int em0080::TryDodge(const HitInfo& hit)
{
    if (evadeLock != 0 || noEvade != 0 || stunTimer > 0.0f || SlowMotionManager::IsRunning() != 0 ||
        statusActive != 0)
        return 0;
    const auto dodge = [this]() {
        SetAction(kModeNormal, kActDodge, 0, gRandom.RangeInt(0, 3) + 1);
        return 1;
    };
    // This dodge leaves damageSinceDodge alone, so it does not use up the one earned by damage.
    if (inReaction == 0 && hit.type == hi::kDodgeType)
        return dodge();
    // Only OnHit adds to the sum, so the present blow is not yet in it. After three hits of 120
    // the sum is 360, and the fourth is the first that can be dodged. Unlike the test above this
    // one ignores inReaction, so it can break out of a reaction.
    if (damageSinceDodge < hi::kDodgeDamage)
        return 0;
    if (groundFlag == 0) {
        if (cGameProgress::GetCurrentRoom() == hi::kNoDodgeRoom)
            return 0;
        damageSinceDodge = 0;
        hitStopTime = 15.0f;
        SetAction(kModeNormal, kActAirEvade, 0, 0);
        return 1;
    }
    // About one blow in four is dodged on the ground. A failed roll keeps the sum, so the next
    // blow rolls again.
    if (gRandom.RangeFloat(0.0f, 1.0f) <= 0.75f)
        return 0;
    damageSinceDodge = 0;
    hitStopTime = 15.0f;
    return dodge();
}

// Turns the body to the player's orientation around its root bone, so the visible body stays in
// place while the object's origin swings round it.
void em0080::TakePlayerOrientation()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* root = GetBone(0);
    const D3DXVECTOR4 rootAt = root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f)
                                               : Position();
    // The offset must be taken into the body's own frame before the rotation changes, because the
    // old inverse is lost after that.
    const D3DXVECTOR4 offset = sh::Through(
        D3DXVECTOR4(Position().x - rootAt.x, Position().y - rootAt.y, Position().z - rootAt.z, 0.0f),
        InverseRotationMatrix());
    SetRotationMatrix(gPlayer->RotationMatrix());
    // Keeps the inverse in step with the new rotation; OnHit uses it to bring the next hit's
    // direction into the body's frame.
    RebuildInverseRotation();
    const D3DXVECTOR4 turned = sh::Through(offset, RotationMatrix());
    Position() = D3DXVECTOR4(rootAt.x + turned.x, rootAt.y + turned.y, rootAt.z + turned.z, 1.0f);
}

// em0080::OnHit. In: the hit. Out: the damage, the sounds and effects, the
// costume, and the reaction by the hit's class (27-52); 1 when it set an
// action (or, class 1, took the hit keeping its action), 0 for a shake.
int em0080::OnHit(const HitInfo& hit)
{
    const int type = hit.type;
    const int cls = GetHitReactionClass(&hit);
    // hitYaw points to where the blow came from, in the body's own frame. A blow travelling along
    // minus z gives pi from atan2, plus pi wraps to 0, so a body at yaw 0 faces it and hitYawRel
    // is 0.
    const D3DXVECTOR4 local = sh::Through(hit.direction, InverseRotationMatrix());
    hitYaw = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitYawRel = WrapAngle(hitYaw - Angles().y);
    hitYawAbs = std::fabs(hitYawRel);
    hitType = type;
    hitDir = hit.direction;
    hitDir.w = 1.0f;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddStunDamage(type);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    if (IsGaugeShareType(type) != 0)
        AddPlayerShare(type, 1.0f);
    AddStatusBuildup(type);
    ApplyDamage(hit.damage, 0, 0);
    damageSum += hit.damage;
    damageSinceDodge += hit.damage;
    // Comes after ApplyDamage and before the death test below, so these types leave at least 1 hp.
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSe(type);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    TestCostumeDamage(0);
    // Raises a shorter stop to 3 but keeps a longer one; some classes below set it back to 0.
    if (hitStopTime < 3.0f)
        hitStopTime = 3.0f;

    // The two helpers carry the result: start returns 1 because an action was set, shake returns 0
    // because the current one goes on.
    const auto start = [this](int a, int parameter = 0) {
        SetAction(kModeNormal, a, 0, parameter);
        return 1;
    };
    const auto shake = [this]() {
        shakeTime = hi::kShakeFrames;
        return 0;
    };
    // Death is settled before the status, guard and class rules, so none of them can hold back a
    // killing blow. Categories 1 and 2 go to SplitBody instead of 51.
    if (hp <= 0) {
        hp = 0;
        settleTime = 10.0f;
        CountKillByPlayer(type, hit.attacker);
        const int category = GetHitCategory(&hit);
        if (category == 1 || category == 2) {
            SplitBody(category == 1 ? 1 : 0);
            return 1;
        }
        return start(kActDeath);
    }
    if (statusActive != 0) {
        shakeTime = hi::kShakeFrames;
        return start(kActStatusHold);
    }
    // Returns 1 although no action is set: the hit was taken, but the guard or timed state carries
    // on with only a shake.
    if ((guardTime > 0.0f || timedStateActive != 0) && CanFlinch(type) != 0) {
        shakeTime = hi::kShakeFrames;
        return 1;
    }
    // Outside the tilted state the sum starts over with each hit that gets this far, so it only
    // builds up while tilted.
    if (tilted == 0)
        damageSum = 0;
    const bool air = groundFlag == 0;
    const auto flinchOrAir = [&](float up) {
        if (recoverTime > 0.0f)
            return shake();
        if (!air)
            return start(kActKnockedBack);
        velocity.y = up;
        return start(kActWallCrash);
    };
    switch (cls) {
    case 0:
    case 2: hitStopTime = 0.0f; return shake();
    case 1:
        hitStopTime = 0.0f;
        return recoverTime > 0.0f || inReaction != 0 ? shake() : 1;
    case 4:
    case 6:
    case 20:
    case 21:
        if (recoverTime > 0.0f)
            return shake();
        if (!air)
            return start(kActSideFlinch);
        velocity.y = 0.1f;
        return start(kActWallCrash);
    case 5:
    case 7:
    case 18:
        // Unlike the class group above, this one does not look at recoverTime and so breaks
        // through a recovery.
        if (!air)
            return start(kActKnockedBack);
        velocity.y = 0.05f;
        return start(kActWallCrash);
    case 8:
    case 9:
    case 10:
    case 22:
    case 23: return start(kActBlownAway);
    case 11: return start(air ? kActAirHeavy : kActHeavyFlinch, 1);
    case 12: return start(air ? kActAirHeavy : kActHeavyFlinch, 0);
    case 13:
    case 14:
    case 15:
    case 24: return start(kActKnockBack);
    case 16:
    case 25:
        velocity.y = 0.3f;
        TakePlayerOrientation();
        return start(kActLaunched);
    case 17:
        velocity.y = 0.3f;
        velocity.z = -0.3f;
        TakePlayerOrientation();
        Angles().y = hitYaw;
        return start(kActLaunched);
    case 26:
        // The weakest flinch: it needs the ground, no reaction and no recovery, and otherwise only
        // shakes.
        hitStopTime = 0.0f;
        if (!air && inReaction == 0 && recoverTime <= 0.0f)
            return start(kActKnockedBack);
        return shake();
    default: return flinchOrAir(0.1f);
    }
}

// Looks up the normal sound, then swaps some for slow motion: type 12 gives 17 and becomes 41,
// type 50 gives 27 and becomes 45, while type 0 keeps 25 in both.
int em0080::HitSeEntry(int type, bool slowMotion)
{
    const int entry = hi::kSoundEntries.LookupInt(type);
    if (slowMotion) {
        if (entry == 16 || entry == 17 || entry == 19 || entry == 28)
            return 41;
        if (entry == 27)
            return 45;
    }
    return entry;
}

void em0080::PlayHitSe(int type)
{
    PlaySe(HitSeEntry(type, SlowMotionManager::IsRunning() != 0), static_cast<int>(kOwner), 1, 0);
}

// em0080::OfferFinisher. In: the player's gauge and the offer's window
// (offerTime: the 300 frames after a hit only the reaction took, which make
// it the player's finisher target); the offer's own rules test the
// player's state, reach and facing. Out: the 306 prompt, or the
// interaction prompt while the status runs.
void em0080::OfferFinisher()
{
    // Counted before the tests, so the window runs out even while the finisher cannot be offered.
    if (offerTime > 0.0f)
        offerTime -= timeScale;
    if (hp < 1 || IsActive() == 0 || noOffer != 0 || gPlayer == nullptr)
        return;
    if (statusActive == 0) {
        // The gauge is tested again because it may have dropped since the hit that opened the
        // window.
        if (cGameProgress::IsGaugeAtLeast400() != 0 && offerTime > 0.0f && groundFlag != 0 && playerDyAbs < 0.8f) {
            if (offerLogged == 0) {
                offerLogged = 1;
                HwDebugPrint("[em0080] #%d offers its finisher\n", static_cast<int>(serial));
            }
            OfferAction306(this);
        }
    } else if (groundFlag != 0 && promptAllowed != 0) {
        OfferPlayerInteractPrompt(this);
    }
}

// Puts em0080 on the player's clock so that the paired motions stay together. Caught, carried and
// finisher all start with it, and Exec40 sets the same three values again on each frame.
void em0080::TakePlayerTime()
{
    usePlayerTime = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    timeBlend = 0.0f;
}

void em0080::BeginFinisher()
{
    TakePlayerTime();
    offerTime = 0.0f;
    SetAction(kModeNormal, kActFinisher, 0, 0);
}

// The finisher always starts at its own step 0, whatever s says; other paired actions are left to
// the base.
void em0080::EnterPairedAction(int a, int s)
{
    if (a == kActFinisher) {
        BeginFinisher();
        return;
    }
    cEnemyObj::EnterPairedAction(a, s);
}

// ---- the hooks

int em0080::CanBeCaught()
{
    // In slow motion a living em0080 without the status can be caught; at normal speed its costume
    // must be broken first.
    if (hp <= 0 || statusActive != 0)
        return 0;
    if (SlowMotionManager::IsRunning() != 0)
        return 1;
    return IsCostumeBroken();
}

int em0080::OnCaught()
{
    TakePlayerTime();
    SetAction(kModeNormal, kActCaught, 0, 0);
    return 1;
}

// Differs from OnCaught only in parameter 1, which makes Exec39 play the flinch without drawing it
// to the player.
int em0080::OnCaughtFromAfar()
{
    TakePlayerTime();
    SetAction(kModeNormal, kActCaught, 0, 1);
    return 1;
}

void em0080::OnCatchMissed()
{
    // A missed catch is answered with 13, the same action the repel counter starts, unless it is
    // dead, guarded or under the status.
    if (hp > 0 && guardTime <= 0.0f && statusActive == 0)
        SetAction(kModeNormal, kActRepelStance, 0, 0);
}

// Starts the carrying, not the flight: Exec40 decides from the hold whether it is later let go or
// thrown.
void em0080::OnFlung()
{
    TakePlayerTime();
    hitStopTime = 2.0f;
    SetAction(kModeNormal, kActCarried, 0, 0);
}

void em0080::SpecialReaction(int arg)
{
    reactArg = arg;
    SetAction(kModeNormal, kActSpecialHold, 0, 0);
}

void em0080::SpecialReaction2()
{
    SetAction(kModeNormal, kActKickedAway, 0, 0);
}
