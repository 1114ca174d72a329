#pragma once
// The HUD facade: the free functions through which game code drives the
// in-game HUD. Requests are re-posted every frame and take effect in the
// next HudFrame. While the HUD is disabled the guarded requests are
// dropped (results 0 unless told otherwise); the combo requests are also
// dropped under the combo lock. Requests may come from object updates on
// the move workers: the words are relaxed atomics.

#include "hw/input/InputGameHooks.h"
#include "ui/hud/HudFacadeFeed.h"
#include "ui/hud/HudFacadeRows.h"

#include <cstdint>

// ---- lifecycle, frame and shared words
void HudReset();
void HudSuspend(int on);
void HudSetDisabled(int on);
int HudIsDisabled();
void HudFrame();
void HudSetTarget(const void* object);
const void* HudGetTarget();
void HudSkipManagerFrame();
int HudIsBlocked();
void HudSetComboLock(int on);
int HudIsComboLocked();
void HudSetGaugeSlide(int on);
void HudSetScriptLayerMode(int on);
void HudHideForMenu();
void HudShowAfterMenu();
void HudGaugeLayerOverrideOn();
void HudGaugeLayerOverrideOff();
// The start request game code posts once the HUD's layout file is ready.
void HudPostStartRequest();
void HudSetTwoBarShown();
void HudClearTwoBarShown();
int HudIsTwoBarShown();

// ---- action prompts and button mash (HudManager)
void HudRequestPrompt(int glyph, int type);
void HudRequestPrompt1(int glyph, int type);
void HudRequestPrompt2(int glyph, int type);
void HudShowActionPrompt(int ignored, int type);
void HudRequestActionPrompt(int type);
void HudCancelActionPrompt();
void HudActionPromptSuccess();
void HudActionPromptPulse();
void HudDimActionPrompt();
void HudHighlightA();
void HudHighlightB();
void HudHighlightB2();
void HudHighlightC();
void HudClearMashCount();
void HudBeginMash();
void HudFadeAlternate();
void HudSetMashParams(float progress, int required, int flag1, int flag2);
void HudSetMashCount(int n);
void HudShowMashBurst();
void HudOpenMashGauge(int n);
void HudStartMashGauge(int n);
void HudOpenMashMarker();
void HudFinishMain();
void HudShiftLeft();
void HudShiftRight();
void HudShowPopup();
void HudAltFlag1();
void HudAltFlag2();
void HudCloseMain();
void HudSetGlyphScale(float scale);
void HudSetType53Lock(int on);
// The input layer's action-prompt operations on the rows above: the shows
// of styles 0-2 are the three prompt requests (icon, button), show D the
// action prompt (button), the flashes the highlights, suppress the
// manager-frame skip; the hides and the markers do nothing yet.
void HudPromptOp(eHudPromptOp op, int a, int b);

void HudFinishMashBoth();
void HudMashGaugeShowNumber();
// Entry points their callers call; they do nothing.
void HudEndPrompt();
void HudEndPrompt2();
void HudEndPrompt3();
void HudPromptNoop();
void HudSlotNoop();
void HudNoop1();
void HudNoop2();
void HudNoop3();
void HudNoop4();
void HudNoop5();
void HudNoop6();

// ---- player gauge
void HudPlayerGaugePost(int ignored, int first, int second, int ignored2, float magic);
void HudPlayerGaugePostAlt(int counter, int first, int second, int ignored, float magic);
void HudPlayerGaugeBlink();
void HudPlayerGaugeFade(int show, int instant);
void HudPlayerGaugeClose();
void HudPlayerGaugeLayerOverride(int on);
void HudVitalityUpTimer();
void HudMagicUpTimer();
void HudVitalityUpTimerLong();
void HudMagicUpTimerLong();
int HudVitalityUpRunning();
int HudMagicUpRunning();
int HudVitalityUpRunning2();
int HudVitalityUpRunning3();
void HudPlayerGaugeShowMagic(int on);
void HudPlayerGaugeSetColourLink(int value);
void HudPlayerGaugePriority64();
void HudPlayerGaugeSetDrainHold(int frames);
void HudPlayerGaugeSetAlphaLock(int value);

// ---- layout files
int HudRequestCockpitFile48();
int HudIsCockpitFile48Ready();
void HudReleaseCockpitFile48();
int HudRequestCockpitFile49();
int HudIsCockpitFile49Ready();
void HudReleaseCockpitFile49();
int HudRequestGaugeFile48();
int HudIsGaugeFile48Ready();
void HudReleaseGaugeFile48();
// The rocket room's names of layout 48 of the two kinds.
inline int HudRequestCockpitLayout() { return HudRequestCockpitFile48(); }
inline int HudIsCockpitLayoutReady() { return HudIsCockpitFile48Ready(); }
inline void HudReleaseCockpitLayout() { HudReleaseCockpitFile48(); }
inline int HudRequestGaugeLayout() { return HudRequestGaugeFile48(); }
inline int HudIsGaugeLayoutReady() { return HudIsGaugeFile48Ready(); }
inline void HudReleaseGaugeLayout() { HudReleaseGaugeFile48(); }
// Requested once (a latch): 1 when already requested.
int HudRequestGaugeFile80();
int HudIsGaugeFile80Ready();
void HudReleaseGaugeFile80();

// ---- currency
std::int32_t HudCurrencySetTarget(std::int32_t value);
void HudCurrencyAddPending(std::int32_t amount);
void HudCurrencyStartCounting();
int HudCurrencyIsBusy();
void HudCurrencyClose();
void HudCurrencyPulse();
void HudSetCounterHighlight(int mode, int priority);
void HudCounterHighlightMenu(int mode, int priority);
void HudCurrencyRequestHighlight();
