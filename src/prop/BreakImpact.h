#pragma once
// The breakables' impact operations room scripts call from event hooks.
// Stand-in until the breakable classes give them a body: logged and
// counted; nothing for a null object.

class cObj;

namespace cBreakObjOps {
void BreakWithImpact(cObj* object, float a, float b, float c, float d, float e, float f);
void BreakPieces(cObj* object, int first, int last);
int Impacts();
int PieceBreaks();
} // namespace cBreakObjOps
