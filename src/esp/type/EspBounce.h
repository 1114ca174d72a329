#pragma once
// The background bounce that the bouncing particle and the bouncing model
// share: the words (collision kind, damping, bounce count and action,
// follow-up variant), a segment test every fourth frame of game time over
// the travel since the last test, and the reflection with damping.

#include "hit/cColck.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class EspInstance;
class EspParticle;

class EspBounce {
public:
    static constexpr std::int32_t kUnlimited = -1;
    static constexpr float kTestInterval = 3.999f;
    static constexpr std::uint32_t kNoFollowUpSurface = 0x10000;

    // Filter mask pairs (exclude, type) for collision kinds 1-3.
    struct Masks {
        std::uint32_t pair[3][2];
    };

    // WK0-WK5 (without a word block: no collision, unlimited bounces).
    void ReadWords(const EspParticle& p);
    // The warning of an effect that vanishes on the ground but never ends
    // by itself (bounce actions 2 and 3 only).
    void WarnEndless(const EspParticle& p) const;
    // The range checks; 0 (reported) when one fails. The last action
    // allowed and its message differ between the types.
    int Check(const EspParticle& p, std::int32_t lastAction, const char* actionMessage) const;
    // The query without owner and the first segment start.
    void Begin(const D3DXVECTOR4& at);
    // The countdown of one update; true when this frame tests.
    bool Due(float timeScale);
    // The segment from the last test's end to p; true on a hit, whose
    // result is in the query.
    bool Test(const D3DXVECTOR4& p, const Masks& masks);
    // v reflected about the hit normal n and damped.
    void Reflect(D3DXVECTOR4* v, const D3DXVECTOR4& n) const;
    // A hit: one bounce less, the hit position into `at`, the velocity
    // reflected; at the last bounce the motion stops. Gives the normal.
    D3DXVECTOR4 Bounce(EspInstance& p, D3DXVECTOR4* at);

    D3DXVECTOR4 lastTestPosition{0, 0, 0, 1};
    float testCountdown = 1.0f;
    std::int32_t hitType = 0;
    std::int32_t horizontalDamping = 0;
    std::int32_t verticalDamping = 0;
    std::int32_t bouncesLeft = kUnlimited;
    std::int32_t bounceAction = 0;
    std::int32_t callId = 0;
    std::int32_t callSeed = 0;
    cColck query;
};
