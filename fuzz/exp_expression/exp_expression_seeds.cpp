// Seeds: the writer's sample expressions, and single records of each curve
// kind with both programs.

#include "SeedWriter.h"
#include "fixtures/motion/ExpWriter.h"

#include <string>

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("sample", fixtures::WriteExp(fixtures::SampleExpressions()));
    const fixtures::ExpSpec sample = fixtures::SampleExpressions();
    for (const fixtures::ExpRecordSpec& r : sample.records) {
        fixtures::ExpSpec one;
        one.records = {r};
        seeds.Write("kind-" + std::to_string(r.kind) + "-bone-" + std::to_string(r.bone), fixtures::WriteExp(one));
    }
    return seeds.Result();
}
