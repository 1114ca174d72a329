// The drones' approach and flinches: the approach move, the flinch of the
// small and armed drones, the leader's flinch with its anger, and the
// follower's flinch back into the ring.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "obj/Player.h"

#include <algorithm>

using namespace em0010Shared;

namespace {

// Counted down by 1 per call in Flinch, without timeScale, so slowed time does not stretch it.
constexpr float kChannelOneFrames = 12.0f;
// Indexed by difficulty, clamped to 0-4. LeaderFlinch may double the entry.
constexpr int kFlinchAnger[5] = {15, 20, 50, 70, 100};

} // namespace

// One push toward the player at step 0, then a glide. The move ends only when the motion has
// finished and the glide has slowed, at which point the drone attacks or picks an idle action.
void em0010::Approach()
{
    if (step == 0) {
        actionTimer = 0.0f;
        ClearGuard();
        PlayMotionSeq(0x000, 3.0f);
        if (gPlayer != nullptr) {
            FacePlayer(0.05f, kHalfPi);
            // The push is worked out in body space with the vertical part replaced by 0.1, so the
            // player's height does not steer it. It adds 0.056 to the existing motion, above the
            // 0.02 at which the approach may end.
            D3DXVECTOR4 d = ToBody(gPlayer->Position() - Position());
            d.y = 0.1f;
            moveDelta = moveDelta + Unit(d) * 0.056f;
            if (variant == kArmed) {
                KeepHeightBand(2.0f, -5.0f, 0.001f);
                ProbeGround(-4.5f, 0.0042f);
            } else {
                KeepHeightBand(2.0f, -3.0f, 0.001f);
                ProbeGround(-0.6f, 0.003f);
            }
        }
        step = 1;
    }
    FacePlayer(0.05f, kHalfPi);
    const bool ended = motion.Update() != 0;
    float speed = 0.0f;
    Unit(moveDelta, &speed);
    // Both conditions are needed: a finished motion with speed left keeps gliding, and a slow
    // drone still plays its motion out.
    if (speed < 0.02f && ended) {
        if (TryAttack() != 0)
            return;
        ChooseIdleAction();
        // The idle choice may settle on the approach again; then the frame is finished as usual.
        // For any other action this one must stop here.
        if (action != kActApproach)
            return;
    }
    UpdateBob();
    AlignToPlayerUp();
    DriftStep();
}

// The flinch drops the guard, drifts and always leaves through the approach. inReaction is raised
// on every call.
void em0010::Flinch()
{
    inReaction = 1;
    if (step == 0) {
        ++restCounter;
        ClearGuard();
        if (isGiant == 0)
            StartIdleEffect();
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        DriftTowardPlayer(0.2f * timeScale, 5.0f);
        workTimer = kChannelOneFrames;
        step = 1;
    }
    if (workTimer > 0.0f) {
        workTimer -= 1.0f;
        useChannel1 = 1;
    }
    const bool ended = motion.Update() != 0;
    if (variant == kArmed)
        ProbeGround(-4.5f, 0.0068f);
    else
        ProbeGround(-0.6f, 0.003f);
    // Loses 8 percent of the speed per frame at normal time: 0.2 becomes 0.184, then about 0.169.
    moveDelta = moveDelta * (1.0f - 0.08f * timeScale);
    DriftStep();
    if (ended)
        SetAction(kModeNormal, kActApproach, 0, 0);
}

// A hit leader grows angrier and switches the formation pattern, then goes straight to its next
// move instead of approaching as the drones do.
void em0010::LeaderFlinch()
{
    inReaction = 1;
    if (step == 0) {
        EspManager::CallEffectOnObject(bankId, meshFlags != 0 ? 20 : 6, nullptr, this, kNoKey, nullptr, 0);
        const int anger = kFlinchAnger[std::clamp(Difficulty(), 0, 4)];
        // restCounter is read before it is raised, so the doubling falls on the flinch that finds
        // it at exactly 1. At difficulty 2 that one adds 100 instead of 50.
        angerPoints += restCounter == 1 ? 2 * anger : anger;
        ++restCounter;
        formationPattern = 3;
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    ProbeGround(-0.6f, 0.003f);
    moveDelta = moveDelta * (1.0f - 0.08f * timeScale);
    if (ended) {
        NextMove();
        return;
    }
    AlignToPlayerUp();
    DriftStep();
}

void em0010::FollowerFlinch()
{
    flags.fetch_or(kFlagBodyPush);
    fxState = 0;
    inReaction = 1;
    // Runs on every call and is not scaled by timeScale, so the follower stops almost at once.
    // With the extra 0.02 at step 0, a speed of 0.5 drops to 0.002 in the first call and 0.0004 in
    // the second.
    moveDelta = moveDelta * 0.2f;
    if (step == 0) {
        EspManager::CallEffectOnObject(bankId, meshFlags != 0 ? 35 : 6, nullptr, this, kNoKey, nullptr, 0);
        ++restCounter;
        moveDelta = moveDelta * 0.02f;
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    ProbeGround(-0.6f, 0.003f);
    if (ended) {
        SetAction(kModeNormal, kActFollowerHover, 0, 0);
        return;
    }
    AlignToPlayerUp();
    DriftStep();
}

namespace {

// The falls' damage by their counter (one step every 10 frames of falling).
constexpr int kFallDamage[3][13] = {
    {0, 10, 12, 14, 16, 18, 20, 35, 50, 70, 90, 110, 120},
    {0, 15, 25, 35, 45, 60, 70, 80, 90, 95, 105, 115, 120},
    {0, 30, 30, 30, 30, 30, 30, 35, 50, 70, 90, 110, 120},
};
// The last column of the damage table. The counter stops here, so a long fall keeps the top damage
// of 120 and never reads past the row.
constexpr int kFallCounterCap = 12;
constexpr float kFallStepFrames = 10.0f, kFallLimitFrames = 240.0f;

} // namespace

// PreUpdate calls this ahead of its death and hit handling and then returns, so no hit is taken in
// a frame that starts a fall.
void em0010::StartFall()
{
    if (variant == kLeader)
        SetAction(kModeNormal, kActLeaderFall, 0, 0);
    else if (variant == kFollower)
        SetAction(kModeNormal, kActFollowerFall, 0, 0);
    else
        SetAction(kModeNormal, kActDropped, 0, 0);
}

// The kind passed on picks the row of kFallDamage, so the enum's values must match the order of
// the rows.
void em0010::Dropped()
{
    RunFall(kFallDrone);
}

void em0010::LeaderFall()
{
    RunFall(kFallLeader);
}

void em0010::FollowerFall()
{
    RunFall(kFallFollower);
}

// Down the player's down (straight down without one) until the ground,
// then the landing and its damage by the time fallen. A landing before the
// first 10 frames: a drone flinches, the others go back to the fight; after
// the landing motion a drone approaches; a follower always goes back to
// its hover; 240 frames without ground end the fall.
void em0010::RunFall(eFall kind)
{
    inReaction = 1;
    const bool follower = kind == kFallFollower;
    if (follower) {
        inFormation = 0;
        fxState = 0;
    }
    const auto backToFight = [this, follower] {
        if (follower)
            SetAction(kModeNormal, kActFollowerHover, 0, 0);
        else
            ChooseIdleAction();
    };
    if (step == 0) {
        ++restCounter;
        if (kind == kFallDrone)
            ClearGuard();
        if (kind == kFallLeader)
            formationPattern = 3;
        PlayMotion(0x00d, follower ? 8.0f : 6.0f);
        actionTimer = 0.0f;
        // Set once at the start: a player who turns during the fall does not bend its path.
        fallDirection = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f);
        if (gPlayer != nullptr)
            fallDirection = Turned(fallDirection, gPlayer->RotationMatrix());
        float n = 0.0f;
        const D3DXVECTOR4 u = Unit(moveDelta, &n);
        // Earlier speed is cut to 0.1, so a fast mover does not carry its sideways flight through
        // the fall.
        if (n > 0.1f)
            moveDelta = u * 0.1f;
        fallDamage = 0;
        fallCounter = 0;
        fallTimer = 0.0f;
        step = 1;
    }
    if (step == 1) {
        motion.SetSpeed(timeScale);
        motion.Update();
        AlignToPlayerUp();
        fallTimer += timeScale;
        // The comparison is strict and the remainder is dropped: at a timeScale of 1 the eleventh
        // call makes the step. The counter moves before the ground test, so a landing in that same
        // call already does damage.
        if (fallTimer > kFallStepFrames) {
            fallTimer = 0.0f;
            fallCounter = std::min(fallCounter + 1, kFallCounterCap);
            fallDamage = kFallDamage[kind][fallCounter];
        }
        // From 10 above down to the body: the ground is met once the body
        // reaches it.
        D3DXVECTOR4 above = Position() - fallDirection * 10.0f;
        above.w = 1.0f;
        if (collider(2).TestSegment(above, Position(), 0, 0) != 0) {
            if (fallCounter == 0) {
                if (kind == kFallDrone)
                    SetAction(kModeNormal, kActFlinch, 0, 0);
                else
                    backToFight();
                return;
            }
            // The landing itself runs on the next call; this one still accelerates and drifts.
            // Step 2 then falls through into step 3.
            step = 2;
        }
        // Gathers 0.012 per frame along the fall, so from rest the cap of 0.3 is reached after 25
        // frames.
        moveDelta = moveDelta + fallDirection * (0.012f * timeScale);
        CapMoveDelta(0.3f);
        // Leaves without the landing, so a fall that finds no ground does no damage however high
        // the counter stands.
        if (actionTimer > kFallLimitFrames) {
            backToFight();
            return;
        }
    } else if (step == 2) {
        // The leader's and the follower's landing is never doubled.
        ApplyDamage(fallDamage, 0, kind == kFallDrone ? 0 : 1);
        PlayMotion(0x00e, 2.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        moveDelta = Still(moveDelta);
        step = 3;
    }
    if (step == 3) {
        AlignToPlayerUp();
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0) {
            if (kind == kFallDrone)
                SetAction(kModeNormal, kActApproach, 0, 0);
            else
                backToFight();
            return;
        }
    }
    DriftStep();
}
