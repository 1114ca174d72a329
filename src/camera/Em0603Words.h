#pragma once
// What the game camera and the riding companion ask of an em0603 object:
// the point on it toward a given point, its part nearest a point, where a
// part is and whether it is gone. Stand-in until the family exists: one
// stored point and one part state (tests set them); while no point is
// stored the answer is the object's centre. Each least-form answer is told
// once.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cEm0603Words {
    D3DXVECTOR4 pointToward{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t pointSet = 0;
    // The part FindNearestPart names, and whether IsPartGone says so.
    std::int32_t nearestPart = 0;
    std::int32_t partGone = 0;

    // The point of the em0603 object o toward the point p.
    static D3DXVECTOR4 GetPointToward(const cGameObj& o, const D3DXVECTOR4& p);
    // The index of o's live part nearest p.
    static int FindNearestPart(const cGameObj& o, const D3DXVECTOR4& p);
    static int IsPartGone(const cGameObj& o, int part);
    // Where the part is: its bone's place, or o's position without one.
    static D3DXVECTOR4 PartPosition(cGameObj& o, int part);
};

cEm0603Words& Em0603Words();
