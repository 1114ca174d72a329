#pragma once
// The chapter 4 start's fixture game folder, written over the demo game
// folder (demodata --colosseum <folder> after --game): room 0x150
// ("data/st1/r150.dat") on the battle room's floor with enemy set 0 of one
// em0100 (armed round the floor's middle once the script enables it), restart
// points 0-2, the boss's and its heads' demo packs (DemoEm0100.h) and the
// platform gm0136's pack (the demo figure); the zone's posts gm0138
// (entries 0-5, on a ring of 30 round the middle), the debris packs of
// gm0135/gm013c/gm013d (slabs with a standing surface), the boss's small parts
// em0101/em0104-em0107 (its summons em0106 among them) and the final blow's
// prop et0066 (the demo figure).

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kColosseumRoom = 0x150;
inline constexpr char kColosseumRoomPath[] = "data/st1/r150.dat";
inline constexpr char kColosseumBossPath[] = "data/em/em0100.dat";
inline constexpr char kColosseumHeadAPath[] = "data/em/em0102.dat";
inline constexpr char kColosseumHeadBPath[] = "data/em/em0103.dat";
inline constexpr char kColosseumPlatformPath[] = "data/gm/gm0136.dat";
inline constexpr std::uint32_t kColosseumBossId = 0x20100;
inline constexpr char kColosseumPostPath[] = "data/gm/gm0138.dat";
inline constexpr const char* kColosseumDebrisPaths[3] = {"data/gm/gm0135.dat", "data/gm/gm013c.dat",
                                                         "data/gm/gm013d.dat"};
inline constexpr std::uint32_t kColosseumPostId = 0x50138;
// The final blow's paired prop et0066 (the demo figure; its motions are the
// boss pack's).
inline constexpr char kColosseumPropPath[] = "data/et/et0066.dat";

// "colosseum-final-settings.txt": room 0x150 at its boss phase on difficulty
// 4 with the platform and the prop preloaded, the hit at frame
// kColosseumHitFrame that leaves the boss one hit point, and a pad pressing
// Y and B (the final blow's prompt kind 2) every kColosseumPressStep frames
// from kColosseumPressFrom.
inline constexpr char kColosseumFinalSettingsName[] = "colosseum-final-settings.txt";
inline constexpr int kColosseumHitFrame = 900, kColosseumPressFrom = 920, kColosseumPressStep = 40;
// The same without the pad (the prompt stays offered).
inline constexpr char kColosseumOfferSettingsName[] = "colosseum-offer-settings.txt";

fixtures::Bytes ColosseumRoomPack();
std::vector<cGameFile> DemoColosseumFiles();

} // namespace demodata
