#pragma once
// em0500's packs, laid out as the object file manager finds them under
// data/: "em/em0500.dat", a box body on bones 0-26 (1-26 its limbs, where
// the nine damage volumes lie), 70-90 (the strands' bones) and 91, a
// texture, "em0500.eff", "em0500.exp", the two cloth files (a small chain
// each) and the
// motions: the idle 000 and the overlay 001, the guard 002/003, the
// counter 004, the moves 020-023 and 028, the lunge 024, the swipes 025-027
// and the body attacks 040-044, 04e, 058, 059 (a kind-1 window on bone 10 over frames kEm0500StrikeFrom to
// kEm0500StrikeTo, sequence flag 4 over their last ten frames), the
// long attacks 046-048, 04b-04d, 050-053 and 056 with the beam's aim
// layers 054/055 (the beam 053 aims and
// strikes under flags 3 and 6 over frames 5-30, 04b and 048 fire under
// flag 6 over frames 10-12), the reactions 080-088/08a and the stagger 09a (flag 4 over its last ten
// frames); "em/em0501.dat" to "em/em0503.dat", a strand of three links on
// bones 0-3 with its ".clp". Its texture is a deep violet (kEm0500Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0500PackPath[] = "data/em/em0500.dat";
inline constexpr std::uint32_t kEm0500Argb = 0xFF5B2C83u;
inline constexpr int kEm0500StrikeFrom = 10, kEm0500StrikeTo = 20;
// The attacks' and reactions' length in frames.
inline constexpr int kEm0500AttackFrames = 40;
// The stagger 09a (slow motion under flag 6 at frame 5, the refill over
// its last ten frames), the scripted motions and the two last parts of the
// phase shifts (133, 144).
inline constexpr int kEm0500StaggerFrames = 100, kEm0500ScriptFrames = 10, kEm0500ShiftFrames = 1200;
// "em/em0510.dat": em0500's body (with bones 12 and 153), its motions as
// the copies "em0500_NNN" and em0510's own "em0510_NNN" (the moves, the
// blows with flag 6 over frames 20-21, the rush 100/105/106, the clash
// 101-104, the overlays 900-904).
inline constexpr char kEm0510PackPath[] = "data/em/em0510.dat";
fixtures::Bytes Em0510Pack();
// em0510's held prop es0024 ("data/es/es0024.dat"): a small box.
fixtures::Bytes Es0024Pack();
// The strand packs written (em0501 + i for i below this).
inline constexpr int kEm0500StrandPacks = 3;

// Its expression ("em0500.exp", "em0510.exp" in the large form) sets the
// local x of bone 91 to this.
inline constexpr int kEm0500ExpressionBone = 91;
inline constexpr float kEm0500ExpressionX = 0.25f;
// Without its extras: no cloth files, effect bank or expression.
fixtures::Bytes Em0500Pack(bool withExtras = true);
// The player's motions of its paired actions (351-362), kept in its pack
// as "pl0010_NNN.mot", each kEm0500PairedFrames long: the pack with them
// (room 0x530's folder writes it; the other demos keep the plain pack).
inline constexpr int kEm0500PairedMotions[] = {
    0x785, 0x786, 0x787, 0x788, 0x789, 0x78a, 0x78b, 0x78c, 0x78d, 0x78e, 0x790, 0x791, 0x792, 0x793,
    0x950, 0x951, 0x952, 0x953, 0x954, 0x956, 0x957, 0x960, 0x961, 0x962, 0x963, 0x970, 0x971, 0x972,
    0x973, 0x974, 0xb01, 0xb08, 0xb0d, 0xb0e, 0xb0f, 0xc16};
inline constexpr int kEm0500PairedFrames = 30;
fixtures::Bytes Em0500PairedPack();
// The strand pack of id em0501 + i (i 0-6; no ".clp" when withCloth is
// false).
fixtures::Bytes Em0501Pack(int i, bool withCloth = true);

// "em/em0508.dat": a box prop with its one motion 000 of kEm0508Frames
// frames and its sequence, raising flag 7 from frame hideFrom (none when
// negative).
inline constexpr int kEm0508Frames = 30;
fixtures::Bytes Em0508Pack(float hideFrom = -1.0f);

// In room 0x191 (DemoWeaponFamilies.h) set kEm0500Set holds one em0500 14
// units ahead of the player's start; the settings file
// ("demo-em0500-settings.txt") arms that set alone.
inline constexpr int kEm0500Set = 21;
inline constexpr char kEm0500SettingsName[] = "demo-em0500-settings.txt";
inline constexpr float kEm0500At[3] = {0.0f, 0.0f, 14.0f};
fixtures::EtbSetSpec Em0500Set();
std::string Em0500SettingsText();
// Set kEm0510Set holds its large variant em0510 at the same point (its
// settings file "demo-em0510-settings.txt" arms that set alone).
inline constexpr int kEm0510Set = 33;
inline constexpr char kEm0510SettingsName[] = "demo-em0510-settings.txt";
fixtures::EtbSetSpec Em0510Set();
std::string Em0510SettingsText();
// The developer boss arena's settings: the set of em0500 or em0510 alone
// with "[DEV_BOSS] 20500" or "20510" and the first action (em0500 the
// swipe 6; em0510 the ground bursts 22 or the aimed beam 23, which no
// decision of its own starts).
inline constexpr char kBossArenaEm0500SettingsName[] = "demo-bossarena-em0500-settings.txt";
inline constexpr char kBossArenaEm0510SettingsName[] = "demo-bossarena-em0510-settings.txt";
inline constexpr char kBossArenaEm0510BeamSettingsName[] = "demo-bossarena-em0510-beam-settings.txt";
inline constexpr int kBossArenaEm0500Action = 6, kBossArenaEm0510Action = 22, kBossArenaEm0510BeamAction = 23;
std::string BossArenaEm0500SettingsText(bool large, int firstAction);
// Its packs, em0510's and the settings files.
std::vector<cGameFile> DemoEm0500Files();

} // namespace demodata
