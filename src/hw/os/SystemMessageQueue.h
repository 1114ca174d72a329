#pragma once
// System message boxes posted from a poster's table: the text is formatted
// in the game language when posted, the caption and the button texts
// looked up when the box is shown; boxes go through the modal box queue,
// oldest first, one per step.

#include <cstdarg>
#include <cstdint>

constexpr int kSystemMessageLanguages = 6;
constexpr int kSystemMessageArgs = 4;
// Characters of a formatted text, terminator included.
constexpr int kSystemMessageText = 512;

struct SystemMessageRow {
    const char* caption;
    const char* format;  // printf-style
    const char* button;  // the first button's text (null: "OK")
    const char* button2; // the second's, of a two-button table (null: "Cancel")
    std::uint32_t extra[2];
};

// Rows: Japanese, English, French, Italian, German, Spanish.
struct SystemMessageTable {
    std::uint32_t word0;
    std::int32_t kind; // 1: one button; anything else: two
    std::uint32_t word2;
    SystemMessageRow rows[kSystemMessageLanguages];
    // The format's arguments for PostWithTableArgs (text arguments).
    const char* args[kSystemMessageArgs];
};

namespace SystemMessageQueue {

enum eState : int { kPending = 0, kAnswered = 2, kNoSuchId = 3 };

void Startup();
void Shutdown();
// The id of the posted box, 0 when every slot is taken. callback is kept
// with the message for its poster; the queue never calls it.
std::uint32_t Post(void* callback, const SystemMessageTable* table, va_list args);
std::uint32_t PostFormatted(void* callback, const SystemMessageTable* table, ...);
std::uint32_t PostWithTableArgs(void* callback, const SystemMessageTable* table);
// The row's text as it stands, not formatted.
std::uint32_t PostPlain(void* callback, const SystemMessageTable* table);
void Step();
int GetState(std::uint32_t id);
int GetResult(std::uint32_t id);
// 1 released, 2 still pending, 3 no such id.
int Release(std::uint32_t id);
// The table row of a game language.
int LanguageRow(int language);
// Where the game language comes from (null: the OS layer's).
void SetLanguageSource(int (*language)());

} // namespace SystemMessageQueue
