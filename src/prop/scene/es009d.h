#pragma once
// The motorcycle es009d (also es016d, on gm0026's model): the presentation
// of a ride. The rider mounts it, steps its motion, writes its steer, boost
// request and lean-layer weights and feeds it a speed and the distance
// travelled; the motorcycle plays its motion set with two additive lean
// layers, the engine sound whose "bike_speed" follows the speed, the
// turning sound with hysteresis, the keyed effects of the riding state, the
// run-over attack and the wheel spin. Effects and cues are those of owner
// 0xb009d whichever id it has; keyed effects carry the motorcycle as key
// owner. The rider writes its words from the player's own update.

#include "hit/cAtHit.h"
#include "model/cMotion.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class es009d : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0xb009d;
    static constexpr std::uint32_t kIdGimmickModel = 0xb016d;
    static constexpr std::uint32_t kChildId = 0xb016e;
    static constexpr int kMotionCount = 13;
    static constexpr int kEngineEntry = 0, kSkidEntry = 4, kTopSpeedEntry = 6;
    static constexpr float kEngineStep = 0.1f;
    static constexpr float kSkidOn = 0.5f, kSkidOff = 0.3f, kSkidFade = 15.0f;
    static constexpr float kHighSpeedOn = 0.8f, kHighSpeedOff = 0.7f;
    static constexpr float kSteerLean = 0.5f;
    static constexpr float kWheelCircumference = 2.5132742f;
    static constexpr float kBone8Angle = 1.3173746f;
    static constexpr int kBone8 = 8;
    // Keys of the keyed effects (the motorcycle as key owner).
    enum eKey { kKeyMount = 0, kKeyBoost = 1, kKeyRunning = 2, kKeyLean = 3, kKeyHighSpeed = 4, kKey35 = 5 };
    enum eLean { kLeanNone = -1, kLeanStraight = 0, kLeanLeft = 1, kLeanRight = 2, kLeanWrecked = 3 };

    // The motorcycle when the object is one of its two ids (null otherwise).
    static es009d* Of(cObj* object);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;

    // Motion type 0-12 (any other plays type 0); answers the type.
    int PlayMotion(int type);
    // A motion by its pack path (blend 0, speed 1); 0 when it is missing.
    int PlayFileMotion(const char* path);
    // One frame of the motion the rider drives (the lean layers at the
    // rider's weights); motionEnded keeps whether it ended.
    int AdvanceMotion();
    void SetSpeed(float value);
    void UpdateLeanSound(float value);
    // Turns bones 3 and 5 by the distance travelled (a wheel of radius 0.4
    // at scale 1); scale y 0 turns nothing.
    void SpinWheels(float distance);
    void Mount();
    void StartEngineSound();
    void Vanish();
    void StartEffect35();
    void EndEffect35();
    void SetBone8Angle();
    void UpdateBoostEffect();
    void UpdateLeanEffects();
    void PostRunOverAttack();
    // An effect of bank 0xb009d on the motorcycle, no key.
    int CallEffect(int effect);

    // The rider's names of the same operations.
    void SetEngineLevel(float x) { SetSpeed(x); }
    void SetSkidLean(float lean) { UpdateLeanSound(lean); }
    void StartRideEffects() { Mount(); }
    void StopAllEffects() { Vanish(); }

    // ---- words the rider writes
    std::int32_t rideFlag = 0;       // ridden: set by Mount, cleared on dismount
    std::int32_t turnedAround = 0;
    float scale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t brakeLight = 0;
    float lean = 0.0f;               // the steer, -1..1
    float layerWeights[2] = {};      // negative-steer and positive-steer layers
    std::int32_t boostRequest = 0;   // cleared at the end of every post-update
    std::int32_t runOverEnabled = 0;

    // ---- state
    std::int32_t rideMotion = 0;     // the motion type
    std::int32_t motionStarts = 0;
    std::int32_t motionEnded = 0;
    std::int32_t wrecked = 0;
    std::int32_t boostOn = 0;
    float engineLevel = 0.0f;        // the speed
    std::uint32_t engineSound = 0;
    std::uint32_t skidSound = 0;     // the turning sound
    std::int32_t skidOn = 0;
    std::int32_t runningOn = 0;
    std::int32_t highSpeedOn = 0;
    std::int32_t leanEffectOn = 0;
    std::int32_t leanState = kLeanNone;
    std::int32_t vanish = 0;
    std::int32_t effect35On = 0;
    float wheelTurn = 0.0f;
    std::int32_t effectsStarted = 0;
    std::int32_t effectsStopped = 0;
    std::int32_t bankRegistered = 0;
    cMotion::Layer* leanLayers[2] = {};
    cObjRef child;

private:
    cAtHit* AttackVolume();
    int KeyedEffect(int effect, int key);
    void FadeKey(int key, float frames);
    void RunningEffectRule(int type);
    void AddLeanLayers();
    int PlayTypeMotion(const char* path, float blend);
};
