#include "demodata/DemoPlayer.h"

#include "demodata/DemoData.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"

#include <string>
#include <vector>

namespace demodata {

fixtures::Bytes PlayerCostumePack()
{
    const fixtures::Bytes bank = fixtures::BuildEf2(fixtures::Ef2Spec{});
    return fixtures::BuildDat({{"pl0010.wmb", "wmb", ModelImage(kPlayerBones)},
                               {"pl0010.wtb", "wtb", TextureImage()},
                               {"pl0010.exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})},
                               {"pl0010texA.wtb", "wtb", TextureImage()},
                               {"pl0000.eff", "eff", bank},
                               {"wp0080.eff", "eff", bank}});
}

namespace {

// The dodges, the parry and its counter, the guard push-back and the damage
// block's motions, all on the demo motion.
constexpr const char* kDamageMotions[] = {
    "018", "019", "01a", "01b", "052", "053", "004", "011", "10e", "400", "401", "402", "403", "404", "405",
    "406", "407", "408", "409", "40a", "40b", "40c", "40d", "410", "411", "413", "415", "416", "417", "418",
    "419", "41a", "41b", "41c", "41d", "420", "421", "426", "42d", "42e", "42f", "430", "434", "43c", "43d",
    "43e", "43f", "41e", "41f", "42a", "540", "68d", "68e", "7f3"};

} // namespace

fixtures::Bytes PlayerMotionPack()
{
    std::vector<fixtures::DatMember> members = {{"pl0010_000.mot", "mot", MotionImage()}};
    for (const char* n : kDamageMotions)
        members.push_back({std::string("pl0010_") + n + ".mot", "mot", MotionImage()});
    return fixtures::BuildDat(members);
}

} // namespace demodata
