#include "demodata/DemoCostumeParts.h"

#include "demodata/DemoWeapons.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {
namespace {

constexpr int kCostumeTextureSide = 32;
// Outside the demo figure's column (radius 0.6).
constexpr float kCostumeBehind = -0.75f;
constexpr std::size_t kCostumeDdsHeader = 128;
constexpr std::uint32_t kCostumeSetColours[] = {0xFFE02020u, 0xFF20C040u, 0xFF2040E0u, 0xFFF0F020u};
constexpr char kCostumeSetLetters[] = "ABCD";
// The cloths' chains of the part's own bones: the ribbon's two tails and
// the knot between them.
struct cCostumeChain {
    std::uint16_t first, last;
};
constexpr cCostumeChain kCostumeClothChains[] = {{8, 16}, {49, 57}, {24, 32}, {32, 40}, {65, 73}, {73, 81}};

fixtures::Bytes CostumeChainClp(const cCostumeChain& c)
{
    fixtures::ClpSpec spec;
    for (std::uint16_t b = static_cast<std::uint16_t>(c.first + 1); b <= c.last; ++b) {
        fixtures::ClpPoint p;
        p.own = b;
        p.parent = static_cast<std::uint16_t>(b - 1);
        p.offset[1] = -0.05f;
        spec.points.push_back(p);
    }
    return fixtures::WriteClp(spec);
}

fixtures::Bytes CostumeChainClh()
{
    fixtures::ClhSphere s;
    s.radius = 0.2f;
    return fixtures::WriteClh({s});
}

// Wind set s blows along x, harder with the set.
fixtures::Bytes CostumeSetClw(int set)
{
    fixtures::ClwSource w;
    w.strength = 0.02f * static_cast<float>(set + 1);
    return fixtures::WriteClw({w});
}

std::string CostumeMember(const std::string& stem, int set, int cloth, const char* ext)
{
    return stem + "_" + std::to_string(set) + "_" + std::to_string(cloth) + "." + ext;
}

} // namespace

fixtures::Bytes CostumePartModel()
{
    std::vector<cWeaponMesh> meshes;
    for (int n = 0; n < kCostumeMeshes; ++n) {
        cWeaponMesh m;
        m.bone = 4 * n + 1;
        // Four columns a row, hanging down behind the wearer's back.
        m.at[0] = (static_cast<float>(n % 4) - 1.5f) * 0.16f;
        m.at[1] = -0.12f * static_cast<float>(n / 4);
        m.at[2] = kCostumeBehind;
        meshes.push_back(m);
    }
    return WeaponPiecesModel(kCostumeBones, meshes, 0.07f);
}

fixtures::Bytes CostumeTexture(std::uint32_t argb)
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kCostumeTextureSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    for (std::size_t at = kCostumeDdsHeader; at + 4 <= dds.size(); at += 4)
        fixtures::SetLE32(dds, at, argb);
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

fixtures::Bytes CostumePack(const cCostumePackSpec& spec)
{
    std::vector<fixtures::DatMember> members;
    if (spec.withModel) {
        members.push_back({spec.model + ".wmb", "wmb", CostumePartModel()});
        members.push_back({spec.model + ".wtb", "wtb", TextureImage()});
    }
    for (int i = 0; i < spec.textureSets && i < 4; ++i)
        members.push_back({spec.model + "tex" + kCostumeSetLetters[i] + ".wtb", "wtb", CostumeTexture(kCostumeSetColours[i])});
    for (int c = 0; c < spec.cloths && c < 6; ++c) {
        members.push_back({CostumeMember(spec.cloth, 0, c, "clp"), "clp", CostumeChainClp(kCostumeClothChains[c])});
        if (c < 2) {
            members.push_back({CostumeMember(spec.cloth, 0, c, "clh"), "clh", CostumeChainClh()});
            for (int s = 0; s < spec.windSets; ++s)
                members.push_back({CostumeMember(spec.cloth, s, c, "clw"), "clw", CostumeSetClw(s)});
        }
    }
    return fixtures::BuildDat(members);
}

fixtures::Bytes RibbonPartPack()
{
    return CostumePack({});
}

std::vector<cGameFile> DemoCostumeFiles()
{
    const std::string text = DemoSettingsText() + "[DEV_COSTUME_PART] 1\n[DEV_CLOTH_MODE] 1\n";
    return {{kRibbonPackPath, RibbonPartPack()}, {kCostumeSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
