// Seeds, each under the first byte of every run of the action sweep: each
// of the demo's seven packs under its own first byte (the body, a segment,
// a face, a striking part, the seed, a sprout, the crawler), the lying
// body, and the face's pack in the body's place (a model without the
// body's bones and none of its motions).

#include "Em0300Input.h"
#include "demodata/DemoEm0300.h"

#include <cstdint>

namespace {

void Write(fuzzseeds::cSeedWriter& seeds, const char* name, std::uint8_t first, const fixtures::Bytes& pack)
{
    fuzzruns::WriteRuns(
        seeds, name, em0300fuzz::kRuns, [&](unsigned run) { return em0300fuzz::kFirst.WithRun(first, run); }, pack);
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    Write(seeds, "body", 0, demodata::Em0300Pack());
    Write(seeds, "segment", 1, demodata::Em0301Pack());
    Write(seeds, "face", 2, demodata::Em0302Pack());
    Write(seeds, "striking", 3, demodata::Em0303Pack());
    Write(seeds, "seed", 4, demodata::Em0306Pack());
    Write(seeds, "sprout", 5, demodata::Em0307Pack());
    Write(seeds, "crawler", 6, demodata::Em0308Pack());
    // 139 = 6 + 7 x 19: the crawler's slot, of variant 1 and fast (written
    // as 195, 223 and 251, which pick the same).
    Write(seeds, "fast_blades_crawler", 139, demodata::Em0308Pack());
    // 133 = 7 x 19: the body's slot with the lying variant (189, 217, 245).
    Write(seeds, "lying_body", 133, demodata::Em0300Pack());
    Write(seeds, "face_as_body", 0, demodata::Em0302Pack());
    return seeds.Result();
}
