/*
 * Keeps the state and element handles of one selector slot. A successful Open comes before the
 * other calls, which skip elements that are null. The slot closes its own element, glow and mark,
 * while the panel given to Open is borrowed.
 */
#pragma once
// One slot of the item slot selector: the item's icon, its count (0-9) and
// its selection with the glow and the select mark.

#include "platform/math/D3DXMath.h"
#include "ui/hud/cHudDigitCounter.h"

#include <cstdint>

class cHudWork;

class cHudSelectorSlot {
public:
    static constexpr std::uint32_t kSlotId = 0x10000311u, kGlowId = 0x10000010u, kMarkId = 0x10000305u;
    static constexpr int kLayer = 40;
    static constexpr std::uint32_t kMask = 0xFFFF0000u;
    static constexpr int kCountCap = 9;
    static constexpr int kSelectCue = 230, kSelectQuietCue = 237;

    int Open(int index, cHudWork* sharedPanel, int slot);
    void Close();
    void SetSelected(int state, int flag);
    void SetCount(int n);
    void SetItem(int id);
    void Place(const D3DXVECTOR4& at);
    void SetScale(const D3DXVECTOR4& s);
    void SetLayerMask(int layer, std::uint32_t mask);
    void SetAlpha(float a);
    void SetPriority(int p);
    void Forget(const cHudWork* work);

    int GetState() const { return state; }
    int GetCount() const { return count; }
    // Caps only the top; a negative count passes through and SetCount raises it to 0 for the
    // digits.
    int ShownCount() const { return count < kCountCap ? count : kCountCap; }
    int GetFramePart() const { return framePart; }
    int IsValid() const { return valid; }
    int IsVisible() const { return visible; }
    cHudWork* GetElement() const { return element; }
    cHudWork* GetGlow() const { return glow; }
    cHudWork* GetMark() const { return mark; }
    const cHudDigitCounter& GetCounter() const { return counter; }

private:
    std::uint8_t positionSlot = 6;
    // The last values given to Place and SetScale, handed to the glow and mark when a selection
    // opens them.
    D3DXVECTOR4 position{0, 0, 0, 0};
    D3DXVECTOR4 scale{1, 1, 1, 1};
    // 1 while selected; Close returns it to 0.
    std::int32_t state = 0;
    std::int32_t count = 0;
    std::int16_t framePart = 200;
    std::int32_t layer = kLayer;
    std::uint32_t mask = kMask;
    cHudDigitCounter counter;
    cHudWork* element = nullptr;
    // The selector's frame element, not the selector's own panel; it is shared by the slots.
    cHudWork* panel = nullptr;
    cHudWork* glow = nullptr;
    cHudWork* mark = nullptr;
    // Set at the end of a successful Open and cleared by Close.
    std::int32_t valid = 0;
    std::int32_t visible = 0;
    std::int32_t priority = 0;
};
