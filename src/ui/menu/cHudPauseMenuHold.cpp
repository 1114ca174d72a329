/*
 * Takes and undoes the game-wide changes a menu needs: pause bits, text players, sound, music
 * word, filter, HUD look and a black fade. Each Begin method raises flags for what it did, and End
 * reads them to give back the matching parts. BlackFade, BeginMenuLook and End share one fade
 * handle, so the black screen can be swapped for a fade from black.
 */
#include "ui/menu/cHudPauseMenuHold.h"

#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmSelectorWord.h"
#include "ui/MessPlayerHud.h"
#include "ui/element/HudFacade.h"
#include "ui/element/UiFlow.h"
#include "ui/hud/HudFacade.h"
#include "ui/screen/UiEntryPoints.h"

namespace {

constexpr std::uint32_t kObjectsPausedBit = 0x8u, kMenuStateBit = 0x100u;
constexpr int kObjectsWord = 2, kMenuStateWord = 14;
// The flow's mode word back on and its second word (its cool-down) 10.
constexpr int kFlowClosedMode = 1, kFlowClosedWord = 10;

cHudPauseMenuHold::cServices gHoldServices;

} // namespace

void cHudPauseMenuHold::SetServices(const cServices& services)
{
    gHoldServices = services;
}

void cHudPauseMenuHold::Begin()
{
    UiFlow::SetMode(0);
    GameFlags::SetBits(kObjectsWord, kObjectsPausedBit);
    MessPlayerManager::HideAll();
    HudSystem::MarkPauseMenuOpen();
    GameFlags::SetBits(kMenuStateWord, kMenuStateBit);
    begun = 1;
}

void cHudPauseMenuHold::BlackFade(int frames)
{
    // A fade still running is kept, so repeated calls do not restart it; a new one starts only
    // with no handle or a finished fade.
    if (fade == 0 || cFadeManager::IsDone(fade) != 0)
        fade = cFadeManager::Set(0, 0, kBlack, frames, cFadeManager::kHold, 0, kFadePriority, -1);
}

void cHudPauseMenuHold::SoundMenuPause()
{
    SoundBeginMenuPause();
}

void cHudPauseMenuHold::BeginSound(int fadeFrames)
{
    BlackFade(fadeFrames);
    if (soundPaused == 0) {
        SoundMenuPause();
        soundPaused = 1;
    }
    // The old word is saved just once. A second pass would read back the menu's own word 2, and
    // End would then restore 2 instead of the earlier word.
    if (bgmSet == 0) {
        oldBgmWord = BgmSelectorWord::Get();
        BgmSelectorWord::Set(kBgmMenuWord);
        bgmSet = 1;
    }
}

void cHudPauseMenuHold::BeginFilter()
{
    if (filterOn == 0 && gHoldServices.setFilter != nullptr)
        gHoldServices.setFilter(1, kMenuFilter);
    filterOn = 1;
}

void cHudPauseMenuHold::BeginMenuLook(int fadeFrames)
{
    // The black fade is removed first, since overwriting its handle would leave it out of reach.
    if (fade != 0)
        cFadeManager::Remove(fade);
    fade = cFadeManager::Set(0, kBlack, 0, fadeFrames, 0, 0, kFadePriority, -1);
    UiSetFullScreenMenu();
    fullScreen = 1;
    if (hudHidden == 0)
        HudHideForMenu();
    hudHidden = 1;
    if (gHoldServices.markersPlay != nullptr)
        gHoldServices.markersPlay(0);
}

void cHudPauseMenuHold::End(int fadeFrames)
{
    UiFlow::SetMode(kFlowClosedMode);
    UiFlow::SetCooldown(kFlowClosedWord);
    if (fullScreen != 0)
        UiClearFullScreenMenu();
    fullScreen = 0;
    if (filterOn != 0 && gHoldServices.setFilter != nullptr)
        gHoldServices.setFilter(0, kMenuFilter);
    filterOn = 0;
    if (bgmSet != 0)
        BgmSelectorWord::Set(oldBgmWord);
    bgmSet = 0;
    // Without a Begin these bits are left as they are, whereas the flow mode, cool-down, fade and
    // markers are set on every call.
    if (begun != 0)
        GameFlags::ClearBits(kMenuStateWord, kMenuStateBit);
    HudCloseGlobalWork();
    if (fade != 0)
        cFadeManager::Remove(fade);
    fade = cFadeManager::Set(0, kBlack, 0, fadeFrames, 0, 0, kFadePriority, -1);
    if (gHoldServices.markersPlay != nullptr)
        gHoldServices.markersPlay(1);
    if (begun != 0) {
        MessPlayerManager::ShowAll();
        GameFlags::ClearBits(kObjectsWord, kObjectsPausedBit);
    }
    if (hudHidden != 0)
        HudShowAfterMenu();
    hudHidden = 0;
    if (soundPaused != 0)
        SoundEndMenuPause();
    soundPaused = 0;
    begun = 0;
}
