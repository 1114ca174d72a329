// Seeds: the demo's body and strand packs under their own first byte, a
// strand without its cloth, and the strand's pack in the body's place (a
// model without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm0500.h"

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
    seeds.Write("body", As(0, demodata::Em0500Pack()));
    seeds.Write("strand", As(1, demodata::Em0501Pack(0)));
    seeds.Write("strand_without_cloth", As(1, demodata::Em0501Pack(0, false)));
    seeds.Write("strand_as_body", As(0, demodata::Em0501Pack(0)));
    return seeds.Result();
}
