#pragma once
// The colosseum platform gm0136 and its six zone posts gm0138: least forms.
// A post's on word follows the boss zone (the room sets it); the least form
// keeps the words of entries 0-5 and logs each change.

#include <cstdint>

class cGameObj;

class gm0136 {
public:
    static constexpr std::uint32_t kId = 0x50136;
};

class gm0138 {
public:
    static constexpr std::uint32_t kId = 0x50138;
    static constexpr int kPosts = 6;

    static void SetOn(cGameObj* post, int entry, int on);

    static std::int32_t onWords[kPosts];
};
