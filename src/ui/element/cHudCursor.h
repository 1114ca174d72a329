#pragma once
// The follow cursor: its moving part glides over `duration` frames from
// where it was to the position of one part of a target element (part
// table[index], else base part + index, at least 1), then keeps taking
// that part's position every frame. The first SetIndex places it at once.

#include "ui/element/cHudBasicWork.h"

class cHudCursor : public cHudBasicWork {
public:
    void Update() override;
    int Start() override;
    virtual void UpdateFollow();

    void SetIndex(int index, int jump);
    void SetTarget(cHudWork* element) { target = element; }
    void SetMovePart(int part) { movingPart = static_cast<std::uint16_t>(part); }
    void SetBasePart(int part) { basePart = part; }
    void SetDuration(float frames) { duration = frames; }
    void SetPartTable(const std::int32_t* table, int count)
    {
        partTable = table;
        slotCount = count;
    }
    void SetSlotCount(int count) { slotCount = count; }
    void ShowMovingPart(int visible) { SetPartVisible(movingPart, visible, 1); }
    int GetIndex() const { return index; }
    void FinishMove() { time = duration; }

    cHudWork* GetTarget() const { return target; }
    int GetShownIndex() const { return shownIndex; }
    int GetMovingPart() const { return movingPart; }
    int GetSlotCount() const { return slotCount; }
    // The target part of an index (table or base part), at least 1.
    int TargetPart(int i) const;
    // A cursor made by id over the target's layer, on its part table at
    // index 0 (null when none is made; not placed without a target).
    static cHudCursor* Make(std::uint32_t id, int priority, cHudWork* target, const std::int32_t* parts, int count);

protected:
    cHudWork* target = nullptr;
    std::int32_t index = 0;
    std::int32_t shownIndex = -1;
    std::int32_t moveOriginIndex = -1;
    std::int32_t basePart = 1;
    float duration = 1.0f;
    float time = 1.0f;
    std::uint16_t movingPart = 1;
    const std::int32_t* partTable = nullptr;
    std::int32_t slotCount = 0;
    D3DXVECTOR4 startPosition{0, 0, 0, 0};
};
