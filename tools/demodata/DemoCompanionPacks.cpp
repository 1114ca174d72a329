#include "demodata/DemoCompanionPacks.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm0020.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"

namespace demodata {

namespace {

// A still motion of the hold's length: the pair pose at the origin.
fixtures::Bytes StillHoldMotion()
{
    fixtures::MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(kCompanionHoldFrames);
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(1024, ch, 0.0f));
    return fixtures::WriteMot(spec);
}

} // namespace

std::vector<cGameFile> DemoCompanionPackFiles()
{
    const fixtures::Bytes still = StillHoldMotion();
    const fixtures::Bytes a = BoxModel(kCompanionAHalfSize, kCompanionARaise);
    const fixtures::Bytes b = BoxModel(kCompanionBHalfSize, kCompanionBRaise);
    std::vector<fixtures::DatMember> family = {{"pl0010_660.mot", "mot", still},
                                               {"pl0010_660_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})},
                                               {"pl0010_b1c.mot", "mot", still},
                                               {"pl0021_660.mot", "mot", still}};
    for (fixtures::DatMember& m : Em002fMembers())
        family.push_back(std::move(m));
    return {
        {"data/pl/pl0021.dat",
         fixtures::BuildDat({{"pl0021.wmb", "wmb", a}, {"pl0021.wtb", "wtb", SolidTexture(kCompanionAArgb)}})},
        {"data/pl/pl0022.dat",
         fixtures::BuildDat({{"pl0022.wmb", "wmb", b}, {"pl0022.wtb", "wtb", SolidTexture(kCompanionBArgb)}})},
        {kEm002fPackPath, fixtures::BuildDat(family)},
    };
}

} // namespace demodata
