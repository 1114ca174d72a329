#pragma once
// The break stages of the armour (wp0110-wp0115): each shows the mesh group
// of its stage on the armour's mesh controller.

class cGameObj;

namespace wp0110 {
void ShowBreakStage1(cGameObj* armour);
void ShowBreakStage3(cGameObj* armour);
void ShowBreakStage4(cGameObj* armour);
// The stage shown last (0 before any), -1 for an object without the
// controller or for null.
int BreakStage(const cGameObj* armour);
} // namespace wp0110
