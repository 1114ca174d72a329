#pragma once
// The ridden vehicle es009d: its ride motions, engine sound and level, the
// skid sound, the wheel spin and the words the rider writes (ride and
// turned-around flags, scale, brake light, lean, the two layer weights).
// The rider drives it every frame; its effects and sounds are those of
// owner 0xb009d. Least form: the ride motions are kept as numbers (the
// vehicle's own motion table comes with the vehicle's pack), the words and
// calls are counted for the tests and the trace.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class RideVehicle : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0xb009d;
    static constexpr int kMotionCount = 13;
    static constexpr int kEngineEntry = 0, kSkidEntry = 4;
    static constexpr float kEngineStep = 0.1f;
    static constexpr float kSkidOn = 0.5f, kSkidOff = 0.3f, kSkidFade = 15.0f;

    // The vehicle when the object is one (null otherwise).
    static RideVehicle* Of(cObj* object);

    // Ride motion 0-12; another number is ignored.
    void PlayMotion(int n);
    // A motion by its pack path (blend 0, speed 1); 0 when it is missing.
    int PlayFileMotion(const char* path);
    // One frame of the motion the rider drives; motionEnded keeps whether
    // it ended (a ride motion kept as a number ends at once).
    int AdvanceMotion();
    // The engine level moves toward x (clamped to 0-1) by 0.1 a call and
    // drives the engine sound's "bike_speed" control.
    void SetEngineLevel(float x);
    // The skid sound starts above |0.5| and stops (fade 15) below |0.3|.
    void SetSkidLean(float lean);
    // Turns bones 3 and 5 by the amount.
    void SpinWheels(float amount);
    // The ride flag and effects 0xf, 1 and 0x1c.
    void StartRideEffects();
    void StopAllEffects();
    // An effect of bank 0xb009d on the vehicle (its ride effects' key).
    int CallEffect(int effect);
    // While ridden the vehicle follows the player (position and angles).
    void Update() override;
    // Entry 0 at level 0.5.
    void StartEngineSound();

    // ---- words the rider writes
    std::int32_t rideFlag = 0;
    std::int32_t turnedAround = 0;
    float scale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t brakeLight = 0;
    float lean = 0.0f;
    float layerWeights[2] = {};

    // ---- state
    std::int32_t rideMotion = -1;
    std::int32_t motionStarts = 0;
    std::int32_t motionEnded = 0;
    float engineLevel = 0.0f;
    std::uint32_t engineSound = 0;
    std::uint32_t skidSound = 0;
    std::int32_t skidOn = 0;
    float wheelTurn = 0.0f;
    std::int32_t effectsStarted = 0;
    std::int32_t effectsStopped = 0;

private:
    void TurnWheelBone(int bone, float amount);
};
