// em0400's catches on the ground: the lunge (13) that can seize the
// player, its hold (14), and the burrow lunge (33): under the floor, then
// one to three bursts under where the player is heading, a swallowed player
// ending the game. The player confirms a catch by a queued command.

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "scene/ComboManager.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"

namespace em0400Catches {

// Two attacks that can seize the player, one on the ground and one from under the floor, and the
// hold that follows the first. While an attack can catch it raises catchWindow every frame; the
// answer comes back through ApplyCommand as caughtPlayer, which later frames read to hold, slow or
// swallow the player. The burrow lunge sinks in step 1, places a burst in step 2 and plays it in
// step 3, going back to 2 while bursts remain and otherwise handing over to the chase.
constexpr float kBlend = 20.0f;
constexpr float kTurnRate = 0.1f, kTurnStep = 0.017453292f, kCatchTurnFrames = 30.0f;
constexpr float kLungeTurnStep = 0.0698132f, kUnder = -50.0f, kSink = 0.5f;
constexpr float kBurstWindow = 150.0f, kPi = 3.1415927f;
constexpr int kHoldFlag = 6;
constexpr float kSwallowSlowFrames = 30.0f;

} // namespace em0400Catches

namespace ca = em0400Catches;

// r counts only at difficulties 3 and 4, where exactly 0.5 still gives two bursts.
int em0400::LungeBursts(int difficulty, float r)
{
    if (difficulty == 2)
        return 2;
    if (difficulty == 3 || difficulty == 4)
        return r > 0.5f ? 3 : 2;
    return 1;
}

// The lead is in frames of the player's present movement: at difficulty 3, a player moving 2 units
// a frame along x is met 90 units ahead.
float em0400::LungeLead(int difficulty)
{
    return difficulty == 3 || difficulty == 4 ? 45.0f : difficulty == 2 ? 60.0f : 10.0f;
}

void em0400::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Any nonzero value becomes 1, and a zero takes an earlier confirmation back.
    if (command == kCatchConfirmedCommand)
        caughtPlayer = value != 0 ? 1 : 0;
}

// Action 13: the lunge; its check moves to the hold once the player is
// seized.
void em0400::ActCatch()
{
    catchWindow = 1;
    timeSinceDive = 0.0f;
    if (step == 0) {
        hardVariant = Hard();
        PlayBodyHard(0x102, ca::kBlend);
        BodyEffect(hardVariant != 0 ? 98 : 17);
        turnCountdown = ca::kCatchTurnFrames;
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The body steers for the first 30 scaled frames only; after that the lunge keeps its heading.
    if (turnCountdown > 0.0f) {
        turnCountdown -= timeScale;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(ca::kTurnRate, ca::kTurnStep);
        }
    }
}

// Action 14: the hold; flag 6 lets the player go.
void em0400::ActCatchHold()
{
    catchWindow = 1;
    if (step == 0) {
        PlayBody(0x103, 0, 3.0f);
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(ca::kHoldFlag) != 0)
        caughtPlayer = 0;
}

// Action 33: the burrow lunge. No hits all through.
void em0400::ActBurrowLunge()
{
    noDamageTimer = 2.0f;
    timeSinceDive = 0.0f;
    const int difficulty = gGameProgress.difficulty;
    if (step == 0) {
        PlayBody(0x006, 0, ca::kBlend);
        lungeCount = LungeBursts(difficulty, random.RangeFloat(0.0f, 1.0f));
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        const D3DXMATRIX& w = Root().world;
        D3DXVECTOR4& p = Position();
        p.x += w._31 * timeScale;
        p.y += w._32 * timeScale;
        p.z += w._33 * timeScale;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->centre);
            TurnToTargetAngle(ca::kTurnRate, ca::kLungeTurnStep);
        }
        // After ActDive the body already lies at -50, so the first call normally ends this step;
        // from floor level it takes about 101 calls.
        p.y -= ca::kSink;
        if (p.y < ca::kUnder) {
            step = 2;
            return;
        }
    } else {
        if (step == 2) {
            hardVariant = Hard();
            PlayBodyHard(0x116, 0.0f);
            BodyEffect(hardVariant != 0 ? 112 : 33);
            if (gPlayer != nullptr) {
                const float lead = LungeLead(difficulty);
                // One frame of the player's movement, scaled by the lead below.
                const D3DXVECTOR4 moved = gPlayer->Position() - gPlayer->previousPosition;
                Position() = gPlayer->centre;
                Position().x += moved.x * lead;
                Position().y += moved.y * lead;
                Position().z += moved.z * lead;
                Position().w = 1.0f;
            }
            // The burst starts at floor level whatever the player's height, so the vertical part
            // of the lead is dropped.
            Position().y = 0.0f;
            lungeCountdown = ca::kBurstWindow;
            step = 3;
        }
        catchWindow = 1;
        if (lungeCountdown > 0.0f) {
            lungeCountdown -= timeScale;
            burrowLungeActive = 1;
        }
        if (motion.Update() != 0) {
            // Tested before the burst count, so a caught player ends the game even with bursts
            // left.
            if (caughtPlayer != 0) {
                ++swallows;
                StartGameOver(0);
                return;
            }
            // The count drops before the test: 3 gives bursts at 3, 2 and 1, then the exit.
            if (--lungeCount > 0) {
                step = 2;
            } else {
                // The chase starts by fleeing and lifts the body back to the floor itself, so it
                // is handed over sunk and facing away from the player.
                Position().y = ca::kUnder;
                if (gPlayer != nullptr)
                    targetAngle = WrapAngle(GetAngleToPos(gPlayer->centre) + ca::kPi);
                else
                    targetAngle = WrapAngle(Angles().y + ca::kPi);
                // Half a circle is the largest wrapped difference, so this limit lets the whole
                // turn happen in one call.
                TurnToTargetAngle(1.0f, ca::kPi);
                StartAction(kActBurrowChase);
                motion.ApplyRootMotion(1.0f, 1.0f);
                return;
            }
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(ca::kHoldFlag) != 0 && caughtPlayer != 0 && gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerSwallowSlow, static_cast<std::int32_t>(ca::kSwallowSlowFrames));
    ComboManager::Freeze();
}
