/*
 * Keeps the manager's state in one struct that Startup and Shutdown replace whole, so a solo layer
 * set before either call is lost. OpenScreen gives null, which makes the chapter screen null as
 * well; callers have to allow for that.
 */
#include "ui/HudScreenManager.h"

#include "hw/debug/HwDebug.h"

namespace HudScreenManager {

namespace {

struct cScreenManager {
    int started = 0;
    // -1 stands for no solo layer.
    int soloLayer = -1;
    cHudScreen* chapter = nullptr;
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

cHudScreen* OpenChapterHudScreen()
{
    // Stored even when null, so an open that fails also replaces the pointer kept before.
    gScreens.chapter = OpenScreen(kChapterScreen);
    HwDebugPrint("[HudScreenManager] chapter screen %s\n", gScreens.chapter != nullptr ? "open" : "not open");
    return gScreens.chapter;
}

cHudScreen* ChapterHudScreen()
{
    return gScreens.chapter;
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
