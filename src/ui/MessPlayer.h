#pragma once
// What a movie or event keeps of the message file (kind 3) its subtitles
// come from: the file, sync source and frame, mode byte and open state.
// Stand-in: nothing is shown (the subtitle player is cMessPlayer); the
// record keeps what it is told so the game side can be checked.

#include <cstdint>

constexpr int kMessageFileKind = 3;

struct cMessFileSync {
    std::uint32_t fileId = 0;
    const void* syncSource = nullptr;
    int syncFrame = 0;
    std::uint8_t mode = 0;
    int open = 0;

    // Opens on message file (kind 3, number).
    void Start(std::uint32_t number);
    void Sync(const void* source, int frame);
    void Close();
    void SetMode(std::uint8_t value);
};

// The message players' manager: the one message shown over the scene and
// the style the UI draws messages in. Stand-in: nothing is drawn; the
// manager keeps what it was last told.
namespace MessPlayerManager {

constexpr int kNoMessage = 0x7FFFFFFF;

struct cShown {
    int message = kNoMessage;
    int style = 0;
    float scale = 0.0f;
    int y = 0;
    int alpha = 0;
};

// A text player on the message (kNoMessage stops the current one); the
// last three are the window style the events pass (0, 1, 1).
void Play(int message, int style, int a, int b);
// Whether a text player still shows the message.
int IsShowing(int message);
// Shows the message (kNoMessage removes the current one).
void PlayEx(int message, int style, float scale, int y, int a, int b, int c, int alpha);
const cShown& Shown();
// Removes the message when it is the one shown, and ends every HUD text
// player showing it.
void KillByMessage(int message);
// The lines the message's text takes (the text layer answers; 1 until one
// is installed).
using LineCountQuery = int (*)(int message);
void SetLineCountQuery(LineCountQuery query);
int LineCount(int message);
// The UI's message style.
void SetStyle(int style);
int Style();
// Nothing shown, style 0.
void Reset();

} // namespace MessPlayerManager
