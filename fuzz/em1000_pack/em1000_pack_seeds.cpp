// Seeds: the demo's body packs (em1000, em1003) and motion pack under
// their first bytes (levels 2, 4 and 1), and the motion pack in the body's
// place (no model: the load fails).

#include "SeedWriter.h"
#include "demodata/DemoEm1000.h"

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
    seeds.Write("body_level2", As(2, demodata::Em1000BodyPack("em1000")));
    seeds.Write("body_level4", As(4, demodata::Em1000BodyPack("em1000")));
    seeds.Write("em1003_body_level4", As(0x80 + 4, demodata::Em1000BodyPack("pl0010")));
    seeds.Write("motions_level1", As(1, demodata::Em100fPack()));
    seeds.Write("motions_as_body", As(0, demodata::Em100fPack()));
    return seeds.Result();
}
