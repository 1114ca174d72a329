#pragma once
// Effect type 31: a ribbon that hangs as a rope. The head follows the
// particle; every further point is a mass pulled towards its predecessor,
// pushed by a constant force (in the world's, the parent's or the parent
// model's root space) and held within a rest length of it. The rest length
// may change after a hold; a rope shrunk to nothing dies.

#include "esp/type/EspTrailRibbon.h"

class EspRopeRibbon : public EspTrailRibbon {
public:
    static constexpr std::uint32_t kLastForceSpace = 2;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Release() override;

    // The force in its space; zero (reported) for the parent model's root
    // without a parent object.
    D3DXVECTOR3 Force() const;
    // One step of the rope's points and its rest length.
    void StepRope(const D3DXVECTOR3& force);

    std::int32_t span = 0; // the last simulated point
    D3DXVECTOR3* velocities = nullptr;
    float stiffness = 0.0f;
    float restLength = 0.0f;
    float damping = 1.0f;
    D3DXVECTOR3 force{0, 0, 0};
    float lengthChange = 0.0f;
    float holdTimer = 0.0f;
    std::uint32_t forceSpace = 0;
};
