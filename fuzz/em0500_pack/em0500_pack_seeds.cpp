// Seeds, each under the first byte of every run of the action sweep: the
// demo's body and strand packs under their own first byte, a strand
// without its cloth, and the strand's pack in the body's place (a
// model without the body's bones and none of its motions).

#include "Em0500Input.h"
#include "demodata/DemoEm0500.h"

namespace {

void Write(fuzzseeds::cSeedWriter& seeds, const char* name, unsigned which, const fixtures::Bytes& pack)
{
    fuzzruns::WriteRuns(
        seeds, name, em0500fuzz::kRuns, [&](unsigned run) { return em0500fuzz::kFirst.First(which, run); }, pack);
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    Write(seeds, "body", 0, demodata::Em0500Pack());
    Write(seeds, "strand", 1, demodata::Em0501Pack(0));
    Write(seeds, "strand_without_cloth", 1, demodata::Em0501Pack(0, false));
    Write(seeds, "strand_as_body", 0, demodata::Em0501Pack(0));
    return seeds.Result();
}
