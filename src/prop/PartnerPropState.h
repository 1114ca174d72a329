#pragma once
// The state the partner model pl0035 gives the prop it holds (es0075, or
// pl0037 for pl0036): 0 while it idles, 1 in a move, played as that motion
// type when it changes. One record for the one partner, the state logged
// when it changes. The prop's mesh swap (es0075::ShowSecondMesh, as the
// companion is taken up) and its cloths loaded against the parent it is
// attached to (es0075::LoadCloths, once per parent). Game task only.

class cObj;

namespace partner_prop {

struct cState {
    const cObj* prop = nullptr;
    int state = -1;
    const cObj* boundTo = nullptr;
    int swaps = 0;
};
cState& State();
void Reset();

// Nothing for null.
void SetState(cObj* prop, int state);
void Bind(cObj* prop, const cObj* parent);
void SwapMesh(cObj* prop);

} // namespace partner_prop
