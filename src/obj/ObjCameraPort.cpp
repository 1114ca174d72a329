/*
 * Forwards camera requests through one global port, testing each function pointer separately, so a
 * partly filled port still answers.
 */
#include "obj/ObjCameraPort.h"

namespace {

// Written once, by the camera system's static initialiser.
ObjCameraPort gCameraPort;

} // namespace

bool SetObjCameraPort(const ObjCameraPort& port)
{
    gCameraPort = port;
    return true;
}

ObjCameraPort GetObjCameraPort()
{
    return gCameraPort;
}

const Hw::cCameraView* ObjCurrentCameraView()
{
    return gCameraPort.currentView != nullptr ? gCameraPort.currentView() : nullptr;
}

const D3DXVECTOR4& ObjCameraEye(int n)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    return gCameraPort.eye != nullptr ? gCameraPort.eye(n) : origin;
}

void ObjSelectCamera(int n)
{
    if (gCameraPort.select != nullptr)
        gCameraPort.select(n);
}
