#pragma once
// gm0026: the motorcycle em1000 rides. The rider picks its motion by type,
// sets its two lean layers, steps its motion and turns its wheels by the
// distance travelled; the bike copies the rider's transform (scaled by
// 0.9) and keeps its engine effect. Without a rider it steps its own
// motion and keeps where it was. Crashed, it rumbles the pad 15 frames,
// goes inactive and retires itself after 300 time-scaled frames.

#include "obj/EspHandle.h"
#include "obj/ObjWaitWatch.h"
#include "model/cMotion.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0026 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50026;
    static constexpr int kTimeChannel = 2;
    static constexpr std::uint32_t kLastType = 13;
    static constexpr float kWreckFrames = 300.0f;
    static constexpr float kRumbleFrames = 15.0f;
    static constexpr int kFrontWheel = 3, kRearWheel = 5;
    static constexpr float kWheelCircumference = 2.5132742f;
    static constexpr float kScale = 0.9f;

    // The bike when the object is one (null otherwise).
    static gm0026* Of(cObj* object);
    // The motion number ("es009d_0NN") of a type; type 0's outside 1-13.
    static int MotionOfType(std::uint32_t type);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The rider's calls: the motion of the type (nothing once wrecked), the
    // lean (-1 to 1) into the two layers, the wheels turned by the
    // distance, the crash.
    void PlayMotion(std::uint32_t type);
    void SetLean(float lean);
    void SpinWheels(float distance);
    void Crash();

    cObjRef rider;
    std::int32_t motionDone = 0;
    std::uint32_t motionType = 0;
    cMotion::Layer* leanLayerA = nullptr;
    cMotion::Layer* leanLayerB = nullptr;
    std::int32_t wrecked = 0;
    float rumbleFrames = 0.0f;
    float countdown = 0.0f;
    // Wheel turns skipped at a zero scale (tests and the log).
    std::int32_t spinsSkipped = 0;
    EspHandle effectHandle;
    cObjWaitWatch countdownWatch;

private:
    // Type 0's riding set-up: the motion, the lean layers, the engine sound.
    void PlayRiding(int motionNumber);
};
