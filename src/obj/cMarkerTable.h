#pragma once
// Keyed spherical markers that objects drop into the world for others to
// find (jump targets, hazard spots, meeting points). One table of 64; every
// operation takes the table's lock, as workers add markers mid-phase.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cMarker {
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t key = 0; // 0: free
    float radius = 0.0f;
    float lifetime = 0.0f; // frames left
};

class cMarkerTable {
public:
    static constexpr int kMarkerCount = 64;

    // Every marker free (object manager start and end).
    static void Clear();
    // The first free marker, filled; null when all are taken.
    static cMarker* Add(std::uint32_t key, const D3DXVECTOR4& position, float radius, float lifetime);
    // Once a frame: unless everything is paused, each marker ages by one
    // frame and is freed at 0 or below.
    static void Update();
    // Key of the first marker whose sphere holds the point (out = its
    // position), or 0 with out = the point.
    static std::uint32_t FindContaining(D3DXVECTOR4* out, const D3DXVECTOR4& point);
    // The marker of this key nearest the point within maxDistance (on a tie
    // the later one): out = its position, true; false with out untouched.
    static bool FindNearest(std::uint32_t key, D3DXVECTOR4* out, const D3DXVECTOR4& point, float maxDistance);
    // Copy of marker i (tests and the debug display).
    static cMarker Get(int i);
    // Copies of every marker, under one hold of the lock.
    static void GetAll(cMarker (&out)[kMarkerCount]);
};
