// Seeds, each under the first byte of every run of the action sweep: each
// of the demo's three packs under its own first byte (the body, a limb, a
// face), the body without its limbs' first bone, without its motions and
// without its bank, and a face's pack in the body's place.

#include "Em0600Input.h"
#include "demodata/DemoEm0600.h"

namespace {

void Write(fuzzseeds::cSeedWriter& seeds, const char* name, unsigned which, const fixtures::Bytes& pack)
{
    fuzzruns::WriteRuns(
        seeds, name, em0600fuzz::kRuns, [&](unsigned run) { return em0600fuzz::kFirst.First(which, run); }, pack);
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    Write(seeds, "body", 0, demodata::Em0600Pack());
    Write(seeds, "limb", 1, demodata::Em0601Pack());
    Write(seeds, "face", 2, demodata::Em060cPack());
    Write(seeds, "body_without_limb_bone", 0, demodata::Em0600Pack(100));
    Write(seeds, "body_without_motions", 0, demodata::Em0600Pack(-1, false));
    Write(seeds, "body_without_bank", 0, demodata::Em0600Pack(-1, true, false));
    Write(seeds, "face_as_body", 0, demodata::Em060cPack());
    return seeds.Result();
}
