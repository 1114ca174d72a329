#pragma once
// The small button icon (element 0x20000102): the pad picture of prompt
// types 12-17 or the glyph of the bound key.

#include "ui/element/cHudWork.h"

class cHudButtonPrompt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000102u;

    int Start() override;
    void OnInputModeChanged(int device) override;
    // Only on a change of either.
    void SetButton(int promptType, int inputMode);
    int GetPromptType() const { return promptType; }

private:
    std::int32_t promptType = 23;
    std::int32_t inputMode = 1;
};
