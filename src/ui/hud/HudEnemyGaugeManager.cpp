/*
 * Keeps the enemy gauges in a fixed pool with a compact list of pointers beside it. A gauge stays
 * in one pool slot for its whole life, while its place in the list moves up when an earlier one is
 * released, and that order decides the stacking. Create and Release change the list, SetFocus
 * names a gauge, and Frame turns both into stack indices, focus states and offsets. Start must run
 * first: it makes the lock and the shared focus frame that Create hands to each gauge.
 */
#include "ui/hud/HudEnemyGaugeManager.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudWorkHandle.h"

namespace {

constexpr int kFocusPlayRewind = 3, kFocusPlayForward = 0;

} // namespace

void HudEnemyGaugeManager::Start()
{
    // Reset takes the lock itself, so it runs before this function's own guard.
    if (started != 0)
        Reset();
    if (!lock.IsInitialised())
        lock.Init();
    HwLockGuard hold(lock);
    for (int i = 0; i < kGauges; ++i) {
        used[i] = 0;
        list[i] = nullptr;
    }
    count = 0;
    focus = lastFocus = nullptr;
    focusFrame = HudWorkManager::Create(cHudEnemyGauge::kFocusFrameId, HudWorkManager::kPriorityDefault, kSlot);
    if (focusFrame != nullptr) {
        focusFrame->SetLayer(cHudEnemyGauge::kLayer);
        focusFrame->SetDisplayMask(cHudEnemyGauge::kMask);
        focusFrame->PlayAll(kFocusPlayRewind);
        focusFrame->PlayAll(kFocusPlayForward);
    }
    started = 1;
}

void HudEnemyGaugeManager::Reset()
{
    if (!lock.IsInitialised())
        return;
    HwLockGuard hold(lock);
    {
        for (int i = 0; i < count; ++i)
            list[i]->Release();
        for (int i = 0; i < kGauges; ++i) {
            used[i] = 0;
            list[i] = nullptr;
        }
        count = 0;
        focus = lastFocus = nullptr;
        if (focusFrame != nullptr)
            focusFrame->Close();
        focusFrame = nullptr;
        // From here until the next Start, Create returns null and Frame does nothing.
        started = 0;
    }
}

cHudEnemyGauge* HudEnemyGaugeManager::Create()
{
    if (!lock.IsInitialised())
        return nullptr;
    HwLockGuard hold(lock);
    if (started == 0 || count >= kGauges)
        return nullptr;
    int slot = 0;
    while (slot < kGauges && used[slot] != 0)
        ++slot;
    if (slot == kGauges)
        return nullptr;
    // The slot is wiped of its last user's state, and marked used only once Init has succeeded, so
    // a failed gauge leaves it free.
    cHudEnemyGauge* gauge = &pool[slot];
    *gauge = cHudEnemyGauge{};
    if (gauge->Init(focusFrame) == 0)
        return nullptr;
    used[slot] = 1;
    list[count++] = gauge;
    if (focus == nullptr)
        focus = gauge;
    return gauge;
}

void HudEnemyGaugeManager::Release(cHudEnemyGauge* gauge)
{
    if (gauge == nullptr || !lock.IsInitialised())
        return;
    HwLockGuard hold(lock);
    int at = 0;
    while (at < count && list[at] != gauge)
        ++at;
    // A gauge that is not in the list, such as one already released, is left alone.
    if (at == count)
        return;
    // The gap is closed in order: releasing B from A, B, C leaves A, C and a null third entry.
    for (int i = at; i + 1 < count; ++i)
        list[i] = list[i + 1];
    list[--count] = nullptr;
    // With no focus left, the next Frame picks the first gauge in the list.
    if (focus == gauge)
        focus = nullptr;
    if (lastFocus == gauge)
        lastFocus = nullptr;
    gauge->Release();
    used[gauge - pool] = 0;
}

void HudEnemyGaugeManager::SetFocus(cHudEnemyGauge* gauge)
{
    if (!lock.IsInitialised())
        return;
    HwLockGuard hold(lock);
    focus = gauge;
}

void HudEnemyGaugeManager::SetAllFocusState(int state)
{
    if (!lock.IsInitialised())
        return;
    HwLockGuard hold(lock);
    for (int i = 0; i < count; ++i)
        list[i]->ApplyFocusState(state);
}

void HudEnemyGaugeManager::Restart()
{
    for (int i = 0; i < count; ++i)
        list[i]->RestartBar();
}

void HudEnemyGaugeManager::RestartLayouts()
{
    for (int i = 0; i < count; ++i)
        list[i]->RestartLayouts();
    HudRestartHeld({focusFrame});
}

void HudEnemyGaugeManager::Forget(const cHudWork* work)
{
    // Only the pointer is dropped, without Close; a null work drops the frame whichever it is.
    if (work == nullptr || focusFrame == work)
        focusFrame = nullptr;
    for (int i = 0; i < count; ++i)
        list[i]->Forget(work);
}

// HudEnemyGaugeManager::Frame: the gauges' stacking and focus. In: the list
// and the focus gauge set by the enemies. Out: each gauge's stack index,
// focus state and stack offset, then its frame; the last focus. Takes the
// lock, so that enemies on other workers never meet a half-stepped list.
void HudEnemyGaugeManager::Frame()
{
    if (!lock.IsInitialised())
        return;
    HwLockGuard hold(lock);
    if (started == 0)
        return;
    if (focus == nullptr && count > 0)
        focus = list[0];
    if (count > 1) {
        int focusIndex = 0;
        int next = 0;
        bool anyEnded = false;
        for (int i = 0; i < count; ++i)
            anyEnded = anyEnded || list[i]->IsEnded() != 0;
        // Ended gauges share index 1 and the live ones step over it: live, ended, live, live get
        // 0, 1, 2, 3. With none ended the indices simply run 0, 1, 2.
        for (int i = 0; i < count; ++i) {
            cHudEnemyGauge* g = list[i];
            if (g->IsEnded() != 0) {
                g->SetStack(1);
            } else {
                g->SetStack(next);
                next = next == 0 && anyEnded ? 2 : next + 1;
            }
            if (g == focus)
                focusIndex = g->GetStack();
        }
        // A second pass, because each offset needs the focus gauge's index, which is known only
        // after the first.
        for (int i = 0; i < count; ++i) {
            cHudEnemyGauge* g = list[i];
            g->ApplyFocusState(g == focus ? 1 : 0);
            g->SetStackOffset(focusIndex);
            g->Frame();
        }
    } else if (count == 1) {
        list[0]->SetStack(0);
        list[0]->ApplyFocusState(1);
        list[0]->SetStackOffset(0);
        list[0]->Frame();
    }
    lastFocus = focus;
}
