#include "ui/HudScreenManager.h"

namespace HudScreenManager {

namespace {

struct cScreenManager {
    int started = 0;
    int soloLayer = -1;
};

cScreenManager gScreens;

} // namespace

void Startup()
{
    gScreens = cScreenManager{};
    gScreens.started = 1;
}

void Shutdown()
{
    gScreens = cScreenManager{};
}

int IsStarted()
{
    return gScreens.started;
}

void Update() {}

void PurgeDead() {}

cHudScreen* OpenScreen(unsigned)
{
    return nullptr;
}

void SetSoloLayer(int layer)
{
    gScreens.soloLayer = layer;
}

void ClearSoloLayer()
{
    gScreens.soloLayer = -1;
}

int GetSoloLayer()
{
    return gScreens.soloLayer;
}

} // namespace HudScreenManager
