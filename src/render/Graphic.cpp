#include "render/Graphic.h"

namespace Graphic {
int Startup()
{
    return 1;
}
void Shutdown() {}
} // namespace Graphic

int BeginFrameTargets()
{
    return 1;
}
void EndFrameTargets() {}
void ReadToneLuminance() {}
void DrawLastPresentedFrame() {}
void CopyFrameForSubstitute() {}

namespace cFilterManager {
void Startup(const void*) {}
void Shutdown() {}
} // namespace cFilterManager
