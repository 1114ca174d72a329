// Seeds: each of the demo's three packs under its own first byte (the
// body, a limb, a face), the body without its limbs' first bone, without
// its motions and without its bank, and a face's pack in the body's place.

#include "SeedWriter.h"
#include "demodata/DemoEm0600.h"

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
    seeds.Write("body", As(0, demodata::Em0600Pack()));
    seeds.Write("limb", As(1, demodata::Em0601Pack()));
    seeds.Write("face", As(2, demodata::Em060cPack()));
    seeds.Write("body_without_limb_bone", As(0, demodata::Em0600Pack(100)));
    seeds.Write("body_without_motions", As(0, demodata::Em0600Pack(-1, false)));
    seeds.Write("body_without_bank", As(0, demodata::Em0600Pack(-1, true, false)));
    seeds.Write("face_as_body", As(0, demodata::Em060cPack()));
    return seeds.Result();
}
