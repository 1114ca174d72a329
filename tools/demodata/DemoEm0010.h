#pragma once
// The drones' packs, laid out as the object file manager finds them under
// data/: "em/em0013.dat" (the models "em0010" (small) and "em0011"
// (large): boxes on bones 0, 6, 12-17, meshes 0-5 (0 the core, 1 the outer
// shell, 2-5 the fins), a texture each; the motions the hover, leader,
// follower, flinch and death actions play with their sequences, and
// "em0013.eff") and the
// banks "em/em0010.dat" .. "em/em0012.dat" (an "em001N.eff" each). The
// small drone's texture is a solid cyan (kEm0010Argb), the large one's
// orange (kEm0011Argb), to be told from the room.
//
// In room 0x191 (DemoWeaponFamilies.h) set kEm0010Set hovers ahead of the
// player's start: two em0010 (variants 0 and 2) and one em0012, the leader
// that flies in with its ring of followers. The settings file
// ("demo-em0010-settings.txt") starts there with only that set armed; at
// kEm0010StormFrame the leader calls its storm (action kEm0010StormAction,
// scripted: the demo player earns it no anger), and from kEm0010KillFrame
// scripted hits of kEm0010KillHit, ten frames apart, take the two drones
// and then the leader, whose followers die with it: they burst and the set
// clears.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0013PackPath[] = "data/em/em0013.dat";
inline constexpr int kEm0010Meshes = 6;
inline constexpr std::uint32_t kEm0010Argb = 0xFF30D0E0u;
inline constexpr std::uint32_t kEm0011Argb = 0xFFF08020u;

inline constexpr char kEm0010SettingsName[] = "demo-em0010-settings.txt";
inline constexpr int kEm0010Set = 5;
inline constexpr int kEm0010StormFrame = 900, kEm0010StormAction = 52;
inline constexpr int kEm0010KillFrame = 1150, kEm0010KillHit = 5000;
// The set's drones: id, variant, where they hover (yaw in steps of 2
// degrees: 90 faces the player).
struct cEm0010Placement {
    std::uint32_t id;
    int variant;
    float at[3];
    std::int8_t yaw;
};
inline constexpr cEm0010Placement kEm0010Placements[3] = {
    {0x20010, 0, {-3.0f, 2.5f, 9.0f}, 90}, {0x20010, 2, {3.0f, 2.5f, 9.0f}, 90}, {0x20012, 0, {0.0f, 4.0f, 14.0f}, 90}};

// The model of the id (0x20010 small, any other large) with the bones of
// these ids (fewer for tests) and its first `meshes` meshes.
fixtures::Bytes Em0010Model(bool large, const std::vector<int>& boneIds = {0, 6, 12, 13, 14, 15, 16, 17},
                            int meshes = kEm0010Meshes);
// "em0013.dat" with these two models (and, when asked, its motions).
fixtures::Bytes Em0013PackWith(fixtures::Bytes small, fixtures::Bytes large, bool motions = true);
fixtures::Bytes Em0013Pack();
// The bank pack "em001N.dat" of the id (0x20010-0x20012).
fixtures::Bytes Em0010BankPack(std::uint32_t id);
fixtures::EtbSetSpec Em0010Set();
std::string Em0010SettingsText();
// The four packs and the settings file at their paths.
std::vector<cGameFile> DemoEm0010Files();

} // namespace demodata
