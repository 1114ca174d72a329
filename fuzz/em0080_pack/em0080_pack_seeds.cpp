// Seeds: the demo's em0080 pack; its model with bone 0 only; without the
// arms and legs (bones 8-26); and the model and texture alone (no motion,
// effect bank, sound table or cloth).

#include "SeedWriter.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0080.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0080Pack());
    seeds.Write("bone_0_only", demodata::Em0080PackWith(demodata::Em0080Model({0})));
    seeds.Write("no_limbs", demodata::Em0080PackWith(demodata::Em0080Model({0, 1, 2, 3, 4, 5, 6})));
    seeds.Write("model_only", fixtures::BuildDat({{"em0080.wmb", "wmb", demodata::Em0080Model()},
                                                  {"em0080.wtb", "wtb", demodata::SolidTexture(demodata::kEm0080Argb)}}));
    return seeds.Result();
}
