#pragma once
// The launch marker of the pole spin: a point the player aims at, its up
// axis turned along a direction, shown in a display mode. Least form until
// the marker object exists: it keeps its pose and mode, and a mode change
// restarts its fade.

#include "obj/cGameObj.h"

class TargetMarker : public cGameObj {
public:
    // Places the marker, turns its up axis onto the direction (a zero
    // direction keeps the rotation) and sets the display mode.
    void SetPose(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int mode);

    int displayMode = 0;
    // Frames since the display mode last changed.
    float fadeFrames = 0.0f;
    int poses = 0;
};
