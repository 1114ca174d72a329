// Seeds: a choice byte, then a room light file (points, a sun, a far
// directional light, environment records) or cut-scene light data (two
// light sets with definitions, object entries and directional records).

#include "SeedWriter.h"
#include "fixtures/EvlWriter.h"

namespace {

fixtures::Bytes With(std::uint8_t choice, const fixtures::Bytes& body)
{
    fixtures::Bytes out{choice};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    LightDefSpec point;
    point.groupBits = 3;
    point.key = 0x120;
    LightDefSpec sun = point;
    sun.type = 2;
    sun.angles[0] = 60.0f;
    sun.modeWord = 3;
    sun.flags = 0x4000000;
    LightDefSpec far = point;
    far.type = 1;
    far.flags = 0x8000000 | 0x80000000u;
    far.directional = 1.0f;
    LightDefSpec skipped = point;
    skipped.flags = 0x2;
    const Bytes lit = BuildLit({point, sun, far, skipped}, {{1, 10.0f, 20.0f, 0.5f}, {2, 0, 0, 1}});
    seeds.Write("room", With(2, lit));
    seeds.Write("room-empty", With(0, BuildLit({})));
    CutLightSpec cut;
    LightDefSpec event = point;
    event.flags = 0x1;
    cut.definitions = {event, point, sun};
    cut.objects = {{0x10000, 0, 0xFF, 1.0f, 0x80000000u, 1, 0.0f}, {0x20000, 1, 0xF0, 0.5f, 0x40000000, 0, 2.0f}};
    cut.directionals = {{0, 1.0f, 0.5f}, {3, 0.5f, 1.0f}};
    cut.sets = {{2, 0, 1, 0, 1, 0}, {1, 2, 1, 1, 1, 1}};
    const Bytes data = BuildCutSceneLights(cut);
    seeds.Write("cut-set0", With(1, data));
    seeds.Write("cut-set1", With(1 | 2 | 4, data));
    return seeds.Result();
}
