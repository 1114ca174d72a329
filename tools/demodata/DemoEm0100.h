#pragma once
// em0100's packs, laid out as the object file manager finds them under
// data/: "em/em0100.dat", a box boss on the bones its volumes, heads and
// parts read (0-4, 15-17 the limbs, 28-37 the tail, 38 and 40 the heads'
// copies, 42 em0101's, 43 the weapon's, 46-48 and 68-70 the necks), a
// texture, "em0100.eff", the idles 000 (looped) and 021 and the ground
// fight's motions (the raised stance's 020-02f and 15c-167, the perch's
// 006 and 063, the turns 024/025, strikes 049-04f, head attacks
// 050-05c and 150-15b, far attacks 061, 173 and 191, sweeps 180-18f, the
// strong attack 190, the bite 200 and the hold 330-333) with their
// sequences' flags and windows; "em/em0102.dat"
// with head A's box on bones 0-8 and the heads' motions 000, 001 and 061
// (sequence 0: one window of kind 3 on bone 7); "em/em0103.dat" with head
// B's box. Its texture is a solid copper (kEm0100Argb).

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0100PackPath[] = "data/em/em0100.dat";
inline constexpr char kEm0102PackPath[] = "data/em/em0102.dat";
inline constexpr char kEm0103PackPath[] = "data/em/em0103.dat";
inline constexpr char kEm0101PackPath[] = "data/em/em0101.dat";
inline constexpr char kEm0104PackPath[] = "data/em/em0104.dat";
inline constexpr char kEm0107PackPath[] = "data/em/em0107.dat";
inline constexpr char kEm0105PackPath[] = "data/em/em0105.dat";
inline constexpr char kEm0106PackPath[] = "data/em/em0106.dat";
inline constexpr std::uint32_t kEm0100Argb = 0xFFB87333u;

fixtures::Bytes Em0100Pack();
// The body's three cloths (and its second version's): a chain of two links
// back from bone 1 each (bones 50-55), "em0100_0_0.clp" to "em0100_0_2.clp".
void AddEm0100ClothBones(std::vector<cFigureBone>& bones);
void AddEm0100Cloths(std::vector<fixtures::DatMember>& members);
// Head A's pack (with both heads' motions) and head B's.
fixtures::Bytes Em0102Pack();
fixtures::Bytes Em0103Pack();
// The small parts: em0101 (bones 0, 1, 5 and 60 for its em0107), em0104
// (the raised and sweep motions it plays), em0107, em0105 (boxes) and
// em0106 (its strike 000 with a sequence).
fixtures::Bytes Em0101Pack();
fixtures::Bytes Em0104Pack();
fixtures::Bytes Em0107Pack();
fixtures::Bytes Em0105Pack();
fixtures::Bytes Em0106Pack();
// A falling debris piece gm0135/gm013c/gm013d (tag "gm0135" ...): a slab of
// the half size and height whose top is its collision surface, a standing
// place once it has landed.
inline constexpr float kDebrisHalf = 3.0f, kDebrisTop = 1.5f;
fixtures::Bytes DebrisPack(const char* tag);

// In room 0x191 (DemoWeaponFamilies.h) set kEm0100Set holds one em0100 20
// units from the player's start; the settings file
// ("demo-em0100-settings.txt") arms that set alone.
inline constexpr int kEm0100Set = 16;
inline constexpr char kEm0100SettingsName[] = "demo-em0100-settings.txt";
inline constexpr float kEm0100At[3] = {0.0f, 0.0f, 20.0f};
// The boss's frame of its final stance, the frame of play of the hit that
// leaves it one hit point, and that hit.
inline constexpr int kEm0100FinalFrame = 1800, kEm0100FinalHitFrame = 2400, kEm0100FinalHit = 149999;
fixtures::EtbSetSpec Em0100Set();
std::string Em0100SettingsText();
// Its packs and the settings file.
std::vector<cGameFile> DemoEm0100Files();

} // namespace demodata
