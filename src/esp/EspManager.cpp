#include "esp/EspManager.h"

namespace EspManager {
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
} // namespace EspManager
