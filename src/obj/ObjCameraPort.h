#pragma once
// What the object system asks of the camera system above it: the current
// camera's view, the eye of a camera by number, and the current camera's
// choice. The camera system hands its calls in as it is linked (a static
// initialiser beside the camera manager); until then there is no current
// camera, no eye (the origin) and no choice.

#include "hw/math/cCameraView.h"
#include "platform/math/D3DXMath.h"

struct ObjCameraPort {
    // Null when no camera is current.
    const Hw::cCameraView* (*currentView)() = nullptr;
    const D3DXVECTOR4& (*eye)(int n) = nullptr;
    void (*select)(int n) = nullptr;
};

// Returns true, so the camera system can hand it in from a static
// initialiser.
bool SetObjCameraPort(const ObjCameraPort& port);
// The port as it stands (a test puts it back after its own).
ObjCameraPort GetObjCameraPort();

const Hw::cCameraView* ObjCurrentCameraView();
const D3DXVECTOR4& ObjCameraEye(int n);
void ObjSelectCamera(int n);
