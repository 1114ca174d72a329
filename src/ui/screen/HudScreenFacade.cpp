#include "ui/screen/HudScreenFacade.h"

#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"

namespace HudSystem {

cHudScreen* OpenScreen(std::uint32_t screenId)
{
    return HudScreenManager::OpenScreen(screenId);
}

void CloseScreen(cHudScreen* screen)
{
    if (screen != nullptr)
        screen->RequestEnd();
}

cHudScreen* FindScreen(std::uint32_t screenId)
{
    return HudScreenManager::FindScreen(screenId);
}

int OpenScreenCount()
{
    return HudScreenManager::GetOpenCount();
}

void CloseAllScreens()
{
    HudScreenManager::EndAll();
}

void SetUpdateLayer(int layer)
{
    HudScreenManager::SetUpdateLayer(layer);
    HudWorkManager::SetSoloLayer(layer);
    IdWorkManager::SetLayerFilter(layer);
}

void ClearUpdateLayer()
{
    HudScreenManager::ClearUpdateLayer();
    HudWorkManager::ClearSoloLayer();
    IdWorkManager::ClearLayerFilter();
}

} // namespace HudSystem
