/*
 * Keeps two shared HUD objects, a banner with numbers and a counter built from large and small
 * pips. Banner calls such as Open leave requests that Frame carries out in a fixed order: open,
 * kill, end, then the value. The pip counter has no such queue, and Show makes and places its
 * elements at once. Forget in both drops pointers without closing the elements.
 */
#include "ui/hud/cHudBattleBanner.h"

#include "ui/element/cHudWork.h"
#include "ui/hud/HudCueLog.h"

#include <algorithm>

namespace {
cHudBattleBanner gBattleBanner;
cHudPipCounter gPipCounter;
constexpr int kBannerNoNumber = 99;
} // namespace

cHudBattleBanner& HudBattleBanner()
{
    return gBattleBanner;
}

cHudPipCounter& HudPipCounter()
{
    return gPipCounter;
}

// ---- battle banner

void cHudBattleBanner::Start()
{
    positionSlot = kSlot;
    element = nullptr;
    openRequest = endRequest = killRequest = number = value = 0;
    // The value starts at 0, so -1 makes the first Frame with an element write it.
    shownValue = -1;
}

void cHudBattleBanner::Reset()
{
    HudCloseHeld(element);
    Start();
}

void cHudBattleBanner::Forget(const cHudWork* work)
{
    if (work == nullptr || work == element)
        element = nullptr;
}

void cHudBattleBanner::Open(int n)
{
    // 99 stands for no number and is shown as 0.
    number = n == kBannerNoNumber ? 0 : n;
    openRequest = 1;
}

void cHudBattleBanner::Frame()
{
    if (openRequest != 0) {
        openRequest = 0;
        // An element still held is closed first, so its pointer is not lost when the new one is
        // stored.
        HudCloseHeld(element);
        element = CreateWork(kId, kPriority);
        if (element != nullptr) {
            HudPlayBankCue("core", kOpenCue);
            element->ShowNumber(static_cast<std::uint32_t>(std::max(number, 0)), 0, 10, 11);
        }
    }
    // Kill is handled after open, so when both are pending the element just made is closed again.
    if (killRequest != 0) {
        killRequest = 0;
        HudCloseHeld(element);
    }
    if (endRequest != 0) {
        endRequest = 0;
        if (element != nullptr) {
            element->PlayAll(cHudWork::kPlayReverse);
            HudPlayBankCue("core", kEndCue);
            // The element is let go while its reverse play runs, so later Frames no longer write
            // values to it.
            element = nullptr;
        }
    }
    if (element != nullptr && value != shownValue) {
        shownValue = value;
        // Clamping comes before the cast, as -1 would otherwise become 4294967295.
        element->ShowNumber(static_cast<std::uint32_t>(std::max(value, 0)), 0, 20, 21);
    }
}

// ---- pip counter

void cHudPipCounter::Reset()
{
    HudCloseHeld(frame);
    // Iterating by reference passes the array slot itself and not a copy of the pointer.
    for (cHudWork*& w : small)
        HudCloseHeld(w);
    for (cHudWork*& w : large)
        HudCloseHeld(w);
    largeShown = smallShown = 0;
}

void cHudPipCounter::Forget(const cHudWork* work)
{
    if (work == nullptr || work == frame)
        frame = nullptr;
    for (cHudWork*& w : small) {
        if (work == nullptr || work == w)
            w = nullptr;
    }
    for (cHudWork*& w : large) {
        if (work == nullptr || work == w)
            w = nullptr;
    }
}

void cHudPipCounter::Show(int n)
{
    n = std::max(n, 0);
    // Each large pip stands for ten: 37 asks for three large and seven small. Tens beyond kLarge
    // are not shown, while the small pips still follow the last digit.
    largeShown = std::min(n / 10, kLarge);
    smallShown = n % 10;
    if (frame == nullptr)
        frame = CreateWork(kFrameId, HudWorkManager::kPriorityDefault);
    // Without a frame element the pips are laid out from zero.
    const D3DXVECTOR4 origin = frame != nullptr ? frame->GetPartBasePosition(10) : D3DXVECTOR4(0, 0, 0, 1);
    for (int i = 0; i < kLarge; ++i) {
        // Pips are made when first needed and then kept. Going from 12 to 9 hides the large pip,
        // and a later 10 shows the same one again.
        if (i < largeShown && large[i] == nullptr)
            large[i] = CreateWork(kLargeId, HudWorkManager::kPriorityDefault);
        if (large[i] == nullptr)
            continue;
        large[i]->SetAllVisible(i < largeShown ? 1 : 0);
        large[i]->SetPartPosition(1, D3DXVECTOR4(origin.x + kLargeStep * static_cast<float>(i), origin.y, 0, 1));
    }
    // The small row begins after the large pips in use, so it moves left when their number falls.
    const float smallStart = origin.x + kLargeStep * static_cast<float>(largeShown);
    for (int i = 0; i < kSmall; ++i) {
        if (i < smallShown && small[i] == nullptr)
            small[i] = CreateWork(kSmallId, HudWorkManager::kPriorityDefault);
        if (small[i] == nullptr)
            continue;
        small[i]->SetAllVisible(i < smallShown ? 1 : 0);
        small[i]->SetPartPosition(
            1, D3DXVECTOR4(smallStart + kSmallStep * static_cast<float>(i), origin.y - kSmallDrop, 0, 1));
    }
}
