// Seeds: command streams from the tests' writer: every supported code, a
// stream cut short and one without its end.

#include "SeedWriter.h"
#include "fixtures/CommandStream.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const Bytes full = SampleCommandStream();
    seeds.Write("full", full);
    seeds.Write("cut", Bytes(full.begin(), full.begin() + full.size() / 2));
    seeds.Write("no-end", Bytes(full.begin(), full.end() - 2));
    seeds.Write("probability", CommandStream().Add(43, {0}).Add(65, {0, 0, 0, 1}).End().Build());
    return seeds.Result();
}
