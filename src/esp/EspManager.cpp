#include "esp/EspManager.h"

#include "event/EventSystem.h"
#include "scene/SlowMotionManager.h"

namespace EspManager {

namespace {
std::atomic<cObj*> gCameraObject{nullptr};
std::atomic<std::uint32_t> gEffectFlags{0};
} // namespace

int IsLayerActive(int)
{
    return 0;
}
int LayerUsesSceneCamera(int)
{
    return 0;
}
int LayerWantsFloat(int)
{
    return 0;
}
void FlipDrawWork() {}

int IsSlowMotion()
{
    return SlowMotionManager::IsRunning();
}

cObj* FindEventObject(int id, int index)
{
    return FindCurrentEventObject(id, index);
}

cObj* CameraObject()
{
    return gCameraObject.load(std::memory_order_acquire);
}

void SetCameraObject(cObj* object)
{
    gCameraObject.store(object, std::memory_order_release);
}

std::atomic<std::uint32_t>& EffectFlags()
{
    return gEffectFlags;
}

} // namespace EspManager
