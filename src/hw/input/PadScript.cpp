/*
 * Parses script text into steps and works out what those steps hold at a given frame. Both parsers
 * share ParseScriptGroups, which reads the numbers and checks start, length and capacity, and each
 * passes it a function that checks and stores the rest of a group. When parsing fails, steps
 * stored before the bad group stay in the output. The frame queries keep no state, so frames can
 * be asked for in any order.
 */
#include "hw/input/PadScript.h"

#include "hw/input/KeyCode.h"

#include <cmath>
#include <cstdlib>

namespace Hw {
namespace {

bool ReadNumber(const char*& p, bool hex, double* out)
{
    char* end = nullptr;
    *out = hex ? static_cast<double>(std::strtoul(p, &end, 16)) : std::strtod(p, &end);
    if (end == p)
        return false;
    p = end;
    // strtod also accepts words such as inf and nan, which are refused here.
    return std::isfinite(*out);
}

float Clamped(double v)
{
    return static_cast<float>(v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v));
}

// Reads a script of groups of `width` numbers (number `hexAt` in hex),
// handing each group to `take`, which answers false for a bad group.
// Start and frame count (the first two) are checked here.
template <int width, typename Take>
int ParseScriptGroups(const char* text, int hexAt, int capacity, Take take)
{
    if (text == nullptr)
        return -1;
    int n = 0;
    const char* p = text;
    for (;;) {
        // Commas are skipped only here, between groups; within a group the number functions skip
        // white space alone, so a comma there makes the text malformed.
        while (*p == ' ' || *p == '\t' || *p == ',')
            ++p;
        if (*p == '\0')
            return n;
        double v[width];
        for (int i = 0; i < width; ++i)
            if (!ReadNumber(p, i == hexAt, &v[i]))
                return -1;
        // The 1e7 limit keeps the later casts to int in range, and testing capacity before take
        // keeps it from writing past the output.
        if (v[0] < 0.0 || v[1] < 0.0 || v[0] > 1e7 || v[1] > 1e7 || n >= capacity || !take(n, v))
            return -1;
        ++n;
    }
}

// Subtracting avoids overflow in start + frames. Start 10 with 3 frames holds 10, 11 and 12; 0
// frames holds nothing.
bool ScriptStepHolds(int start, int frames, int frame) { return frame >= start && frame - start < frames; }

} // namespace

int ParsePadScript(const char* text, cPadScriptStep* out, int capacity)
{
    return ParseScriptGroups<5>(text, 2, capacity, [out](int n, const double* v) {
        if (v[2] > 0xffffffffu)
            return false;
        out[n] = cPadScriptStep{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<std::uint32_t>(v[2]),
                                Clamped(v[3]), Clamped(v[4])};
        return true;
    });
}

int ParseKeyScript(const char* text, cKeyScriptStep* out, int capacity)
{
    return ParseScriptGroups<3>(text, -1, capacity, [out](int n, const double* v) {
        if (v[2] < 1.0 || v[2] >= kKeyCodeCount || v[2] != std::floor(v[2]))
            return false;
        const int code = static_cast<int>(v[2]);
        // Mouse buttons and the wheel have no scan code.
        if (FindKeyRow(code) == nullptr)
            return false;
        out[n] = cKeyScriptStep{static_cast<int>(v[0]), static_cast<int>(v[1]), code};
        return true;
    });
}

int AddKeyScriptToRead(const cKeyScriptStep* steps, int count, int frame, std::uint8_t* keys, int size)
{
    int set = 0;
    for (int i = 0; i < count; ++i) {
        const cKeyScriptStep& s = steps[i];
        if (!ScriptStepHolds(s.start, s.frames, frame))
            continue;
        const cKeyTableRow* row = FindKeyRow(s.code);
        if (row == nullptr || row->scan >= static_cast<std::uint32_t>(size))
            continue;
        keys[row->scan] = static_cast<std::uint8_t>(keys[row->scan] | 0x80u);
        ++set;
    }
    return set;
}

int PadScriptStateAt(const cPadScriptStep* steps, int count, int frame, std::uint32_t* bits, float* x, float* y)
{
    int any = 0;
    *bits = 0;
    *x = *y = 0.0f;
    for (int i = 0; i < count; ++i) {
        const cPadScriptStep& s = steps[i];
        if (!ScriptStepHolds(s.start, s.frames, frame))
            continue;
        any = 1;
        *bits |= s.bits;
        // A centred step leaves the stick alone, so a step with only bits can overlap a stick step
        // without stopping it.
        if (s.x != 0.0f || s.y != 0.0f) {
            *x = s.x;
            *y = s.y;
        }
    }
    return any;
}

} // namespace Hw
