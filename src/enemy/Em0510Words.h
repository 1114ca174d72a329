#pragma once
// What the shop room's extra-boss fight asks of em0510: its parts disabled
// or enabled, its companion mark, and its defeat. Least form until the
// class exists: the words are kept for the one boss and logged; the boss
// object's own Disable/Enable is called when one is given.

class cObj;

struct cEm0510State {
    int partsDisabled = 0;
    int companionMark = 0;
};

cEm0510State& Em0510State();

namespace em0510 {
constexpr unsigned kObjectId = 0x20510;
// Every em0510 in the object list disabled (1) or enabled (0).
void SetPartsDisabled(int on);
void SetCompanionMark();
void ClearCompanionMark();
} // namespace em0510
