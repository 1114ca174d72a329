// Seeds, each under the first byte of every run of the action sweeps: each
// of the demo's six packs under its own first byte (the body, a segment,
// the arm, a side piece, the tip, the other boss), a body whose arm-down
// uses the mirrored kinds, and the side piece's pack in the body's place (a
// model without the body's bones and none of its motions).

#include "ActionRuns.h"
#include "Em00d0Input.h"
#include "demodata/DemoEm00d0.h"

namespace {

void Write(fuzzseeds::cSeedWriter& seeds, const char* name, unsigned which, bool second, const fixtures::Bytes& pack)
{
    fuzzruns::WriteRuns(
        seeds, name, em00d0fuzz::kRuns, [&](unsigned run) { return em00d0fuzz::First(which, run, second); }, pack);
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    Write(seeds, "body", 0, false, demodata::Em00d0Pack());
    Write(seeds, "segment", 1, false, demodata::Em00d1Pack());
    Write(seeds, "arm", 2, false, demodata::Em00d2Pack());
    Write(seeds, "side", 3, false, demodata::Em00d3Pack());
    Write(seeds, "tip", 4, false, demodata::Em00d5Pack());
    Write(seeds, "other_boss", 5, false, demodata::Em00e0Pack());
    Write(seeds, "mirrored_body", 0, true, demodata::Em00d0Pack());
    Write(seeds, "side_as_body", 0, false, demodata::Em00d3Pack());
    return seeds.Result();
}
