#pragma once
// The demo's costume parts: "pl0012.dat", a ribbon worn on the player's
// back (bones 0-82 in one chain, meshes 0-18 a small box each along it,
// texA-texD 32 x 32 of their own colours, cloths 0-1 with ".clp", ".clh"
// and a ".clw" per wind set, cloth 2 ".clp" only). The tests build the other
// families' packs with the same writer.

#include "demodata/DemoRooms.h"
#include "fixtures/ByteWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kRibbonPack[] = "pl0012.dat";
inline constexpr char kRibbonPackPath[] = "data/pl/pl0012.dat";
// The demo walk with the ribbon worn in cloth mode 1.
inline constexpr char kCostumeSettingsName[] = "demo-costume-settings.txt";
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
// before, mesh n a box on bone 4n + 1, four a row behind the wearer.
fixtures::Bytes CostumePartModel();
// A 32 x 32 texture set of one colour.
fixtures::Bytes CostumeTexture(std::uint32_t argb);
fixtures::Bytes CostumePack(const cCostumePackSpec& spec);
// The demo's ribbon part.
fixtures::Bytes RibbonPartPack();
// The ribbon's pack and the settings file of the walk that wears it.
std::vector<cGameFile> DemoCostumeFiles();

} // namespace demodata
