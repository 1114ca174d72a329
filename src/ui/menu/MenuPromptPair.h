#pragma once
// The cancel and decide prompts of the extras and gallery panels, laid out
// right to left: pad pictures with the pad, else the glyphs of the keys of
// game buttons 27 and 26. A prompt without a glyph is hidden.

#include "ui/element/cHudWork.h"

namespace MenuPromptPair {

struct cPrompt {
    int part;      // the prompt, moved left by the running offset
    int iconPart;  // the glyph
    int widthPart; // its width places the icon left of the label
};

constexpr int kCancelButton = 27, kDecideButton = 26;
// The pad's pictures: pattern 1, cell 2 cancel and 1 decide.
constexpr int kPadPattern = 1, kPadCancelCell = 2, kPadDecideCell = 1;
// The part whose width joins the running offset after each prompt.
constexpr int kGapPart = 7;

// Prompt 0 is cancel, prompt 1 decide. Returns the prompts shown.
int LayOut(cHudWork* w, const cPrompt (&prompts)[2], int pad);

} // namespace MenuPromptPair
