#pragma once
// The demo weapon set ("wp0000.dat"): the twin-piece model of layout A
// (bones 0-22; the pieces' first bones 1, 7, 13 and 18 linked to the
// holder's hands and feet), one box mesh per piece on its first bone, one
// texture, a small effect bank and one cloth for piece 0. The tests of the
// weapon classes build their models with the same writer.

#include "demodata/DemoData.h"
#include "fixtures/ByteWriter.h"
#include "fixtures/Ef2Writer.h"

#include <vector>

namespace demodata {

inline constexpr char kWeaponSetModel[] = "wp0000.wmb";
inline constexpr char kWeaponSetTextures[] = "wp0000.wtb";
inline constexpr char kWeaponSetBank[] = "wp0000.eff";
inline constexpr char kWeaponSetCloth[] = "wp0000_0_0.clp";
inline constexpr int kWeaponSetBones = 23;
// The effects of the bank: the glow of each piece, the shots and the twirl.
inline constexpr int kWeaponSetEffects[] = {0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 40, 41, 42, 43};

// A box mesh skinned whole to one bone, its centre this far from the bone.
struct cWeaponMesh {
    int bone = 0;
    float at[3] = {};
};
// A model of `bones` bones (ids 0 up, each the child of the one before, all
// at the origin) and one box mesh of half-size `half` per entry, drawn by
// the model shader `shader`.
fixtures::Bytes WeaponPiecesModel(int bones, const std::vector<cWeaponMesh>& meshes, float half = 0.25f,
                                  int shader = kShaderId);
// The demo set's box of each piece: beside the hands (x -+0.9 at the hand
// bones) and low beside the feet, out of the figure's column.
inline constexpr cWeaponMesh kWeaponSetMeshes[] = {
    {1, {-0.9f, 0.0f, 0.0f}}, {7, {0.9f, 0.0f, 0.0f}}, {13, {-0.5f, -1.2f, 0.0f}}, {18, {0.5f, -1.2f, 0.0f}}};
// An effect bank of runnable effects of these numbers (0-255), and the
// entry each of its effects holds (it draws nothing: no texture).
fixtures::Bytes WeaponBank(const std::vector<int>& effects);
fixtures::Ef2Entry RunnableEffectEntry();
// The demo set's model, bank, cloth and pack.
fixtures::Bytes WeaponSetModel();
fixtures::Bytes WeaponSetBank();
fixtures::Bytes WeaponSetCloth();
fixtures::Bytes WeaponSetPack();

} // namespace demodata
