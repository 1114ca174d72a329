/*
 * Joins the separate HUD managers into one set that is started, stepped, reset and told of freed
 * elements together. A table of rows holds pointers to thin wrappers around the manager objects.
 * Its own order is the start order, while the reset and frame orders are lists of names resolved
 * once into row pointers and then walked. Several start wrappers install a manager's data source
 * before starting it. At static initialisation the code also fills the function pointers through
 * which the object system and the combo scoring reach the enemy gauges and the combo display.
 */
#include "ui/hud/HudManagerSet.h"

#include "scene/ComboHud.h"
#include "ui/hud/HudFacade.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjSystemSteps.h"
#include "ui/element/UiSlotLock.h"
#include "ui/element/HudFacade.h"
#include "ui/hud/HudEnemyGaugeManager.h"
#include "ui/hud/cHudArenaCountdown.h"
#include "ui/hud/cHudComboDisplay.h"
#include "ui/hud/cHudSlotSelector.h"
#include "ui/hud/cHudTimeDial.h"
#include "ui/hud/cHudTimerDial.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/cHudCurrencyCounter.h"
#include "ui/hud/cHudPlayerGauge.h"
// small widget managers
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/PromptHolder.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/hud/cHudBattleBanner.h"
#include "ui/hud/cHudBonusGameDisplay.h"
#include "ui/hud/cHudBonusGameShop.h"
#include "ui/hud/cHudDrainGauge.h"
#include "ui/hud/cHudIconGauge.h"
#include "ui/hud/cHudInfoPanels.h"
#include "ui/hud/cHudStageOverlay.h"
#include "ui/hud/cHudProgressBar.h"
#include "ui/hud/cHudTwoBarGauge.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/hud/cHudMagicOrb.h"
#include "ui/element/cHudGauge.h"
// facade rows' managers
#include "ui/hud/cHudArenaHolders.h"
#include "ui/hud/cHudTimeReadout.h"
#include "ui/hud/cHudWeaponSetDisplay.h"
#include "ui/menu/cBonusShopRow.h"

#include <atomic>

namespace {

// The manager objects defined in this file are single instances: the row wrappers and the
// accessors near the end work on the same object, so a change made through an accessor is seen by
// the next step or reset.
cHudPlayerGauge gPlayerGauge;
cHudCurrencyCounter gCurrencyCounter;

// Bits 11 and 23 of GameFlags word 2; either one alone is enough to skip the combo display.
constexpr std::uint32_t kComboSkipBits = 0x800800u;

void GaugeStart() { gPlayerGauge.Start(); }
void GaugeReset() { gPlayerGauge.Reset(); }
void GaugeFrame() { gPlayerGauge.Frame(HudSystem::GetHoldFlag()); }
void CurrencyStart() { gCurrencyCounter.Start(); }
void CurrencyReset() { gCurrencyCounter.Close(); }
// The combo display and the currency counter stand by the battle banner.
void CurrencyFrame()
{
    // The offset is fetched again on each step. In the frame order the combo display and this
    // counter both come before the banner, so they use the offset as it stands before the banner's
    // own step of the same walk.
    gCurrencyCounter.SetBannerOffset(static_cast<float>(HudBattleBanner().GetOffset()));
    gCurrencyCounter.Frame();
}
// small widget managers
void IconGaugeStart()
{
    // The side gauges move right in room 0x1B0 and with the player gauge's
    // orb rows and alternate display.
    cHudIconGauge::cSource side;
    // The source receives functions rather than values, so the gauge can ask for the current room,
    // unit count and display state whenever it needs them. It is set before Start, so the gauge
    // never starts without it.
    side.room = SceneManager::GetCurrentRoom;
    side.magicUnits = cGameProgress::GetGaugeUnits;
    side.alternate = [] { return gPlayerGauge.IsAlternate(); };
    cHudIconGauge::SetSource(side);
    HudIconGauge().Start();
}
void IconGaugeReset() { HudIconGauge().Reset(); }
void IconGaugeFrame() { HudIconGauge().Frame(); }
void TwoBarGaugeStart() { HudTwoBarGauge().Start(); }
void TwoBarGaugeReset() { HudTwoBarGauge().Reset(); }
void TwoBarGaugeFrame() { HudTwoBarGauge().Frame(); }
void ProgressBarStart() { HudProgressBar().Start(); }
void ProgressBarReset() { HudProgressBar().Reset(); }
void ProgressBarFrame() { HudProgressBar().Frame(); }
void AccessoryMarkStart()
{
    // Starting this row only supplies the two queries the holder asks; the holder's work is done
    // by Update in the frame step and ended by Close in the reset.
    PromptHolder::cSource source;
    source.accessoryEquipped = MenuCatalogue::IsAccessoryEquipped;
    source.chapterMarked = SceneManager::IsChapterMarked;
    PromptHolder::SetSource(source);
}
void AccessoryMarkFrame() { PromptHolder::Update(); }
void AccessoryMarkReset() { PromptHolder::Close(); }
void BannerStart() { HudBattleBanner().Start(); }
void BannerReset() { HudBattleBanner().Reset(); }
void BannerFrame() { HudBattleBanner().Frame(); }
void PipReset() { HudPipCounter().Reset(); }
void OverlayReset() { HudStageOverlay().Reset(); }
// The panels move with the player gauge's orb rows while started.
void InfoPanelsStart()
{
    // Set before Start, so the panels can already ask for the unit count while they start.
    cHudInfoPanels::SetMagicSource(cGameProgress::GetGaugeUnits);
    HudInfoPanels().Start();
}
void InfoPanelsReset()
{
    HudInfoPanels().Reset();
    // Cleared only after Reset, so the source is still there while the panels are being taken
    // down. Each later start installs it again.
    cHudInfoPanels::SetMagicSource(nullptr);
}
void InfoPanelsFrame() { HudInfoPanels().Frame(); }
void DrainStart() { HudDrainGauge().Start(); }
void DrainReset() { HudDrainGauge().Reset(); }
void DrainFrame() { HudDrainGauge().Frame(); }
void BonusDisplayStart() { HudBonusGameDisplay().Start(); }
void BonusDisplayReset() { HudBonusGameDisplay().Reset(); }
void BonusDisplayFrame() { HudBonusGameDisplay().Frame(); }
void BonusShopStart()
{
    // The rows grey an item held up to its carry limit.
    cBonusShopRow::cSource rows;
    // The count and limit functions are handed over before the shop starts, so rows it creates can
    // query them from the beginning.
    rows.itemCount = ItemGetCount;
    rows.itemLimit = ItemGetLimit;
    cBonusShopRow::SetSource(rows);
    HudBonusGameShop().Start();
}
void BonusShopReset() { HudBonusGameShop().Reset(); }
void BonusShopFrame() { HudBonusGameShop().Frame(); }

HudEnemyGaugeManager gEnemyGauges;
void EnemyGaugeStart() { gEnemyGauges.Start(); }
void EnemyGaugeReset() { gEnemyGauges.Reset(); }
void EnemyGaugeFrame() { gEnemyGauges.Frame(); }

cHudComboDisplay gComboDisplay;
void ComboStart() { gComboDisplay.Start(); }
void ComboReset() { gComboDisplay.Reset(); }
void ComboFrame()
{
    gComboDisplay.SetBannerOffset(static_cast<float>(HudBattleBanner().GetOffset()));
    gComboDisplay.Frame();
}

// The constructor numbers match the position slots in the rows of the two dials, 0 and 19. A
// change to one has to be made in the other too.
cHudTimerDial gTimerDials[2] = {cHudTimerDial(0), cHudTimerDial(19)};
void DialStart() { gTimerDials[0].Start(); }
void DialReset() { gTimerDials[0].Reset(); }
void DialFrame() { gTimerDials[0].Frame(); }
void Dial2Start() { gTimerDials[1].Start(); }
void Dial2Reset() { gTimerDials[1].Reset(); }
void Dial2Frame() { gTimerDials[1].Frame(); }

cHudSlotSelector gSlotSelector;
void SelectorStart() { gSlotSelector.Start(); }
void SelectorReset() { gSlotSelector.Reset(); }
void SelectorFrame() { gSlotSelector.Frame(); }

cHudArenaCountdown gArenaCountdown;
// The countdown has neither a start nor a frame wrapper; the row exists so that resets close it.
void CountdownReset() { gArenaCountdown.Close(); }
cHudTimeDial gTimeDial;
void TimeDialStart() { gTimeDial.Start(); }
void TimeDialReset() { gTimeDial.Close(); }

// facade rows' managers
void WeaponSetStart() { HudWeaponSetDisplay().Start(); }
void WeaponSetReset() { HudWeaponSetDisplay().Reset(); }
void WeaponSetFrame() { HudWeaponSetDisplay().Frame(); }
void ReadoutStart() { HudTimeReadout().Start(); }
void ReadoutReset() { HudTimeReadout().Reset(); }
void ReadoutFrame() { HudTimeReadout().Frame(); }
// The intro and message holders are stepped each frame; the result holder only has a reset, so it
// is absent from the frame order.
cHudArenaIntroHolder gArenaIntro;
cHudArenaResultHolder gArenaResult;
cHudArenaMessage gArenaMessage;
void ArenaIntroReset() { gArenaIntro.Close(); }
void ArenaIntroFrame() { gArenaIntro.Frame(); }
void ArenaResultReset() { gArenaResult.Close(); }
void ArenaMessageReset() { gArenaMessage.Close(); }
void ArenaMessageFrame() { gArenaMessage.Frame(); }

using HudManagerSet::cRow;

// Start order; the frame and reset orders are given by name below.
constexpr cRow kHudManagerRows[HudManagerSet::kManagers] = {
    {"HudManager", 5, HudManager::Start, HudManager::Reset, nullptr, true},
    {"cHudSlotSelector", cHudSlotSelector::kSlot, SelectorStart, SelectorReset, SelectorFrame, true},
    {"cHudComboDisplay", cHudComboDisplay::kSlot, ComboStart, ComboReset, ComboFrame, true},
    {"HudEnemyGaugeManager", HudEnemyGaugeManager::kSlot, EnemyGaugeStart, EnemyGaugeReset, EnemyGaugeFrame, false},
    {"cHudPlayerGauge", 0, GaugeStart, GaugeReset, GaugeFrame, true},
    {"cHudTimerDial", 0, DialStart, DialReset, DialFrame, true},
    {"cHudTimerDial2", 19, Dial2Start, Dial2Reset, Dial2Frame, true},
    {"cHudTwoBarGauge", 1, TwoBarGaugeStart, TwoBarGaugeReset, TwoBarGaugeFrame, true},
    {"cHudCurrencyCounter", cHudCurrencyCounter::kSlot, CurrencyStart, CurrencyReset, CurrencyFrame, true},
    {"cHudWeaponSetDisplay", cHudWeaponSetDisplay::kSlot, WeaponSetStart, WeaponSetReset, WeaponSetFrame, true},
    {"cHudIconGauge", 7, IconGaugeStart, IconGaugeReset, IconGaugeFrame, true},
    {"cHudProgressBar", 10, ProgressBarStart, ProgressBarReset, ProgressBarFrame, true},
    {"cHudPipCounter", 0, nullptr, PipReset, nullptr, true},
    {"cHudDrainGauge", 2, DrainStart, DrainReset, DrainFrame, true},
    {"cHudAccessoryMark", 9, AccessoryMarkStart, AccessoryMarkReset, AccessoryMarkFrame, true},
    {"cHudBattleBanner", 4, BannerStart, BannerReset, BannerFrame, true},
    {"cHudBonusGameDisplay", 0, BonusDisplayStart, BonusDisplayReset, BonusDisplayFrame, false},
    {"cHudArenaIntroHolder", 0, nullptr, ArenaIntroReset, ArenaIntroFrame, false},
    {"cHudArenaMessage", cHudArenaMessage::kSlot, nullptr, ArenaMessageReset, ArenaMessageFrame, false},
    {"cHudArenaResultHolder", 0, nullptr, ArenaResultReset, nullptr, false},
    {"cHudInfoPanels", 11, InfoPanelsStart, InfoPanelsReset, InfoPanelsFrame, false},
    {"cHudTimeDial", cHudTimeDial::kSlot, TimeDialStart, TimeDialReset, nullptr, false},
    {"cHudArenaCountdown", cHudArenaCountdown::kSlot, nullptr, CountdownReset, nullptr, false},
    {"cHudBonusGameShop", 0, BonusShopStart, BonusShopReset, BonusShopFrame, false},
    {"cHudTimeReadout", 0, ReadoutStart, ReadoutReset, ReadoutFrame, true},
    {"cHudStageOverlay", 0, nullptr, OverlayReset, nullptr, true},
};

// A permutation of all the row names. It is not the start order: the player gauge, for instance,
// is reset before the enemy gauges but started after them. The array length is fixed at kManagers,
// so a name left out would leave a null entry, which FindHudRow would read through.
constexpr const char* kHudResetOrder[HudManagerSet::kManagers] = {
    "HudManager",        "cHudSlotSelector",    "cHudComboDisplay",     "cHudPlayerGauge",
    "HudEnemyGaugeManager", "cHudTimerDial",    "cHudTimerDial2",       "cHudTwoBarGauge",
    "cHudCurrencyCounter", "cHudWeaponSetDisplay", "cHudIconGauge",     "cHudProgressBar",
    "cHudPipCounter",    "cHudDrainGauge",      "cHudAccessoryMark",    "cHudBattleBanner",
    "cHudBonusGameDisplay", "cHudBonusGameShop", "cHudTimeReadout",     "cHudStageOverlay",
    "cHudArenaIntroHolder", "cHudArenaMessage",  "cHudArenaResultHolder", "cHudInfoPanels",
    "cHudTimeDial",      "cHudArenaCountdown"};

// After HudManager, whose step the facade runs under its own conditions.
constexpr const char* kHudFrameOrder[] = {
    "cHudSlotSelector",  "cHudComboDisplay",     "cHudPlayerGauge",  "HudEnemyGaugeManager",
    "cHudTimerDial",     "cHudTimerDial2",       "cHudTwoBarGauge",  "cHudCurrencyCounter",
    "cHudWeaponSetDisplay", "cHudIconGauge",     "cHudDrainGauge",   "cHudAccessoryMark",
    "cHudBattleBanner",  "cHudProgressBar",      "cHudBonusGameDisplay", "cHudPipCounter",
    "cHudBonusGameShop", "cHudTimeReadout",      "cHudArenaIntroHolder", "cHudArenaMessage",
    "cHudInfoPanels",    "cHudTimeDial",         "cHudArenaCountdown"};
// Counted from the list, so it follows any added name: 23 now, the 26 rows less HudManager,
// cHudArenaResultHolder and cHudStageOverlay.
constexpr int kHudFrameRows = static_cast<int>(sizeof(kHudFrameOrder) / sizeof(kHudFrameOrder[0]));

// Finds a row by its exact name, or gives null. The walks use the resolved pointers without a null
// check, so every name in the two order lists must be spelled as in the table.
const cRow* FindHudRow(const char* name)
{
    for (const cRow& row : kHudManagerRows) {
        const char* a = row.name;
        const char* b = name;
        while (*a != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        // The loop stops at the first difference or at the end of the row's name, so the two match
        // only if both have ended. Searching for "cHudTimerDial2" passes over "cHudTimerDial",
        // where '\0' meets '2'.
        if (*a == *b)
            return &row;
    }
    return nullptr;
}

// The rows of an order, resolved once.
struct cHudOrders {
    // Pointers into the constant row table, so they stay valid for the whole run and can be
    // compared with the result of a new lookup.
    const cRow* reset[HudManagerSet::kManagers];
    const cRow* frame[kHudFrameRows];
    cHudOrders()
    {
        for (int i = 0; i < HudManagerSet::kManagers; ++i)
            reset[i] = FindHudRow(kHudResetOrder[i]);
        for (int i = 0; i < kHudFrameRows; ++i)
            frame[i] = FindHudRow(kHudFrameOrder[i]);
    }
};
const cHudOrders& HudOrders()
{
    // Built on the first call and kept, so the string searches of the constructor are not repeated
    // each frame. The language makes this first construction happen once even if threads meet
    // here.
    static const cHudOrders orders;
    return orders;
}

} // namespace

namespace HudManagerSet {

const cRow* Rows()
{
    return kHudManagerRows;
}

int ResetOrder(const char* out[kManagers])
{
    // Reads the names back from the resolved rows rather than the list, so the result shows what
    // the reset walk really visits.
    for (int i = 0; i < kManagers; ++i)
        out[i] = HudOrders().reset[i]->name;
    return kManagers;
}

int FrameOrder(const char* out[kManagers])
{
    // Fills only the first kHudFrameRows entries; the rest of the caller's array is left
    // untouched, so the returned count is the limit for reading it.
    for (int i = 0; i < kHudFrameRows; ++i)
        out[i] = HudOrders().frame[i]->name;
    return kHudFrameRows;
}

void FrameRest()
{
    // Read once before the walk, so a flag changed by a manager's step takes effect in the next
    // frame. With 0x800 set, the mask leaves a nonzero value and the combo display is skipped.
    const bool comboSkipped = (GameFlags::Get(2) & kComboSkipBits) != 0;
    for (const cRow* row : HudOrders().frame) {
        // The pip counter, time dial and arena countdown stand in the order without a step, so 20
        // of the 23 rows are called at most.
        if (row->frame == nullptr)
            continue;
        // The name search runs only while the skip is on, because the flag is tested first.
        if (comboSkipped && row == FindHudRow("cHudComboDisplay"))
            continue;
        row->frame();
    }
}

void SuspendAll()
{
    for (const cRow* row : HudOrders().reset) {
        // Follows the reset order but takes just the marked rows, 17 of the 26. Unlike
        // HudManagerResetAll it does not raise the reset count or clear the disabled flag and the
        // combo lock.
        if (row->suspended && row->reset != nullptr)
            row->reset();
    }
}

} // namespace HudManagerSet

cHudPlayerGauge& HudPlayerGauge()
{
    return gPlayerGauge;
}

cHudArenaCountdown& HudArenaCountdown()
{
    return gArenaCountdown;
}

cHudTimeDial& HudTimeDial()
{
    return gTimeDial;
}

cHudSlotSelector& HudSlotSelector()
{
    return gSlotSelector;
}

cHudTimerDial& HudTimerDial(int i)
{
    // Any nonzero index gives the second dial, so the array is never read out of range; 5 and -1
    // both mean dial 1.
    return gTimerDials[i != 0 ? 1 : 0];
}

cHudComboDisplay& HudComboDisplay()
{
    return gComboDisplay;
}

cHudArenaIntroHolder& HudArenaIntro()
{
    return gArenaIntro;
}

cHudArenaResultHolder& HudArenaResult()
{
    return gArenaResult;
}

cHudArenaMessage& HudArenaMessage()
{
    return gArenaMessage;
}

HudEnemyGaugeManager& HudEnemyGauges()
{
    return gEnemyGauges;
}

cHudCurrencyCounter& HudCurrencyCounter()
{
    return gCurrencyCounter;
}

// The calls are written out because cRow has no forget operation: a manager added to the table is
// not reached from here until it gets its own call. The pointer is only passed on and not read
// through here.
void HudForgetElement(const cHudWork* work)
{
    HudManager::Forget(work);
    gPlayerGauge.Forget(work);
    gCurrencyCounter.Forget(work);
    // small widget managers
    HudIconGauge().Forget(work);
    HudTwoBarGauge().Forget(work);
    HudProgressBar().Forget(work);
    HudBonusGameDisplay().Forget(work);
    HudBonusGameShop().Forget(work);
    PromptHolder::Forget(work);
    HudBattleBanner().Forget(work);
    HudPipCounter().Forget(work);
    HudStageOverlay().Forget(work);
    HudInfoPanels().Forget(work);
    HudDrainGauge().Forget(work);
    gEnemyGauges.Forget(work);
    gComboDisplay.Forget(work);
    for (cHudTimerDial& dial : gTimerDials)
        dial.Forget(work);
    gSlotSelector.Forget(work);
    gArenaCountdown.Forget(work);
    gTimeDial.Forget(work);
    // facade rows' managers
    HudWeaponSetDisplay().Forget(work);
    HudTimeReadout().Forget(work);
}

void HudManagerAssignPositionSlots()
{
    // The slots stand in the rows; the managers built so far read theirs
    // there (HudManager 5, the currency counter 4, the player gauge 0).
}

// The arena message (not built yet) holds no layout here.
void HudManagerRestartAll()
{
    // Elements are passed as lists, so a manager with several layouts hands them over in one call,
    // as the countdown and the dials do below. The enemy gauges and the slot selector walk their
    // own layouts instead.
    HudRestartHeld({HudBattleBanner().GetElement()});
    HudRestartHeld({gPlayerGauge.GetFrame()});
    for (int i = 0; i < cHudPlayerGauge::kBars; ++i)
        HudRestartHeld({gPlayerGauge.GetBar(i)});
    for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i)
        HudRestartHeld({gPlayerGauge.GetOrb(i)});
    HudRestartHeld({HudTwoBarGauge().GetElement()});
    gEnemyGauges.RestartLayouts();
    HudRestartHeld({HudIconGauge().GetElement()});
    HudRestartHeld({gArenaCountdown.GetReadout(), gArenaCountdown.GetWarning()});
    // Only the dial of slot 19 takes part; dial 0 is not restarted here.
    cHudTimerDial& dial = gTimerDials[1];
    HudRestartHeld({dial.GetDial(), dial.GetRing(), dial.GetReadout()});
    HudRestartHeld({gTimeDial.GetDial(), gTimeDial.GetPop()});
    HudRestartHeld({PromptHolder::GetElement()});
    gSlotSelector.RestartLayouts();
}

void HudStartAll()
{
    // Walks the table itself, so moving a row changes the start order. Six rows have no start
    // function and are passed over.
    for (const cRow& row : kHudManagerRows) {
        if (row.start != nullptr)
            row.start();
    }
}

namespace {
// Relaxed access is enough because the number stands alone: no other data is published through it.
std::atomic<int> gHudResets{0};
}

int HudManagerResetCount()
{
    return gHudResets.load(std::memory_order_relaxed);
}

void HudManagerResetAll()
{
    // Counted before the walk, so a manager that asks during its own reset already sees the new
    // number.
    gHudResets.fetch_add(1, std::memory_order_relaxed);
    for (const cRow* row : HudOrders().reset) {
        if (row->reset != nullptr)
            row->reset();
    }
    // Cleared after the walk, so the managers' resets still run under the old values of both.
    HudSetDisabled(0);
    HudSetComboLock(0);
}

namespace {

// The enemy base's gauges, and the object manager's element lock and 3D
// word (obj/ObjSystemSteps.h).
[[maybe_unused]] const bool gEnemyGaugeSteps = [] {
    // The lambda runs once during static initialisation, and the bool exists only to give it a
    // place to run. The installed functions look up the gauge manager at each call.
    cObjSystemSteps& steps = ObjSystemSteps();
    steps.uiLockInit = UiSlotForward;
    steps.uiFullScreen3DWord = UiFullScreen3DWord;
    steps.gaugeCreate = []() -> cEnemyGaugeView* { return HudEnemyGauges().Create(); };
    // The casts down to cHudEnemyGauge are unchecked, so the pointers given back must be ones that
    // gaugeCreate returned.
    steps.gaugeRelease = [](cEnemyGaugeView* gauge) { HudEnemyGauges().Release(static_cast<cHudEnemyGauge*>(gauge)); };
    steps.gaugeSetFocus = [](cEnemyGaugeView* gauge) { HudEnemyGauges().SetFocus(static_cast<cHudEnemyGauge*>(gauge)); };
    return true;
}();

} // namespace

namespace {

// The combo scoring's display operations (scene/ComboHud.h), each ignored
// while the HUD is disabled or the combo lock is set.
bool ComboCallsIgnored()
{
    // Evaluated at each call, so the display operations resume as soon as both states are clear.
    return HudIsDisabled() != 0 || HudIsComboLocked() != 0;
}

// Installed during static initialisation like the gauge steps above. The scoring code then needs
// no knowledge of the display class, and the gate is applied here rather than in the display.
[[maybe_unused]] const bool gComboDisplayCalls = [] {
    cComboHudCalls& calls = ComboHudCalls();
    calls.finishEntry = [](int id) {
        if (!ComboCallsIgnored())
            HudComboDisplay().FinishEntry(id);
    };
    calls.addEntry = [](int category, int id, int count, int points, int slow, int stack) {
        if (!ComboCallsIgnored())
            HudComboDisplay().AddEntry(category, id, count, points, slow, 0, stack);
    };
    calls.setPoints = [](int points, float total, float one) {
        if (ComboCallsIgnored())
            return;
        // A negative count means no points to show: the display is cleared, and total and one are
        // dropped. Zero still goes to SetPoints.
        if (points < 0)
            HudComboDisplay().ClearPoints();
        else
            HudComboDisplay().SetPoints(points, total, one);
    };
    calls.setPendingPoints = [](int amount) {
        if (!ComboCallsIgnored())
            HudComboDisplay().SetPendingPoints(amount);
    };
    // Answers -1 while calls are ignored, so the caller gets a result even though the display was
    // not asked.
    calls.requestTally = [](int frame) { return ComboCallsIgnored() ? -1 : HudComboDisplay().RequestTally(frame); };
    // Passed on without the gate, so a tally requested before the HUD was disabled or locked can
    // still be ended.
    calls.endTally = [] { HudComboDisplay().EndTally(); };
    return true;
}();

} // namespace
