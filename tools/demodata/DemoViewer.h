#pragma once
// The demo's model viewer: room 0xa80 of stage a ("data/sta/ra80.dat") with
// the light file of view light 0 ("view0000_00.evl", one point light by the
// figure) and a demo pose; the trophy statue id1200 (demo view row 0) with
// its model pack and the statues' motion pack id1210; the stand ef0000.
// Its settings file ("demo-viewer.txt") starts the game in room 0xa80 with
// model set 1 and scripts pad 0: decide (enter control mode and stand the
// model), then zoom in while a turn is held.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr int kViewerRoom = 0xa80;
inline constexpr char kViewerSettingsName[] = "demo-viewer.txt";
inline constexpr char kViewerRoomPath[] = "data/sta/ra80.dat";
inline constexpr int kViewerModelSet = 1;
// Pad 0: decide pressed at kViewerDecideAt; the zoom (and a turn) held
// from kViewerZoomFrom for kViewerZoomFrames frames.
inline constexpr int kViewerDecideAt = 90, kViewerZoomFrom = 200, kViewerZoomFrames = 25;
inline constexpr std::uint32_t kViewerDecideBit = 0x10, kViewerZoomBits = 0x4000 | 0x100000;

// The enemy figures ("demo-figures-settings.txt", --demo figures): the
// viewer on the enemies' model set, standing the soldier's figure (view
// 0x500) at once, in control mode; its list holds the crawler's (0x508), the drone's
// (0x509) and the ring's (0x518) beside it.
inline constexpr char kFiguresSettingsName[] = "demo-figures-settings.txt";
inline constexpr int kFiguresModelSet = 5, kFiguresFirstView = 0x500;
// The same viewer standing the ring's figure (view 0x518) first
// ("demo-figures-ring-settings.txt", --demo figures-ring).
inline constexpr char kFiguresRingSettingsName[] = "demo-figures-ring-settings.txt";
inline constexpr int kFiguresRingView = 0x518;

// The player-side figures ("demo-figures-player-settings.txt", --demo
// figures-player, and its two siblings): the viewer on the player's model
// set standing the dressed player figure id0000 in the demo costume 0x10000
// with its weapon code 0; the same in the second demo costume 0x10030
// (id0001: "data/pl/pl0030.dat", its four wp0030 pieces on bones 12, 18, 21
// and 25; --demo figures-outfit) and the body form's figure id0400
// (--demo figures-body). All three are lit by view light 0.
inline constexpr char kPlayerFiguresSettingsName[] = "demo-figures-player-settings.txt";
inline constexpr char kOutfitFiguresSettingsName[] = "demo-figures-outfit-settings.txt";
inline constexpr char kBodyFiguresSettingsName[] = "demo-figures-body-settings.txt";
inline constexpr int kPlayerFiguresModelSet = 1;
inline constexpr int kPlayerFigureView = 0xf00, kOutfitFigureView = 0xf01, kBodyFigureView = 0x400;
inline constexpr char kOutfitPackPath[] = "data/pl/pl0030.dat";
inline constexpr char kPiecePackPath[] = "data/wp/wp0030.dat";

// The members the viewer adds to the room's pack (none for another room).
std::vector<fixtures::DatMember> ViewerRoomMembers(int room);
std::string ViewerSettingsText();
std::string FiguresSettingsText(int firstView = kFiguresFirstView, int modelSet = kFiguresModelSet);
// The second demo costume's pack: the player's figure in a red texture.
fixtures::Bytes OutfitCostumePack();
// The room pack, the statue's packs, the stand's and the settings file.
std::vector<cGameFile> DemoViewerFiles();

} // namespace demodata
