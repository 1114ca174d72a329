#pragma once
// The prompt bars: elements whose own code is the switch of their prompts
// between pad button pictures (pattern 1) and the glyphs of the keys bound
// to key-binding actions in slot 0, with the labels re-centred from their
// layout positions after the glyphs change. One class serves every bar of
// the family, by HudId.

#include "ui/element/cHudWork.h"

class cPromptBar : public cHudWork {
public:
    static constexpr std::uint32_t kRankingHeader = 0x50500002u, kShopPrompt = 0x50901034u,
                                   kSavePrompt = 0xb0000000u, kViewerFooter = 0x60b00200u,
                                   kViewerPages = 0x60b00002u, kPausePrompt = 0x60500026u,
                                   kListPrompt = 0x60501025u, kListSwitch = 0x60501100u,
                                   kJukeboxPrompt = 0x60900020u, kJukeboxArrows = 0x60900021u,
                                   kTitlePromptA = 0xa0001005u, kTitlePromptB = 0xa0001006u,
                                   kTitlePromptC = 0xa0001007u;

    int Start() override;
    void OnInputModeChanged(int usePad) override;

    // The two flags of the viewer footer (first, second) and of the jukebox
    // arrows (left, right); the owner sets them, then redraws.
    void SetFlags(int first, int second);
    int GetFirstFlag() const { return firstFlag; }
    int GetSecondFlag() const { return secondFlag; }
    // The glyph of the key bound to the action in slot 0 shown in the part;
    // 0 and the part unchanged when nothing is bound there.
    int ShowActionGlyph(int part, int action);
    // Pattern 1 with that cell, at the layout scale.
    void ShowPadButton(int part, int cell);

private:
    float Width(int part) const;
    // The part back at its layout position, moved by dx.
    void PlaceFromLayout(int part, float dx);
    void Recentre();

    std::int32_t firstFlag = 0;
    std::int32_t secondFlag = 0;
};
