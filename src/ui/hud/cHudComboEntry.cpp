/*
 * Runs one row from its posting to its removal. Init and Change just store values and raise flags;
 * Update then creates the element, Place positions it, and Frame applies the look and moves the
 * slot towards its target. Finish starts a slide that Frame carries on until it closes the row,
 * which returns the object to its default, reusable state.
 */
#include "ui/hud/cHudComboEntry.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEntrySlot = 4;
constexpr int kEntryPlayForward = 0, kEntryPlayRewind = 3;

struct cComboLook {
    int kind, cell;
};
constexpr cComboLook kComboLooks[] = {{1, 0},  {2, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 4},   {7, 5},
                                      {8, 6},  {9, 19},  {11, 7},  {12, 8},  {13, 9},  {14, 21}, {15, 10},
                                      {16, 20}, {17, 22}, {19, 11}, {20, 11}, {21, 12}, {22, 13}, {23, 14}};
constexpr int kOtherLook = 15;

void ShowDigit(cHudWork* w, int part, int digit)
{
    w->SetPartCell(part, std::min(digit, 9), 1, 0);
}

} // namespace

// Swaps the low byte for a table cell and keeps the upper bits: 0x0115 has the low byte 21, whose
// cell is 12, and becomes 0x010C. Kinds missing from the table, such as 10 and 18, take cell 15.
int cHudComboEntry::LookCell(int k)
{
    int cell = kOtherLook;
    for (const cComboLook& look : kComboLooks) {
        if (look.kind == (k & 0xFF))
            cell = look.cell;
    }
    return static_cast<int>((static_cast<std::uint32_t>(k) & ~0xFFu) | static_cast<std::uint32_t>(cell));
}

// Starts from defaults, which drops the element pointer without closing it, so the row must be
// free when this is called. The element itself is made in the next Update.
void cHudComboEntry::Init(int k, int entryKey, int n, int v, int a, int b, int fb, cHudWork* src, int)
{
    *this = cHudComboEntry{};
    kind = k;
    key = entryKey;
    count = n;
    value = v;
    flagA = a;
    bonus = b;
    flagB = fb;
    source = src;
    present = 1;
    createPending = 1;
    pendingApply = 1;
}

void cHudComboEntry::Change(int k, int n, int v, int a, int b, int fb)
{
    kind = k;
    count = n;
    value = v;
    flagA = a;
    bonus = b;
    flagB = fb;
    pendingApply = 1;
}

void cHudComboEntry::Finish()
{
    // A second call must not mark the value for counting again or recompute the speed in
    // mid-slide.
    if (finishing != 0)
        return;
    finishing = 1;
    counted = 1;
    // A twentieth of the way to the bottom per frame: from y = 80 the speed is (180 - 80) * 0.05 =
    // 5.
    slideSpeed = (kFinishBottom - position.y) * kSlideFactor;
    flashRequest = 1;
}

void cHudComboEntry::Close()
{
    if (element != nullptr)
        element->Close();
    *this = cHudComboEntry{};
}

void cHudComboEntry::Forget(const cHudWork* work)
{
    if (work == nullptr || element == work)
        element = nullptr;
    if (work == nullptr || source == work)
        source = nullptr;
}

void cHudComboEntry::SetTargetSlot(float s)
{
    targetSlot = s;
    // A new row's slot is slightly negative, so its first target is taken over directly instead of
    // being slid to.
    if (slot < 0.0f)
        slot = s;
}

void cHudComboEntry::Update(int layer, std::uint32_t mask)
{
    if (createPending != 0) {
        // Cleared before the attempt, so a failed creation is not repeated and the row goes on
        // without an element.
        createPending = 0;
        element = HudWorkManager::Create(kElementId, HudWorkManager::kPriorityDefault, kEntrySlot);
        if (element != nullptr) {
            element->PlayAll(kEntryPlayForward);
            baseScale = element->GetPartBaseScale(1);
        }
    }
    if (element != nullptr) {
        element->SetLayer(layer);
        element->SetDisplayMask(mask);
    }
}

void cHudComboEntry::Place(float x, float y)
{
    // Stored even without an element, because Finish and the slide work from this position.
    position.x = x;
    position.y = y;
    // (x, y) is a screen point (y down), as the points panel's; the
    // element's root takes centred coordinates (y up).
    if (element == nullptr)
        return;
    // With the column's x of 834 and y of 151 this gives (64, 206).
    element->SetPartPosition(1, D3DXVECTOR4(x - 130.0f - 640.0f, 360.0f - (y + 3.0f), 0.0f, 0.0f));
    // Built from the layout's scale and not the current one, so repeated calls do not compound it.
    element->SetPartScale(1, D3DXVECTOR4(baseScale.x * scale, baseScale.y * scale, baseScale.z, baseScale.w));
}

void cHudComboEntry::ApplyLook()
{
    if (element == nullptr)
        return;
    element->SetPartCell(10, LookCell(kind), 1, 0);
    // Plays the count effect only for a new count of 2 or more. shownCount still holds the
    // previous count here, as Frame updates it after this call.
    if (count > 1 && count != shownCount && source != nullptr) {
        if (flagA != 0) {
            element->ShowPartFromAll(3, source, 905, kEntryPlayRewind, 1, 1);
        } else {
            element->ShowPartFromAll(3, source, 901, kEntryPlayRewind, 1, 1);
            element->ShowPartFromAll(4, source, 904, kEntryPlayRewind, 1, 1);
        }
    }
    const int n = ShownCount();
    ShowDigit(element, 102, n / 10);
    ShowDigit(element, 103, n % 10);
    const int v = ShownValue();
    ShowDigit(element, 201, v / 100);
    ShowDigit(element, 202, v / 10 % 10);
    ShowDigit(element, 203, v % 10);
    element->SetPartVisible(30, flagA, 1);
    element->SetPartVisible(60, bonus, 1);
    element->SetPartVisible(201, v >= 100 ? 1 : 0, 1);
    element->SetPartVisible(202, v >= 10 ? 1 : 0, 1);
    if (count < 2) {
        // With a count below 2 these kinds keep the ones digit and part 50, while the tens digit
        // is hidden for all.
        const bool keepsOne = (kind >= 11 && kind <= 20) || kind == 23 || kind == 25;
        element->SetPartVisible(102, 0, 1);
        if (!keepsOne) {
            element->SetPartVisible(103, 0, 1);
            element->SetPartVisible(50, 0, 1);
        }
    }
}

// cHudComboEntry::Frame: one row's step. In: a pending look, the flash and
// finishing requests, the target slot. Out: digits and marks shown, the
// slide out and the close after 20 frames, the slot moved.
void cHudComboEntry::Frame()
{
    if (present == 0)
        return;
    if (pendingApply != 0) {
        pendingApply = 0;
        ApplyLook();
        shownCount = count;
    }
    if (flashRequest != 0) {
        flashRequest = 0;
        if (element != nullptr && source != nullptr)
            element->ShowPartFromAll(3, source, 902, kEntryPlayRewind, 1, 1);
    }
    scale = kind == 21 ? kKind21Scale : 1.0f;
    if (finishing != 0) {
        // The twentieth frame closes the row instead of moving it, so it makes 19 steps. The
        // return is needed because Close has reset the fields used below.
        if (++finishFrames >= kFinishFrames) {
            Close();
            return;
        }
        Place(position.x, std::min(position.y + slideSpeed, kFinishBottom));
    }
    // Snapping within one step prevents swinging around the target; moving one whole slot takes
    // about five frames.
    if (std::fabs(slot - targetSlot) <= kSlotStep)
        slot = targetSlot;
    else
        slot += slot < targetSlot ? kSlotStep : -kSlotStep;
}
