#pragma once
// Burning debris (et001e) thrown up near a spawn point of room 0x130: it
// arcs under gravity with a flight effect of the room's bank, whooshes once
// as it passes within 30 of the listener, and bursts with an effect, a cue
// and (variant 0) a pad rumble when its sweep meets the stage. Its sweep is
// off while it rises, so it cannot burst on the ledge it left; it retires
// after 300 frames without a hit.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cColck;

class et001e : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6001e;
    // The room's bank (0xF000 + room 0x130) and its cues.
    static constexpr std::uint32_t kBank = 0xf130;
    static constexpr int kFlightEffect = 1, kBurstEffect = 2;
    static constexpr int kPassCue = 702, kBurstCue = 703;
    static constexpr float kLife = 300.0f, kGravity = 0.01f, kPassDistance = 30.0f;
    static constexpr int kTimeChannel = 3;
    static constexpr unsigned kRumbleType = 10;
    static constexpr int kRumbleFrames = 10;

    // The rumble at a point; the room layer installs it (none: no rumble).
    using RumbleAt = int (*)(unsigned type, int frames, const D3DXVECTOR4* position);
    static void SetRumble(RumbleAt rumble);

    // The shared placeholder (0 without it), hidden; the scattered start,
    // size and throw; the sweep registered and off.
    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // The only action.
    void Fly();

    cColck* ImpactSweep() const { return impactSweep; }

    float lifeTimer = 0.0f;
    float forwardSpeed = 0.0f;
    std::int32_t passedListener = 0;
    float listenerDistance = 0.0f;
    std::int32_t rumbleOnImpact = 0;
    // Per frame at time scale 1.
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};

private:
    float ListenerDistance() const;
    void Impact();

    cColck* impactSweep = nullptr;
};

// The object as debris, or null.
et001e* AsEt001e(cObj* object);
