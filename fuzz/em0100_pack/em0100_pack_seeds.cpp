// Seeds, each under the first byte of every run of the action sweep: the
// demo's em0100 pack, and a head's pack in its place (a model without the
// body's bones and none of its motions).

#include "ActionRuns.h"
#include "Em0100Input.h"
#include "demodata/DemoEm0100.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const auto first = [](unsigned run) { return static_cast<std::uint8_t>(run); };
    fuzzruns::WriteRuns(seeds, "demo", em0100fuzz::kRuns, first, demodata::Em0100Pack());
    fuzzruns::WriteRuns(seeds, "head_model", em0100fuzz::kRuns, first, demodata::Em0102Pack());
    return seeds.Result();
}
