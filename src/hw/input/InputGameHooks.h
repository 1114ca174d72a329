#pragma once
// What the input polling, the input mapper and the action prompts ask of the
// game and the window. The game installs its functions at start-up; a null
// member keeps the built-in answer given beside it.

#include <cstdint>

class cInputMapper;

enum eHudPromptOp {
    kHudPromptShowA,
    kHudPromptShowB,
    kHudPromptShowC,
    kHudPromptShowD,
    kHudPromptFlashA,
    kHudPromptFlashB,
    kHudPromptFlashC,
    kHudPromptFlashD,
    kHudPromptResetE,
    kHudPromptSecondMarker,
    kHudPromptDirectionMarker,
    kHudPromptHideB,
    kHudPromptSuppress,
};

struct cInputGameHooks {
    // Window: the overlay-pause bit (also set while the window is inactive;
    // 0) and the two cursor requests (the confine state is kept here).
    int (*isOverlayPaused)();
    void (*setCursorClipRequest)(int on);
    void (*setCursorConfine)(int on);
    int (*getCursorConfine)();
    // Game state: current room id (0), global state flags (0), toggle of the
    // debug flag bit 0x4 of game flag word 14 (nothing), game flag word 2 (0).
    std::uint32_t (*roomId)();
    int (*isStateFlag)(int flag);
    void (*toggleDebugFlag)();
    std::uint32_t (*gameFlagsWord2)();
    // Pad mask of action n of the current control scheme (0).
    std::uint32_t (*actionButtons)(int action);
    // The active page: 1 while the alternate page (recordC) is active (0:
    // the first page); 1 while the display runs in a window (1).
    int (*useAlternatePage)();
    int (*isWindowedDisplay)();
    // Player (none): existence, hit points, current target, prompt
    // conditions, tests and counters (which: 0 A, 1 B), world matrix.
    int (*playerExists)();
    int (*playerHitPoints)();
    std::uint32_t (*playerTarget)();
    int (*playerCondition)(int which);
    int (*playerTest)(int which);
    int (*playerCounter)(int which);
    void (*playerMatrix)(float out[16]);
    // Objects: retired bit, prompt-shown and prompt-accepted flags.
    int (*isObjRetired)(void* obj);
    void (*setObjPromptShown)(void* obj);
    void (*setObjPromptAccepted)(void* obj);
    // Sound and HUD (nothing).
    void (*playCoreSe)(int index);
    void (*hudPrompt)(eHudPromptOp op, int a, int b);
};

// Replaces the hooks (members left null keep their built-in answer).
void SetInputGameHooks(const cInputGameHooks& hooks);
// The hooks in force, with every member set.
const cInputGameHooks& InputHooks();
