#pragma once
// What the demo rooms of stage 1 show: each sub-room's background pieces
// ("scr": a floor along its stretch of the walk and a row of pillars behind
// it) and each area's lights ("lit", the same in each room of the area: a
// key light from above the camera's side and a dimmer fill from the other
// side, both far lights every model takes, and one light-environment record
// for the main light). Area 0x100 has stone-grey floors, the tour area
// green ones. The battle room 0x190 has a stone-grey floor over its 60 x 60
// units with its four walls round it, and lights of its own that only the
// pieces take (the figures keep the default light).

#include "fixtures/ByteWriter.h"

#include <cstdint>

namespace demodata {

// The floors' texels (A8R8G8B8): checks of a light and a dark colour.
struct cFloorColours {
    std::uint32_t light, dark;
};
inline constexpr cFloorColours kStoneFloor = {0xFF9AA0A8u, 0xFF5A6068u};
inline constexpr cFloorColours kGreenFloor = {0xFF6CB070u, 0xFF2E6A3Cu};
inline constexpr float kFloorHeight = 0.0f;
// The pillars stand this far behind the walk (z), this tall.
inline constexpr float kPillarZ = 9.0f;
inline constexpr float kPillarHeight = 6.0f;
// The pieces' visibility groups (the piece numbers of the room piece mask).
inline constexpr std::uint16_t kFloorPiece = 0, kPillarPiece = 1;

// The floor colours of a room's area.
const cFloorColours& FloorColoursOf(int room);
// The room's "scr" member; empty for a room without pieces.
fixtures::Bytes DemoRoomPieces(int room);
// The room's "lit" member; empty for a room without lights.
fixtures::Bytes DemoRoomLights(int room);

} // namespace demodata
