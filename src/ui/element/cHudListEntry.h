#pragma once
// A row of a paged list without a layout of its own: it keeps the row's
// data and settings and makes its visual, a cHudListItem of the visual id,
// only while the row is on one of the list's slots. Every setter stores
// the value and hands it to a live visual at once.

#include "ui/element/cHudWork.h"

class cHudListItem;

class cHudListEntry : public cHudWork {
public:
    int Start() override;
    void OnClose() override;
    virtual void Enter(int jump);
    virtual void Leave(int jump);

    void SetShown(int shown);
    int IsShown() const { return shown; }
    void SetSlot(int slot, int jump);
    int GetSlot() const { return slot; }
    void FinishMove();
    void SetFocused(int alsoShown);
    void ClearFocused(int alsoShown);
    int IsFocused() const { return focused; }
    void FocusOn(int jump);
    void FocusOff(int jump);
    void CopyColour();
    void RestoreColour();
    void SetLabel(int ones, int tens, int hundreds);
    void ShowLabel(int value);
    int GetLabelValue() const { return numberValue; }
    cHudListItem* GetVisual() const { return visual; }
    int GetData0() const { return data0; }
    int GetData1() const { return data1; }

    void SetVisualId(std::uint32_t id) { visualId = static_cast<std::int32_t>(id); }
    void SetPartTable(const std::int32_t* table, int count);
    void SetSlotCount(int count);
    void SetTarget(cHudWork* list);
    void SetSource(cHudWork* element);
    void SetPartA(int part, int sourcePart);
    void SetPartB(int part, int sourcePart);
    void SetPartC(int part, int sourcePart);
    void SetData(int d0, int d1);
    void SetMovePart(int part);
    void SetFocusPart(int part);
    void SetEntryPriority(int p);
    void SetVisualAlpha(float alpha);
    void PlayVisual(int mode);

private:
    void Configure();

    std::int32_t data0 = 0, data1 = 0;
    cHudWork* source = nullptr;
    cHudListItem* visual = nullptr;
    std::int32_t visualId = -1;
    std::int32_t shown = 0;
    std::int32_t partA = -1, partB = -1, partC = -1;
    std::int32_t sourcePartA = -1, sourcePartB = -1, sourcePartC = -1;
    std::int32_t focusPart = -1;
    std::int32_t focused = 0, focusShown = 0;
    std::int32_t numberValue = 0;
    std::int32_t digitParts[3] = {-1, 0, 0};
    std::int32_t slot = 0;
    std::int32_t slotCount = 0;
    cHudWork* target = nullptr;
    std::int32_t movingPart = 0;
    const std::int32_t* partTable = nullptr;
    std::int32_t lastJump = 0;
};
