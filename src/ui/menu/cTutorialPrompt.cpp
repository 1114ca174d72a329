/*
 * Switches a prompt's button pictures between pad and keyboard, choosing the parts to show, hide
 * or move by the element's id. LayOutPair holds the arrangement that three of the ids share.
 * SetVariant stores the opener's choice and lays out again at once; until it is called the variant
 * is -1, for which 0x80100025 changes nothing.
 */
#include "ui/menu/cTutorialPrompt.h"

int cTutorialPrompt::IsPromptId(std::uint32_t id)
{
    switch (id) {
    case 0x80100010u:
    case 0x80100021u:
    case 0x80100023u:
    case 0x80100025u:
    case 0x80100030u:
    case 0x80100031u:
        return 1;
    default:
        return 0;
    }
}

void cTutorialPrompt::SetVariant(int value)
{
    variant = value;
    OnInputModeChanged(HudInputDevice);
}

// Parts 31/32 cells 2/1 of the device's pattern, part 42 or 41 and 43
// hidden, part 44 at its own or part 40's layout position.
void cTutorialPrompt::LayOutPair(int pad, int playAll)
{
    if (playAll != 0) {
        PlayAll(kPlay);
        SetAllVisible(1);
    }
    const int pattern = pad != 0 ? kPadPattern : kKeyPattern;
    if (pad != 0) {
        SetPartVisible(42, 0, 1);
        ResetPartPosition(44);
    } else {
        SetPartVisible(41, 0, 1);
        SetPartVisible(43, 0, 1);
        // Part 40 is reset first so that part 44 takes over its layout position, not one it was
        // moved to.
        ResetPartPosition(40);
        SetPartPosition(44, GetPartBasePosition(40));
    }
    SetPartPattern(31, pattern, 2, 1, 0);
    SetPartPattern(32, pattern, 1, 1, 0);
}

void cTutorialPrompt::OnInputModeChanged(int device)
{
    // Device 1 is the pad; every other value gets the keyboard pictures.
    const int pad = device == 1 ? 1 : 0;
    const int pattern = pad != 0 ? kPadPattern : kKeyPattern;
    switch (GetHudId()) {
    case 0x80100010u:
        SetPartVisible(11, pad, 1);
        SetPartVisible(13, 1 - pad, 1);
        if (pad == 0)
            SetKeyGlyphParts(17, 18, kKeyAction, 0, 0);
        break;
    case 0x80100021u:
        SetPartVisible(31, 1, 1);
        SetPartVisible(32, 1, 1);
        SetPartPattern(32, pattern, 1, 1, 0);
        SetPartPattern(31, pattern, 2, 1, 0);
        break;
    case 0x80100023u:
        LayOutPair(pad, 1);
        break;
    case 0x80100025u:
        if (variant != 11 && variant != 12)
            break;
        SetPartVisible(variant == 11 ? 100 : 101, 0, 1);
        SetPartVisible(31, variant == 11 ? 1 : 0, 1);
        SetPartVisible(32, variant == 12 ? 1 : 0, 1);
        SetPartVisible(42, 0, 1);
        if (variant == 11)
            SetPartPattern(31, pattern, 2, 1, 0);
        else
            SetPartPattern(32, pattern, 1, 1, 0);
        if (pad != 0) {
            ResetPartPosition(44);
        } else {
            SetPartVisible(41, 0, 1);
            SetPartVisible(43, 0, 1);
            SetPartPosition(44, GetPartBasePosition(40));
        }
        break;
    case 0x80100030u:
    case 0x80100031u:
        // Only the pad layout replays and shows all parts here, which brings back 41 and 43 after
        // the keyboard layout hid them.
        LayOutPair(pad, pad);
        // This has to follow LayOutPair, whose SetAllVisible would show the hidden part again.
        if (GetHudId() == 0x80100031u && (variant == 0 || variant == 1))
            SetPartVisible(variant == 0 ? 100 : 200, 0, 1);
        break;
    default:
        break;
    }
}
