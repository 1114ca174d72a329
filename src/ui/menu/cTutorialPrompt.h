#pragma once
// The tutorial's small prompts (0x80100010, 0x80100021, 0x80100023,
// 0x80100025, 0x80100030, 0x80100031): their button pictures follow the
// input device. 0x80100025 takes variant 11 or 12 and 0x80100031 variant 0
// or 1 from its opener.

#include "ui/element/cHudWork.h"

class cTutorialPrompt : public cHudWork {
public:
    static constexpr int kPadPattern = 1, kKeyPattern = 37, kKeyAction = 20;

    void OnInputModeChanged(int device) override;
    // The opener's variant, laid out at once with the current device.
    void SetVariant(int value);
    int GetVariant() const { return variant; }
    static int IsPromptId(std::uint32_t hudId);

private:
    void LayOutPair(int pad, int playAll);
    std::int32_t variant = -1;
};
