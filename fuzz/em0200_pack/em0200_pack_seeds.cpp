// Seeds, each under the first byte of every run of the action sweep: the
// demo's em0200 pack, and an arm's pack in its place (a model without the
// body's bones and none of its motions).

#include "ActionRuns.h"
#include "Em0200Input.h"
#include "demodata/DemoEm0200.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const auto first = [](unsigned run) { return static_cast<std::uint8_t>(run); };
    fuzzruns::WriteRuns(seeds, "demo", em0200fuzz::kRuns, first, demodata::Em0200Pack());
    fuzzruns::WriteRuns(seeds, "arm_model", em0200fuzz::kRuns, first, demodata::Em0200ArmPack(1));
    return seeds.Result();
}
