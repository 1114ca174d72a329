// Seeds: a good chapter and system record, a bad header, another owner's
// system record, a record one byte short, and a rolled-over chapter record.

#include "SeedWriter.h"
#include "fixtures/SaveRecordWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    SaveRecordSpec chapter;
    seeds.Write("chapter", BuildSaveRecord(chapter));
    SaveRecordSpec system;
    system.format = SaveRecordSpec::kSystem;
    seeds.Write("system", BuildSaveRecord(system));
    Bytes bad = BuildSaveRecord(chapter);
    bad[4] ^= 1;
    seeds.Write("bad-header", bad);
    SaveRecordSpec other = system;
    other.owner = 0x0123456789abcdefull;
    seeds.Write("other-owner", BuildSaveRecord(other));
    Bytes shortRecord = BuildSaveRecord(chapter);
    shortRecord.pop_back();
    seeds.Write("wrong-size", shortRecord);
    seeds.Write("rolled-over", RolledOverChapterRecord(0));
    return seeds.Result();
}
