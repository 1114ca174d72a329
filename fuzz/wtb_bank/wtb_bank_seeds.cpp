// Seeds: banks from the fixture writer holding small texture images.

#include "SeedWriter.h"
#include "fixtures/WtbWriter.h"

using fixtures::FixtureTexture;
using fixtures::WtbWriter;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    // The 4-byte magic and a 124-byte header make the 128 bytes; header fields after the size stay
    // zero.
    std::vector<std::uint8_t> dds(128, 0);
    const std::uint8_t head[] = {'D', 'D', 'S', ' ', 124};
    std::copy(std::begin(head), std::end(head), dds.begin());
    // These hold 7, 5 and 0 bytes, so none has room for a whole image header.
    const std::vector<FixtureTexture> three = {
        {{'D', 'D', 'S', ' ', 1, 2, 3}, 0x2}, {{'D', 'D', 'S', ' ', 9}, 0x80000000u}, {{}, 0x1}};
    seeds.Write("three", WtbWriter(three).bytes);
    seeds.Write("one-header", WtbWriter({{dds, 0}}).bytes);
    seeds.Write("empty", WtbWriter({}).bytes);
    return seeds.Result();
}
