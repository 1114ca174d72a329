/*
 * Keeps each factor in its own atomic, so a reader may see the new directional factor beside the
 * old sun factor.
 */
#include "render/GlobalLightScale.h"

#include <atomic>

namespace GlobalLightScale {
namespace {
std::atomic<float> gDirectional{1.0f};
std::atomic<float> gSun{1.0f};
} // namespace

float Directional()
{
    return gDirectional.load();
}

float Sun()
{
    return gSun.load();
}

void Set(float directional, float sun)
{
    gDirectional.store(directional);
    gSun.store(sun);
}

} // namespace GlobalLightScale
