#pragma once
// The demo's em0000 family packs, laid out as the object file manager
// finds them under data/: the soldier ("em/em0000.dat": a figure of boxes
// on a 49-bone skeleton with the bone ids the class reads, 32 meshes with
// the armour pieces apart, a 64 x 64 texture and an empty expression file)
// and the family pack ("em/em000e.dat": a minimal "em0000.eff" and the
// motions of the table below with their sequences); and the placeholder
// model of the core pack, which the family's effect-bank holder shows.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace demodata {

inline constexpr int kSoldierBones = 49;
inline constexpr int kSoldierMeshes = 32;
inline constexpr int kSoldierArmourMeshes = 12;
inline constexpr char kSoldierPackPath[] = "data/em/em0000.dat";
inline constexpr char kFamilyPackPath[] = "data/em/em000e.dat";

// One motion of the family pack "em0000_NNN.mot" and its sequences
// "_0.seq" .. : its frames, whether it loops, the root's travel per frame
// forward, the flag-A bits its sequences hold over [from, to) (none
// without bits), the number of sequences, the root's travel per frame to
// the side (+x) and its turn over the whole motion (radians, about y).
struct cEnemyMotionRow {
    int number;
    int frames;
    bool loop;
    float forward;
    std::uint32_t flagsA;
    float from, to;
    int sequences = 1;
    float sideways = 0.0f;
    float turn = 0.0f;
};
std::span<const cEnemyMotionRow> EnemyMotionRows();

// The soldier with its first `bones` bones and `meshes` meshes (fewer for
// tests).
fixtures::Bytes SoldierModelImage(int bones = kSoldierBones, int meshes = kSoldierMeshes);
fixtures::Bytes SoldierTextureImage();
fixtures::Bytes SoldierPack();
// The same model in a 4 x 4 texture, whose mip chain an instrumented build
// makes in microseconds (fuzz worlds and seeds that bind it often).
fixtures::Bytes SmallTextureSoldierPack();
fixtures::Bytes FamilyMotionImage(const cEnemyMotionRow& row);
// The family pack of these motion rows and, when asked, the strikes; the
// table's rows, the reactions' (DemoEnemyReactions), the strikes and the
// cue table "em0000" (DemoSounds) when not given.
fixtures::Bytes FamilyPack(std::span<const cEnemyMotionRow> rows, bool strikes = false);
fixtures::Bytes FamilyPack();
// The demo's family pack with these motion rows added (a folder of its own
// plays a motion the shared pack leaves out).
fixtures::Bytes FamilyPackAdding(std::span<const cEnemyMotionRow> added);
// The same without the player's halves of the linked actions ("pl0010_"
// members, half the pack): what a soldier without a player reads.
fixtures::Bytes SoldierFamilyPack();
// The family pack of these rows with further members (the strikes of a
// sequence of their own, for fuzz seeds).
fixtures::Bytes FamilyPackWith(std::span<const cEnemyMotionRow> rows, std::vector<fixtures::DatMember> extra);
// "et0000.wmb" and "et0000.wtb" of the core pack.
std::vector<fixtures::DatMember> CoreEnemyMembers();
// The two packs at their paths.
std::vector<cGameFile> DemoEnemyFiles();

} // namespace demodata
