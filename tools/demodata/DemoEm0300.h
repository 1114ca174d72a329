#pragma once
// em0300's packs, laid out as the object file manager finds them under
// data/: "em/em0300.dat", a box body on bones 0-13 (1-12 its segments' and
// hub's bones, 13 the weapon's), a texture, "em0300.eff" and the idle 000
// and spins 112/113; "em/em0301.dat", a segment box on bones 0, 1 and 25
// (where faces and striking parts hang) with its kinds 000, 001, 011;
// "em/em0302.dat", a face box on bones 0 and 50 with its idles 000/001/012,
// the swing 100 (a kind-3 window on bone 50 over frames kEm0300StrikeFrom
// to kEm0300StrikeTo, sequence flag 2 over its last ten frames), the
// thrust 101, the sweep 106, the shot 105 (flag 6 over frames 20-24) and
// the spins 112; "em/em0303.dat", a striking box on bones 0, 53, 54 and 61
// with its idles 000-002, the stance turns 006-00a, the aimed strike 102
// (flag 3 throughout, a kind-1 window on bone 53) with its layers 100/101,
// the strikes 103-10e and 117/118 (flag 6 over frames 20-24 of 10a and
// 10e) and the double 111. Its texture is a slate blue (kEm0300Argb).

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0300PackPath[] = "data/em/em0300.dat";
inline constexpr char kEm0301PackPath[] = "data/em/em0301.dat";
inline constexpr char kEm0302PackPath[] = "data/em/em0302.dat";
inline constexpr char kEm0303PackPath[] = "data/em/em0303.dat";
inline constexpr std::uint32_t kEm0300Argb = 0xFF4A6FA5u;
inline constexpr int kEm0300StrikeFrom = 15, kEm0300StrikeTo = 25;
// The part attacks' length in frames.
inline constexpr int kEm0300AttackFrames = 40;

// A motion of a three-faced boss's pack: its frames and loop, the flags its
// sequences hold over [from, to), one attack window of a kind on a bone
// over the strike frames (kind 0: none), and how many sequences (_0, _1
// ...) it has; a second flag window.
struct cThreeFacedMotion {
    int number, frames;
    bool loop = false;
    std::uint32_t flags = 0;
    float from = 0.0f, to = 0.0f;
    int windowKind = 0, windowBone = 0;
    int sequences = 1;
    std::uint32_t lateFlags = 0;
    float lateFrom = 0.0f, lateTo = 0.0f;
};
// The pack's names: "<model>.wmb"/".wtb", motions "<motion>_NNN.mot"
// and their sequences "<sequence>_NNN_k.seq" (null: the motion's prefix),
// the texture's colour, the effect bank's member (null: none).
struct cThreeFacedPackSpec {
    const char* modelPrefix;
    const char* motionPrefix;
    std::uint32_t argb;
    const char* bankName;
    const char* sequencePrefix = nullptr;
    // Its collision file 0 ("<model>.col"; null: none).
    const fixtures::Bytes* collision = nullptr;
    // Its expression ("<model>.exp"; null: none).
    const fixtures::Bytes* expression = nullptr;
};
// A pack of box meshes on the bones with the motions (and the player's
// motions of its holds, "pl0010_NNN").
fixtures::Bytes ThreeFacedPack(const cThreeFacedPackSpec& spec, const std::vector<cFigureBone>& bones,
                               const std::vector<cFigureBox>& boxes, const std::vector<cThreeFacedMotion>& motions,
                               const std::vector<cThreeFacedMotion>& playerMotions = {});
// Sequence flag n is bit 31 - n of the flag word.
constexpr std::uint32_t ThreeFacedFlag(int n)
{
    return 0x80000000u >> n;
}

fixtures::Bytes Em0300Pack();
fixtures::Bytes Em0301Pack();
fixtures::Bytes Em0302Pack();
fixtures::Bytes Em0303Pack();

// em0300's seed, sprouts and crawler: "em/em0306.dat", a seed box on bones
// 0 and 8 (where the sprouts grow) with its flight 000, landing 001 and
// sprouting 002; "em/em0307.dat", a sprout box with its emerges 000-003
// and sways 004-007 (a window on bone 0 over the strike frames);
// "em/em0308.dat", two blade boxes on a chain of bones 0-14 one unit apart
// along z (a host for the crawler in tests), no motion.
inline constexpr char kEm0306PackPath[] = "data/em/em0306.dat";
inline constexpr char kEm0307PackPath[] = "data/em/em0307.dat";
inline constexpr char kEm0308PackPath[] = "data/em/em0308.dat";
inline constexpr int kEm0307Frames = 30;
fixtures::Bytes Em0306Pack();
fixtures::Bytes Em0307Pack();
fixtures::Bytes Em0308Pack();
// The mount em0305 for the tests (not in the demo's files): four boxes,
// meshes 0-3 (the whole and broken looks), on bones 0 and 1 (the weapon's),
// its poses 000-003 and its motion 010.
inline constexpr char kEm0305PackPath[] = "data/em/em0305.dat";
fixtures::Bytes Em0305Pack();
// A ring for the boss's rings: a flat box on bone 0 (its top kGm0370Top
// above the ring's place, over the floor it stands on), the motions the
// boss asks of it and a collision floor over its top.
inline constexpr char kGm0370PackPath[] = "data/gm/gm0370.dat";
inline constexpr float kGm0370Half = 12.0f, kGm0370Top = 2.0f;
fixtures::Bytes Gm0370Pack();

// The lurker em0304 each ring carries ("em/em0304.dat"): a brown box on
// bones 0, 20, 40, 43 and 53 (or the root alone), its bank, its idle 000,
// start 001, dormant 003 and strikes 101-103 (one window each on bone 53
// over frames kEm0304StrikeFrom to kEm0304StrikeTo).
inline constexpr char kEm0304PackPath[] = "data/em/em0304.dat";
inline constexpr int kEm0304StrikeFrames = 20, kEm0304StrikeFrom = 5, kEm0304StrikeTo = 15;
fixtures::Bytes Em0304Pack(bool allBones = true);

// In room 0x191 (DemoWeaponFamilies.h) set kEm0300Set holds one em0300
// lying on its side (variant 1: it fights without a ring) 40 units from
// the player's start; the settings file ("demo-em0300-settings.txt") arms
// that set alone.
inline constexpr int kEm0300Set = 18;
// The developer boss arena's em0300: set kEm0300ArenaSet of room 0x191
// holds it standing (variant 0) at the same place; its settings add
// "[DEV_BOSS] 20300" and its first action, the face swing (2).
inline constexpr int kEm0300ArenaSet = 52;
inline constexpr char kBossArenaEm0300SettingsName[] = "demo-bossarena-em0300-settings.txt";
inline constexpr int kBossArenaEm0300Action = 2;
// The arena with a ring: set kEm0300RingArenaSet holds the standing boss
// and a gm0370 ring under the player's start; its settings ("demo-bossarena-em0300-ring-settings.txt") name
// the boss but no first action, and a jump of the player onto the ring
// (frames kEm0300RingJumpAt and twice that): the boss binds the ring the
// player stands on and chooses its attacks itself.
inline constexpr int kEm0300RingArenaSet = 53;
inline constexpr int kEm0300RingJumpAt = 120;
// Two strikes at the ring's hurt sphere (10 under its bone 0, clear of the
// player on it): type 330 at kGm0370SparedAt, which it does not take, then
// type 403 at kGm0370BrokenAt, which breaks it.
inline constexpr int kGm0370SparedAt = 300, kGm0370BrokenAt = 330;
inline constexpr int kGm0370SparedType = 330, kGm0370BreakType = 403;
inline constexpr char kBossArenaEm0300RingSettingsName[] = "demo-bossarena-em0300-ring-settings.txt";
inline constexpr char kEm0300SettingsName[] = "demo-em0300-settings.txt";
// The same set with the boss's stage: 1 its front face goes down, 2 the
// face is destroyed, once its start delay has passed.
inline constexpr char kEm0300DownSettingsName[] = "demo-em0300-down-settings.txt";
inline constexpr char kEm0300DestroyedSettingsName[] = "demo-em0300-destroyed-settings.txt";
inline constexpr float kEm0300At[3] = {0.0f, 0.0f, 40.0f};
fixtures::EtbSetSpec Em0300Set();
std::string Em0300SettingsText();
fixtures::EtbSetSpec Em0300ArenaSet();
std::string BossArenaEm0300SettingsText();
fixtures::EtbSetSpec Em0300RingArenaSet();
std::string BossArenaEm0300RingSettingsText();
std::string Em0300StageSettingsText(int stage);
// Its packs and the settings file.
std::vector<cGameFile> DemoEm0300Files();

} // namespace demodata
