#pragma once
// em0200's packs, laid out as the object file manager finds them under
// data/: "em/em0200.dat", a box body on bones 0-83 (the arms' mounts 17 and
// 42, the core's 56, the held prop's 57, the wrists 10 and 35, the chest
// 77 and 80-83) with meshes 0-12, a texture, "em0200.eff" and the motions
// 001 (looped; its sequence holds flag 27 and one window of type 1 on bone
// 10), 002 and 500; "em/em0201.dat" and "em/em0202.dat", the arms' boxes
// on bones 0-53 (nail meshes 0-3 on bones 50-53, their broken meshes 4-7)
// with the idle 001, 003 and the reactions 104, 10f and 110;
// "em/em0204.dat", the core on bones 0-12 with meshes 0-6 and its rest 001
// and flinches 143/144; "em/em020c.dat" (the weak points and nails, with
// their bank and their motion 000) and
// "em/em0203.dat", one box each; "em/em0205.dat", the overlay on the
// body's bones (meshes 0-3 on bones 7, 32, 10 and 35); "em/em0208.dat",
// ten small boxes on its root with the poses 00a and 114. Its texture is a
// magenta (kEm0200Argb). "et/et0061.dat" is the tear-off struggles' prop
// (a green box on its grip, bone 1, with a bank); its motions, one set of
// grabs, holds and mash moves per motion set, are em0200's
// ("em0200.dat\et0061_2xx.mot"), each putting the grip at its set's place.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0200PackPath[] = "data/em/em0200.dat";
inline constexpr char kEm0201PackPath[] = "data/em/em0201.dat";
inline constexpr char kEm0202PackPath[] = "data/em/em0202.dat";
inline constexpr char kEm0203PackPath[] = "data/em/em0203.dat";
inline constexpr char kEm0204PackPath[] = "data/em/em0204.dat";
inline constexpr char kEm020cPackPath[] = "data/em/em020c.dat";
inline constexpr char kEm020aPackPath[] = "data/em/em020a.dat";
inline constexpr char kEm0209PackPath[] = "data/em/em0209.dat";
inline constexpr char kEm020bPackPath[] = "data/em/em020b.dat";
inline constexpr char kEm0206PackPath[] = "data/em/em0206.dat";
inline constexpr char kEm0207PackPath[] = "data/em/em0207.dat";
inline constexpr int kEm020aCatchBone = 10;
inline constexpr char kEm0205PackPath[] = "data/em/em0205.dat";
inline constexpr char kEm0208PackPath[] = "data/em/em0208.dat";
inline constexpr char kEm020dPackPath[] = "data/em/em020d.dat";
inline constexpr std::uint32_t kEm0200Argb = 0xFFD040B0u;
inline constexpr char kEt0061PackPath[] = "data/et/et0061.dat";
inline constexpr std::uint32_t kEt0061Argb = 0xFF30D050u;
// The prop's grip: set 0's place in the prop's model (1.2 further along x
// per set); at the scale of 5 the boss gives them the three stand before
// its body on the player's side, 6 units apart, above the player's head.
inline constexpr int kEt0061GripBone = 1;
inline constexpr float kEt0061Grip[3] = {-1.2f, 2.6f, -1.6f};

fixtures::Bytes Em0200Pack();
// An arm's pack: side 1 em0201, 2 em0202.
fixtures::Bytes Em0200ArmPack(int side);
fixtures::Bytes Em0203Pack();
fixtures::Bytes Em0204Pack();
fixtures::Bytes Em020cPack();
// em020a, the catcher: its rest, bites and struggle under "em020a.dat".
fixtures::Bytes Em020aPack();
// em0209, the flyers: their flights 001-011 with one window each and a bank.
fixtures::Bytes Em0209Pack();
// em020b, the seeker bombs: motions 000-002 and a bank.
fixtures::Bytes Em020bPack();
// em0206 and em0207, the small enemies: one box each.
fixtures::Bytes Em0206Pack();
fixtures::Bytes Em0207Pack();
fixtures::Bytes Em0205Pack();
fixtures::Bytes Em0208Pack();
// em020d, the display body: em0200's model, bank, idle 002 and extra 500
// under "em020d.dat".
fixtures::Bytes Em020dPack();
fixtures::Bytes Et0061Pack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm0200Set holds one em0200 40
// units from the player's start; the settings file
// ("demo-em0200-settings.txt") arms that set alone.
inline constexpr int kEm0200Set = 17;
inline constexpr char kEm0200SettingsName[] = "demo-em0200-settings.txt";
// The same with the A arm laid down (action 21: its motion 20d lays the
// wrist at kEm0200HandDown, before the player) as soon as the boss stands,
// before its first attack can slow the world
// ("demo-em0200-tearoff-settings.txt", --demo em0200-tearoff): developer
// hits from frame 2 take the weak points one a frame, the A wrist's (slot
// 2) last; the boss offers the tear-off prompt (kind 2) and the pad's Y and
// B take it at kEm0200TakeFrame: the player's hold (313) and the boss's
// struggle (51) play their 180 frames and the A arm comes off.
inline constexpr char kEm0200TearOffSettingsName[] = "demo-em0200-tearoff-settings.txt";
inline constexpr int kEm0200TearOffFrame = 1, kEm0200ArmDownAction = 21;
inline constexpr int kEm0200WeakPointHits = 5, kEm0200WeakPointDamage = 99999;
inline constexpr int kEm0200TakeFrame = 15, kEm0200TakeFrames = 4;
inline constexpr unsigned kEm0200TakeBits = 0xa0;
// The same with the boss put into its finale (action 55)
// ("demo-em0200-finale-settings.txt", --demo em0200-finale): the three
// motions and the 300-frame mash play and the completion word is raised.
inline constexpr char kEm0200FinaleSettingsName[] = "demo-em0200-finale-settings.txt";
inline constexpr int kEm0200FinaleAction = 55;
// The same with the boss put straight into its first tear-off struggle
// (action 51) as it stands, the player at its start: no hold takes the
// player onto the boss, so the view behind the player frames the struggle
// ("demo-em0200-struggle-settings.txt", --demo em0200-struggle).
inline constexpr char kEm0200StruggleSettingsName[] = "demo-em0200-struggle-settings.txt";
inline constexpr int kEm0200StruggleAction = 51;
inline constexpr float kEm0200At[3] = {0.0f, 0.0f, 40.0f};
// Where the arm-down motion (20d) lays the A wrist (bone 10): on the floor
// 3 units before the player's start, within the tear-off prompt's reach.
inline constexpr float kEm0200HandDown[3] = {0.0f, 0.5f, 3.0f};
fixtures::EtbSetSpec Em0200Set();
std::string Em0200SettingsText();
std::string Em0200TearOffSettingsText();
std::string Em0200FinaleSettingsText();
std::string Em0200StruggleSettingsText();
// Its packs and the settings file.
std::vector<cGameFile> DemoEm0200Files();

} // namespace demodata
