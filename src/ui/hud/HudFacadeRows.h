#pragma once
// The HUD facade's rows for the item slots, the combo display, the enemy
// gauges, the timer dials and time readout, the small widget managers, the
// arena and the bonus game. Each row forwards to one operation of its
// manager; the rows marked guarded in the .cpp do nothing while the HUD is
// disabled (results 0 unless a row says otherwise), the combo rows also
// under the combo lock. Rows whose manager has no such operation log once
// to the debug sink.

#include "platform/math/D3DXMath.h"

class cGameObj;
class cHudEnemyGauge;

// ---- item slots (cHudSlotSelector)
void HudSlotShow(int on);
void HudSlotUse();
void HudSlotUseWithCue();
void HudSlotResetSelection();
void HudSlotSelect0();
void HudSlotSelect1();
void HudSlotSelect2();
// The count is remembered and posted as one byte (0..255).
void HudSlotSetCount0(int count);
void HudSlotSetCount1(int count);
void HudSlotSetCount2(int count);
void HudSlotSetItem0(int item);
void HudSlotSetItem1(int item);
void HudSlotSetItem2(int item);
void HudSlotSetDim(int on);

// ---- combo scoring (cHudComboDisplay)
void HudComboAddEntry(int kind, int key, int count, int value, int flagA, int bonus);
void HudComboAddEntryB(int kind, int key, int count, int value, int flagA, int bonus);
void HudComboResetEntry(int key);
void HudComboSetPoints(int count, float multiplier, float ignored, float fade);
// -1 while the request is ignored.
int HudComboRequestTally(int phase);
void HudComboSetPending(int n);
void HudComboFinishEntry(int key);
void HudComboSetBonus(int on);
void HudComboReset();
int HudComboSumEntries(int sum);
void HudComboStopLoops();
int HudComboGetTotal();
// The combo display's loop-sound update.
void HudComboLoopSound();

// ---- enemy gauges (HudEnemyGaugeManager)
cHudEnemyGauge* HudEnemyGaugeCreate();
void HudEnemyGaugeRelease(cHudEnemyGauge* gauge);
void HudEnemyGaugeFocus(cHudEnemyGauge* gauge);

// ---- timer dials (cHudTimerDial) and time readout (cHudTimeReadout)
void HudTimerDialSet(float total, float remaining);
int HudTimerDialClose();
void HudTimerDialFreeze(int on);
void HudTimerDial2Set(float total, float remaining, float scaleTime);
void HudTimerDial2Show(int on);
int HudTimerDial2Close();
void HudTimeReadoutSet(float frames);
int HudTimeReadoutClose();

// ---- small widget managers
// The two-bar gauge over the maximum `value`, its bars following the two
// objects' hit points.
void HudTwoBarGaugeOpen(int value, cGameObj* object, cGameObj* otherObject);
int HudTwoBarGaugeClose();
void HudTwoBarGaugeFlag();
void HudTwoBarGaugeSetFlags(int flags);
// The partner gauge: the two-bar gauge of an escorted companion, its bars
// the hit points and the drain target over the maximum. Posted from the
// companion's post step; each call is taken by the next HUD frame.
void HudSetPartnerGauge(int maximum, int hitPoints, int drainTarget);
void HudFlashPartnerGauge();
void HudShowPartnerGauge(int flag);
void HudClosePartnerGauge();
void HudWeaponSetShow();
int HudWeaponSetClose();
void HudWeaponSetLayerVisible(int on);
void HudWeaponSetLayerMode(int mode);
int HudIconGaugeClose();
void HudIconGaugePost(int key, float maximum, float value, int ignored);
void HudIconGaugeEnd();
void HudIconGaugeLayerVisible(int on);
void HudDrainGaugeSet(float value, float maximum);
void HudDrainGaugeVisible(int on);
void HudDrainGaugeClose();
int HudProgressBarSet(float value, float full, float empty);
int HudProgressBarClose();
void HudProgressBarCloseAndRelease();
void HudPipCounterSet(int value);
int HudPipCounterClose();
void HudAccessoryMarkShow();
int HudAccessoryMarkClose();
void HudBattleBannerOpen(int number);
void HudBattleBannerFlagOn();
void HudBattleBannerFlagOff();
void HudBattleBannerFlag2();
void HudBattleBannerSetWord(int value);
int HudBattleBannerShown();
void HudStageOverlayOpen0();
void HudStageOverlayOpen1();
void HudStageOverlayClose();

// ---- arena
void HudArenaCountdownSet(int frames);
int HudArenaCountdownClose();
void HudInfoPanel3Set(int a, int b);
void HudInfoPanels12Set(int a1, int a2, int b1, int b2);
int HudInfoPanelsClose();
int HudInfoPanelsClose2();
int HudTimeDialSet(float value, float target);
int HudTimeDialClose();
int HudTimeDialClose2();
void HudTimeDialOpen();
// The arena rules as the intro and the message take them: 0 and 9 -> 0,
// 1-5 kept, 6 -> 8, 7 -> 6, 8 -> 7, -1 for any other value.
int HudArenaRuleOf(int rule);
void HudArenaIntroSetRule(int rule);
void HudArenaMessageShow(int rule);
int HudArenaIntroDone();
int HudArenaIntroIsDead();
void HudArenaIntroClose();
void HudArenaIntroFinish();
int HudArenaIntroOpen();
int HudArenaCloseAll();
int HudArenaResultOpen();
int HudArenaResultIsDead();
int HudArenaResultHasTrack3();
int HudArenaResultPastFrame200();
int HudArenaResultClose();

// ---- bonus game display (cHudBonusGameDisplay)
void HudBonusSetCrosshair(float x, float y);
void HudBonusSetAmmo(int n);
void HudBonusSetScore(int n);
void HudBonusHitA(const D3DXVECTOR4& point);
void HudBonusHitB(const D3DXVECTOR4& point);
int HudBonusAddHitMarker(int value, const D3DXVECTOR4& position, float alpha, float distance);
void HudBonusReset();
void HudBonusShowBars(int n);
void HudBonusGameEnd(int points);
int HudBonusIntroOver();
void HudBonusCrosshairFadeOut();
int HudBonusBarsPlaying();
int HudBonusResultPlaying();
void HudBonusCrosshairReplay();
void HudBonusCrosshairPlayOut();
void HudBonusShowEndPanel();
void HudBonusUpdatePopups();
void HudBonusShowTally(int a, int b, float c, float d);
void HudBonusCloseTally();
void HudBonusOpenMessage();
int HudBonusMessageFinished();
void HudBonusMessagePlayOut();

// ---- bonus game shop (cHudBonusGameShop)
int HudShopSetPoints(int points);
void HudShopClose();
void HudShopSetPrompt(int on);
void HudShopSetConfirm(int on);
void HudShopConfirmInput();
int HudShopCancelChosen();
int HudShopDecideChosen();
int HudShopNoChoice();
int HudShopSelectedPrice();
int HudShopSelectedItem();
int HudShopSelectedFlags();
void HudShopOpenResult();
int HudShopResultCancel();
int HudShopResultDecide();
void HudShopCloseResult();

// Rows whose manager operation is not built yet log once; the names logged
// so far (tests).
int HudFacadeMissingCount();
