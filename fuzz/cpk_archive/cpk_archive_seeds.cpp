// Seeds: archives from the tests' writer in each table layout, plain and
// masked, with stored and compressed entries (also the archive runtime's).

#include "SeedWriter.h"
#include "fixtures/CpkWriter.h"

using namespace fixtures;

namespace {

std::vector<CpkEntry> Entries()
{
    auto bytes = [](std::size_t n, std::uint8_t seed) {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<std::uint8_t>((i % 50 < 30) ? 'a' + (i % 7) : seed * i);
        return b;
    };
    return {{"data", "a.bin", 3, bytes(100, 1), false, "u1"},
            {"", "root.txt", 1, bytes(1, 2), false, ""},
            {"data", "packed.bin", 2, bytes(1200, 4), true, ""},
            {"Zeta", "empty", 9, {}, false, ""},
            {"data/sub", "B.bin", 5, bytes(600, 5), true, ""}};
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    struct cLayout {
        const char* name;
        CpkWriterOptions options;
    };
    // Small content alignment keeps the seeds near the fuzzer's input size.
    CpkWriterOptions plain;
    plain.align = 32;
    CpkWriterOptions masked = plain;
    masked.masked = true;
    CpkWriterOptions ids = plain;
    ids.toc = false;
    ids.itoc = eCpkItoc::kSizeLists;
    CpkWriterOptions both;
    both.itoc = eCpkItoc::kIdTable;
    both.gtoc = true;
    both.align = 32;
    CpkWriterOptions old = plain;
    old.version = 7;
    old.sorted = false;
    old.storeCrcs = false;
    const cLayout layouts[] = {{"toc", plain},        {"toc-align-2048", {}}, {"masked", masked},
                               {"itoc-lists", ids},   {"toc-itoc-gtoc", both}, {"version7", old}};
    for (const cLayout& l : layouts)
        seeds.Write(l.name, BuildCpk(Entries(), l.options).bytes);
    return seeds.Result();
}
