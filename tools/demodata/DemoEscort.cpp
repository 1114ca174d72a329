#include "demodata/DemoEscort.h"

#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/SeqWriter.h"

#include <string>
#include <vector>

namespace demodata {

fixtures::Bytes EscortPack()
{
    std::vector<cWeaponMesh> meshes;
    for (int b = 0; b < kEscortBones; b += 4)
        meshes.push_back({b, {0.0f, 0.1f * static_cast<float>(b), 0.0f}});
    std::vector<fixtures::DatMember> members = {
        {"pl0045.wmb", "wmb", WeaponPiecesModel(kEscortBones, meshes, 0.3f)},
        {"pl0045.wtb", "wtb", TextureImage()},
    };
    struct cRow {
        const char* number;
        bool loop, seq;
    };
    static constexpr cRow kRows[] = {
        {"000", true, false}, {"003", false, true}, {"010", true, true},  {"011", true, true},  {"013", true, false},
        {"110", true, false}, {"111", true, false}, {"112", false, false}, {"113", false, false}, {"120", true, false},
        {"128", false, false}, {"130", false, false}, {"133", false, false}, {"139", false, false}, {"13a", true, false},
        {"13b", false, false}, {"13c", false, false}, {"13d", true, false}, {"13e", false, false}, {"13f", false, true},
        {"140", true, false}, {"141", true, false}, {"142", true, false}, {"143", true, false}, {"144", true, false},
        {"145", true, false}, {"146", true, false}, {"147", true, false}, {"148", true, false}, {"149", false, false},
        {"300", true, false}, {"301", false, false}, {"302", false, false}, {"303", false, false}, {"304", false, false},
        {"305", false, false}, {"306", false, false}, {"307", false, false}, {"308", false, false}, {"309", false, false},
        {"750", true, false}, {"751", false, false}, {"752", false, false}, {"753", true, false}, {"802", false, false},
    };
    for (const cRow& r : kRows) {
        const std::string stem = std::string("pl0045_") + r.number;
        members.push_back({stem + ".mot", "mot", BareMotion(kEscortMotionFrames, r.loop)});
        if (r.seq)
            members.push_back({stem + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

} // namespace demodata
