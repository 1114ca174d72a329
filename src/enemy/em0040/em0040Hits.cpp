// The em0040's hit intake: the guard, the deflection of light shots and the
// evasion that take a hit whole, then the hit itself (damage, stages,
// effects, sound) and the reaction its class picks.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "player/SpawnAimedBullet.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sh = em0040Shared;

namespace {

// Both ends are inclusive, so a single type is written as a pair of equal numbers, such as {123,
// 123}.
struct cTypeRange {
    int first, last;
};

// A type matches when it lies in at least one range; the order of the ranges does not matter, and
// an empty list matches nothing.
bool InRanges(int type, std::initializer_list<cTypeRange> ranges)
{
    for (const cTypeRange& r : ranges)
        if (type >= r.first && type <= r.last)
            return true;
    return false;
}

// The guard's and the evasion's chances by difficulty: 0-1, 2 (and any
// other), 3-4.
float ByDifficulty(int difficulty, float low, float mid, float high)
{
    if (difficulty == 0 || difficulty == 1)
        return low;
    if (difficulty == 3 || difficulty == 4)
        return high;
    return mid;
}

// Guard, deflection and evasion all refuse while slow motion runs. OnHit instead uses it to choose
// other reactions, and PlayHitSound to choose other cues.
bool Slow()
{
    return SlowMotionManager::IsRunning() != 0;
}

} // namespace

// Gives 1 for a hit from straight ahead, 0 for one from the side and -1 for one from behind,
// because the hit's direction is reversed before the comparison. TryGuard's limit of 0.3 is about
// 72 degrees off the front, TryDeflect's 0.6 about 53.
float em0040::FacingHit(const HitInfo& hit) const
{
    // The cast only lets this const method call Root(); the matrix is read and not changed. Its
    // third row is the body's forward axis.
    const D3DXMATRIX& w = const_cast<em0040*>(this)->Root().world;
    const D3DXVECTOR3 forward(w._31, w._32, w._33);
    const D3DXVECTOR3 back(-hit.direction.x, -hit.direction.y, -hit.direction.z);
    return ObjMath::CosineBetween(forward, back);
}

// Returns 1 when the guard takes the hit, with no damage applied here, and 0 when nothing was
// changed. It needs at least guardThreshold of collected counterDamage and a player within 6
// units, since 36 is a squared distance.
int em0040::TryGuard(const HitInfo& hit)
{
    if (gPlayer == nullptr || Slow() || heldStill != 0 || pinnedHit != 0 || airborne != 0 || downFlag != 0 ||
        statusActive != 0 || stunTimer > 0.0f || counterDamage < guardThreshold || playerDistSq > 36.0f)
        return 0;
    float chance = ByDifficulty(Difficulty(), 0.1f, 0.25f, 0.5f);
    // Doubling turns the middle chance of 0.25 into 0.5 and the high one of 0.5 into 1.0, which a
    // roll between 0 and 1 cannot exceed.
    if (hit.type == 113)
        chance *= 2.0f;
    // The roll comes before the type and facing tests, so a hit that fails those has still drawn a
    // random number; moving it would change the sequence later draws see.
    if (gRandom.RangeFloat(0.0f, 1.0f) > chance)
        return 0;
    if (!InRanges(hit.type, {{11, 17}, {20, 31}, {33, 34}, {36, 64}, {69, 75}, {78, 79}, {113, 114}, {123, 123},
                             {191, 191}, {219, 219}}))
        return 0;
    if (FacingHit(hit) < 0.3f)
        return 0;
    // The recoil is requested whoever made the hit, while the freeze below is kept for the
    // player's own hits.
    ObjCommandQueue::Push(gPlayer, kPlayerRecoilRequest, 1);
    if (hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    PlaySe(22, static_cast<int>(kOwner), 1, 0);
    // The guard spends the whole count, so OnHit or TryEvade must fill it up to the threshold
    // again before the next one.
    counterDamage = 0;
    SetAction(kModeNormal, kActGuard, 0, 0);
    HwDebugPrint("[em0040] guard after %d damage\n", static_cast<int>(guardThreshold));
    return 1;
}

// Takes only types 0 to 6, from the front, while the body stands on the ground with no attack or
// reaction running and its timers run out. On success it returns 1 without touching hp.
int em0040::TryDeflect(const HitInfo& hit)
{
    if (gPlayer == nullptr || Slow() || downFlag != 0 || flying != 0 || inReaction != 0 || heldStill != 0 ||
        pinnedHit != 0 || attackRunning != 0 || statusActive != 0 || flinchLock > 0.0f || recentHitTime > 0.0f ||
        deflectCooldown > 0.0f || groundFlag == 0 || attackFlag != 0 || hit.type < 0 || hit.type > 6 ||
        FacingHit(hit) < 0.6f)
        return 0;
    PlaySe(17, static_cast<int>(kOwner), 1, 0);
    // The effect sits half the direction vector back from the contact, toward the side the shot
    // came from.
    const D3DXVECTOR4 at(hit.contact.x - 0.5f * hit.direction.x, hit.contact.y - 0.5f * hit.direction.y,
                         hit.contact.z - 0.5f * hit.direction.z, 1.0f);
    SpawnHitEffect(static_cast<int>(sh::kCoreBank), 10, at, hit.direction, 0, 0.0f);
    // The shot goes back as a bullet of its own.
    SpawnAimedBullet(this, hit.type, hit.contact,
                     D3DXVECTOR4(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f), hit.damage);
    // Once deflectTime has passed 30 the run of deflections ends: the cooldown blocks the next
    // one, and Think gets the first choice of action. The evasion is the fallback when Think
    // returns 0.
    if (deflectTime > 30.0f) {
        deflectCooldown = 120.0f;
        if (Think(0) == 0)
            SetAction(kModeNormal, kActEvade, 0, 0);
    } else {
        // A deflection already under way is entered again at step 2; a new one starts at step 0.
        SetAction(kModeNormal, kActDeflect, deflecting != 0 ? 2 : 0, 0);
    }
    return 1;
}

// Three cases are tried in order: type 395, any hit in the air, then the types with a chance of
// their own. A type 395 hit during a reaction skips the first; on the ground it then finds no
// chance and returns 0.
int em0040::TryEvade(const HitInfo& hit)
{
    if (gPlayer == nullptr || Slow() || downFlag != 0 || flying != 0 || heldStill != 0 || pinnedHit != 0 ||
        statusActive != 0 || stunTimer > 0.0f)
        return 0;
    if (hit.type == 395 && inReaction == 0) {
        // A draw of 1, 2 or 3 is passed on as the action's parameter; any other draw becomes 0.
        const int r = gRandom.RangeInt(0, 4);
        SetAction(kModeNormal, kActEvade, 0, r >= 1 && r <= 3 ? r : 0);
        return 1;
    }
    // In the air the hit's type plays no part: a draw of 1 evades, and any other leaves the hit to
    // be taken.
    if (airborne != 0) {
        if (gRandom.RangeInt(0, 3) != 1)
            return 0;
        noDamageTimer = 15.0f;
        SetAction(kModeNormal, kActEvade, 0, 0);
        return 1;
    }
    const int d = Difficulty();
    // A negative chance marks a type that cannot be evaded here. It is tested ahead of the roll,
    // so such a hit draws no random number.
    float chance = -1.0f;
    if (hit.type == 113)
        chance = ByDifficulty(d, 0.1f, 0.25f, 0.5f);
    else if (hit.type == 37 || hit.type == 149 || hit.type == 183 || hit.type == 212)
        chance = ByDifficulty(d, 0.2f, 0.5f, 0.75f);
    else if (hit.type >= 279 && hit.type <= 322 && (objId == kEm0042 || objId == kEm0043))
        chance = 0.5f;
    if (chance < 0.0f || gRandom.RangeFloat(0.0f, 1.0f) > chance)
        return 0;
    noDamageTimer = 15.0f;
    SetAction(kModeNormal, kActEvade, 0, gRandom.RangeInt(0, 1) == 1 ? 3 : 2);
    // With a count that is not negative, this alone brings counterDamage up to the threshold, so
    // the evasion prepares TryGuard's damage condition for a following hit.
    counterDamage += guardThreshold;
    return 1;
}

// The type groups do not overlap, so the order of the tests does not affect the result. A type in
// none of them, such as 14 or 115, keeps cue 28.
int em0040::HitCue(int type, bool slowMotion)
{
    int cue = 28;
    if ((type >= 0 && type <= 2) || type == 4)
        cue = 38;
    else if (type == 3)
        cue = 47;
    else if (type >= 5 && type <= 7)
        cue = 39;
    else if (InRanges(type, {{12, 13}, {16, 17}, {19, 19}, {21, 21}, {23, 25}, {28, 30}, {34, 34}, {36, 46},
                             {191, 191}, {219, 219}, {222, 223}, {262, 263}, {268, 268}, {273, 276}}))
        cue = 41;
    else if (type == 18 || type == 20 || type == 33 || type == 266 || type == 267)
        cue = 29;
    else if (type >= 47 && type <= 112)
        cue = 40;
    else if (type == 113 || type == 114)
        cue = 43;
    else if (InRanges(type, {{116, 135}, {152, 169}}))
        cue = 132;
    else if (InRanges(type, {{229, 243}, {254, 254}}))
        cue = 44;
    else if (type == 257)
        cue = 114;
    // Slow motion replaces a few cues and leaves the rest alone: type 21 goes from 41 to 34, type
    // 50 from 40 to 45, while type 3 stays at 47.
    if (slowMotion) {
        if (cue == 28 || cue == 29 || cue == 31 || cue == 41)
            return 34;
        if (cue == 40)
            return 45;
    }
    return cue;
}

void em0040::PlayHitSound(int type)
{
    PlaySe(HitCue(type, Slow()), static_cast<int>(kOwner), 1, 0);
}

// em0040::OnHit. In: the hit, the player, the body's state. Out: the
// damage dealt and the reaction started; 0 without the player (no damage)
// or when the hit is taken without a new reaction.
int em0040::OnHit(const HitInfo& hit)
{
    if (gPlayer == nullptr)
        return 0;
    const int type = hit.type;
    const int cls = GetHitReactionClass(&hit);
    const bool slow = Slow();
    // The direction is first carried through the inverse rotation, so the heading is measured in
    // that frame. Adding pi turns the line of travel into the side the hit came from: (0, 0, -1)
    // gives pi, then 2 pi, which wraps to 0. Subtracting the yaw leaves 0 for a hit from the
    // front.
    const D3DXVECTOR4 v = sh::Through(hit.direction, InverseRotationMatrix());
    hitHeading = WrapAngle(std::atan2(v.x, v.z) + sh::kPi);
    hitAngle = WrapAngle(hitHeading - Angles().y);
    hitAngleAbs = std::fabs(hitAngle);
    hitType = type;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddGaugeForHit(type, hit.attacker, airborne != 0 ? 1.5f : 1.0f);
    AddStatusBuildup(type);
    ApplyDamage(hit.damage, 0, 0);
    // counterDamage feeds TryGuard's threshold. wallDamage is cleared further down when the body
    // is not on a wall.
    wallDamage += hit.damage;
    counterDamage += hit.damage;
    OnDamageTaken(hit.damage);
    // Keeps a longer time that is already running and otherwise gives at least 3. Some classes
    // below set it back to 0.
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    UpdateDamageStages(0);
    // These types cannot kill: hp is put back to 1 before the death test, however low the damage
    // took it.
    if ((type == 18 || type == 66 || type == 67 || type == 78 || type == 264) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    if (hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    // Types up to 4 show no effect while lightHitFxTimer runs, and only a type above 4 starts it
    // below. Light hits are therefore muted just after a heavier one, but do not mute each other.
    if (type > 4 || lightHitFxTimer <= 0.0f)
        SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    if (type != 27 && type != 277 && (type > 4 || lightHitFxTimer <= 0.0f)) {
        if ((damageStages & kStage31) != 0) {
            SpawnHitEffect(static_cast<int>(kOwner), 8, hit.contact, hit.direction, 0, 0.0f);
            PlaySe(25, static_cast<int>(kOwner), 1, 0);
        } else {
            SpawnHitEffect(static_cast<int>(kOwner), 2, hit.contact, hit.direction, 0, 0.0f);
        }
        if (type > 4)
            lightHitFxTimer = 10.0f;
    }
    // The arguments are in a different order from SetAction's, with the parameter before the step:
    // start(kActPinned, 0, 2) means parameter 0 and step 2.
    const auto start = [this](int a, int parameter = 0, int step = 0) {
        SetAction(kModeNormal, a, step, parameter);
        return 1;
    };
    // Leaves the current action running and only shakes the body, yet returns 1. With a player
    // present, 0 comes only from classes 16 and 25.
    const auto none = [this]() {
        shakeTimer = 10.0f;
        return 1;
    };
    if (statusActive != 0) {
        shakeTimer = 10.0f;
        return start(kActStatusHit);
    }
    // This and the status test stand before the death test, so neither state starts a death
    // reaction. A pinned body also keeps at least 1 hp.
    if (pinnedHit != 0) {
        hp = std::max(hp, 1);
        return start(kActPinned, 0, 2);
    }
    // Parameter of action 40: 1 unless the body's pose holds (flag 24).
    const int downParam = motion.seq.TestFlagA(24) == 0 && poseFlag == 0 ? 1 : 3;
    if (hp <= 0) {
        hp = 0;
        // A kill by another object takes the credit from the player; a null attacker leaves it as
        // it was.
        if (hit.attacker != nullptr && hit.attacker != gPlayer)
            playerCredit = 0;
        CountKillByPlayer(type, hit.attacker);
        if (type == 19 || type == 68) {
            PlaySe(24, static_cast<int>(kOwner), 1, 0);
            specialKill = 1;
        }
        const int category = GetHitCategory(&hit);
        // Splitting replaces the death action, so the class table is not reached.
        if (category == 1 || category == 2) {
            SplitInTwo(category == 1 ? 1 : 0);
            return 1;
        }
        // The death table. Classes 13, 15 and 24 test airborne before down here, whereas the table
        // for a surviving body tests down first.
        switch (cls) {
        case 6: case 8: case 9: case 21: case 22:
            noDamageTimer = 5.0f;
            velocity = D3DXVECTOR4(0.0f, 0.05f, 0.0f, 1.0f);
            return start(kActBlownAway);
        case 10: case 23:
            noDamageTimer = 5.0f;
            velocity = D3DXVECTOR4(0.0f, 0.05f, 0.0f, 1.0f);
            return start(kActHurled);
        case 11:
            return start(airborne != 0 ? 44 : 43, 1);
        case 12:
            return start(airborne != 0 ? 44 : 43);
        case 13: case 24:
            return airborne != 0 ? start(kActWallHit) : downFlag != 0 ? start(kActDownHit, 1) : start(41);
        case 15:
            return airborne != 0 ? start(kActWallHit) : downFlag != 0 ? start(kActDownHit, 1) : start(40, downParam);
        default:
            if (airborne != 0) {
                velocity.y = 0.1f;
                return start(kActAirHit);
            }
            return downFlag != 0 ? start(kActDownHit) : start(kActFlinchDirectional);
        }
    }
    // In these states a type for which CanFlinch returns nonzero gets no reaction, though its
    // damage has already been dealt. Other types go on to the class table.
    if ((flinchLock > 0.0f || (GetTimedStateWord() != 0)) && CanFlinch(type) != 0)
        return none();
    if (onWall == 0)
        wallDamage = 0;
    // With the player's view grounded the body hangs for 20 without vertical speed; otherwise, or
    // without a view, it gets a small lift. Sideways speed is dropped in both cases.
    const auto juggle = [&]() {
        cPlayerView* player = MainPlayerView();
        if (player != nullptr && player->IsGrounded() != 0) {
            velocity.y = 0.0f;
            hoverTime = 20.0f;
        } else {
            velocity.y = 0.1f;
        }
        velocity.x = velocity.z = 0.0f;
        return start(kActAirJuggle);
    };
    switch (cls) {
    // Clearing the timer undoes the minimum of 3 set above, so these hits leave no pause in damage
    // behind them.
    case 0: case 1: case 2:
        noDamageTimer = 0.0f;
        return none();
    case 4: case 21:
        return downFlag != 0 ? none() : airborne != 0 ? juggle() : start(kActFlinchDirectional);
    case 6:
        if (slow)
            return start(kActBlownAway);
        if (recentHitTime > 0.0f || downFlag != 0)
            return none();
        return airborne != 0 ? juggle() : start(kActFlinchDirectional);
    case 7: case 18:
        noDamageTimer = 0.0f;
        return airborne != 0 ? juggle() : downFlag != 0 ? none() : start(kActFlinch);
    case 8: case 9: case 22:
        return start(slow ? kActBlownAway : 33);
    case 10: case 23:
        return start(33);
    case 11:
        return downFlag != 0 ? start(43) : start(airborne != 0 ? 44 : 43, 1);
    case 12:
        return downFlag != 0 ? start(43) : start(airborne != 0 ? 44 : 43);
    case 13:
        if (downFlag != 0)
            return start(kActDownHit, 1);
        return airborne != 0 ? start(kActWallHit, 2) : start(kActFlinchDirectional);
    case 14:
        return downFlag != 0 ? start(40, downParam) : airborne != 0 ? start(kActWallHit) : start(kActFlinchDirectional);
    case 15:
        if (downFlag != 0)
            return start(40, downParam);
        return airborne != 0 ? start(kActWallHit, 2) : start(kActFlinchDirectional);
    case 16: case 25:
        AlignBaseToPlayer();
        airChainTime = 0.0f;
        // Only a body rising slower than 0.1 is lifted: -0.2 becomes 0.1 and starts the air hit.
        // At the 0.3 that class 17 gives, the faster rise is kept and 0 is returned.
        if (velocity.y < 0.1f) {
            velocity.y = 0.1f;
            return start(kActAirHit);
        }
        shakeTimer = 10.0f;
        return 0;
    case 17:
        velocity.y = 0.3f;
        velocity.z = -0.3f;
        AlignBaseToPlayer();
        Angles().y = hitHeading;
        return start(kActAirHit);
    case 19:
        return start(kActDownHit);
    case 20:
        return downFlag != 0 ? start(kActDownHit) : airborne != 0 ? start(kActAirJuggle) : start(25);
    case 24:
        return downFlag != 0 ? start(40, downParam) : airborne != 0 ? start(kActWallHit, 2) : start(41);
    case 26:
        noDamageTimer = 0.0f;
        if (airborne != 0 || downFlag != 0 || inReaction != 0 || recentHitTime > 0.0f)
            return none();
        return start(kActFlinch);
    default:
        // 3, 5 and above 26.
        if (downFlag != 0)
            return none();
        if (airborne != 0)
            return juggle();
        if (slow)
            return start(kActFlinchDirectional);
        // lowHpFlinched lets this stronger flinch happen once. A hit that returned earlier, for a
        // body down, airborne or in slow motion, does not use it up.
        if ((damageStages & kStage31) != 0 && lowHpFlinched == 0) {
            lowHpFlinched = 1;
            return start(kActFlinchDirectional);
        }
        return start(kActFlinch);
    }
}
