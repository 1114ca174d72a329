// Seeds: each of the demo's six packs under its own first byte (the body,
// a segment, the arm, a side piece, the tip, the other boss), a body whose arm-down uses
// the mirrored kinds, and the side piece's pack in the body's place (a
// model without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm00d0.h"

#include <cstdint>

namespace {

fixtures::Bytes As(std::uint8_t which, fixtures::Bytes pack)
{
    pack.insert(pack.begin(), which);
    return pack;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("body", As(0, demodata::Em00d0Pack()));
    seeds.Write("segment", As(1, demodata::Em00d1Pack()));
    seeds.Write("arm", As(2, demodata::Em00d2Pack()));
    seeds.Write("side", As(3, demodata::Em00d3Pack()));
    seeds.Write("tip", As(4, demodata::Em00d5Pack()));
    seeds.Write("other_boss", As(5, demodata::Em00e0Pack()));
    seeds.Write("mirrored_body", As(132, demodata::Em00d0Pack()));
    seeds.Write("side_as_body", As(0, demodata::Em00d3Pack()));
    return seeds.Result();
}
