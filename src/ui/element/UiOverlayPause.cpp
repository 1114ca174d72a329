/*
 * Freezes the game behind a centred notice until a key is pressed. Open saves the pause bit and
 * word 1 and applies the freeze, Update turns a key into a close request, and Close takes the
 * freeze off again. The movie and text pauses go through UiFlow's hooks, so they do nothing unless
 * those are installed.
 */
#include "ui/element/UiFlow.h"

#include "ui/element/UiEventCalls.h"
#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "ui/SubScreenController.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"

namespace UiOverlayPause {

namespace {

constexpr int kWord1 = 1, kWord2 = 2;
constexpr std::uint32_t kHoldFrameBit = 0x200000;
constexpr std::uint32_t kAnyMenuTrigger = 0xffff;
constexpr int kFadePass = 124, kFadePosition = 10;
// The centred notice over the overlay and the one layer left live.
constexpr std::uint32_t kNoticeText = 0x10000014u;
constexpr int kNoticeX = 640, kNoticeY = 360, kNoticePriority = 11, kLiveLayer = 43;

struct cOverlay {
    std::int32_t closeRequest = 0;
    std::uint32_t savedFrameWord = 0;
    std::int32_t idle = 1;
    std::int32_t savedPauseBit = 0;
    cMessPlayerHud* text = nullptr;
};
cOverlay gOverlay;

} // namespace

void Init()
{
    gOverlay = cOverlay{};
}

int IsIdle()
{
    return gOverlay.idle;
}

int IsAvailable()
{
    return IsStateFlag(22) == 0 && gOverlay.idle != 0 ? 1 : 0;
}

void Open()
{
    if (gOverlay.idle == 0)
        return;
    SubScreenController::Open();
    CutscenePauseSwitch(1);
    UiFlow::MessPause(1);
    UiFlow::PauseMovie(1);
    // Saved before the bit is set: when it is already 1, Close leaves the bit alone and the
    // earlier pause stays on.
    gOverlay.savedPauseBit = GameFlags::Test(kWord2, HudPauseBit) ? 1 : 0;
    GameFlags::SetBits(kWord2, HudPauseBit);
    HudWorkManager::SetSoloLayer(kLiveLayer);
    cFadeManager::SetSoloFade(kFadeId);
    gOverlay.text = HudTextPlayer::PlayAt(kNoticeText, kNoticeX, kNoticeY, 1, 1, kNoticePriority, -1);
    // Without a text player the overlay still opens, only without its notice.
    if (gOverlay.text != nullptr) {
        HudTextPlayer::SetAltMode(gOverlay.text);
        HudTextPlayer::SetLayer(gOverlay.text, kLiveLayer);
    }
    cFadeManager::Set(kFadeId, kFadeColour, kFadeColour, 0, 1, 0, kFadePass, kFadePosition);
    gOverlay.idle = 0;
    gOverlay.closeRequest = 0;
    gOverlay.savedFrameWord = GameFlags::Get(kWord1);
}

void Update(int keyPressed)
{
    if (gOverlay.idle != 0)
        return;
    if (gOverlay.closeRequest != 0) {
        // With kHoldFrameBit set, closing waits until word 1 is back at the value Open saved; with
        // it clear, the first Update after the request closes.
        if (GameFlags::Test(kWord2, kHoldFrameBit) && GameFlags::Get(kWord1) != gOverlay.savedFrameWord)
            return;
        Close();
        return;
    }
    // Only records the key, so the freeze outlasts the Update that saw the press.
    if ((HudMenuTrigger & kAnyMenuTrigger) != 0 || keyPressed != 0)
        gOverlay.closeRequest = 1;
}

void Close()
{
    if (gOverlay.idle != 0)
        return;
    cFadeManager::Remove(kFadeId);
    HudTextPlayer::Kill(gOverlay.text);
    gOverlay.text = nullptr;
    cFadeManager::ClearSoloFade();
    HudWorkManager::ClearSoloLayer();
    if (gOverlay.savedPauseBit == 0)
        GameFlags::ClearBits(kWord2, HudPauseBit);
    UiFlow::PauseMovie(0);
    UiFlow::MessPause(0);
    CutscenePauseSwitch(0);
    SubScreenController::Close();
    gOverlay.idle = 1;
}

} // namespace UiOverlayPause
