// Seeds: the tests' compressor output for several sizes and contents, and
// token-written streams with long copies.

#include "SeedWriter.h"
#include "fixtures/CrilaylaWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    // Besides round sizes, 256 and 257 differ by a single byte, so a boundary between them is
    // covered from both sides.
    for (std::size_t size : {256u, 257u, 1000u, 3000u}) {
        Bytes source(size);
        // In every 40 bytes the first 25 repeat five letters and the last 15 step by 7, so copies
        // and literals both occur.
        for (std::size_t i = 0; i < size; ++i)
            source[i] = static_cast<std::uint8_t>(i % 40 < 25 ? 'a' + i % 5 : i * 7);
        seeds.Write("compressed-" + std::to_string(size), CrilaylaCompress(source.data(), source.size()));
    }
    const Bytes plain(kCrilaylaPlainSize, 0x11);
    CrilaylaTokenWriter w;
    w.Literal(1);
    w.Literal(2);
    w.Literal(3);
    w.Copy(0, 40);
    w.Copy(2, 300);
    w.Literal(4);
    // The length must equal what the tokens above produce: 3 literals, copies of 40 and 300, and 1
    // literal make 344.
    seeds.Write("tokens", w.Finish(plain.data(), 3 + 40 + 300 + 1));
    return seeds.Result();
}
