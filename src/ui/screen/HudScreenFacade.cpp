/*
 * Passes screen calls on to the screen manager and adds two things: a kept pointer to the tutorial
 * screen, and a layer filter set on screens, elements and layout objects together so that they
 * agree on what runs. CloseScreen only requests an end, while CloseAllScreens also has the manager
 * delete the screens at once.
 */
#include "ui/screen/HudScreenFacade.h"

#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"

namespace HudSystem {

namespace {
cHudScreen* gTutorialScreen = nullptr;
} // namespace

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
    gTutorialScreen = nullptr;
}

cHudScreen* OpenTutorialScreen()
{
    gTutorialScreen = OpenScreen(HudScreenManager::kChapterScreen);
    return gTutorialScreen;
}

cHudScreen* GetTutorialScreen()
{
    // IsOpen looks the address up in the manager's list before reading the screen, so a pointer
    // left from a freed screen is dropped here without being followed.
    if (HudScreenManager::IsOpen(gTutorialScreen) == 0)
        gTutorialScreen = nullptr;
    return gTutorialScreen;
}

void EndTutorialScreen()
{
    CloseScreen(GetTutorialScreen());
    gTutorialScreen = nullptr;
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
