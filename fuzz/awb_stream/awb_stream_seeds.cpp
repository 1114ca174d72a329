// Seeds: streamed banks from the tests' writers (every width, a header
// longer than the first read, a packed archive) and hand-made edge cases.

#include "SeedWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/CpkWriter.h"
#include "fixtures/PcmTestWriter.h"

using namespace fixtures;

// Writes six banks over the offset and id widths, then two hand-made headers and a packed archive
// with two files. The same PCM settings serve the banks and the archive.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    PcmTestSpec pcm;
    pcm.frames = 40;
    for (int ow : {2, 4, 8})
        for (int iw : {2, 4}) {
            // Alignment is not set, so AwbSpec's default applies to all six banks.
            AwbSpec s;
            s.offsetWidth = ow;
            s.idWidth = iw;
            for (std::uint32_t id : {3u, 7u, 9u})
                s.entries.push_back({id, BuildPcmTest(pcm)});
            seeds.Write("bank-" + std::to_string(ow) + "-" + std::to_string(iw), BuildAwb(s));
        }
    // The first entry spans 40 to 60; the second starts at 60 but ends at 999999, far beyond the
    // 80 passed last.
    seeds.Write("past-the-end", BuildAwbHeader(4, 2, 1, {1, 2}, {40, 60, 999999}, 80));
    // Zero has no multiples to round up to, and dividing by it is undefined.
    seeds.Write("alignment-0", BuildAwbHeader(4, 2, 0, {5}, {30, 41}, 41));
    CpkWriterOptions options;
    options.itoc = eCpkItoc::kIdTable;
    seeds.Write("packed", BuildCpk({{"", "00002", 2, BuildPcmTest(pcm), false, ""},
                                    {"", "00009", 9, BuildPcmTest(pcm), false, ""}},
                                   options)
                              .bytes);
    return seeds.Result();
}
