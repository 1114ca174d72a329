#pragma once
// The context instruction of the first rooms: a small element of the
// tutorial layout file 0 (scenes 0x20-0x34) with a line of room message text
// beside it, chosen by row and HudVariant. It loops part 2, closes itself
// when its time runs out (-1 no limit, -2 after the current loop) or on
// request, follows the input device and hides its layer (23) while prompts
// are not wanted.

#include <cstdint>

class cHudWork;

namespace ActionPrompt {

constexpr int kRows = 17;
constexpr std::uint32_t kNoMessage = 0x7fffffffu;
constexpr std::uint32_t kDataId = 0x80000000u;
constexpr int kLayer = 23;
constexpr int kClosePart = 1, kBodyPart = 2, kFadePart = 990, kTextPart = 991;
constexpr int kShowCue = 165;
constexpr int kNoLimit = -1, kAfterLoop = -2;
// Frames a row's layout may be missing before the prompt says so once.
constexpr int kLayoutWatchFrames = 600;

struct cRow {
    std::uint32_t hudId;
    std::uint32_t message[3];
    std::int32_t restricted;
};
// ActionPromptTable; row 0 outside 0..16.
const cRow& ActionPromptTable(int row);

// The text beside the element (the HUD message players); each may be null.
struct cTextHooks {
    // A player for the message at the layout point, or the held one
    // restarted with it; returns the player's handle (0 none).
    int (*play)(int handle, std::uint32_t message, float x, float y, int style, int priority, int layer) = nullptr;
    void (*kill)(int handle) = nullptr;
    void (*setAlpha)(int handle, float alpha) = nullptr;
    void (*playCue)(int cue) = nullptr;
};
void SetTextHooks(const cTextHooks& hooks);

void Init();
void LoadData();
int IsDataReady();
void Shutdown();
int Show(int row, int frames);
void StartClose();
void Close();
int Update();
void UpdateLayer();
void BuildText();

// The prompt's words (tests, the log).
cHudWork* GetElement();
int IsIdle();
int IsClosing();
int GetRow();
int GetTimeWord();
int GetTextHandle();
int ArePromptsQuiet();

} // namespace ActionPrompt
