#pragma once
// The demo's costume parts: "pl0012.dat", a ribbon worn on the player's
// back (bones 0-82 in one chain, meshes 0-18 a small box each along it,
// texA-texD 32 x 32 of their own colours, cloths 0-1 with ".clp", ".clh"
// and a ".clw" per wind set, cloth 2 ".clp" only). The tests build the other
// families' packs with the same writer.

#include "fixtures/ByteWriter.h"

#include <string>

namespace demodata {

inline constexpr char kRibbonPack[] = "pl0012.dat";
inline constexpr int kCostumeBones = 84;
inline constexpr int kCostumeMeshes = 20;

// What a costume pack holds.
struct cCostumePackSpec {
    std::string model = "pl0012";  // the stem of the model and texture sets
    std::string cloth = "pl0012";  // the stem of the cloth members
    int textureSets = 4;           // texA ...
    int cloths = 3;                // cloths with ".clp" (0-5; the first two also ".clh")
    int windSets = 9;              // ".clw" sets 0 .. windSets - 1 of the first two cloths
    bool withModel = true;
};
// The part's model: bones 0 .. kCostumeBones - 1, each the child of the one
// before, mesh n a box on bone 4n + 1.
fixtures::Bytes CostumePartModel();
// A 32 x 32 texture set of one colour.
fixtures::Bytes CostumeTexture(std::uint32_t argb);
fixtures::Bytes CostumePack(const cCostumePackSpec& spec);
// The demo's ribbon part.
fixtures::Bytes RibbonPartPack();

} // namespace demodata
