/*
 * Keeps two process-wide tallies of impact and piece-break requests, shared by all objects.
 * Nothing here resets them, so a caller who wants the count for one event compares readings from
 * before and after it.
 */
#include "prop/BreakImpact.h"

#include "hw/debug/HwDebug.h"

namespace {

int gImpacts = 0;
int gPieceBreaks = 0;

} // namespace

void cBreakObjOps::BreakWithImpact(cObj* object, float a, float b, float c, float d, float e, float f)
{
    if (object == nullptr)
        return;
    ++gImpacts;
    HwDebugPrint("[cBreakObj] impact %g %g %g %g %g %g\n", a, b, c, d, e, f);
}

void cBreakObjOps::BreakPieces(cObj* object, int first, int last)
{
    if (object == nullptr)
        return;
    ++gPieceBreaks;
    HwDebugPrint("[cBreakObj] pieces %d..%d\n", first, last);
}

int cBreakObjOps::Impacts()
{
    return gImpacts;
}

int cBreakObjOps::PieceBreaks()
{
    return gPieceBreaks;
}
