#pragma once
// One on-screen marker that follows an object (an enemy's timed marker),
// as the object marker list keeps it: its element (0x55) stands at the
// object's transform applied to the offset, projected through the current
// camera, for its frames.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cHudWork;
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
    static constexpr std::uint32_t kElementId = 0x55u;
    static constexpr int kElementPriority = 100;
    static constexpr int kMarkPart = 1;

    cHudWork* element; // the screen element, or null
    int paused;        // the element's play mode follows the pause bit

    // Opens the marker at the object's transformed offset.
    void Init(cObj* target, const D3DXVECTOR4& offset, int frames);
    // Dead when the object is retired or after finishing; a closing request
    // lets the element go and finishes; otherwise it counts a frame shown
    // and finishes once all are shown.
    void Update();
    // Closes the screen element.
    void ReleaseElement();
    // The element's play mode (nothing without an element).
    void PlayElement(int mode);
    // The object's transform applied to the offset, in layout coordinates
    // (0 when no camera projects it).
    int ScreenPoint(D3DXVECTOR4* out) const;
};
