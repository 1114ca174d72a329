// Seeds: newer and older blocks, a skinned block, room containers and an
// object container from the collision mesh writer.

#include "SeedWriter.h"
#include "fixtures/ColWriter.h"

// Writes three single blocks and two containers. The old and skinned blocks are prepared first,
// since both are stored alone and again together in the object container.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    ColBlockSpec old = ColRamp();
    old.version = 1.0f;
    old.bindWord = 2;
    ColBlockSpec skinned = ColFloor(2);
    skinned.skinned = true;
    // Sized to the vertices first, because the loop below fills one weight record per vertex.
    skinned.weights.resize(skinned.vertices.size());
    for (std::size_t v = 0; v < skinned.weights.size(); ++v) {
        // Bones cycle through 0, 1 and 2, so vertices 1 and 4 name bone 1 in both slots.
        skinned.weights[v].bone[0] = static_cast<std::uint8_t>(v % 3);
        skinned.weights[v].weight[0] = v % 2 == 0 ? 100 : 60;
        skinned.weights[v].bone[1] = 1;
        skinned.weights[v].weight[1] = 40;
   }
    // Indices 0 to 7 are split three and five with none repeated; the lists are fixed and do not
    // follow a change to ColFloor's argument.
    skinned.groups = {{0, {0, 1, 2}, 0.0f}, {1, {3, 4, 5, 6, 7}, 2.0f}};
    seeds.Write("floor", BuildColBlock(ColFloor(3)));
    seeds.Write("old-ramp", BuildColBlock(old));
    seeds.Write("skinned", BuildColBlock(skinned));
    seeds.Write("room",
        BuildColContainer({BuildColBlock(ColFloor(2)), BuildColBlock(ColWall()), BuildColBlock(ColStairs())}));
    seeds.Write("object", BuildColContainer({BuildColBlock(skinned), BuildColBlock(old)}));
    return seeds.Result();
}
