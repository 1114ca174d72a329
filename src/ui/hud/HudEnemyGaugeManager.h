#pragma once
// The enemy health gauges: at most ten, stacked in list order, one of them
// in focus (the player's target). Enemies create, focus and release theirs
// from the MoveJob workers under the manager's lock; the frame runs on the
// UI update.

#include "hw/thread/HwCriticalSection.h"
#include "ui/hud/cHudEnemyGauge.h"

#include <cstdint>

class cHudWork;

class HudEnemyGaugeManager {
public:
    static constexpr int kGauges = 10;
    static constexpr int kSlot = 3;

    void Start();
    void Reset();
    void Frame();
    // Null when not started, when ten gauges exist or when one of its
    // elements cannot be made.
    cHudEnemyGauge* Create();
    void Release(cHudEnemyGauge* gauge);
    void SetFocus(cHudEnemyGauge* gauge);
    void SetAllFocusState(int state);
    void Restart();
    // The layouts of every gauge's elements and of the focus frame restarted.
    void RestartLayouts();
    void Forget(const cHudWork* work);

    int LiveCount() const { return count; }
    int IsStarted() const { return started; }
    cHudEnemyGauge* GetFocus() const { return focus; }
    cHudEnemyGauge* GetLastFocus() const { return lastFocus; }
    cHudEnemyGauge* GetGauge(int i) const { return i >= 0 && i < count ? list[i] : nullptr; }
    cHudWork* GetFocusFrame() const { return focusFrame; }

private:
    HwCriticalSection lock;
    std::int32_t started = 0;
    // The gauges' heap: one record a gauge.
    cHudEnemyGauge pool[kGauges];
    std::int32_t used[kGauges] = {};
    cHudEnemyGauge* list[kGauges] = {};
    std::int32_t count = 0;
    cHudEnemyGauge* focus = nullptr;
    cHudEnemyGauge* lastFocus = nullptr;
    cHudWork* focusFrame = nullptr;
};
