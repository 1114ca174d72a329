#include "demodata/DemoPlayer.h"

#include "demodata/DemoData.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"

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

fixtures::Bytes PlayerMotionPack()
{
    return fixtures::BuildDat({{"pl0010_000.mot", "mot", MotionImage()}});
}

} // namespace demodata
