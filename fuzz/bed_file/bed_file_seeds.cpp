// Seeds: dumps from the dump writer of every value kind, and a hand-written
// one.

#include "SeedWriter.h"
#include "hw/debug/cBedWriter.h"

// Builds one dump from arrays, single values and a vector, then adds a short literal text. Exit
// code 2 means the seed writer did not open, 1 the dump writer.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    cBedWriter w;
    if (!w.Open("seed"))
        return 1;
    const std::uint8_t bytes[2] = {1, 255};
    const std::int16_t shorts[2] = {-300, 300};
    const float vec[3] = {1.0f, -2.5f, 0.125f};
    const std::uint32_t words[3] = {0, 7, 0xFFFFFFFFu};
    w.WriteU1Array(bytes, 2);
    w.WriteS1(-5);
    w.WriteU2(65535);
    w.WriteS2Array(shorts, 2);
    w.WriteU4Array(words, 3);
    w.WriteS4(-123456);
    w.WriteVec3(vec);
    // Finished before the text and length are taken, so the seed holds the completed dump.
    w.Finish();
    seeds.Write("writer", std::string(w.Text(), w.Length()));
    // Three u2 values of two bytes make the size 6.
    seeds.Write("hand", std::string("u2 1,2,3\nsize=6\n"));
    return seeds.Result();
}
