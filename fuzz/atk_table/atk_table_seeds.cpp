// Seeds: packs holding the sample attack table, an empty table and a table
// beside another member.

#include "SeedWriter.h"
#include "fixtures/AtkWriter.h"
#include "fixtures/DatWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("sample", BuildDat({{"power.atk", "atk", BuildAtk(SampleAtkObjects())}}));
    seeds.Write("empty", BuildDat({{"power.atk", "atk", BuildAtk({})}}));
    seeds.Write("beside", BuildDat({{"a.bin", "bin", Bytes(16, 7)}, {"power.atk", "atk", BuildAtk(SampleAtkObjects())}}));
    return seeds.Result();
}
