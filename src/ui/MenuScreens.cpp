/*
 * Opens one menu screen along with its music; the kept pointer doubles as the open flag that Open,
 * Close and IsOpen go by.
 */
#include "ui/MenuScreens.h"

#include "sound/bgm/BgmManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <cstdint>

namespace WeaponSetMenuMode {

namespace {
int gOn = 0;
} // namespace

void Enter()
{
    gOn = 1;
}

int IsOn()
{
    return gOn;
}

void Reset()
{
    gOn = 0;
}

} // namespace WeaponSetMenuMode

namespace MusicScreen {

namespace {
cHudScreen* gScreen = nullptr;
} // namespace

void Open()
{
    // A second open keeps the first screen and does not restart the track.
    if (gScreen != nullptr)
        return;
    gScreen = HudSystem::OpenScreen(kScreen);
    // Without a screen neither the menu mode nor the music starts, and a later Open can try again.
    if (gScreen == nullptr)
        return;
    WeaponSetMenuMode::Enter();
    BgmManager::Play(kMusicGroup, kMusicTrack, 0);
}

void Close()
{
    if (gScreen == nullptr)
        return;
    HudSystem::CloseScreen(gScreen);
    // Cleared so that another Close does nothing and Open works again.
    gScreen = nullptr;
    BgmManager::Stop(static_cast<std::int32_t>(BgmManager::TrackIdOf(kMusicGroup, kMusicTrack)), kFadeFrames);
}

int IsOpen()
{
    return gScreen != nullptr ? 1 : 0;
}

} // namespace MusicScreen
