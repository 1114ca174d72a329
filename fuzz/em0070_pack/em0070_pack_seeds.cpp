// Seeds: the demo's em0070 pack; its model with bone 0 only; and without
// the back pieces' bones and the weapon hand.

#include "SeedWriter.h"
#include "demodata/DemoEm0070.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0070Pack());
    seeds.Write("bone_0_only", demodata::Em0070Pack("em0070", demodata::Em0070Model({0})));
    std::vector<int> bones;
    for (int id : demodata::Em0070BoneIds())
        if (id != 23 && id != 81 && id != 82)
            bones.push_back(id);
    seeds.Write("no_hand_or_back", demodata::Em0070Pack("em0070", demodata::Em0070Model(bones)));
    return seeds.Result();
}
