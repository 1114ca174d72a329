/*
 * Switches a small icon between pad pictures and the glyph of the bound key. SetButton redraws
 * only when the prompt type or input mode changes, and a device change passes through it with the
 * stored type.
 */
#include "ui/hud/cHudButtonPrompt.h"

#include <initializer_list>

int cHudButtonPrompt::Start()
{
    promptType = 23;
    PlayAll(kStop);
    PlayAll(kPlay);
    inputMode = 1;
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudButtonPrompt::OnInputModeChanged(int)
{
    SetButton(promptType, HudInputDevice);
}

void cHudButtonPrompt::SetButton(int type, int mode)
{
    if (type == promptType && mode == inputMode)
        return;
    promptType = type;
    inputMode = mode;
    NoteInputDevice(mode);
    // All pictures go off first, so nothing of the previous type or mode stays visible.
    for (int part : {111, 112, 113, 114, 115, 14})
        SetPartVisible(part, 0, 1);
    if (mode == 1) {
        if (type == 12 || type == 14)
            SetPartVisible(111, 1, 1);
        if (type == 13 || type == 14)
            SetPartVisible(112, 1, 1);
        if (type == 16)
            SetPartVisible(113, 1, 1);
        if (type == 17)
            SetPartVisible(114, 1, 1);
        SetPartVisible(115, 1, 1);
        return;
    }
    SetPartVisible(14, 1, 1);
    // A type with no button here, such as 14, ends with part 14 shown and no glyph set.
    const int button = type == 12 ? 7 : type == 13 ? 8 : type == 16 ? 11 : type == 17 ? 5 : -1;
    if (button < 0)
        return;
    SetPartKeyGlyph(24, button, 2, 0);
    FitPartToKeyGlyph(25, button, 4);
    FitPartToKeyGlyph(26, button, 3);
}
