#pragma once
// The current room script's work record: flag words the room scripts and
// their gimmicks read and write (a word past the record reads 0 and takes
// nothing). Written from the update side only.

#include <cstdint>

struct cRoomWork {
    static constexpr int kWords = 16;
    std::uint32_t words[kWords] = {};

    bool Test(int word, std::uint32_t bits) const;
    void Raise(int word, std::uint32_t bits);
    void Lower(int word, std::uint32_t bits);
    void Clear();
};

cRoomWork& RoomWork();
