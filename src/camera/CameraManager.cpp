#include "camera/CameraManager.h"

namespace CameraManager {

int Init()
{
    return 1;
}

cCamera* GetCurrentCamera()
{
    return nullptr;
}

const cMotionBlurMatrices* GetMotionBlurMatrices()
{
    return nullptr;
}

} // namespace CameraManager
