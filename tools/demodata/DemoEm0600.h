#pragma once
// em0600's packs, laid out as the object file manager finds them under
// data/: "em/em0600.dat", a box body on bones 0-27 (the body and fade
// spheres' bones), 75 (the weapon's), 100-106 (the limbs') and 150, with 22
// meshes (the armour's and the scrolled ones), a texture, "em0600.eff", one
// motion for each of its actions' groups (the idle 000 and the overlay 906,
// the flinches 905/214/908, the arm cycle 10e/110/111/10f, the front blast
// 101 with flag 6 over frames kEm0600FlagFrom to kEm0600FlagTo, the pods
// 13e with flag 6 over kEm0600PodFrom to kEm0600PodTo, a kind-1 window on
// bone 6, the summon 130-132; the part
// assaults' 100, the stages' 010-014, 20e, 20f and 13a-13d, the hold's and
// throw's 133-137, 206, 209-20d and 213, the stagger's 200-204, the phase
// drop 211 with flags 30, 31 and 2 before flags 5 and 6 (kEm0600LateFrom to
// kEm0600LateTo), the finale's 300-305 and the overlays 900-912), each with
// its _0 and _1 sequences; "em/em0601.dat", a limb box on bones 0 and 5-11
// (bone 10 the face mount) with two meshes and the motions of the limb table
// for every variant digit; "em/em060c.dat", a face box on bones 0 and 400
// (the muzzle) with meshes 0-7, its idle, the typed motions 016/017 (flag 6
// over frames kEm0600FlagFrom to kEm0600FlagTo), 010, 013, 018, 100, 101 and
// the blinks 102/103, and the floating head's 001, 020 (flag 3 and a
// kind-1 window on bone 0), 110 (flag 6), 111, 112, 113 and 114. The texture is a slate blue (kEm0600Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0600PackPath[] = "data/em/em0600.dat";
inline constexpr char kEm0601PackPath[] = "data/em/em0601.dat";
inline constexpr char kEm060cPackPath[] = "data/em/em060c.dat";
// The companions' packs go beside them, "data/em/NAME.dat".
inline constexpr std::uint32_t kEm0600Argb = 0xFF3A5A8Au;
inline constexpr int kEm0600FlagFrom = 10, kEm0600FlagTo = 14;
// The pods' flag 6 runs longer: the launch throws one every 15 frames while
// it holds, three in all.
inline constexpr int kEm0600PodFrom = 10, kEm0600PodTo = 45;
// The late flags of a motion that raises flags in two windows.
inline constexpr int kEm0600LateFrom = 18, kEm0600LateTo = 22;
inline constexpr int kEm0600MotionFrames = 30, kEm0601MotionFrames = 20;

// The body's pack; without bone `missingBone` (-1: all there), without its
// motions, or without its bank (tests of the missing pieces).
fixtures::Bytes Em0600Pack(int missingBone = -1, bool motions = true, bool bank = true);
fixtures::Bytes Em0601Pack(bool motions = true);
fixtures::Bytes Em060cPack(bool motions = true, bool bank = true);
// A companion's pack ("NAME.dat" of a box on bone 0 with its idle 000 and
// its bank "NAME.eff").
fixtures::Bytes Em0600CompanionPack(const char* name);
// em0608's: a box on bone 0, its crawl 000 (kEm0608CrawlFrames, played
// once), the bank.
inline constexpr int kEm0608CrawlFrames = 40;
fixtures::Bytes Em0608Pack();
// em060a's, the demo's roller: a box kEm060aHalf on each side of its centre
// on bone 0, kEm060aHalf up, an orange texture (kEm060aArgb), its idle 000.
inline constexpr float kEm060aHalf = 3.0f;
inline constexpr std::uint32_t kEm060aArgb = 0xFFD07020u;
fixtures::Bytes Em060aPack();
// em0603's: part i on bone i + 1 (four columns of four, kEm0603PartStep
// apart, the first row kEm0603PartStep up), its bob bone 17 + i on it, its
// three meshes i, i + 16 and i + 32 on the bob bone; the collapse 501 and
// the bank.
inline constexpr float kEm0603PartStep = 8.0f;
// With `collision`, a collision of one floor quad a part (group i: part i).
fixtures::Bytes Em0603Pack(bool collision = false);
// em0609's: a box on bone 0, its crawl 000 (30 frames, looping, a kind-1
// window on bone 0 over the flag frames), the turn layers 001 and 002, the
// bank.
fixtures::Bytes Em0609Pack();
// em0604's (or em060f's): the checkpoint bones 2-7 kEm0604Step apart along
// x, the goal bone 8 kEm0604GoalX out, meshes 0-2, the bank, (em0604's
// alone) the course motion 000 and the collision: one floor quad in group
// g for each section g, kEm0604SectionsY below the course.
inline constexpr float kEm0604Step = 20.0f, kEm0604GoalX = 150.0f, kEm0604SectionsY = -500.0f;
inline constexpr int kEm0604Sections = 7;
fixtures::Bytes Em0604Pack(const char* name = "em0604");
// em0606's: bones 0 and 100-106 (the limbs'), its rise 000, hold 001
// (looping), finale 002 (kEm0606FinaleFrames) and follow 004, the bank.
inline constexpr int kEm0606FinaleFrames = 600;
fixtures::Bytes Em0606Pack();
// em0605's: bones 0 and 51 (the control bone), meshes 0-3, its first motion
// 20a (kEm0605PlayFrames) and the loop 20b, the bank; em0610's ("em0610")
// has its own model and bank and em0605's motions under their names.
inline constexpr int kEm0605PlayFrames = 30;
fixtures::Bytes Em0605Pack(const char* name = "em0605");

// In room 0x191 (DemoWeaponFamilies.h) set kEm0600Set holds one em0600 40
// units ahead of the player's start, in the camera's view, facing away
// (its load faces +z); the settings file ("demo-em0600-settings.txt") arms
// that set alone and walks the player back toward -z by kEm0600Walk a frame
// (to the room's wall, 29 out): the boss turns half a degree a frame until
// it faces the player's bearing from the arena's centre (the origin), then
// decides.
inline constexpr int kEm0600Set = 26;
inline constexpr char kEm0600SettingsName[] = "demo-em0600-settings.txt";
inline constexpr float kEm0600At[3] = {0.0f, 0.0f, 40.0f};
inline constexpr float kEm0600Walk = 0.25f;
fixtures::EtbSetSpec Em0600Set();
std::string Em0600SettingsText();
// The developer boss arena ("demo-bossarena-settings.txt"): the same set,
// the boss's id and its first action (2: the trio assault and its volley).
inline constexpr char kBossArenaSettingsName[] = "demo-bossarena-settings.txt";
inline constexpr int kBossArenaFirstAction = 2;
std::string BossArenaSettingsText(int firstAction = kBossArenaFirstAction);
// The arena with the front blast (4) first ("demo-bossarena-blast-settings.txt").
inline constexpr char kBossArenaBlastSettingsName[] = "demo-bossarena-blast-settings.txt";
inline constexpr int kBossArenaBlastAction = 4;
// The arena with the roller launch (5) first
// ("demo-bossarena-rollers-settings.txt"): three em060a fly out to the
// sphere of radius 58.5, roll after the player and fade.
inline constexpr char kBossArenaRollerSettingsName[] = "demo-bossarena-rollers-settings.txt";
inline constexpr int kBossArenaRollerAction = 5;
// Its packs (the body's, the limbs', the faces' and the companions') and
// the settings files.
std::vector<cGameFile> DemoEm0600Files();

} // namespace demodata
