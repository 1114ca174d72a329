#pragma once
// pl0044, the two partners of room 0x110's boss battle (placements 60 and
// 61): the start the script gives one after placing it (action 5) and its
// done report. Least form until the class exists: the report is kept for
// up to two partners by reference (a partner's class raises it; tests
// too); nothing for a null object.

class cObj;

namespace Pl0044Partner {
constexpr int kPartners = 2;
void StartAfterPlacing(cObj* partner);
void SetDone(cObj* partner, int done);
int IsDone(cObj* partner);
// Both reports forgotten.
void Reset();
} // namespace Pl0044Partner
