#pragma once
// Keys of the developer settings file for the costume parts:
// "[DEV_COSTUME_PART] 1" has the player wear the part of its outfit (the
// ribbon pl0012 for outfit 0x10000): the part's pack is requested once a
// player exists and the part bound once it is in; "[DEV_CLOTH_MODE] n"
// (0-5) is the player's cloth mode outside events in every frame. A value
// that does not parse is logged and ignored; without the keys nothing
// changes. Game task, at start-up; Step once a frame.

namespace DevCostume {

void Configure();
void Step();

} // namespace DevCostume
