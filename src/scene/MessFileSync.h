#pragma once
// What a movie or event keeps of the message file (kind 3) its subtitles
// come from, and the subtitle player (cMessPlayer) it drives: the file, the
// sync source and frame, the mode byte and the open state.

#include <cstdint>

// The message kind of event subtitles (the message kind table's kMessEvent).
constexpr int kMessageFileKind = 3;

struct cMessFileSync {
    std::uint32_t fileId = 0;
    const void* syncSource = nullptr;
    int syncFrame = 0;
    std::uint8_t mode = 0;
    int open = 0;

    // Plays message 0 of file (kind 3, number) on the subtitle player; the
    // file must be in the message cache.
    void Start(std::uint32_t number);
    // frame (the clock's frame + 1) selects the timed page of section 0.
    void Sync(const void* source, int frame);
    // Stops the subtitle player while it shows this file.
    void Close();
    void SetMode(std::uint8_t value);
};
