#pragma once
// A scripted pad: steps that each hold frame record bits and the left stick
// from a frame for a number of frames, written "start frames bits x y"
// (start and frames decimal, bits hex, x and y from -1 to 1 with y pushed
// away), the groups separated by spaces or commas. A scripted keyboard:
// steps that each hold one key (a key code with a keyboard scan code) from a
// frame for a number of frames, written "start frames code" (decimal).

#include <cstdint>

namespace Hw {

struct cPadScriptStep {
    int start = 0;
    int frames = 0;
    std::uint32_t bits = 0;
    float x = 0.0f, y = 0.0f;
};

// The steps of a script text (at most capacity); -1 when malformed or
// longer. The stick values are clamped to -1..1.
int ParsePadScript(const char* text, cPadScriptStep* out, int capacity);
// The bits (added up) and the stick (the later step's) at a frame; 0 when
// no step holds it.
int PadScriptStateAt(const cPadScriptStep* steps, int count, int frame, std::uint32_t* bits, float* x, float* y);

struct cKeyScriptStep {
    int start = 0;
    int frames = 0;
    int code = 0;
};

// The steps of a key script text (at most capacity); -1 when malformed,
// longer, or naming a code that no keyboard key has.
int ParseKeyScript(const char* text, cKeyScriptStep* out, int capacity);
// Sets bit 7 of the scan-code byte of every key that a step holds at the
// frame in a keyboard read of `size` bytes; the number of keys set.
int AddKeyScriptToRead(const cKeyScriptStep* steps, int count, int frame, std::uint8_t* keys, int size);

} // namespace Hw
