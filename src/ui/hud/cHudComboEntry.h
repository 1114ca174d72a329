#pragma once
// One technique row of the combo display: its look by kind, count and
// value digits, its slot in the column and its slide out when finished.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cHudWork;

class cHudComboEntry {
public:
    static constexpr std::uint32_t kElementId = 0x10000202u;
    static constexpr int kCountCap = 99, kValueCap = 999;
    static constexpr int kFinishFrames = 20;
    static constexpr float kSlotStep = 0.2f, kFinishBottom = 180.0f, kSlideFactor = 0.05f, kKind21Scale = 1.15f;

    // The cell of part 10 for a kind: the kind with its low byte replaced.
    static int LookCell(int kind);

    void Init(int kind, int key, int count, int value, int flagA, int bonus, int flagB, cHudWork* source, int slot);
    // Same key: the values applied on the next frame.
    void Change(int kind, int count, int value, int flagA, int bonus, int flagB);
    void Finish();
    void Close();
    // Makes the element when pending and places it.
    void Update(int layer, std::uint32_t mask);
    void Place(float x, float y);
    void Frame();
    void SetTargetSlot(float s);
    void Forget(const cHudWork* work);

    int IsPresent() const { return present; }
    int IsFinishing() const { return finishing; }
    int GetKey() const { return key; }
    int GetKind() const { return kind; }
    int GetCount() const { return count; }
    int GetValue() const { return value; }
    int HasBonus() const { return bonus; }
    int IsCounted() const { return counted; }
    void ClearCounted() { counted = 0; }
    float GetSlot() const { return slot; }
    float GetScale() const { return scale; }
    int ShownCount() const { return count < kCountCap ? count : kCountCap; }
    int ShownValue() const { return value < kValueCap ? value : kValueCap; }
    int GetFlagB() const { return flagB; }
    const D3DXVECTOR4& GetPosition() const { return position; }
    cHudWork* GetElement() const { return element; }

private:
    void ApplyLook();

    D3DXVECTOR4 position{-3000.0f, -3000.0f, 0.0f, 0.0f};
    std::int32_t kind = 0;
    std::int32_t key = -1;
    std::int32_t present = 0;
    std::int32_t createPending = 0;
    std::int32_t count = 0;
    std::int32_t shownCount = 0;
    std::int32_t flagA = 0;
    std::int32_t flagB = 0;
    std::int32_t bonus = 0;
    cHudWork* source = nullptr;
    cHudWork* element = nullptr;
    std::int32_t finishing = 0;
    std::int32_t counted = 0;
    float slot = -0.01f;
    float targetSlot = 0.0f;
    float scale = 1.0f;
    // The element's part-1 scale from its layout.
    D3DXVECTOR4 baseScale{1.0f, 1.0f, 1.0f, 1.0f};
    float slideSpeed = 0.0f;
    std::int32_t value = 0;
    std::int32_t flashRequest = 0;
    std::int32_t pendingApply = 0;
    std::int32_t finishFrames = 0;
};
