// Seeds: packs holding the sample drop table, an empty table and a table
// beside another member.

#include "SeedWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DrpWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("sample", BuildDat({{"drop.drp", "drp", BuildDrp(SampleDrpEntries())}}));
    seeds.Write("empty", BuildDat({{"drop.drp", "drp", BuildDrp({})}}));
    seeds.Write("beside", BuildDat({{"a.bin", "bin", Bytes(16, 7)}, {"drop.drp", "drp", BuildDrp(SampleDrpEntries())}}));
    return seeds.Result();
}
