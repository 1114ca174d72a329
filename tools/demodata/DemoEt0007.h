#pragma once
// The pack of the self-animating room piece ("et0007.dat"): a model of five
// box meshes (the three scrolled parts, the glow and a spare) on 21 bones,
// its effect bank (effects 0 and 1) and two motions with their sequences:
// the first holds flags 2, 5 and 6 for its first frames, the second flag 2
// alone; bones 18-20 slide along x and y.

#include "demodata/DemoData.h"
#include "demodata/DemoRooms.h"
#include "fixtures/ByteWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kEt0007Frames[2] = {24, 16};
inline constexpr int kEt0007FlagFrames = 10;

fixtures::Bytes Et0007Pack();
// The same pack with its motions and sequences left out.
fixtures::Bytes Et0007ModelOnlyPack();

// Room 0x014 of stage 0 (the battle room's floor, no enemy sets), whose
// script places four of the pieces, their pack, and the settings file that
// starts the game there ("demo-r014-settings.txt").
inline constexpr int kPieceRoom = 0x014;
inline constexpr char kPieceSettingsName[] = "demo-r014-settings.txt";
std::vector<cGameFile> DemoPieceRoomFiles();

} // namespace demodata
