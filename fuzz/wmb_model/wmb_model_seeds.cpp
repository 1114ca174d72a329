// Seeds: sample models of the fixture writer, unpacked and packed, over
// layout kinds with and without skinning, second streams and three-float
// texture coordinates.

#include "SeedWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <string>

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    for (const int kind : {0, 2, 5, 11, 17, 23}) {
        for (const bool packed : {false, true}) {
            fixtures::WmbModel model = fixtures::SampleWmbModel(kind, packed, 4);
            model.misalign = kind % 2 == 1;
            seeds.Write(std::string(packed ? "packed-" : "unpacked-") + std::to_string(kind),
                        fixtures::WriteWmb(model).bytes);
        }
    }
    fixtures::WmbModel bare = fixtures::SampleWmbModel(3, false, 3);
    bare.bones.clear();
    bare.controllers.clear();
    bare.boneMap = false;
    seeds.Write("no-skeleton", fixtures::WriteWmb(bare).bytes);
    return seeds.Result();
}
