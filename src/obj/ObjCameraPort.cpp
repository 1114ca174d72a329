#include "obj/ObjCameraPort.h"

namespace {

// Written once, by the camera system's static initialiser.
ObjCameraPort gPort;

} // namespace

bool SetObjCameraPort(const ObjCameraPort& port)
{
    gPort = port;
    return true;
}

const Hw::cCameraView* ObjCurrentCameraView()
{
    return gPort.currentView != nullptr ? gPort.currentView() : nullptr;
}

const D3DXVECTOR4& ObjCameraEye(int n)
{
    static const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    return gPort.eye != nullptr ? gPort.eye(n) : origin;
}

void ObjSelectCamera(int n)
{
    if (gPort.select != nullptr)
        gPort.select(n);
}
