// Seeds: banks from the tests' writer in every width and alignment, and
// hand-made headers of the edge cases.

#include "SeedWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/PcmTestWriter.h"

using namespace fixtures;

// Writes six generated banks, one for each pair of offset width and id width, then four hand-made
// headers. The seed writer's Result becomes the exit code.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    for (int ow : {2, 4, 8})
        for (int iw : {2, 4}) {
            // Made anew for each bank because entries are appended: a shared spec would hold 18 by
            // the sixth.
            AwbSpec s;
            s.offsetWidth = ow;
            s.idWidth = iw;
            s.alignment = ow == 2 ? 1 : 32;
            PcmTestSpec pcm;
            pcm.frames = 40;
            for (std::uint32_t id : {3u, 7u, 9u})
                s.entries.push_back({id, BuildPcmTest(pcm)});
            seeds.Write("bank-" + std::to_string(ow) + "-" + std::to_string(iw), BuildAwb(s));
        }
    // Neither 40 nor 100 is a multiple of 32; rounded up they give 64 and 128.
    seeds.Write("aligned", BuildAwbHeader(4, 2, 32, {0, 1}, {40, 100, 164}, 164));
    seeds.Write("alignment-0", BuildAwbHeader(4, 2, 0, {5}, {30, 41}, 41));
    // The offset list is one longer than the id list, so no ids still leaves one offset.
    seeds.Write("empty", BuildAwbHeader(4, 2, 1, {}, {20}));
    seeds.Write("wide-offsets", BuildAwbHeader(8, 2, 16, {1, 2}, {0x100000000ull, 0x100000100ull, 0x100000200ull}));
    return seeds.Result();
}
