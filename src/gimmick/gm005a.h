#pragma once
// The chest gm005a: least form. Its opened word, as last stored (its open
// action sets it once it exists).

#include <cstdint>

class cGameObj;

class gm005a {
public:
    static constexpr std::uint32_t kId = 0x5005a;

    static int IsOpened(cGameObj* chest);

    static std::int32_t openedWord;
};
