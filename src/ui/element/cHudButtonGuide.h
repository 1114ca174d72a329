#pragma once
// The button guide (element 0x312): up to five slots of frame, icon and
// label along the bottom of the screen. It keeps the guide type it was laid
// out for and lays out the type's labels and button pictures (pad buttons
// or the glyphs of the bound keys) whenever the input device changes.

#include "ui/element/cHudBasicWork.h"

class cHudButtonGuide : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x312;
    static constexpr int kTypes = 20, kSlots = 5;

    int Start() override;
    void Update() override;
    void OnInputModeChanged(int device) override;

    // The slot (0..4) of a part pattern and cell the type shows for that
    // device; 0 when the slot stays hidden.
    static int SlotRecord(int type, int slot, int pad, int* pattern, int* cell);

    std::int32_t guideType = -1;
    std::int32_t refreshRequest = 0;
};
