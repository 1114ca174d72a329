// Seeds: layouts from the fixture writer: the sample, the demo's core
// layout, a scene whose sibling links cycle, one whose children name each
// other as parents, one of 256 nodes in a chain and one of a node of each
// object type (emitters, grid, trail, radial, strip, model view, glyph).

#include "SeedWriter.h"
#include "demodata/DemoLayout.h"
#include "fixtures/IddWriter.h"

using namespace fixtures;

namespace {

IddScene Roots(std::uint32_t id, int n)
{
    IddScene s{id, {}, {}};
    for (int i = 0; i < n; ++i) {
        IddNode node;
        node.number = static_cast<std::uint32_t>(i + 1);
        node.order = i;
        node.self = static_cast<std::int16_t>(i);
        s.nodes.push_back(node);
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("sample", WriteIdd(SampleIdd()).bytes);
    IddSpec demo = demodata::DemoCoreLayoutSpec();
    demo.textureBank.clear();
    seeds.Write("demo", WriteIdd(demo).bytes);

    IddSpec cycle;
    IddScene siblings = Roots(10, 4);
    siblings.nodes[0].firstChild = 1;
    for (int i = 1; i <= 3; ++i) {
        siblings.nodes[i].parent = 0;
        siblings.nodes[i].next = static_cast<std::int16_t>(i == 3 ? 1 : i + 1);
        siblings.nodes[i].prev = static_cast<std::int16_t>(i == 1 ? 3 : i - 1);
    }
    IddScene parents = Roots(11, 3);
    for (int i = 0; i < 3; ++i) {
        parents.nodes[i].parent = static_cast<std::int16_t>((i + 1) % 3);
        parents.nodes[i].firstChild = static_cast<std::int16_t>((i + 2) % 3);
    }
    cycle.scenes = {siblings, parents};
    seeds.Write("cycle", WriteIdd(cycle).bytes);

    IddSpec chain;
    IddScene deep = Roots(12, 256);
    for (int i = 0; i < 256; ++i) {
        deep.nodes[i].parent = static_cast<std::int16_t>(i - 1);
        deep.nodes[i].firstChild = static_cast<std::int16_t>(i < 255 ? i + 1 : -1);
    }
    chain.scenes = {deep};
    seeds.Write("chain", WriteIdd(chain).bytes);

    IddSpec types;
    const std::uint8_t kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 66};
    IddScene each = Roots(13, static_cast<int>(sizeof kinds));
    IddEmitterBlockSpec emitter;
    emitter.count = 4;
    emitter.interval = 1;
    emitter.lifetime = 3;
    for (std::size_t i = 0; i < sizeof kinds; ++i) {
        IddNode& n = each.nodes[i];
        n.type = kinds[i];
        n.typeShorts = {3, 2, 90, 100, 0, 0, 0, 0};
        n.typeFloats[0] = 180.0f;
        if (kinds[i] == 5 || kinds[i] == 6 || kinds[i] == 9) {
            n.flags = Idd::kNodeEmitter;
            n.blocks[Idd::kBlockH] = emitter.Image();
        }
    }
    types.scenes = {each};
    seeds.Write("types", WriteIdd(types).bytes);
    return seeds.Result();
}
