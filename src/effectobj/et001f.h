#pragma once
// The player's lock-on marker (et001f): an invisible holder of the core
// bank's effect 3 at the lock-on point of the player's target, pulled 0.3
// toward the camera. One effect instance while the target stays; a new
// target restarts it; no target fades it over 5 frames.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class et001f : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6001f;
    static constexpr std::uint32_t kCoreBank = 1;
    static constexpr int kEffect = 3;
    static constexpr float kTowardCamera = 0.3f;
    static constexpr float kFadeFrames = 5.0f;

    // The player's per-frame target through the marker's queue: the value
    // is the target's serial, 0 for none.
    static constexpr std::int32_t kCommandTarget = 0x6001f;

    int Init() override;
    void PreUpdate() override {}
    // Takes the player's queued target and sets it.
    void Update() override;
    void PostUpdate() override {}

    // The target of this frame, or null.
    void SetTarget(cGameObj* target);
    // The player's call: the target (or null) queued for the marker.
    static void RequestTarget(cObj* marker, const cObj* target);
    // The target while it stands (retired: null).
    cGameObj* Target() const;

    std::int32_t markerOn = 0;

private:
    cObjRef target;
};
