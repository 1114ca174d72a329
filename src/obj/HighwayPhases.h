#pragma once
// The phases of the highway room (0x300) that its road objects read: the
// room installs the query from its own flags; without it every phase is
// off. Tests set a fixed word.

#include <cstdint>

namespace HighwayPhases {

enum : std::uint32_t {
    kInRoom = 1,    // the current room is the highway
    kRide = 2,      // the car chase runs
    kBattle = 4,    // the first battle runs
    kRoadFight = 8, // the road battle runs
    kNearEnd = 0x10,
};

using Query = std::uint32_t (*)();
void SetQuery(Query query);
// The bits above (0 without a query).
std::uint32_t Now();

} // namespace HighwayPhases
