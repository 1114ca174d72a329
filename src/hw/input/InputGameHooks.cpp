/*
 * Keeps one table of function pointers through which the input code asks the game and the window
 * for answers. The table starts as a copy of the built-in answers, so callers need no null test
 * before the game installs its own. SetInputGameHooks fills it member by member, and InputHooks
 * hands out the live table by reference, so a reference taken earlier sees a later install.
 */
#include "hw/input/InputGameHooks.h"

namespace {

int gCursorConfine = 0;

// Filled by position, so the order must follow the members of cInputGameHooks.
const cInputGameHooks kBuiltIn = {
    [] { return 0; },
    [](int) {},
    [](int on) { gCursorConfine = on; },
    [] { return gCursorConfine; },
    [] { return std::uint32_t{0}; },
    [](int) { return 0; },
    [] {},
    [] { return std::uint32_t{0}; },
    [](int) { return std::uint32_t{0}; },
    [] { return 0; },
    [] { return 1; },
    [] { return 0; },
    [] { return 0; },
    [] { return std::uint32_t{0}; },
    [](int) { return 0; },
    [](int) { return 0; },
    [](int) { return 0; },
    [](float out[16]) {
        // Writes the identity matrix: i % 5 is 0 at 0, 5, 10 and 15, the diagonal of a 4 by 4
        // array.
        for (int i = 0; i < 16; ++i)
            out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    },
    [](void*) { return 0; },
    [](void*) {},
    [](void*) {},
    [](int) {},
    [](eHudPromptOp, int, int) {},
};

cInputGameHooks gHooks = kBuiltIn;

template <typename T>
void Take(T& into, T from, T fallback)
{
    // A null falls back to the built-in answer, not to the hook installed before, so a second
    // install with few members set undoes the rest of the first.
    into = from ? from : fallback;
}

} // namespace

void SetInputGameHooks(const cInputGameHooks& h)
{
    // A member added to the struct needs its own line here, or installing it has no effect.
    Take(gHooks.isOverlayPaused, h.isOverlayPaused, kBuiltIn.isOverlayPaused);
    Take(gHooks.setCursorClipRequest, h.setCursorClipRequest, kBuiltIn.setCursorClipRequest);
    Take(gHooks.setCursorConfine, h.setCursorConfine, kBuiltIn.setCursorConfine);
    Take(gHooks.getCursorConfine, h.getCursorConfine, kBuiltIn.getCursorConfine);
    Take(gHooks.roomId, h.roomId, kBuiltIn.roomId);
    Take(gHooks.isStateFlag, h.isStateFlag, kBuiltIn.isStateFlag);
    Take(gHooks.toggleDebugFlag, h.toggleDebugFlag, kBuiltIn.toggleDebugFlag);
    Take(gHooks.gameFlagsWord2, h.gameFlagsWord2, kBuiltIn.gameFlagsWord2);
    Take(gHooks.actionButtons, h.actionButtons, kBuiltIn.actionButtons);
    Take(gHooks.useAlternatePage, h.useAlternatePage, kBuiltIn.useAlternatePage);
    Take(gHooks.isWindowedDisplay, h.isWindowedDisplay, kBuiltIn.isWindowedDisplay);
    Take(gHooks.playerExists, h.playerExists, kBuiltIn.playerExists);
    Take(gHooks.playerHitPoints, h.playerHitPoints, kBuiltIn.playerHitPoints);
    Take(gHooks.playerTarget, h.playerTarget, kBuiltIn.playerTarget);
    Take(gHooks.playerCondition, h.playerCondition, kBuiltIn.playerCondition);
    Take(gHooks.playerTest, h.playerTest, kBuiltIn.playerTest);
    Take(gHooks.playerCounter, h.playerCounter, kBuiltIn.playerCounter);
    Take(gHooks.playerMatrix, h.playerMatrix, kBuiltIn.playerMatrix);
    Take(gHooks.isObjRetired, h.isObjRetired, kBuiltIn.isObjRetired);
    Take(gHooks.setObjPromptShown, h.setObjPromptShown, kBuiltIn.setObjPromptShown);
    Take(gHooks.setObjPromptAccepted, h.setObjPromptAccepted, kBuiltIn.setObjPromptAccepted);
    Take(gHooks.playCoreSe, h.playCoreSe, kBuiltIn.playCoreSe);
    Take(gHooks.hudPrompt, h.hudPrompt, kBuiltIn.hudPrompt);
}

const cInputGameHooks& InputHooks() { return gHooks; }
