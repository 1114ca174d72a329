#include "demodata/DemoAmbient.h"

#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/SeqWriter.h"

#include <string>
#include <vector>

namespace demodata {

fixtures::Bytes AmbientCreaturePack(const char* id, std::uint32_t argb)
{
    const std::string stem = id;
    const std::vector<cWeaponMesh> meshes = {{0, {0.0f, 0.25f, 0.0f}}, {4, {0.0f, 0.3f, 0.3f}}};
    return fixtures::BuildDat({{stem + ".wmb", "wmb", WeaponPiecesModel(kAmbientBones, meshes, 0.25f)},
                               {stem + ".wtb", "wtb", argb != 0 ? SolidTexture(argb) : TextureImage()}});
}

fixtures::Bytes AmbientHolderPack()
{
    struct cRow {
        const char* number;
        float step;
        bool seq;
    };
    static constexpr cRow kRows[] = {
        {"000", 0.0f, false}, {"002", kAmbientWalkStep, false}, {"030", kAmbientWalkStep, true},
        {"040", kAmbientRunStep, true}, {"041", kAmbientRunStep, true}, {"050", 0.0f, true}, {"060", 0.0f, true},
        {"070", 0.0f, true}, {"071", 0.0f, true}, {"001", 0.0f, false}, {"003", 0.0f, false}, {"004", 0.0f, false},
        {"005", 0.0f, false}, {"006", 0.0f, false}, {"007", 0.0f, false}, {"008", 0.0f, false}, {"009", 0.0f, false},
        {"010", 0.0f, false}, {"011", 0.0f, false}, {"012", 0.0f, false}, {"013", 0.0f, false}, {"051", 0.0f, false},
        {"061", 0.0f, false}, {"080", 0.0f, false}, {"081", 0.0f, false}, {"082", 0.0f, false},
    };
    std::vector<fixtures::DatMember> members;
    const fixtures::Bytes seq = fixtures::WriteSeq(fixtures::SeqSpec{});
    for (const char* family : {"pl0101", "pl0102"})
        for (const cRow& r : kRows) {
            const std::string stem = std::string(family) + "_" + r.number;
            members.push_back({stem + ".mot", "mot",
                               r.step != 0.0f ? MovingMotion(kAmbientMotionFrames, r.step)
                                              : BareMotion(kAmbientMotionFrames, r.number[0] == '0' && r.number[1] == '0' && r.number[2] == '0')});
            if (r.seq)
                members.push_back({stem + "_0.seq", "seq", seq});
        }
    members.push_back({"pl0100.eff", "eff", WeaponBank({0})});
    return fixtures::BuildDat(members);
}

} // namespace demodata
