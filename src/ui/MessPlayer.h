#pragma once
// A message player on a message file (kind 3): its file, sync source and
// frame, mode byte and open state. Stand-in: nothing is shown; the player
// keeps what it is told so the game side can be checked.

#include <cstdint>

constexpr int kMessageFileKind = 3;

struct cMessPlayer {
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
