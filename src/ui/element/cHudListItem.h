#pragma once
// One row of a scrolling list: a follow cursor whose target is the list
// and whose slot chooses the list part it sits on. It shows the row's look
// by borrowing parts of a source element, and plays enter and leave as it
// crosses the off-view slots 0 and slot count - 1, and focus on and off
// as it gains and loses the list's current row.

#include "ui/element/cHudCursor.h"

class cHudListItem : public cHudCursor {
public:
    void Update() override;
    int Start() override;

    virtual void Enter(int jump);
    virtual void Leave(int jump);
    virtual void FocusOn(int jump);
    virtual void FocusOff(int jump);
    virtual void CopyColour();
    virtual void RestoreColour();
    virtual void EnterAlt(int jump);
    virtual void FocusOffAlt(int jump);

    void SetFocused(int alsoShown)
    {
        focused = 1;
        if (alsoShown != 0)
            focusShown = 1;
    }
    void ClearFocused(int alsoShown)
    {
        focused = 0;
        if (alsoShown != 0)
            focusShown = 0;
    }
    int IsFocused() const { return focused; }
    void SetData(int d0, int d1)
    {
        data0 = d0;
        data1 = d1;
    }
    int GetData0() const { return data0; }
    int GetData1() const { return data1; }
    void SetSource(cHudWork* element) { source = element; }
    void SetPartA(int part, int sourcePart)
    {
        partA = part;
        sourcePartA = sourcePart;
    }
    void SetPartB(int part, int sourcePart)
    {
        partB = part;
        sourcePartB = sourcePart;
    }
    void SetPartC(int part, int sourcePart)
    {
        partC = part;
        sourcePartC = sourcePart;
    }
    void SetFocusPart(int part, int children)
    {
        focusPart = part;
        focusChildren = children;
    }
    void SetAltEnter(int value) { altEnter = value; }
    int GetAltEnter() const { return altEnter; }
    void SetLabel(int ones, int tens, int hundreds)
    {
        digitParts[0] = ones;
        digitParts[1] = tens;
        digitParts[2] = hundreds;
    }
    void ShowLabel(int value);
    int GetLabelValue() const { return numberValue; }

protected:
    std::int32_t data0 = 0, data1 = 0;
    cHudWork* source = nullptr;
    std::int32_t partA = -1, partB = -1, partC = -1;
    std::int32_t sourcePartA = -1, sourcePartB = -1, sourcePartC = -1;
    std::int32_t focusPart = -1;
    std::int32_t focusChildren = 1;
    std::int32_t focused = 0;
    std::int32_t focusShown = 0;
    std::int32_t numberValue = 0;
    std::int32_t digitParts[3] = {-1, 0, 0};
    std::int32_t altEnter = 0;
};

// HudShowDigits: value % 10, (value % 100) / 10 and value / 100 as the
// cells of three parts (-1 skipped), without apply.
void HudShowDigits(cHudWork* work, const std::int32_t* parts, int value);
