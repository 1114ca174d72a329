// Seeds: each of the demo's seven packs under its own first byte (the
// body, a segment, a face, a striking part, the seed, a sprout, the
// crawler), the lying body, and the face's pack in the body's place (a
// model without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm0300.h"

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
    seeds.Write("body", As(0, demodata::Em0300Pack()));
    seeds.Write("segment", As(1, demodata::Em0301Pack()));
    seeds.Write("face", As(2, demodata::Em0302Pack()));
    seeds.Write("striking", As(3, demodata::Em0303Pack()));
    seeds.Write("seed", As(4, demodata::Em0306Pack()));
    seeds.Write("sprout", As(5, demodata::Em0307Pack()));
    seeds.Write("crawler", As(6, demodata::Em0308Pack()));
    // 139 = 6 + 7 x 19: the crawler's slot, of variant 1 and fast.
    seeds.Write("fast_blades_crawler", As(139, demodata::Em0308Pack()));
    // 133 = 7 x 19: the body's slot with the lying variant.
    seeds.Write("lying_body", As(133, demodata::Em0300Pack()));
    seeds.Write("face_as_body", As(0, demodata::Em0302Pack()));
    return seeds.Result();
}
