#pragma once
// The ids of the demo's tour area: ids that no room of the game uses and
// that have no row in the room factory (so they run the fallback script)
// nor in the game's room link table (the settings file links them with
// "[DEV_AREA]", in the shape of area 0x120's rows).

namespace demodata {

inline constexpr int kTourArea = 0x180;
// The sub-rooms the walk crosses, for x in [-20, 30) and [30, 80).
inline constexpr int kTourFirstRoom = 0x18b;
inline constexpr int kTourSecondRoom = 0x18c;

} // namespace demodata
