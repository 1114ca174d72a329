/*
 * Passes calls from game code to the arena, bonus game and shop managers, fetching the manager
 * through its accessor on each call and keeping no state here. Most rows are a single call; the
 * others translate an arena rule number, reorder arguments, or drive two managers in a set order.
 * Opening rows of the arena screens report whether a screen exists afterwards, and their dead
 * tests can then be polled until the screen is gone. Some shop rows first ask whether the HUD is
 * disabled, while the arena and bonus display rows reach their managers regardless.
 */
#include "ui/hud/HudFacadeRows.h"

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudRowSupport.h"
#include "ui/hud/cHudArenaCountdown.h"
#include "ui/hud/cHudArenaHolders.h"
#include "ui/hud/cHudBonusGameDisplay.h"
#include "ui/hud/cHudBonusGameShop.h"
#include "ui/hud/cHudInfoPanels.h"
#include "ui/hud/cHudTimeDial.h"
#include "ui/screen/cHudScreen.h"

#include <atomic>

namespace {

// Asked afresh on each call, so disabling the HUD takes effect from the very next row.
bool GameRowsOff()
{
    return HudIsDisabled() != 0;
}

constexpr float kArenaResultLateFrame = 200.0f;

} // namespace

// ---- arena

void HudArenaCountdownSet(int frames)
{
    HudArenaCountdown().Show(frames);
}

int HudArenaCountdownClose()
{
    HudArenaCountdown().Close();
    return 0;
}

void HudInfoPanel3Set(int a, int b)
{
    HudInfoPanels().Set(2, a, b);
}

void HudInfoPanels12Set(int a1, int a2, int b1, int b2)
{
    // The arguments come grouped by value, not by panel: (1, 2, 3, 4) gives panel 0 the pair 1, 3
    // and panel 1 the pair 2, 4.
    HudInfoPanels().Set(0, a1, b1);
    HudInfoPanels().Set(1, a2, b2);
}

int HudInfoPanelsClose()
{
    HudInfoPanels().Reset();
    return 0;
}

int HudInfoPanelsClose2()
{
    return HudInfoPanelsClose();
}

int HudTimeDialSet(float value, float target)
{
    HudTimeDial().Set(value, target);
    return 0;
}

int HudTimeDialClose()
{
    HudTimeDial().Close();
    return 0;
}

int HudTimeDialClose2()
{
    return HudTimeDialClose();
}

void HudTimeDialOpen()
{
    HudTimeDial().Pop();
}

int HudArenaRuleOf(int rule)
{
    switch (rule) {
    case 0:
    case 9:
        return 0;
    case 6:
        return 8;
    case 7:
        return 6;
    case 8:
        return 7;
    default:
        // Cases 6 to 8 rotate (6 to 8, 7 to 6, 8 to 7), so no two of them share a result; only 0
        // and 9 do. A 10 or a negative rule ends here as -1.
        return rule >= 1 && rule <= 5 ? rule : -1;
    }
}

void HudArenaIntroSetRule(int rule)
{
    const int mapped = HudArenaRuleOf(rule);
    // An unknown rule is dropped, so the intro keeps whatever rule it had.
    if (mapped >= 0)
        HudArenaIntro().SetRule(mapped);
}

void HudArenaMessageShow(int rule)
{
    const int mapped = HudArenaRuleOf(rule);
    if (mapped >= 0)
        HudArenaMessage().Request(mapped);
}

int HudArenaIntroDone()
{
    return HudArenaIntro().IsFinished();
}

int HudArenaIntroIsDead()
{
    const cHudScreen* screen = HudArenaIntro().GetScreen();
    // No screen counts as dead, so a caller waiting for the end also gets through when the intro
    // was never opened.
    return screen == nullptr ? 1 : screen->IsDead();
}

void HudArenaIntroClose()
{
    HudArenaIntro().Close();
}

void HudArenaIntroFinish()
{
    HudArenaIntro().Finish();
}

int HudArenaIntroOpen()
{
    HudArenaIntro().Open();
    // The result comes from the screen itself, so an open that produced none is reported as 0.
    return HudArenaIntro().GetScreen() != nullptr ? 1 : 0;
}

int HudArenaCloseAll()
{
    // The intro and the result screen are not touched here; they have close rows of their own.
    HudArenaCountdown().Close();
    HudInfoPanelsClose();
    HudInfoPanelsClose2();
    HudTimeDial().Close();
    HudArenaMessage().Close();
    return 0;
}

int HudArenaResultOpen()
{
    HudArenaResult().Open();
    // The message is closed even when the result screen could not be created.
    HudArenaMessage().Close();
    return HudArenaResult().GetScreen() != nullptr ? 1 : 0;
}

int HudArenaResultIsDead()
{
    const cHudScreen* screen = HudArenaResult().GetScreen();
    return screen == nullptr ? 1 : screen->IsDead();
}

int HudArenaResultHasTrack3()
{
    return HudArenaResult().HasTrack3Element();
}

int HudArenaResultPastFrame200()
{
    return HudArenaResult().IsPastFrame(kArenaResultLateFrame);
}

int HudArenaResultClose()
{
    HudArenaResult().Close();
    return 0;
}

// ---- bonus game display

void HudBonusSetCrosshair(float x, float y)
{
    HudBonusGameDisplay().SetCrosshair(x, y);
}

void HudBonusSetAmmo(int n)
{
    HudBonusGameDisplay().SetAmmunition(n);
}

void HudBonusSetScore(int n)
{
    HudBonusGameDisplay().SetScore(n);
}

void HudBonusHitA(const D3DXVECTOR4& point)
{
    HudBonusGameDisplay().HitA(point);
}

void HudBonusHitB(const D3DXVECTOR4& point)
{
    HudBonusGameDisplay().HitB(point);
}

int HudBonusAddHitMarker(int value, const D3DXVECTOR4& position, float alpha, float distance)
{
    return HudBonusGameDisplay().AddHitMarker(value, position, alpha, distance);
}

void HudBonusReset()
{
    HudBonusGameDisplay().Reset();
}

void HudBonusShowBars(int n)
{
    // The count goes in before the bars are shown, so they come up with the new number.
    HudBonusGameDisplay().SetAmmunition(n);
    HudBonusGameDisplay().ShowBars();
}

void HudBonusGameEnd(int points)
{
    HudBonusGameDisplay().ShowResult();
    // The shop receives the points with its count-up switched on; HudShopSetPoints sets them with
    // it switched off.
    HudBonusGameShop().SetPoints(points);
    HudBonusGameShop().SetCountUp(1);
}

int HudBonusIntroOver()
{
    return HudBonusGameDisplay().IsIntroOver();
}

void HudBonusCrosshairFadeOut()
{
    HudBonusGameDisplay().FadeOutCrosshair();
}

int HudBonusBarsPlaying()
{
    return cHudBonusGameDisplay::IsPlaying(HudBonusGameDisplay().GetBarElement());
}

int HudBonusResultPlaying()
{
    return cHudBonusGameDisplay::IsPlaying(HudBonusGameDisplay().GetResultPanel());
}

void HudBonusCrosshairReplay()
{
    HudBonusGameDisplay().ReplayCrosshair();
}

void HudBonusCrosshairPlayOut()
{
    HudBonusGameDisplay().PlayOutCrosshair();
}

void HudBonusShowEndPanel()
{
    HudBonusGameDisplay().ShowEndPanel();
}

void HudBonusUpdatePopups()
{
    HudBonusGameDisplay().PlacePopups();
}

void HudBonusShowTally(int a, int b, float c, float d)
{
    HudBonusGameDisplay().ShowTally(a, b, c, d);
}

void HudBonusCloseTally()
{
    HudBonusGameDisplay().CloseTally();
}

void HudBonusOpenMessage()
{
    HudBonusGameDisplay().OpenMessage();
}

int HudBonusMessageFinished()
{
    return HudBonusGameDisplay().IsMessageFinished();
}

void HudBonusMessagePlayOut()
{
    HudBonusGameDisplay().PlayMessageOut();
}

// ---- bonus game shop

int HudShopSetPoints(int points)
{
    if (GameRowsOff())
        return 0;
    // The count-up goes off before the new points arrive, so they are not set while it is still
    // on.
    HudBonusGameShop().SetCountUp(0);
    HudBonusGameShop().SetPoints(points);
    return points;
}

void HudShopClose()
{
    // Works with the HUD disabled too, so the shop can be reset in that state.
    HudBonusGameShop().Reset();
}

void HudShopSetPrompt(int on)
{
    if (!GameRowsOff())
        HudBonusGameShop().SetPrompt(on);
}

void HudShopSetConfirm(int on)
{
    if (!GameRowsOff())
        HudBonusGameShop().SetConfirm(on);
}

void HudShopConfirmInput()
{
    HudBonusGameShop().ConfirmInput();
}

int HudShopCancelChosen()
{
    return HudBonusGameShop().IsCancelChosen();
}

int HudShopDecideChosen()
{
    return HudBonusGameShop().IsDecideChosen();
}

int HudShopNoChoice()
{
    // 1 only when both tests give 0. Neither test is guarded, so the shop is asked even while the
    // HUD is disabled.
    return HudShopCancelChosen() == 0 && HudShopDecideChosen() == 0 ? 1 : 0;
}

int HudShopSelectedPrice()
{
    // While the HUD is disabled the result is 0, so a caller cannot take 0 alone as the shop's
    // answer.
    return GameRowsOff() ? 0 : HudBonusGameShop().GetSelectedPrice();
}

int HudShopSelectedItem()
{
    return GameRowsOff() ? 0 : HudBonusGameShop().GetSelectedItem();
}

int HudShopSelectedFlags()
{
    return GameRowsOff() ? 0 : HudBonusGameShop().GetSelectedFlags();
}

void HudShopOpenResult()
{
    if (!GameRowsOff())
        HudBonusGameShop().OpenResult();
}

int HudShopResultCancel()
{
    return GameRowsOff() ? 0 : HudBonusGameShop().IsResultCancel();
}

int HudShopResultDecide()
{
    return GameRowsOff() ? 0 : HudBonusGameShop().IsResultDecide();
}

void HudShopCloseResult()
{
    // While the HUD is disabled the request is dropped, not kept for later; the caller has to
    // repeat it.
    if (!GameRowsOff())
        HudBonusGameShop().CloseResult();
}
