// Seeds: cue sheets from the tests' writer: every table filled, the old
// layouts, the narrow cue table, a streamed bank, a large sheet and a
// header cut short.

#include "SeedWriter.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AwbWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const AcbSpec s = AcbSampleSpec();
    seeds.Write("full", BuildAcb(s));
    for (std::uint32_t version : {0x00066000u, 0x00500000u, 0x00810100u, 0x01130000u}) {
        AcbSpec old = s;
        old.version = version;
        seeds.Write("version-" + std::to_string(version), BuildAcb(old));
    }
    AcbSpec narrow = s;
    narrow.cueColumns = 6;
    seeds.Write("six-column-cues", BuildAcb(narrow));
    AcbSpec stream = s;
    AwbSpec bank;
    bank.entries = {{0, Bytes(16, 1)}};
    stream.streamAwbHeader = BuildAwb(bank);
    stream.streamTocSize = 64;
    seeds.Write("stream", BuildAcb(stream));
    AcbSpec variant = s;
    variant.type = 1;
    seeds.Write("variant", BuildAcb(variant));
    seeds.Write("large", BuildAcb(AcbLargeSpec(40)));
    AcbSpec header = s;
    header.headerColumns = 24;
    seeds.Write("narrow-header", BuildAcb(header));
    seeds.Write("empty", BuildAcb(AcbSpec{}));
    return seeds.Result();
}
