#include "camera/CameraSystemCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cCameraSystemCalls gCameraSystemCalls;

} // namespace

cCameraSystemCalls& CameraSystemCalls()
{
    return gCameraSystemCalls;
}
