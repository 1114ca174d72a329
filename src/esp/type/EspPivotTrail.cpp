/*
 * Keeps two rows of past edge points, one for each end of a segment centred on the particle, with
 * the newest pair in column 0. Start fills every column with the same pair, so the trail begins
 * with no area. Update then shifts and writes the rows, taking the half segment from HalfBlade as
 * Start does, so a new pair lies evenly about worldPos.
 */
#include "esp/type/EspPivotTrail.h"

#include "esp/type/EspStripMath.h"

#include "hw/math/HwMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

using EspStrip::Xyz;

} // namespace

int EspPivotTrail::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0 || SetUpEdgeTrail() == 0)
        return 0;
    recordLimit = Word(3);
    UpdateWobble();
    cullPos = worldPos;
    const D3DXVECTOR3 at = Xyz(worldPos), u = HalfBlade();
    std::fill_n(Edge(0), pointCount, at + u);
    std::fill_n(Edge(1), pointCount, at - u);
    return 1;
}

D3DXVECTOR3 EspPivotTrail::HalfBlade() const
{
    D3DXVECTOR3 u = TurnByEuler(D3DXVECTOR3(0, 1, 0), Xyz(worldRot), 5);
    if (parentMatrix != nullptr)
        D3DXVec3TransformNormal(&u, &u, parentMatrix);
    return u * scaleY;
}

void EspPivotTrail::Update()
{
    EspParticle::Update();
    if (edgeHistory == nullptr)
        return;
    previousCounter = counter;
    counter += stepPerFrame * timeScale;
    const bool following = (CallFlags() & EspCall::kFollowLinked) != 0;
    D3DXVECTOR3 d(0, 0, 0);
    const bool moved = following && FollowDelta(&d);
    std::uint32_t from = 0;
    // A recordLimit of 0 never stops recording. With 10, a counter of 9.9 still records and 10.0
    // does not; from then on only the follow delta moves the rows.
    if (recordLimit == 0 || std::trunc(counter) < static_cast<float>(recordLimit)) {
        // Columns shift only when the counter passes a whole number; otherwise column 0 is just
        // rewritten. Going from the back copies each entry before it is overwritten.
        if (std::trunc(previousCounter) != std::trunc(counter))
            for (std::int32_t e = 0; e < 2; ++e)
                for (std::uint32_t i = pointCount - 1; i >= 1; --i)
                    Edge(e)[i] = Edge(e)[i - 1];
        // Column 0 is written afresh from worldPos, so the follow delta below is added to the
        // older columns only.
        from = 1;
        const D3DXVECTOR3 at = Xyz(worldPos), u = HalfBlade();
        Edge(0)[0] = at + u;
        Edge(1)[0] = at - u;
    }
    if (moved)
        for (std::int32_t e = 0; e < 2; ++e)
            for (std::uint32_t i = from; i < pointCount; ++i)
                Edge(e)[i] += d;
    UpdateSphere();
}
