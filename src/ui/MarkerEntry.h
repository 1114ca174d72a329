#pragma once
// One on-screen marker that follows an object (an enemy's timed marker),
// as the object marker list keeps it. Its screen element comes with the
// screen classes; until then a marker draws nothing and only counts its
// frames.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct cMarkerEntry {
    static constexpr std::uint32_t kClosing = 1;
    static constexpr std::uint32_t kDead = 2;
    static constexpr std::uint32_t kFreed = 0xC;
    static constexpr int kRunning = 0;
    static constexpr int kFinishing = 1;

    std::uint32_t flags;
    int state;
    int framesToShow;
    int framesShown;
    D3DXVECTOR4 localOffset;
    cObj* object;
    void* element; // the screen element, or null

    // Opens the marker at the object's transformed offset.
    void Init(cObj* target, const D3DXVECTOR4& offset, int frames);
    // Dead when the object is retired or after finishing; a closing request
    // lets the element go and finishes; otherwise it counts a frame shown
    // and finishes once all are shown.
    void Update();
    // Lets the screen element go.
    void ReleaseElement();
};
