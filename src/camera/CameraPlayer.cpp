#include "camera/CameraPlayer.h"

bool CameraPlayerPoint(cCameraPlayerPoint*)
{
    return false;
}
