#pragma once
// A scripted pad: steps that each hold frame record bits and the left stick
// from a frame for a number of frames, written "start frames bits x y"
// (start and frames decimal, bits hex, x and y from -1 to 1 with y pushed
// away), the groups separated by spaces or commas.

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

} // namespace Hw
