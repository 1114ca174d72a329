#pragma once
// The colosseum event object es0700: least form. Its end state, counted.

#include <cstdint>

class cGameObj;

class es0700 {
public:
    static constexpr std::uint32_t kId = 0xb0700;

    static void OnEventEnd(cGameObj* object);
    static int ends;
};
