// Seeds: a chapter record, one with crafted chapter, mark and count words,
// and records cut inside the mark and the count words.

#include "SeedWriter.h"
#include "fixtures/SaveRecordWriter.h"

#include <cstring>

using namespace fixtures;

namespace {
void PutWord(Bytes& b, std::size_t at, std::int32_t value)
{
    if (at + sizeof value <= b.size())
        std::memcpy(b.data() + at, &value, sizeof value);
}
} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    SaveRecordSpec chapter;
    const Bytes good = BuildSaveRecord(chapter);
    seeds.Write("chapter", good);
    Bytes crafted = good;
    PutWord(crafted, 52, 0x7fffffff);
    PutWord(crafted, 56, 1000);
    PutWord(crafted, 64, -5);
    PutWord(crafted, 61220, 9);
    PutWord(crafted, 61268, -1);
    seeds.Write("crafted", crafted);
    seeds.Write("cut-mark", Bytes(good.begin(), good.begin() + 62));
    seeds.Write("cut-count", Bytes(good.begin(), good.begin() + 61270));
    return seeds.Result();
}
