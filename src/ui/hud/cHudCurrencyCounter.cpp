/*
 * Shows an amount of currency that can lag behind its real value and count up to it. The number on
 * screen is target minus pending: SetTarget gives the final value, AddPending holds part of it
 * back, and Frame releases that part while counting is set. The element is created on demand, when
 * Display first runs without one, so layer settings made earlier are stored and applied in Open.
 * Display redraws on a changed value and replays just the digits that differ.
 */
#include "ui/hud/cHudCurrencyCounter.h"

#include "scene/SceneManager.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>

void cHudCurrencyCounter::Start()
{
    Close();
}

// Also returns the cap to its default and forgets amounts not yet counted.
void cHudCurrencyCounter::Close()
{
    if (element != nullptr)
        element->Close();
    element = nullptr;
    displayed = 0;
    cap = kCap;
    for (std::uint8_t& d : digits)
        d = 0;
    topDigit = 0;
    updateRequest = 0;
    target = 0;
    counting = 0;
    pending = 0;
    step = 0;
    highlightCountdown = 0;
}

void cHudCurrencyCounter::SetTarget(std::int32_t value)
{
    updateRequest = 1;
    target = value;
}

// Pauses the count, even for an amount of 0, until counting is set again. With a target of 500 and
// 100 pending, 400 is shown and then runs up to 500.
void cHudCurrencyCounter::AddPending(std::int32_t amount)
{
    counting = 0;
    if (amount == 0)
        return;
    pending += amount;
    // Spreads the whole pending sum over kCountFrames. Integer division can give 0 for small sums,
    // which Frame raises to 1.
    step = pending / kCountFrames;
    updateRequest = 1;
}

void cHudCurrencyCounter::Pulse()
{
    if (element == nullptr)
        return;
    element->PlayPart(kPulsePart, cHudWork::kStop, 1);
    element->PlayPart(kPulsePart, cHudWork::kPlay, 1);
}

// Uses the element without a test, so callers must make sure it exists. A priority of -1 means the
// default with no offset.
void cHudCurrencyCounter::ApplyLayerMode()
{
    if (layerMode == 1) {
        element->SetDisplayMask(kHighlightMask);
        element->SetLayer(kHighlightLayer);
        IdWorkManager::CallOnNode(0, 2, kHighlightLayer, 1.0f);
    } else {
        element->SetDisplayMask(kMask);
        element->SetLayer(kLayer);
    }
    if (layerPriority == -1)
        element->SetPriorityOffset(0);
    else
        element->SetPriority(layerPriority);
}

void cHudCurrencyCounter::SetLayerMode(int mode, int priority)
{
    layerMode = mode;
    layerPriority = priority;
    // The mode is remembered and Open applies it once the element has been made.
    if (element == nullptr) {
        layerModePending = 1;
        return;
    }
    ApplyLayerMode();
}

void cHudCurrencyCounter::Hide(int flag)
{
    if (element != nullptr)
        element->SetAlpha(flag != 0 ? 0.0f : 1.0f);
}

void cHudCurrencyCounter::RequestHighlight()
{
    if (element != nullptr)
        highlightCountdown = kHighlightFrames;
}

// Display calls this when there is no element, and this calls Display in turn; the element is set
// by then, so it goes no deeper. If creation fails, the next Display tries again.
void cHudCurrencyCounter::Open()
{
    element = HudWorkManager::Create(kId, HudWorkManager::kPriorityDefault, -1);
    if (element == nullptr)
        return;
    element->SetOffsetIndex(positionSlot);
    // Kept as the fixed base to which Frame adds the banner offset, so the offset does not build
    // up.
    rootPosition = element->GetPartBasePosition(kRootPart);
    element->SetLayer(kLayer);
    element->SetDisplayMask(kMask);
    element->PlayAll(cHudWork::kStop);
    element->PlayAll(cHudWork::kPlay);
    // Follows PlayAll so that the pulse, and the highlight below, stay paused until asked for.
    element->PlayPart(kPulsePart, cHudWork::kPause, 1);
    element->SetAllVisible(1);
    element->PlayPart(kHighlightPart, cHudWork::kPause, 1);
    // Makes the value differ from what is recorded, so the first draw is not skipped, and keeps it
    // from counting as a decrease.
    displayed = -1;
    const std::int32_t value = target - pending;
    Display(value);
    if (layerModePending != 0) {
        layerModePending = 0;
        ApplyLayerMode();
    }
    element->SetPartHideInReducedHud(kRootPart, SceneManager::GetRoomId() == kMenuRoom ? 0 : 1);
}

// Moves the mark 21 units left for each further digit: 7 gives -69, and 1234 gives -69 - 3 * 21 =
// -132.
float cHudCurrencyCounter::MarkX(std::int32_t value)
{
    static constexpr std::int32_t kLimits[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    float x = -69.0f;
    for (std::int32_t limit : kLimits) {
        if (value < limit)
            return x;
        x -= 21.0f;
    }
    return x;
}

void cHudCurrencyCounter::Display(std::int32_t value)
{
    if (element == nullptr) {
        Open();
        return;
    }
    if (value == displayed)
        return;
    const bool decreasing = displayed > 0 && value < displayed;
    displayed = std::min(value, cap);
    // A negative amount is drawn as 0.
    std::uint32_t rest = static_cast<std::uint32_t>(std::max(displayed, 0));
    std::uint8_t next[kDigits];
    topDigit = 0;
    for (int i = 0; i < kDigits; ++i) {
        next[i] = static_cast<std::uint8_t>(rest % 10u);
        rest /= 10u;
        // Ends as the index of the highest non-zero digit. For 1050 it is 3, and for 0 it stays 0,
        // so a single zero is still shown.
        if (next[i] != 0)
            topDigit = i;
    }
    for (int i = kDigits - 1; i >= 0; --i) {
        const bool shown = i <= topDigit;
        element->SetPartVisible(kDigitShowPart + i, shown ? 1 : 0, 1);
        if (shown) {
            // Compared before digits is overwritten below, so 1050 to 1060 replays the tens alone.
            if (next[i] != digits[i]) {
                element->PlayPart(kDigitShowPart + i, cHudWork::kStop, 1);
                element->PlayPart(kDigitShowPart + i, cHudWork::kPlay, 1);
            }
            if (decreasing)
                element->ShowPartAsAll(kDigitShowPart + i, kDecreaseNode, cHudWork::kPlay, 1, 1);
        } else {
            element->PlayPart(kDigitShowPart + i, cHudWork::kStop, 1);
        }
        digits[i] = next[i];
        element->SetPartCell(kDigitCellPart + i, next[i], 1, 0);
    }
    markX = MarkX(displayed);
    element->SetPartPosition(kMarkPart, D3DXVECTOR4(markX, 0, 0, 0));
}

// Inputs: the target, the pending amount with its step and the highlight
// countdown. Counts the pending amount off, shows target - pending and
// keeps the element under the battle banner's offset.
void cHudCurrencyCounter::Frame()
{
    if (counting != 0) {
        // A step of 0 would never finish; with 1, a pending 5 is gone after five frames.
        step = std::max(step, 1);
        pending -= step;
        // Clamped so that the number shown stops at the target instead of running past it.
        if (pending <= 0) {
            pending = 0;
            step = 0;
        }
        updateRequest = 1;
    }
    // Handled before the null test below because Display may create the element.
    if (updateRequest != 0) {
        Display(target - pending);
        updateRequest = 0;
    }
    if (element == nullptr)
        return;
    element->SetPartPosition(kRootPart, D3DXVECTOR4(rootPosition.x, rootPosition.y + bannerOffset, rootPosition.z,
                                                    rootPosition.w));
    if (highlightCountdown > 0) {
        --highlightCountdown;
        // Fires at 1 and then clears the countdown, so a request plays the highlight once; a new
        // request before that restarts the wait.
        if (highlightCountdown == 1) {
            element->PlayPart(kHighlightPart, cHudWork::kStop, 1);
            element->PlayPart(kHighlightPart, cHudWork::kPlay, 1);
            highlightCountdown = 0;
        }
    }
}
