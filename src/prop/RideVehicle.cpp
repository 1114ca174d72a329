/*
 * Moves the vehicle with its rider and runs its motions, wheels, effects and sounds on request.
 * Update only follows the player while rideFlag is set; the other operations are separate calls
 * that the rider's code makes. Sound handles are kept in the object, with 0 meaning that no sound
 * is held.
 */
#include "prop/RideVehicle.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRideEffects[] = {0xf, 1, 0x1c};
constexpr int kWheelBones[] = {3, 5};
constexpr float kEngineStartLevel = 0.5f;
constexpr const char* kEngineControl = "bike_speed";
// The key the vehicle's own effects carry (with the vehicle as key owner).
constexpr int kVehicleEffectKey = 0x9d;

} // namespace

void RideVehicle::Update()
{
    // The pose is copied before the base update so that it works from the rider's current place.
    // The test against this keeps the vehicle from following itself when it is the player object.
    if (rideFlag != 0 && gPlayer != nullptr && gPlayer != this) {
        Position() = gPlayer->Position();
        Angles() = gPlayer->Angles();
    }
    cCatalogueObj<cGameObj>::Update();
}

RideVehicle* RideVehicle::Of(cObj* object)
{
    return object != nullptr && object->objId == kId ? dynamic_cast<RideVehicle*>(object) : nullptr;
}

void RideVehicle::PlayMotion(int n)
{
    if (n < 0 || n >= kMotionCount)
        return;
    // This only notes the request. Because the count rises even for the same number, a reader can
    // tell a restart from no call.
    rideMotion = n;
    ++motionStarts;
}

int RideVehicle::PlayFileMotion(const char* path)
{
    std::uint32_t size = 0;
    void* data = path != nullptr ? FindFile(path, &size) : nullptr;
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    // A null path, a file not found and unusable data all end here, and the motion already playing
    // is left as it was.
    if (!m.IsValid()) {
        HwDebugPrint("[es009d] %s is missing\n", path != nullptr ? path : "(null)");
        return 0;
    }
    motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    return 1;
}

int RideVehicle::AdvanceMotion()
{
    motionEnded = motion.Update();
    return motionEnded;
}

void RideVehicle::SetEngineLevel(float x)
{
    const float goal = std::clamp(x, 0.0f, 1.0f);
    // The level moves by at most kEngineStep per call and stops at the goal: with a step of 0.1,
    // level 0.45 and goal 0.5 give 0.5, not 0.55.
    if (engineLevel < goal)
        engineLevel = std::min(engineLevel + kEngineStep, goal);
    else
        engineLevel = std::max(engineLevel - kEngineStep, goal);
    if (engineSound != 0)
        SoundSetAisac(engineSound, kEngineControl, engineLevel);
}

void RideVehicle::SetSkidLean(float value)
{
    const float a = std::fabs(value);
    // Two thresholds keep the sound from flickering: a lean that is neither above kSkidOn nor
    // below kSkidOff leaves it as it is.
    if (skidOn == 0 && a > kSkidOn) {
        skidOn = 1;
        skidSound = static_cast<std::uint32_t>(PlaySe(kSkidEntry, static_cast<int>(kId), 0, 0));
    } else if (skidOn != 0 && a < kSkidOff) {
        skidOn = 0;
        if (skidSound != 0)
            SoundStop(skidSound, kSkidFade);
        skidSound = 0;
    }
}

void RideVehicle::TurnWheelBone(int bone, float amount)
{
    if (cModelNode* node = GetBone(bone))
        node->rotation.x += amount;
}

void RideVehicle::SpinWheels(float amount)
{
    wheelTurn += amount;
    for (int b : kWheelBones)
        TurnWheelBone(b, amount);
}

int RideVehicle::CallEffect(int effect)
{
    // The key and the owner passed here are the pair StopAllEffects kills by, so an effect started
    // with another key would outlive that call.
    return EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, kVehicleEffectKey, this, 0);
}

void RideVehicle::StartRideEffects()
{
    rideFlag = 1;
    for (int e : kRideEffects)
        CallEffect(e);
    ++effectsStarted;
}

void RideVehicle::StopAllEffects()
{
    EspManager::KillByKey(kVehicleEffectKey, this, 1);
    ++effectsStopped;
}

void RideVehicle::StartEngineSound()
{
    // The level is set before the sound starts, so a new sound gets 0.5 at once and SetEngineLevel
    // moves on from there.
    engineLevel = kEngineStartLevel;
    engineSound = static_cast<std::uint32_t>(PlaySe(kEngineEntry, static_cast<int>(kId), 0, 0));
    if (engineSound != 0)
        SoundSetAisac(engineSound, kEngineControl, engineLevel);
    HwDebugPrint("[es009d] engine %s\n", engineSound != 0 ? "on" : "silent");
}
