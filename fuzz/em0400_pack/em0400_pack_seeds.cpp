// Seeds, each under the first byte of every run of the action sweep: each
// of the demo's two packs under its own first byte (the body, a pod), the
// small form's body, the body without its pods' bones, and the pod's pack
// in the body's place (a model without the body's bones and none of its
// motions).

#include "ActionRuns.h"
#include "Em0400Input.h"
#include "demodata/DemoEm0400.h"

namespace {

void Write(fuzzseeds::cSeedWriter& seeds, const char* name, unsigned which, bool small, const fixtures::Bytes& pack)
{
    fuzzruns::WriteRuns(
        seeds, name, em0400fuzz::kRuns, [&](unsigned run) { return em0400fuzz::First(which, run, small); }, pack);
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    Write(seeds, "body", 0, false, demodata::Em0400Pack());
    Write(seeds, "pod", 1, false, demodata::Em0404Pack());
    Write(seeds, "small_body", 0, true, demodata::Em0400Pack());
    Write(seeds, "body_without_pod_bones", 0, false, demodata::Em0400Pack(false));
    Write(seeds, "pod_as_body", 0, false, demodata::Em0404Pack());
    return seeds.Result();
}
