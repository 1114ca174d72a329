/*
 * Forwards the facade's free functions to the managers that own each HUD element; the only state
 * kept here is the count of rows without an element. Item slot, weapon set and partner gauge value
 * requests are dropped while the HUD is disabled, and combo changes also under the combo lock. The
 * remaining rows go straight through, so closes and queries of those elements still reach their
 * manager. The int results of the close functions are a constant 0 and say nothing about success.
 */
#include "ui/hud/HudFacadeRows.h"

#include "hw/debug/HwDebug.h"
#include "scene/SceneHudCalls.h"
#include "ui/hud/HudCueLog.h"
#include "ui/PromptHolder.h"
#include "ui/hud/HudEnemyGaugeManager.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudRowSupport.h"
#include "ui/hud/cHudBattleBanner.h"
#include "ui/hud/cHudComboDisplay.h"
#include "ui/hud/cHudDrainGauge.h"
#include "ui/hud/cHudIconGauge.h"
#include "ui/hud/cHudProgressBar.h"
#include "ui/hud/cHudSlotSelector.h"
#include "ui/hud/cHudStageOverlay.h"
#include "ui/hud/cHudTimeReadout.h"
#include "ui/hud/cHudTimerDial.h"
#include "ui/hud/cHudTwoBarGauge.h"
#include "ui/hud/cHudWeaponSetDisplay.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <atomic>

namespace {

// Counts distinct rows, not calls, because HudRowNotBuilt adds to it once per flag.
std::atomic<int> gHudRowsMissing{0};

bool RowsOff()
{
    return HudIsDisabled() != 0;
}

// Either condition is enough to drop a combo request. Both are read anew at each call, so a
// request dropped here is not kept for later.
bool ComboRowsOff()
{
    return HudIsDisabled() != 0 || HudIsComboLocked() != 0;
}

constexpr int kSlotUseCue = 38;
constexpr int kSlotCountMax = 255;
constexpr int kProgressFileKind = 3, kProgressFileNumber = 48;
constexpr int kIconGaugeLayer = 14;

void SlotSelect(int slot)
{
    if (RowsOff())
        return;
    cHudSlotSelector& s = HudSlotSelector();
    // The second argument tells the selector whether the slot holds anything: slot 1 with a
    // remembered count of 0 gives SetSelection(1, 0, 0), with a count of 3 SetSelection(1, 1, 0).
    s.SetSelection(slot, s.GetRememberedCount(slot) != 0 ? 1 : 0, 0);
}

// The remembered count is a byte: counts beyond it stand at 255 rather
// than wrapping round to a small count.
void SlotSetCount(int slot, int count)
{
    // A count of 300 is stored as 255, where a byte would have wrapped it to 44; a negative count
    // becomes 0.
    if (!RowsOff())
        HudSlotSelector().SetCount(slot, std::clamp(count, 0, kSlotCountMax));
}

void SlotSetItem(int slot, int item)
{
    if (!RowsOff())
        HudSlotSelector().SetItem(slot, item);
}

} // namespace

void HudRowNotBuilt(std::atomic<int>& once, const char* row)
{
    // The exchange sets the flag and returns its old value in one step, so even with simultaneous
    // first calls a single caller sees 0 and goes on to count and log. Relaxed order is enough, as
    // no other data is published through the flag.
    if (once.exchange(1, std::memory_order_relaxed) != 0)
        return;
    gHudRowsMissing.fetch_add(1, std::memory_order_relaxed);
    HwDebugPrint("[Hud] %s: its manager has no such operation yet\n", row);
}

int HudFacadeMissingCount()
{
    return gHudRowsMissing.load(std::memory_order_relaxed);
}

// ---- item slots

void HudSlotShow(int on)
{
    if (!RowsOff())
        HudSlotSelector().Show(on);
}

void HudSlotUse()
{
    if (!RowsOff())
        HudSlotSelector().Use();
}

void HudSlotUseWithCue()
{
    // One guard covers all three steps, so a disabled HUD plays no cue either.
    if (RowsOff())
        return;
    HudSlotSelector().RequestResetSelection();
    HudSlotSelector().Use();
    HudPlayBankCue("core", kSlotUseCue);
}

void HudSlotResetSelection()
{
    if (!RowsOff())
        HudSlotSelector().RequestResetSelection();
}

void HudSlotSelect0() { SlotSelect(0); }
void HudSlotSelect1() { SlotSelect(1); }
void HudSlotSelect2() { SlotSelect(2); }
void HudSlotSetCount0(int count) { SlotSetCount(0, count); }
void HudSlotSetCount1(int count) { SlotSetCount(1, count); }
void HudSlotSetCount2(int count) { SlotSetCount(2, count); }
void HudSlotSetItem0(int item) { SlotSetItem(0, item); }
void HudSlotSetItem1(int item) { SlotSetItem(1, item); }
void HudSlotSetItem2(int item) { SlotSetItem(2, item); }

void HudSlotSetDim(int on)
{
    // The value is inverted on the way: 0 calls SetDim(1), anything else SetDim(0).
    if (!RowsOff())
        HudSlotSelector().SetDim(on == 0 ? 1 : 0);
}

// ---- combo scoring

void HudComboAddEntry(int kind, int key, int count, int value, int flagA, int bonus)
{
    if (!ComboRowsOff())
        HudComboDisplay().AddEntry(kind, key, count, value, flagA, bonus, 0);
}

void HudComboAddEntryB(int kind, int key, int count, int value, int flagA, int bonus)
{
    // Differs from HudComboAddEntry in the last argument alone, 1 instead of 0.
    if (!ComboRowsOff())
        HudComboDisplay().AddEntry(kind, key, count, value, flagA, bonus, 1);
}

void HudComboResetEntry(int key)
{
    if (!ComboRowsOff())
        HudComboDisplay().ResetEntry(key);
}

// The unnamed third parameter is accepted for the callers' sake and dropped.
void HudComboSetPoints(int count, float multiplier, float, float fade)
{
    if (!ComboRowsOff())
        HudComboDisplay().SetPoints(count, multiplier, fade);
}

int HudComboRequestTally(int phase)
{
    // A dropped request answers -1, so a caller can tell it from a result of 0.
    return ComboRowsOff() ? -1 : HudComboDisplay().RequestTally(phase);
}

void HudComboSetPending(int n)
{
    if (!ComboRowsOff())
        HudComboDisplay().SetPendingPoints(n);
}

void HudComboFinishEntry(int key)
{
    if (!ComboRowsOff())
        HudComboDisplay().FinishEntry(key);
}

void HudComboSetBonus(int on)
{
    if (!ComboRowsOff())
        HudComboDisplay().SetBonus(on);
}

// From here on the combo rows skip the guard: reset, sums and loop sounds work under the combo
// lock and with the HUD disabled.
void HudComboReset()
{
    HudComboDisplay().Reset();
}

int HudComboSumEntries(int)
{
    return HudComboDisplay().SumEntries();
}

void HudComboStopLoops()
{
    HudComboDisplay().StopLoopSounds();
}

int HudComboGetTotal()
{
    return HudComboDisplay().GetRunningSum();
}

void HudComboLoopSound()
{
    HudComboDisplay().LoopSoundUpdate();
}

// ---- enemy gauges

cHudEnemyGauge* HudEnemyGaugeCreate()
{
    // The caller keeps the returned pointer as its handle for the focus and release calls.
    return HudEnemyGauges().Create();
}

void HudEnemyGaugeRelease(cHudEnemyGauge* gauge)
{
    HudEnemyGauges().Release(gauge);
}

void HudEnemyGaugeFocus(cHudEnemyGauge* gauge)
{
    HudEnemyGauges().SetFocus(gauge);
}

// ---- timer dials and time readout

void HudTimerDialSet(float total, float remaining)
{
    HudTimerDial(0).SetTime(total, remaining);
}

int HudTimerDialClose()
{
    HudTimerDial(0).Close();
    return 0;
}

void HudTimerDialFreeze(int on)
{
    HudTimerDial(0).SetFrozen(on);
}

void HudTimerDial2Set(float total, float remaining, float scaleTime)
{
    // Index 1 is the second dial. It has its own object, so setting or closing it leaves the first
    // dial alone.
    HudTimerDial(1).SetTimeWithReadout(total, remaining, scaleTime);
}

void HudTimerDial2Show(int on)
{
    // Inverted like the slot dim: showing passes fade 0, hiding passes fade 1.
    HudTimerDial(1).SetFade(on == 0 ? 1 : 0);
}

int HudTimerDial2Close()
{
    HudTimerDial(1).Close();
    return 0;
}

void HudTimeReadoutSet(float frames)
{
    HudTimeReadout().Set(frames);
}

int HudTimeReadoutClose()
{
    HudTimeReadout().Close();
    return 0;
}

// ---- small widget managers

void HudTwoBarGaugeOpen(int value, cGameObj* object, cGameObj* otherObject)
{
    HudTwoBarGauge().Open(value, object, otherObject);
}

int HudTwoBarGaugeClose()
{
    HudTwoBarGauge().Close();
    return 0;
}

void HudTwoBarGaugeFlag()
{
    HudTwoBarGauge().RaiseFlag();
}

void HudTwoBarGaugeSetFlags(int flags)
{
    HudTwoBarGauge().SetFlags(static_cast<std::uint32_t>(flags));
}

void HudSetPartnerGauge(int maximum, int hitPoints, int drainTarget)
{
    // Shares its object with the two-bar rows above, so a partner post and HudTwoBarGaugeOpen act
    // on the same gauge. Only this post is dropped while the HUD is disabled; the flash, show and
    // close below still get through.
    if (!RowsOff())
        HudTwoBarGauge().Post(maximum, static_cast<float>(hitPoints), static_cast<float>(drainTarget));
}

void HudFlashPartnerGauge()
{
    HudTwoBarGauge().Pulse();
}

void HudShowPartnerGauge(int flag)
{
    HudTwoBarGauge().SetVisible(flag != 0 ? 1 : 0);
}

void HudClosePartnerGauge()
{
    HudTwoBarGauge().RequestClose();
}

void HudWeaponSetShow()
{
    if (!RowsOff())
        HudWeaponSetDisplay().RequestShow();
}

int HudWeaponSetClose()
{
    // Dropped while the HUD is disabled, and the caller still gets 0.
    if (!RowsOff())
        HudWeaponSetDisplay().Close();
    return 0;
}

void HudWeaponSetLayerVisible(int on)
{
    if (!RowsOff())
        HudWeaponSetDisplay().SetLayerVisible(on);
}

void HudWeaponSetLayerMode(int mode)
{
    HudWeaponSetDisplay().SetLayerMode(mode);
}

int HudIconGaugeClose()
{
    HudIconGauge().Close();
    return 0;
}

void HudIconGaugePost(int key, float maximum, float value, int)
{
    HudIconGauge().Post(key, maximum, value);
}

void HudIconGaugeEnd()
{
    HudIconGauge().End();
}

void HudIconGaugeLayerVisible(int on)
{
    // The drain gauge takes precedence: with on at 1 while it is shown, visible is 0 and the layer
    // gets hidden. The test runs only at this call, so a drain gauge that opens or closes later
    // does not update the layer by itself.
    const int visible = on != 0 && HudDrainGauge().IsShown() == 0 ? 1 : 0;
    IdWorkManager::SetLayerHidden(kIconGaugeLayer, visible == 0 ? 1 : 0);
}

void HudDrainGaugeSet(float value, float maximum)
{
    HudDrainGauge().Show(value, maximum);
}

void HudDrainGaugeVisible(int on)
{
    HudDrainGauge().SetVisible(on);
}

void HudDrainGaugeClose()
{
    HudDrainGauge().Close();
}

int HudProgressBarSet(float value, float full, float empty)
{
    HudProgressBar().Set(value, full, empty);
    return 0;
}

int HudProgressBarClose()
{
    HudProgressBar().Close();
    return 0;
}

void HudProgressBarCloseAndRelease()
{
    // The bar is closed before its layout file is released, so it is not left open on data that
    // has been given up. HudProgressBarClose keeps the file.
    HudProgressBar().Close();
    IdDataManager::Release(kProgressFileKind, kProgressFileNumber);
}

void HudPipCounterSet(int value)
{
    HudPipCounter().Show(value);
}

int HudPipCounterClose()
{
    HudPipCounter().Reset();
    return 0;
}

void HudAccessoryMarkShow()
{
    cHudAccessoryMark::RequestShow();
}

int HudAccessoryMarkClose()
{
    cHudAccessoryMark::Close();
    return 0;
}

// Also stored in the scene's battleBannerOpen hook during static initialisation, at the end of
// this file, so the signature has to keep matching that pointer.
void HudBattleBannerOpen(int number)
{
    HudBattleBanner().Open(number);
}

// The banner's flag is its end request, the second flag its kill request.
void HudBattleBannerFlagOn()
{
    HudBattleBanner().End();
}

void HudBattleBannerFlagOff()
{
    // Withdraws an end request made through HudBattleBannerFlagOn; it does not open a banner.
    HudBattleBanner().CancelEnd();
}

void HudBattleBannerFlag2()
{
    HudBattleBanner().Kill();
}

void HudBattleBannerSetWord(int value)
{
    HudBattleBanner().SetValue(value);
}

int HudBattleBannerShown()
{
    return HudBattleBanner().IsShown();
}

void HudStageOverlayOpen0()
{
    HudStageOverlay().Open(0);
}

void HudStageOverlayOpen1()
{
    HudStageOverlay().Open(1);
}

void HudStageOverlayClose()
{
    HudStageOverlay().Close();
}

namespace {

// The battle grading's banner (scene/SceneHudCalls.h).
[[maybe_unused]] const bool gSceneBattleBanner = (SceneHudCalls().battleBannerOpen = HudBattleBannerOpen, true);

} // namespace
