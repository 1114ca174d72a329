/*
 * Gathers the game's HUD calls into free functions. Some forward at once to a HUD manager or
 * element, others leave a word in gHud for HudFrame to pick up on its next run. The disabled word
 * gates many of them: a request made while it is set is dropped, not kept for later, though some
 * calls pass regardless. Three initialisers further down also enter functions from here in the
 * call tables of the scene code, the button mash and the loading layouts, which reach the HUD that
 * way.
 */
#include "ui/hud/HudFacade.h"

#include "hw/app/GameFlags.h"
#include "scene/ButtonMashHud.h"
#include "scene/LoadingLayouts.h"
#include "scene/SceneUi.h"
#include "ui/element/HudFacade.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudWord.h"
#include "ui/PromptHolder.h"
#include "ui/hud/HudEnemyGaugeManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/cHudComboDisplay.h"
#include "ui/hud/cHudCurrencyCounter.h"
#include "ui/hud/cHudDrainGauge.h"
#include "ui/hud/cHudIconGauge.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/hud/cHudSlotSelector.h"
#include "ui/hud/cHudTimerDial.h"
#include "ui/hud/cHudWeaponSetDisplay.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"

#include <atomic>

namespace {

// The facade's own words.
struct cHudFacadeWords {
    // Any nonzero value counts as disabled; HudSuspend writes 0 or 1, HudSetDisabled stores what
    // it is given.
    cHudWord<std::int32_t> disabled = 0;
    cHudWord<std::int32_t> comboLock = 0;
    cHudWord<std::int32_t> twoBarShown = 0;
    // Set by HudPostStartRequest and taken by HudFrame, so several posts before one frame give a
    // single start.
    cHudWord<std::int32_t> startRequest = 0;
    cHudWord<const void*> target = nullptr;
    // The target last handed to the gauges; HudFrame acts only when the posted one differs.
    const void* lastTarget = nullptr;
    // Read only by HudHideForMenu, when it picks the player gauge's offset.
    cHudWord<std::int32_t> slide = 0;
    cHudWord<std::int32_t> skip = 0;
    // 1 from HudRequestGaugeFile80 until HudReleaseGaugeFile80.
    std::int32_t gaugeFile80 = 0;
};
cHudFacadeWords gHud;

constexpr std::uint32_t kBlockBits = 0x200u | 0x8u;
constexpr int kDisabledLayer = 29;
constexpr float kMenuGaugeScale = 0.6f;
constexpr int kMenuGaugePriority = 128;
constexpr int kGaugePriority = 64;
constexpr int kLongTimerPriority = 250;
constexpr float kMenuOffsetX = -20.0f, kMenuSlideY = 2000.0f, kMenuOffsetY = -528.0f;

bool Off()
{
    return gHud.disabled != 0;
}

// The condition under which HudManager steps this frame, with the skip
// word read or taken.
bool HudManagerRuns(std::int32_t skip)
{
    // Bits 0x200 and 0x8 each stop HudManager outright; the pause bit stops it only while no
    // message window is open.
    const std::uint32_t word2 = GameFlags::Get(2);
    if ((word2 & kBlockBits) != 0)
        return false;
    if ((word2 & HudPauseBit) != 0 && HudSystem::IsMessageWindowOpen() == 0)
        return false;
    return skip == 0;
}

} // namespace

// ---- lifecycle, frame and shared words

void HudReset()
{
    HudManagerAssignPositionSlots();
    HudStartAll();
    // Both targets become null, so the next HudFrame sees no change and sends no fade unless a new
    // target is posted.
    gHud.target = nullptr;
    gHud.lastTarget = nullptr;
    // Clearing disabled turns the HUD back on, and clearing startRequest drops a start already
    // posted, since HudStartAll has just run.
    gHud.disabled = gHud.comboLock = gHud.startRequest = gHud.twoBarShown = gHud.slide = gHud.skip = 0;
}

void HudSuspend(int on)
{
    // Only exactly 1 suspends; any other value, 2 included, enables the HUD. The combo lock
    // cleared here is not put back on enabling.
    if (on == 1) {
        HudManagerSet::SuspendAll();
        gHud.comboLock = 0;
        gHud.disabled = 1;
    } else {
        gHud.disabled = 0;
    }
}

void HudSetDisabled(int on)
{
    // Unlike HudSuspend, this leaves the managers and the combo lock as they are.
    gHud.disabled = on;
}

int HudIsDisabled()
{
    return gHud.disabled != 0 ? 1 : 0;
}

// Inputs: the facade's words and the requests posted since the last frame.
// Runs a posted start, then (unless the HUD is disabled) the target fade,
// HudManager under its conditions and every other manager in their order.
void HudFrame()
{
    // Posts that land while the frame runs are the next frame's.
    if (gHud.startRequest.Exchange(0) != 0)
        HudStartAll();
    // A posted start has already run by now, even for a disabled HUD. While disabled, the skip
    // word is not taken, so a skip posted earlier waits for the first enabled frame.
    if (Off()) {
        HudTimerDial(0).Frame();
        IdWorkManager::CallOnNode(0, 2, kDisabledLayer, 0.0f);
        return;
    }
    // Read once, so that the comparison, the three calls and lastTarget agree even if a new target
    // is posted meanwhile.
    const void* target = gHud.target;
    if (target != gHud.lastTarget) {
        HudPlayerGauge().Target(target);
        HudWeaponSetDisplay().Target(target);
        HudIconGauge().Fade(target != nullptr ? 1 : 0);
        gHud.lastTarget = target;
    }
    // Passed on in each enabled frame, so a change made while disabled arrives with the first
    // frame after.
    HudIconGauge().SetTwoBarShown(gHud.twoBarShown);
    HudDrainGauge().SetTwoBarShown(gHud.twoBarShown);
    // The slot selector slides out beside a weapon-set show or the
    // accessory mark.
    HudSlotSelector().SetSideShown(HudWeaponSetDisplay().IsShowRequested() != 0 || PromptHolder::IsShown() != 0 ? 1
                                                                                                                : 0);
    // The skip is taken before the flags are tested: one posted for a frame the flags already
    // block is spent there and does not carry over. FrameRest runs either way.
    if (HudManagerRuns(gHud.skip.Exchange(0)))
        HudManager::Frame();
    HudManagerSet::FrameRest();
}

void HudSetTarget(const void* object)
{
    if (!Off())
        gHud.target = object;
}

const void* HudGetTarget()
{
    // The posted target, which the gauges may not have been given yet.
    return gHud.target;
}

void HudSkipManagerFrame()
{
    if (!Off())
        gHud.skip = 1;
}

int HudIsBlocked()
{
    // Reads the skip word without taking it, so asking does not use up the skip. The disabled word
    // plays no part in the answer.
    return HudManagerRuns(gHud.skip) ? 0 : 1;
}

void HudSetComboLock(int on)
{
    gHud.comboLock = on;
}

int HudIsComboLocked()
{
    return gHud.comboLock != 0 ? 1 : 0;
}

void HudSetGaugeSlide(int on)
{
    gHud.slide = on;
}

void HudSetScriptLayerMode(int on)
{
    if (Off())
        return;
    HudPlayerGauge().SetLayerOverride(on);
    HudCurrencyCounter().SetLayerMode(on, -1);
    HudComboDisplay().SetLayerMode(on);
}

void HudHideForMenu()
{
    // Runs whether or not the HUD is disabled. The player gauge is not hidden but shrunk to 0.6,
    // given priority 128 and moved; HudShowAfterMenu must follow to undo it.
    IdWorkManager::SetLayerHidden(cHudWeaponSetDisplay::kLayer, 1);
    IdWorkManager::SetLayerHidden(cHudIconGauge::kLayer, 1);
    HudSlotSelector().Show(0);
    if (cHudWork* mark = PromptHolder::GetElement())
        mark->SetAllVisible(0);
    HudDrainGauge().SetVisible(0);
    HudComboDisplay().SetHidden(1);
    HudCurrencyCounter().Hide(1);
    cHudPlayerGauge& gauge = HudPlayerGauge();
    gauge.SetLayerOverride(1);
    gauge.SetGaugeScale(kMenuGaugeScale);
    gauge.SetPriority(kMenuGaugePriority);
    // With the alternate gauge or the slide word set, the y offset is 2000 rather than -528.
    const float y = gauge.IsAlternate() != 0 || gHud.slide != 0 ? kMenuSlideY : kMenuOffsetY;
    gauge.SetExtraOffset(D3DXVECTOR4(kMenuOffsetX, y, 0, 0));
}

void HudShowAfterMenu()
{
    IdWorkManager::SetLayerHidden(cHudWeaponSetDisplay::kLayer, 0);
    IdWorkManager::SetLayerHidden(cHudIconGauge::kLayer, 0);
    HudSlotSelector().Show(1);
    HudSlotSelector().DropMenuShow();
    if (cHudWork* mark = PromptHolder::GetElement())
        mark->SetAllVisible(1);
    HudDrainGauge().SetVisible(1);
    HudComboDisplay().SetHidden(0);
    HudCurrencyCounter().Hide(0);
    cHudPlayerGauge& gauge = HudPlayerGauge();
    gauge.SetLayerOverride(0);
    // Fixed values, not those from before the menu: a priority of 250 left by a long timer comes
    // back as 64.
    gauge.SetGaugeScale(1.0f);
    gauge.SetPriority(kGaugePriority);
    gauge.SetExtraOffset(D3DXVECTOR4(0, 0, 0, 0));
}

void HudGaugeLayerOverrideOn()
{
    HudPlayerGauge().SetLayerOverride(1);
}

void HudGaugeLayerOverrideOff()
{
    HudPlayerGauge().SetLayerOverride(0);
}

void HudPostStartRequest()
{
    gHud.startRequest = 1;
}

void HudSetTwoBarShown()
{
    gHud.twoBarShown = 1;
}

void HudClearTwoBarShown()
{
    gHud.twoBarShown = 0;
}

int HudIsTwoBarShown()
{
    return gHud.twoBarShown;
}

// ---- action prompts and button mash

void HudRequestPrompt(int glyph, int type)
{
    // The last argument is all that tells the three prompt requests apart: 0 here, 1 and 2 in the
    // next two.
    if (!Off())
        HudManager::RequestPrompt(glyph, type, 0);
}

void HudRequestPrompt1(int glyph, int type)
{
    if (!Off())
        HudManager::RequestPrompt(glyph, type, 1);
}

void HudRequestPrompt2(int glyph, int type)
{
    if (!Off())
        HudManager::RequestPrompt(glyph, type, 2);
}

void HudShowActionPrompt(int, int type)
{
    // The first argument is ignored. Unlike HudRequestActionPrompt, this also pulses the prompt
    // and asks for a restart.
    if (Off())
        return;
    HudManager::RequestActionPrompt(type);
    HudManager::PromptPulse();
    HudManager::State().promptRestart = 1;
}

void HudRequestActionPrompt(int type)
{
    if (!Off())
        HudManager::RequestActionPrompt(type);
}

namespace {
// A guarded store of 1 into a HudManager word.
template <class Word>
void HudRaise(Word HudManager::cState::*word)
{
    // Taking the member as a pointer lets one guard serve the words below, and Word lets their
    // types differ. This can only raise a word, never clear one.
    if (!Off())
        HudManager::State().*word = 1;
}
} // namespace

void HudCancelActionPrompt()
{
    if (!Off())
        HudManager::State().promptWanted = 0;
}

void HudActionPromptSuccess()
{
    if (!Off())
        HudManager::PromptSuccess();
}

void HudActionPromptPulse()
{
    if (!Off())
        HudManager::PromptPulse();
}

void HudDimActionPrompt() { HudRaise(&HudManager::cState::promptDim); }
void HudHighlightA() { HudRaise(&HudManager::cState::highlightA); }
void HudHighlightB() { HudRaise(&HudManager::cState::highlightB); }
// Raises the same word as HudHighlightB, so the two cannot be told apart afterwards.
void HudHighlightB2() { HudRaise(&HudManager::cState::highlightB); }
void HudHighlightC() { HudRaise(&HudManager::cState::highlightC); }
void HudShiftLeft() { HudRaise(&HudManager::cState::shiftedLeft); }
void HudShiftRight() { HudRaise(&HudManager::cState::shiftedRight); }
void HudShowPopup() { HudRaise(&HudManager::cState::popupWanted); }
void HudAltFlag1() { HudRaise(&HudManager::cState::alternateFlag1); }
void HudAltFlag2() { HudRaise(&HudManager::cState::alternateFlag2); }
void HudFadeAlternate() { HudRaise(&HudManager::cState::alternateFade); }

void HudClearMashCount()
{
    if (Off())
        return;
    HudManager::State().mashCounter = 0;
    HudManager::State().mashRequired = 0;
}

void HudBeginMash()
{
    if (Off())
        return;
    // mashRequired keeps its value here, unlike in HudClearMashCount. Clearing alternateFade
    // withdraws an earlier HudFadeAlternate before the alternate is wanted again.
    HudManager::cState& s = HudManager::State();
    s.mashCounter = s.mashFlag = 0;
    s.alternateFade = 0;
    s.mashFlag2 = 1;
    s.alternateWanted = 1;
}

void HudSetMashParams(float progress, int required, int flag1, int flag2)
{
    if (!Off())
        HudManager::SetMashParams(progress, required, flag1, flag2);
}

void HudSetMashCount(int n)
{
    if (!Off())
        HudManager::SetMashCount(n);
}

void HudShowMashBurst()
{
    if (!Off())
        HudManager::ShowMashBurst();
}

void HudOpenMashGauge(int n)
{
    if (!Off())
        HudManager::OpenMashGauge(n);
}

void HudStartMashGauge(int n)
{
    if (!Off())
        HudManager::StartMashGauge(n);
}

void HudOpenMashMarker()
{
    if (!Off())
        HudManager::OpenMashMarker();
}

void HudFinishMain()
{
    if (Off())
        return;
    HudManager::FlagMainFinish();
    // Takes the focus state from all the gauges now; the enemy gauges' own Frame sets the states
    // anew when it next runs.
    HudEnemyGauges().SetAllFocusState(0);
}

void HudCloseMain()
{
    // Passes even while the HUD is disabled, unlike HudFinishMain.
    HudManager::CloseMain();
}

void HudSetGlyphScale(float scale)
{
    HudManager::State().glyphScale = scale;
}

void HudSetType53Lock(int on)
{
    if (!Off())
        HudManager::SetType53Lock(on);
}

void HudFinishMashBoth()
{
    if (Off())
        return;
    HudManager::State().mainFinish = 1;
    HudManager::State().alternateEnd = 1;
}

void HudMashGaugeShowNumber()
{
    // Without a mash gauge the request is dropped, so the gauge must exist first.
    if (!Off() && HudManager::State().mashGauge != nullptr)
        HudManager::State().mashGaugeNumber = 1;
}

// The entry points from here to HudNoop6 are empty: calling them changes nothing.
void HudEndPrompt() {}
void HudEndPrompt2() {}
void HudEndPrompt3() {}
void HudPromptNoop() {}
void HudSlotNoop() {}
void HudNoop1() {}
void HudNoop2() {}
void HudNoop3() {}
void HudNoop4() {}
void HudNoop5() {}
void HudNoop6() {}

void HudPromptOp(eHudPromptOp op, int a, int b)
{
    // The meaning of a and b depends on the operation: the first three shows take a glyph and a
    // type, the fourth takes its type from a and ignores b, the rest use neither.
    switch (op) {
    case kHudPromptShowA:
        HudRequestPrompt(a, b);
        break;
    case kHudPromptShowB:
        HudRequestPrompt1(a, b);
        break;
    case kHudPromptShowC:
        HudRequestPrompt2(a, b);
        break;
    case kHudPromptShowD:
        HudRequestActionPrompt(a);
        break;
    case kHudPromptFlashA:
        HudHighlightA();
        break;
    case kHudPromptFlashB:
        HudHighlightB();
        break;
    case kHudPromptFlashC:
        HudHighlightC();
        break;
    case kHudPromptFlashD:
        HudHighlightB2();
        break;
    case kHudPromptSuppress:
        HudSkipManagerFrame();
        break;
    // These four do nothing, and neither does a value with no case, as there is no default.
    case kHudPromptResetE:
    case kHudPromptSecondMarker:
    case kHudPromptDirectionMarker:
    case kHudPromptHideB:
        break;
    }
}

// ---- player gauge

void HudPlayerGaugePost(int, int first, int second, int, float magic)
{
    if (Off())
        return;
    cHudPlayerGauge& gauge = HudPlayerGauge();
    // The alternate form is switched off before the post, both in the gauge and in HudManager's
    // word, so a plain post ends it.
    gauge.SetAlternate(0, 0);
    HudManager::State().gaugeAlternate = 0;
    gauge.Post(first, second, magic);
}

void HudPlayerGaugePostAlt(int counter, int first, int second, int ignored, float magic)
{
    // The plain post comes first because it switches the alternate off; done last, it would undo
    // the two settings below.
    HudPlayerGaugePost(0, first, second, ignored, magic);
    HudPlayerGauge().SetAlternate(1, counter);
    HudManager::State().gaugeAlternate = 1;
}

void HudPlayerGaugeBlink()
{
    if (!Off())
        HudPlayerGauge().RequestBlink();
}

void HudPlayerGaugeFade(int show, int instant)
{
    if (!Off())
        HudPlayerGauge().Fade(show, instant);
}

void HudPlayerGaugeClose()
{
    HudPlayerGauge().Close();
}

void HudPlayerGaugeLayerOverride(int on)
{
    if (!Off())
        HudPlayerGauge().SetLayerOverride(on);
}

void HudVitalityUpTimer()
{
    if (!Off())
        HudPlayerGauge().RestartVitalityUp(0);
}

void HudMagicUpTimer()
{
    if (!Off())
        HudPlayerGauge().RestartMagicUp(0);
}

void HudVitalityUpTimerLong()
{
    // Not gated by the disabled word, unlike the short form. The priority of 250 stays until
    // something sets another, such as HudPlayerGaugePriority64.
    HudPlayerGauge().RestartVitalityUp(1);
    HudPlayerGauge().SetPriority(kLongTimerPriority);
}

void HudMagicUpTimerLong()
{
    HudPlayerGauge().RestartMagicUp(1);
    HudPlayerGauge().SetPriority(kLongTimerPriority);
}

int HudVitalityUpRunning()
{
    // Reports 0 while the HUD is disabled, whatever the timer is doing.
    return Off() ? 0 : HudPlayerGauge().IsVitalityUpRunning();
}

int HudMagicUpRunning()
{
    return Off() ? 0 : HudPlayerGauge().IsMagicUpRunning();
}

int HudVitalityUpRunning2()
{
    return HudVitalityUpRunning();
}

int HudVitalityUpRunning3()
{
    return HudVitalityUpRunning();
}

void HudPlayerGaugeShowMagic(int on)
{
    // The sense is turned round, as the gauge is told whether magic is off: 0 becomes 1 and any
    // other value becomes 0.
    if (!Off())
        HudPlayerGauge().SetMagicOff(on == 0 ? 1 : 0);
}

void HudPlayerGaugeSetColourLink(int value)
{
    if (!Off())
        HudPlayerGauge().SetColourLink(value);
}

void HudPlayerGaugePriority64()
{
    if (!Off())
        HudPlayerGauge().SetPriority(kGaugePriority);
}

void HudPlayerGaugeSetDrainHold(int frames)
{
    if (!Off())
        HudPlayerGauge().SetDrainHold(frames);
}

void HudPlayerGaugeSetAlphaLock(int value)
{
    HudPlayerGauge().SetAlphaLock(value);
}

// ---- layout files

namespace {
// The kind goes with the number: cockpit file 48 and gauge file 48 are separate requests.
constexpr int kCockpitKind = 1, kGaugeKind = 3;
} // namespace

int HudRequestCockpitFile48()
{
    return IdDataManager::Request(kCockpitKind, 48);
}

int HudIsCockpitFile48Ready()
{
    return IdDataManager::IsReady(kCockpitKind, 48);
}

void HudReleaseCockpitFile48()
{
    IdDataManager::Release(kCockpitKind, 48);
}

int HudRequestCockpitFile49()
{
    return IdDataManager::Request(kCockpitKind, 49);
}

int HudIsCockpitFile49Ready()
{
    return IdDataManager::IsReady(kCockpitKind, 49);
}

void HudReleaseCockpitFile49()
{
    IdDataManager::Release(kCockpitKind, 49);
}

int HudRequestGaugeFile48()
{
    return IdDataManager::Request(kGaugeKind, 48);
}

int HudIsGaugeFile48Ready()
{
    return IdDataManager::IsReady(kGaugeKind, 48);
}

void HudReleaseGaugeFile48()
{
    IdDataManager::Release(kGaugeKind, 48);
}

int HudRequestGaugeFile80()
{
    // Repeated calls make one request between them. The 1 returned here says only that the file
    // was asked for; HudIsGaugeFile80Ready tells when it can be used.
    if (gHud.gaugeFile80 != 0)
        return 1;
    gHud.gaugeFile80 = 1;
    return IdDataManager::Request(kGaugeKind, 80);
}

int HudIsGaugeFile80Ready()
{
    // Without a request made through this facade the answer is 0, even if the file is ready for
    // another user.
    return gHud.gaugeFile80 != 0 && IdDataManager::IsReady(kGaugeKind, 80) != 0 ? 1 : 0;
}

void HudReleaseGaugeFile80()
{
    // Pairs each release with one request; a second release in a row does nothing.
    if (gHud.gaugeFile80 == 0)
        return;
    gHud.gaugeFile80 = 0;
    IdDataManager::Release(kGaugeKind, 80);
}

// ---- currency

std::int32_t HudCurrencySetTarget(std::int32_t value)
{
    // A disabled HUD ignores the value and returns 0, which looks the same as a target of 0.
    if (Off())
        return 0;
    HudCurrencyCounter().SetTarget(value);
    return value;
}

void HudCurrencyAddPending(std::int32_t amount)
{
    if (!Off())
        HudCurrencyCounter().AddPending(amount);
}

void HudCurrencyStartCounting()
{
    if (!Off())
        HudCurrencyCounter().StartCounting();
}

int HudCurrencyIsBusy()
{
    // The disabled state is handed over for the counter to judge, instead of being answered here.
    return HudCurrencyCounter().IsBusy(HudIsDisabled());
}

void HudCurrencyClose()
{
    if (!Off())
        HudCurrencyCounter().Close();
}

void HudCurrencyPulse()
{
    if (!Off())
        HudCurrencyCounter().Pulse();
}

void HudSetCounterHighlight(int mode, int priority)
{
    // HudSetScriptLayerMode makes the same counter call, with a priority of -1.
    if (!Off())
        HudCurrencyCounter().SetLayerMode(mode, priority);
}

void HudCounterHighlightMenu(int mode, int priority)
{
    HudSetCounterHighlight(mode, priority);
}

void HudCurrencyRequestHighlight()
{
    if (!Off())
        HudCurrencyCounter().RequestHighlight();
}

namespace {

// The scene spine's HUD calls (scene/SceneUi.h).
[[maybe_unused]] const bool gSceneHudCalls = [] {
    // Runs during static initialisation; the bool exists only to carry the lambda. The table's
    // names differ from the functions: hudReset leads to HudSuspend, so 1 suspends and 0 enables,
    // and hudSetOff leads to HudSetScriptLayerMode, not HudSetDisabled.
    cSceneUiCalls& calls = SceneUiCalls();
    calls.hudReset = HudSuspend;
    calls.hudSetOff = HudSetScriptLayerMode;
    calls.hudSetTarget = HudSetTarget;
    return true;
}();

} // namespace

namespace {

// The button-mash prompts' and the currency counter's HUD operations
// (scene/ButtonMashHud.h).
[[maybe_unused]] const bool gButtonMashCalls = [] {
    cButtonMashHudCalls& calls = ButtonMashHudCalls();
    calls.setMashParams = HudSetMashParams;
    calls.clearMashCount = HudClearMashCount;
    calls.openMashGauge = HudOpenMashGauge;
    calls.finishMashBoth = HudFinishMashBoth;
    calls.mashGaugeShowNumber = HudMashGaugeShowNumber;
    calls.requestActionPrompt = HudRequestActionPrompt;
    calls.actionPromptSuccess = HudActionPromptSuccess;
    calls.cancelActionPrompt = HudCancelActionPrompt;
    calls.showPopup = HudShowPopup;
    calls.currencySetTarget = HudCurrencySetTarget;
    calls.currencyAddPending = HudCurrencyAddPending;
    calls.currencyStartCounting = HudCurrencyStartCounting;
    calls.currencyIsBusy = HudCurrencyIsBusy;
    // Wrapped in a lambda because the getter is a member of the counter; it answers even while the
    // HUD is disabled.
    calls.counterLayerMode = [] { return HudCurrencyCounter().GetLayerMode(); };
    calls.setCounterHighlight = HudSetCounterHighlight;
    return true;
}();

} // namespace

namespace {

// The loading layouts' HUD switch and layout data manager
// (scene/LoadingLayouts.h).
[[maybe_unused]] const bool gLoadingLayoutCalls = [] {
    cLoadingLayoutCalls& calls = LoadingLayoutCalls();
    // The loading code switches the HUD through HudSetDisabled, so the managers are not suspended
    // and the combo lock survives.
    calls.hudSetDisabled = HudSetDisabled;
    calls.hudPostStartRequest = HudPostStartRequest;
    calls.hudManagerResetAll = HudManagerResetAll;
    // Filled by position: request, request and wait, ready test, release. Reordering the members
    // of layouts would need the same change here.
    calls.layouts = {[](int kind, int number) { return IdDataManager::Request(kind, number); },
                     [](int kind, int number) { return IdDataManager::RequestAndWait(kind, number); },
                     IdDataManager::IsReady, IdDataManager::Release};
    return true;
}();

} // namespace
