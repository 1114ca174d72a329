#pragma once
// The demo event's scene props: es0009 and es0005 ("data/es/es0009.dat",
// "data/es/es0005.dat"), small boxes of four meshes whose mesh 2
// ("esXXXX_lit") and mesh 3 ("esXXXX_mark") are named, taken as actors by
// the demo event (spawned from their packs, standing beside the accessory
// display). Their cut-scene hooks log "[es0009] event 1 begin ..." and
// "[es0009] event end".

#include "demodata/DemoEventActors.h"
#include "demodata/DemoRooms.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::int32_t kDemoEs0009 = 0xb0009, kDemoEs0005 = 0xb0005;
inline constexpr char kDemoEs0009Path[] = "data/es/es0009.dat";
inline constexpr char kDemoEs0005Path[] = "data/es/es0005.dat";
inline constexpr std::uint32_t kDemoEs0009Argb = 0xFFD0A040u, kDemoEs0005Argb = 0xFF60A0D0u;
inline constexpr cDemoMark kDemoEs0009Mark = {66.0f, 0.0f, 6.0f, 3.14159265f};
inline constexpr cDemoMark kDemoEs0005Mark = {61.0f, 0.0f, 6.0f, 3.14159265f};

// The pack of a scene prop box of the id text and colour.
fixtures::Bytes DemoScenePropPack(const char* idText, std::uint32_t argb);
// The demo event's actors and moves take both (DemoEventActors.cpp).
std::vector<cGameFile> DemoScenePropFiles();

} // namespace demodata
