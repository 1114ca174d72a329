/*
 * Turns a state number into a motion path for two kinds of held prop and keeps the latest request
 * in one record per kind. The motion is not started here; Last hands out the record itself, by
 * reference, for others to read or change.
 */
#include "prop/FigureProps.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

namespace {

cFigurePropState g22, g50;

constexpr const char* kEs0050Motions[] = {
    "es0050.dat\\es0050_000.mot", "es0050.dat\\es0050_001.mot", "es0050.dat\\es0050_002.mot",
    "es0050.dat\\es0050_003.mot", "es0050.dat\\es0050_004.mot", "es0050.dat\\es0050_005.mot",
    "es0050.dat\\es0050_006.mot", "es0050.dat\\es0050_007.mot", "es0050.dat\\es0050_008.mot",
    "es0050.dat\\es0050_009.mot",
};

void Record(cFigurePropState& r, const char* tag, cObj* prop, int n, const char* motion, float start)
{
    // Only a new prop or state is logged, but the record below is rewritten on each call.
    if (r.prop != prop || r.state != n)
        HwDebugPrint("[%s] state %d: %s from %.0f\n", tag, n, motion, static_cast<double>(start));
    r = cFigurePropState{prop, n, motion, start};
}

} // namespace

const char* es0022::StateMotion(int n)
{
    switch (n) {
    case 1: return "es0022.dat\\es0022_001.mot";
    case 2: return "es0022.dat\\es0022_002.mot";
    case 3: return "es0022.dat\\es0022_003.mot";
    case 4: return "es0022.dat\\es0022_004.mot";
    default: return "es0022.dat\\es0022_000.mot";
    }
}

void es0022::SetState(cObj* prop, int n)
{
    if (prop != nullptr)
        Record(g22, "es0022", prop, n, StateMotion(n), n == 1 ? 6.0f : 0.0f);
}

cFigurePropState& es0022::Last()
{
    return g22;
}

void es0050::SetState(cObj* prop, int n)
{
    // A number outside 0 to 9 uses entry 0: state 12 records es0050_000.mot, while the record's
    // state stays 12.
    if (prop != nullptr)
        Record(g50, "es0050", prop, n, kEs0050Motions[n >= 0 && n <= 9 ? n : 0], 0.0f);
}

cFigurePropState& es0050::Last()
{
    return g50;
}
