#pragma once
// The state the partner model pl0035 gives the prop it holds (es0075, or
// pl0037 for pl0036): 0 while it idles, 1 in a move. Least form until the
// props' classes exist: one record for the one partner, the state logged
// when it changes. The prop's mesh swap (mesh 1 hidden, mesh 2 shown, as
// the companion is taken up) and its cloth binding to the parent it is
// attached to (recorded and logged: the prop's cloth is its class's). Game
// task only.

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
