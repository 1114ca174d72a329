#include "hw/input/PadScript.h"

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
    return std::isfinite(*out);
}

float Clamped(double v)
{
    return static_cast<float>(v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v));
}

} // namespace

int ParsePadScript(const char* text, cPadScriptStep* out, int capacity)
{
    if (text == nullptr)
        return -1;
    int n = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == ',')
            ++p;
        if (*p == '\0')
            return n;
        double v[5];
        for (int i = 0; i < 5; ++i)
            if (!ReadNumber(p, i == 2, &v[i]))
                return -1;
        if (v[0] < 0.0 || v[1] < 0.0 || v[0] > 1e7 || v[1] > 1e7 || v[2] > 0xffffffffu || n >= capacity)
            return -1;
        out[n++] = cPadScriptStep{static_cast<int>(v[0]), static_cast<int>(v[1]),
                                  static_cast<std::uint32_t>(v[2]), Clamped(v[3]), Clamped(v[4])};
    }
}

int PadScriptStateAt(const cPadScriptStep* steps, int count, int frame, std::uint32_t* bits, float* x, float* y)
{
    int any = 0;
    *bits = 0;
    *x = *y = 0.0f;
    for (int i = 0; i < count; ++i) {
        const cPadScriptStep& s = steps[i];
        if (frame < s.start || frame - s.start >= s.frames)
            continue;
        any = 1;
        *bits |= s.bits;
        if (s.x != 0.0f || s.y != 0.0f) {
            *x = s.x;
            *y = s.y;
        }
    }
    return any;
}

} // namespace Hw
