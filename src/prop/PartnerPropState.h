#pragma once
// The state the partner model pl0035 gives the prop it holds (es0075, or
// pl0037 for pl0036): 0 while it idles, 1 in a move. Least form until the
// props' classes exist: one record for the one partner, the state logged
// when it changes. Game task only.

class cObj;

namespace partner_prop {

struct cState {
    const cObj* prop = nullptr;
    int state = -1;
};
cState& State();
void Reset();

// Nothing for null.
void SetState(cObj* prop, int state);

} // namespace partner_prop
