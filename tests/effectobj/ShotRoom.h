#pragma once
// Collision fixtures of the shot tests: quads facing a side, and a closed
// box round the origin with every face inward.

#include "fixtures/ColWriter.h"

namespace effectobj_test {

// A quad a-b-c-d with both triangles facing `facing` (a normal is
// (c-a)x(b-a)).
inline void Quad(fixtures::ColBlockSpec& spec, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                 const D3DXVECTOR3& d, const D3DXVECTOR3& facing, std::uint32_t flags = 0)
{
    auto tri = [&](const D3DXVECTOR3& p, const D3DXVECTOR3& q, const D3DXVECTOR3& r) {
        D3DXVECTOR3 n;
        const D3DXVECTOR3 u = r - p, v = q - p;
        D3DXVec3Cross(&n, &u, &v);
        if (D3DXVec3Dot(&n, &facing) >= 0.0f)
            fixtures::AddColTriangle(spec, p, q, r, 255, flags);
        else
            fixtures::AddColTriangle(spec, p, r, q, 255, flags);
    };
    tri(a, b, c);
    tri(a, c, d);
}

// A closed box of +-h round the origin, every face inward.
inline void AddInwardBox(fixtures::ColBlockSpec& spec, float h)
{
    using V = D3DXVECTOR3;
    Quad(spec, V(-h, -h, -h), V(-h, h, -h), V(-h, h, h), V(-h, -h, h), V(1, 0, 0));
    Quad(spec, V(h, -h, -h), V(h, h, -h), V(h, h, h), V(h, -h, h), V(-1, 0, 0));
    Quad(spec, V(-h, -h, -h), V(h, -h, -h), V(h, -h, h), V(-h, -h, h), V(0, 1, 0));
    Quad(spec, V(-h, h, -h), V(h, h, -h), V(h, h, h), V(-h, h, h), V(0, -1, 0));
    Quad(spec, V(-h, -h, -h), V(h, -h, -h), V(h, h, -h), V(-h, h, -h), V(0, 0, 1));
    Quad(spec, V(-h, -h, h), V(h, -h, h), V(h, h, h), V(-h, h, h), V(0, 0, -1));
}

} // namespace effectobj_test
