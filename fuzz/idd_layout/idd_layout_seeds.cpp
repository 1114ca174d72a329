// Seeds: layouts from the fixture writer: one without tables' records, the
// sample with every block, and one whose tree links and key counts sit at
// their limits.

#include "SeedWriter.h"
#include "fixtures/IddWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    IddSpec empty;
    empty.patternTable = false;
    seeds.Write("empty", WriteIdd(empty).bytes);
    seeds.Write("sample", WriteIdd(SampleIdd()).bytes);
    IddSpec edge = SampleIdd();
    IddNode& node = edge.scenes[0].nodes[1];
    node.parent = 7;
    node.prev = -3;
    IddPositionBlockSpec position;
    position.keyCount = 32;
    position.pointCount = 32;
    node.blocks[Idd::kBlockC] = position.Image();
    seeds.Write("edge", WriteIdd(edge).bytes);
    return seeds.Result();
}
