#pragma once
// The player's motions with a held object: the pick-up and the loose
// weapon's spin in "pl0010.dat" (00a, 00b, 064), the default set
// (840-845) and the gimmick throw (160, "_6.seq"), the wp0101 group's moves
// in "wp012e.dat" (820-82a) and the gimmick objects' in "gm0189.dat" and
// "gm018a.dat", each with its "_0.seq" unless said. The demo packs and the player tests' fixture packs
// carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kBorrowedHitFrames = 24;
inline constexpr float kBorrowedChainFrom = 8.0f;  // A6 of the hits, 8-12
inline constexpr float kBorrowedChainTo = 12.0f;
inline constexpr float kBorrowedBreakFrom = 14.0f;  // B14 of the hits, 14-16
inline constexpr float kBorrowedBreakTo = 16.0f;
inline constexpr int kPickupFrames = 30;
inline constexpr float kPickupTake = 12.0f;  // B12 (with B31: into the hand)

// "pl0010_NNN.mot" members of "wp012e.dat" and the ones of "pl0010.dat".
std::vector<fixtures::DatMember> BorrowedWeaponMembers();
std::vector<fixtures::DatMember> BorrowedOwnMembers();
// "wp0162.dat": the heavy weapons' string, lift, carry and throw.
std::vector<fixtures::DatMember> BorrowedHeavyMembers();
// "wp012f.dat": the shield's strikes, throw and catch (810-818).
std::vector<fixtures::DatMember> BorrowedShieldMembers();
// wp0170's strings: "wp0170.dat".
std::vector<fixtures::DatMember> BorrowedWp0170Members();
// "wp0106.dat": the rapid fire's stages (880-889).
std::vector<fixtures::DatMember> BorrowedRapidMembers();
// "wp010d.dat": the chains and kicks (860-867).
std::vector<fixtures::DatMember> BorrowedChainMembers();
// "wp0107.dat": the slash and the kick (85a-85d).
std::vector<fixtures::DatMember> BorrowedSlashMembers();
// "wp0103.dat": the gun's shots and their aim layers (831-83e).
std::vector<fixtures::DatMember> BorrowedGunMembers();
// "gm0189.dat" (871-873) or "gm018a.dat" (870).
std::vector<fixtures::DatMember> BorrowedGimmickMembers(bool gm018a);

} // namespace demodata
