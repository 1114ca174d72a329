// Seeds: each of the demo's two packs under its own first byte (the body,
// a pod), the small form's body, the body without its pods' bones, and the
// pod's pack in the body's place (a model without the body's bones and
// none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm0400.h"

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
    seeds.Write("body", As(0, demodata::Em0400Pack()));
    seeds.Write("pod", As(1, demodata::Em0404Pack()));
    seeds.Write("small_body", As(128, demodata::Em0400Pack()));
    seeds.Write("body_without_pod_bones", As(0, demodata::Em0400Pack(false)));
    seeds.Write("pod_as_body", As(0, demodata::Em0404Pack()));
    return seeds.Result();
}
