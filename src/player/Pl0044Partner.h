#pragma once
// pl0044, the two partners of room 0x110's boss battle (placements 60 and
// 61): the start the script gives one after placing it (its scripted pose,
// action 5) and its done report, which is the gunner's own shooting word.
// An object of another class keeps its report here, for up to two
// partners by reference; nothing for a null object.

class cObj;

namespace Pl0044Partner {
constexpr int kPartners = 2;
void StartAfterPlacing(cObj* partner);
void SetDone(cObj* partner, int done);
int IsDone(cObj* partner);
// Both reports forgotten.
void Reset();
} // namespace Pl0044Partner
