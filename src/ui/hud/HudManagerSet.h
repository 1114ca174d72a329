#pragma once
// The 26 in-game HUD managers in their fixed orders: start, reset, the
// chapter-end suspend and the per-frame step. Managers not built yet stand
// as rows without operations.

class cHudWork;
class cHudPlayerGauge;
class cHudCurrencyCounter;
class cHudComboDisplay;
class cHudTimerDial;
class cHudSlotSelector;
class cHudArenaCountdown;
class cHudTimeDial;
class HudEnemyGaugeManager;
class cHudArenaIntroHolder;
class cHudArenaResultHolder;
class cHudArenaMessage;

namespace HudManagerSet {

constexpr int kManagers = 26;

struct cRow {
    const char* name;
    int positionSlot;
    void (*start)();
    void (*reset)();
    void (*frame)();
    // Reset by the chapter-end suspend.
    bool suspended;
};
// The rows in start order.
const cRow* Rows();
// Names in the order of each walk (tests).
int ResetOrder(const char* out[kManagers]);
int FrameOrder(const char* out[kManagers]);

// The per-frame step of every manager after HudManager (the combo display
// skipped while GameFlags word 2 has any of bits 0x800800).
void FrameRest();
// The chapter-end resets.
void SuspendAll();

} // namespace HudManagerSet

// The manager objects.
cHudPlayerGauge& HudPlayerGauge();
cHudCurrencyCounter& HudCurrencyCounter();
cHudComboDisplay& HudComboDisplay();
// Timer dial 0 (slot 0) or 1 (slot 19).
cHudTimerDial& HudTimerDial(int i);
cHudSlotSelector& HudSlotSelector();
cHudArenaCountdown& HudArenaCountdown();
cHudTimeDial& HudTimeDial();
HudEnemyGaugeManager& HudEnemyGauges();
cHudArenaIntroHolder& HudArenaIntro();
cHudArenaResultHolder& HudArenaResult();
cHudArenaMessage& HudArenaMessage();

// The element manager is about to free this element (its sweep, or null:
// every element, at its shutdown): the managers forget their handles to it.
// Takes no lock (the sweep holds the element manager's).
void HudForgetElement(const cHudWork* work);

// Writes every manager's position slot.
void HudManagerAssignPositionSlots();
// Start of every manager, HudManager first.
void HudStartAll();
// Reset of every manager; then the HUD-disabled flag and the combo lock
// are cleared.
void HudManagerResetAll();
// The layouts of the elements of the battle banner, the player gauge, the
// two-bar gauge, every enemy gauge, the icon gauge, the arena countdown,
// the second timer dial, the time dial, the accessory mark and the slot
// selector restarted, so that they take the position slots of a changed
// HUD style.
void HudManagerRestartAll();
// Resets since start (tests).
int HudManagerResetCount();
