// Seeds, each under the first byte of every run of the action sweep: the
// demo's body packs (em1000, em1003) and motion pack under their first
// bytes (levels 2, 4 and 1), and the motion pack in the body's place (no
// model: the load fails).

#include "Em1000Input.h"
#include "demodata/DemoEm1000.h"

#include <cstdint>

namespace {

void Write(fuzzseeds::cSeedWriter& seeds, const char* name, std::uint8_t first, const fixtures::Bytes& pack)
{
    fuzzruns::WriteRuns(
        seeds, name, em1000fuzz::kRuns, [&](unsigned run) { return em1000fuzz::kFirst.WithRun(first, run); }, pack);
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    Write(seeds, "body_level2", 2, demodata::Em1000BodyPack("em1000"));
    Write(seeds, "body_level4", 4, demodata::Em1000BodyPack("em1000"));
    Write(seeds, "em1003_body_level4", 0x80 + 4, demodata::Em1000BodyPack("pl0010"));
    Write(seeds, "motions_level1", 1, demodata::Em100fPack());
    Write(seeds, "motions_as_body", 0, demodata::Em100fPack());
    return seeds.Result();
}
