/*
 * Start and Update run the base class's steps in a fixed order and draw nothing.
 */
#include "esp/EspPlainParticle.h"

#include "esp/EspManager.h"
#include "obj/cObj.h"

namespace {
// Flags A bit 9: the spawn matrix applies even to part number 253.
constexpr std::uint32_t kA9ScreenMatrix = 1u << 9;
} // namespace

int EspPlainParticle::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4&,
                            std::uint32_t seed)
{
    entry = e;
    if (StartCommon(e) == 0 || Attach(e, parent) == 0)
        return 0;
    // Seeded before InitFromParams, so random draws made there repeat for the same seed.
    rng.SetSeed(seed);
    lifetime = e.U16(Ef2::kEntryLife);
    InitFromParams(e.Particle());
    if (partNo != kPartScreen || (flagsA & kA9ScreenMatrix) != 0)
        ApplyMatrix(matrix);
    // A call without a follow link takes the parent as its target, but only when the parent is a
    // game object.
    if ((CallFlags() & EspCall::kFollowLinked) == 0 && parent != nullptr &&
        (parent->flags.load(std::memory_order_acquire) & cObj::kFlagGameObj) != 0) {
        followLink.Set(parent);
        SetCallFlags(EspCall::kFollowLinked);
    }
    followReady = 1;
    return 1;
}

void EspPlainParticle::Update()
{
    timeScale = entry.F32(Ef2::kEntryTimeScale);
    if ((CallFlags() & EspCall::kOwnTimeScale) == 0 && (flagsA & kA1OwnClock) == 0)
        timeScale *= timeScaleRef.GetScale();
    if ((CallFlags() & EspCall::kFollowLinked) != 0 && !IsAttached() && followReady == 1) {
        D3DXVECTOR3 d;
        // The added w is 0, so following moves x, y and z and leaves position.w alone.
        if (FollowDelta(&d))
            position = position + D3DXVECTOR4(d, 0.0f);
    } else {
        followReady = 1;
    }
    CheckDetach();
    if (StepTime() != 0 && frame != timeScale)
        StepAnimated();
    if (fieldMask != 0)
        EspManager::ApplyForceFields(*this);
    // Zero means no flash is running; the timer advances only once something has made it non-zero.
    if (flash.timer != 0.0f)
        flash.timer += timeScale;
    UpdateWobble();
    ComputeScale();
}
