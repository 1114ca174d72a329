#pragma once
// The input mode word: nonzero while the steering moves read the left stick
// instead of the second steering input. Set by the options; 0 by default.

#include <atomic>
#include <cstdint>

extern std::atomic<std::int32_t> gInputModeWord;
