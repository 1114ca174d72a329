#pragma once
// The boss-room mount gm0148 the player stands on. It has no actions of its
// own: the rider plays its motion by type, sets the two lean layers'
// weights, steps its motion and raises the driven flag each frame it did;
// an undriven frame falls back to the rest motion "gm0148_000.mot". While
// type 1 runs it keeps a standing or moving effect and the lean effects;
// any other type fades them. The show gate cleared by the rider keeps the
// attached mount inactive for that frame.

#include "obj/EspHandle.h"
#include "model/cMotion.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0148 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50148;
    static constexpr std::uint32_t kEm0400Bank = 0x20400;
    static constexpr int kRest = 0;
    static constexpr int kStance = 1;
    static constexpr int kLastType = 13;
    static constexpr int kTimeChannel = 5;
    static constexpr int kEventWithPalettes = 61;
    // The four ride effects: standing, moving, leaning left, leaning right.
    enum eRideEffect : int { kStill = 0, kMoving = 1, kLeanLeft = 2, kLeanRight = 3, kRideEffects = 4 };

    // The mount when the object is one (null otherwise).
    static gm0148* Of(cObj* object);
    // The motion number of a type (the rest motion 0 outside 1-13).
    static int MotionOfType(int type);
    // The blend frames of a type.
    static float BlendOfType(int type);

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void OnEventBegin(int phase) override;
    void OnEventEnd(int phase) override;

    // Starts the motion of the type with its effect; the lean back to 0.
    void PlayMotion(int type);
    // The two lean layers' weights (nothing without layers).
    void SetLeanWeights(float a, float b);
    // The rider's step of the mount's motion: the driven flag raised.
    void DriveMotion();
    // The rider holds the mount inactive this frame.
    void HideForFrame() { keepActiveFrame = 0; }

    // The driven flag (the rider stepped the motion this frame) and the show
    // gate (0: inactive this frame).
    std::int32_t externalDriveFrame = 0;
    std::int32_t keepActiveFrame = 1;
    // Set by the mount ride in every frame it rode the mount.
    std::int32_t ridden = 0;
    std::int32_t motionType = -1;
    std::int32_t motionEnded = 0;
    std::int32_t motionStarts = 0;
    cMotion::Layer* leanLayerA = nullptr;
    cMotion::Layer* leanLayerB = nullptr;
    float leanWeights[2] = {};
    float lean = 0.0f;
    std::int32_t effectOn[kRideEffects] = {};
    // Ride effects started and faded (tests and the log).
    std::int32_t effectStarts = 0, effectEnds = 0;
    D3DXVECTOR4 previousCentre{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t palettesBuilt = 0;
    EspHandle effectHandle;

private:
    void StartRideEffect(int n);
    void EndRideEffect(int n);
    void UpdateRideEffects();
    void StartTypeEffect(int type);
    std::int32_t em0400BankNoted = 0;
};
