// em0100's ceiling-debris sequence: armed by the ceiling strike, it runs
// in the boss's Update: three falling shots at the player's feet, the
// stage effect or the room's signal, thirteen debris gimmicks in waves and
// a forced slow motion of 1200 frames. The debris are made through the
// object manager with their place, scale and heading in the spawn record;
// nothing is written into another object.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <cmath>

namespace em0100Debris {

constexpr std::uint32_t kStageBank = 0xf150;
constexpr int kStageEffect = 1;
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr float kCooldown = 3600.0f;
constexpr float kNearPlayer = 15.0f;
constexpr float kJitter = 3.0f;
constexpr std::uint32_t kGm0135 = 0x50135, kGm013c = 0x5013c, kGm013d = 0x5013d;
constexpr std::int32_t kSlowFrames = 1200, kSlowThird = 60;
constexpr float kSlowChannelScale = 0.1f;
constexpr float kLowPlayer = 2.0f;
// The waves of state 5's steps 2-6: slots (-1 ends) and the timer after.
struct cWave {
    // Holds at most four slots, which is why the sequence spawns slot 7 with a call of its own.
    int slots[4];
    float timer;
};
// Indexed by debrisCounter - 2. Together with the separate slot 7, the five waves use each of the
// thirteen slots exactly once.
constexpr cWave kWaves[5] = {
    {{0, -1, -1, -1}, 5.0f}, {{1, -1, -1, -1}, 5.0f}, {{2, 4, 5, 6}, 5.0f}, {{3, 12, -1, -1}, 2.0f},
    {{8, 9, 10, 11}, 10.0f},
};

} // namespace em0100Debris

namespace db = em0100Debris;

// Slot 4's wave takes 2, 4, 5, 6 and 7.
constinit const em0100::cDebrisPoint em0100::kDebrisPoints[kDebrisSlots] = {
    {-54.0f, -21.0f, 0, true}, {-26.5f, -15.0f, 0, false}, {-5.0f, -8.0f, 0, false}, {33.0f, 6.0f, 0, false},
    {-40.0f, -2.0f, 1, false}, {-26.0f, -36.0f, 1, false}, {5.0f, 23.0f, 1, false},  {42.0f, -17.0f, 1, false},
    {-28.0f, 28.0f, 2, false}, {6.0f, -38.0f, 2, false},   {28.0f, 28.0f, 2, false}, {30.0f, -35.0f, 2, false},
    {0.0f, 0.0f, 2, true},
};

void em0100::ArmDebrisSequence()
{
    // Only states 0 and 1 can be armed. A sequence already in states 2 to 9 is not restarted by a
    // second call.
    if (debrisState < 2)
        debrisState = 2;
}

void em0100::PruneDebris()
{
    for (cObjRef& slot : debris)
        if (cObj* o = slot.Get(); o == nullptr || o->IsRetired())
            slot.Clear();
}

// Returns 0 without writing at or scale when the slot gets no debris, so the caller may use them
// only after a 1.
int em0100::DebrisPlace(int slot, D3DXVECTOR4* at, float* scale) const
{
    if (slot < 0 || slot >= kDebrisSlots)
        return 0;
    const cDebrisPoint& point = kDebrisPoints[slot];
    float x = point.x, z = point.z;
    // The last slot, 12, ignores its table position and falls on the player's centre. Its fixed
    // flag then spares it the jitter and the distance test below.
    if (slot == kDebrisSlots - 1) {
        if (gPlayer == nullptr)
            return 0;
        x = gPlayer->centre.x;
        z = gPlayer->centre.z;
    }
    float s = 2.0f;
    // Slots 0 and 12 are fixed and keep scale 2; the others get 1.3 to 1.7.
    if (!point.fixed) {
        s = 1.5f + gRandom.RangeFloat(-0.2f, 0.2f);
        if (gPlayer != nullptr) {
            x += gRandom.RangeFloat(-1.0f, 1.0f) * db::kJitter;
            z += gRandom.RangeFloat(-1.0f, 1.0f) * db::kJitter;
            // Measured on the ground plane after the jitter. With the player at the origin, slot 2
            // at (-5, -8) can be pushed no farther out than (-8, -11); 64 + 121 = 185 is under
            // 225, so it is skipped whatever the draw.
            const float dx = gPlayer->Position().x - x, dz = gPlayer->Position().z - z;
            if (dx * dx + dz * dz < db::kNearPlayer * db::kNearPlayer)
                return 0;
        }
    }
    *at = D3DXVECTOR4(x, 0.0f, z, 1.0f);
    *scale = s;
    return 1;
}

std::uint32_t em0100::DebrisKind(float r)
{
    // For a draw from 0 to 1 the three kinds are about equally likely; 0.5 gives gm013c.
    return r <= 0.33f ? db::kGm0135 : r <= 0.66f ? db::kGm013c : db::kGm013d;
}

int em0100::SpawnDebris(int slot)
{
    if (slot < 0 || slot >= kDebrisSlots)
        return 0;
    D3DXVECTOR4 at;
    float s = 1.0f;
    if (DebrisPlace(slot, &at, &s) == 0) {
        // A skipped slot drops any reference left from an earlier run. The sequence calls each
        // slot once, so it stays empty until the next run.
        debris[slot].Clear();
        return 0;
    }
    ObjSpawnInfo spawn;
    spawn.variant = kDebrisPoints[slot].variant;
    spawn.position = at;
    spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = s;
    // Facing the arena's centre, the origin.
    spawn.angles[1] = at.x == 0.0f && at.z == 0.0f ? 0.0f : std::atan2(-at.x, -at.z);
    cObj* o = ObjManager::Create(DebrisKind(gRandom.RangeFloat(0.0f, 1.0f)), &spawn, -1);
    if (o == nullptr) {
        debris[slot].Clear();
        return 0;
    }
    debris[slot].Set(o);
    return 1;
}

// em0100::UpdateDebrisSequence: one frame of the states 0-9 (timers at the
// boss's time scale but in states 7 and 9).
void em0100::UpdateDebrisSequence()
{
    // Runs in every state, the resting one included, so references to retired debris do not
    // outlast the sequence.
    PruneDebris();
    const float t = timeScale;
    switch (debrisState) {
    case 0:
        debrisState = 1;
        break;
    // The first shot comes after 10 units of scaled time and the next two 60 apart.
    case 2:
        debrisTimer = 10.0f;
        debrisCounter = 3;
        debrisState = 3;
        break;
    case 3:
        debrisTimer -= t;
        if (debrisTimer <= 0.0f) {
            debrisTimer = 60.0f;
            DropShotAt(0);
            // The count goes 3, 2, 1, 0, so the third shot leaves for state 4, which overwrites
            // the 60 just set with 90.
            if (--debrisCounter <= 0)
                debrisState = 4;
        }
        break;
    case 4:
        debrisTimer = 90.0f;
        // From here debrisCounter is no longer a shot count but the step number within state 5.
        debrisCounter = 0;
        debrisState = 5;
        break;
    case 5:
        // Set ahead of the timer test, so the frames spent waiting between steps count as busy
        // too.
        sequenceBusy = 1;
        debrisTimer -= t;
        if (debrisTimer > 0.0f)
            break;
        if (debrisCounter == 0) {
            // While strongCooldown runs, the stage effect plays; with no player and no cooldown
            // left, nothing plays. Both cases disarm strongArmed and restart the cooldown. The
            // room signal is raised only with a player present and the cooldown run out, and it
            // leaves both values alone.
            if (strongCooldown > 0.0f || gPlayer == nullptr) {
                if (strongCooldown > 0.0f)
                    EspManager::CallEffectOnObject(db::kStageBank, db::kStageEffect, nullptr, nullptr, db::kNoKey,
                                                   nullptr, 0);
                strongArmed = 0;
                strongCooldown = db::kCooldown;
                debrisTimer = 10.0f;
            } else {
                roomSignal = 1;
                debrisTimer = 0.0f;
            }
            ++debrisCounter;
        } else if (debrisCounter == 1) {
            ++debrisCounter;
            debrisTimer = 1.0f;
        } else if (debrisCounter <= 6) {
            // Steps 2 to 6 map to waves 0 to 4. The wave's timer is set after its spawns, so it is
            // the delay before the next step: 10 after the last wave, then the slow motion.
            const db::cWave& wave = db::kWaves[debrisCounter - 2];
            if (debrisCounter == 2)
                SetPadVibration(0, 0.7f, 0.7f, 15, 0);
            for (int slot : wave.slots)
                if (slot >= 0)
                    SpawnDebris(slot);
            if (debrisCounter == 4)
                SpawnDebris(7);
            ++debrisCounter;
            debrisTimer = wave.timer;
        } else {
            // Step 7, reached once every wave has been made.
            SlowMotionManager::StartSound();
            SlowMotionManager::Start(0, 0, 0);
            SlowMotionManager::SetWindow(db::kSlowFrames, db::kSlowFrames, db::kSlowThird);
            TimeScaleManager::SetChannelScale(SlowMotionManager::kPrimaryChannel, db::kSlowChannelScale);
            debrisState = 6;
            debrisAttackTimer = 0.0f;
            ++debrisCounter;
        }
        break;
    case 6:
        debrisTimer = 60.0f;
        debrisState = 7;
        break;
    // Counts whole updates and not timeScale, so a slowed boss does not stretch the wait. The
    // landing test of state 9 does not run yet, so a player already on the floor does not end the
    // slow motion during these 60 updates.
    case 7:
        debrisTimer -= 1.0f;
        if (debrisTimer <= 0.0f)
            debrisState = 8;
        break;
    case 8:
        debrisTimer = static_cast<float>(db::kSlowFrames);
        debrisState = 9;
        break;
    case 9:
        sequenceBusy = 1;
        // A player standing below height 2 ends the state early: the timer is cut to 1, and the
        // subtraction that follows brings it to 0 in the same call. Otherwise the full 1200
        // updates run.
        if (gPlayer != nullptr && MainPlayerGrounded() && gPlayer->Position().y < db::kLowPlayer &&
            debrisTimer > 1.0f)
            debrisTimer = 1.0f;
        debrisTimer -= 1.0f;
        if (debrisTimer <= 0.0f) {
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
            // The slow motion may already have ended by itself, so it is stopped only if it is
            // still running.
            if (SlowMotionManager::IsRunning() != 0)
                SlowMotionManager::Stop(1, 0, 0);
            // State 0 moves on to 1 at the next update, and the sequence can be armed again from
            // either.
            debrisState = 0;
        }
        break;
    // State 1 ends up here and does nothing until ArmDebrisSequence raises it to 2.
    default:
        break;
    }
}
