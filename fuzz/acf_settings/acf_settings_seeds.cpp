// Seeds: settings images from the tests' writer, with every table filled,
// old versions, a foreign target and a header cut short.

#include "SeedWriter.h"
#include "fixtures/AcfWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const AcfSpec s = AcfSampleSpec();
    seeds.Write("full", BuildAcf(s));
    AcfSpec old = s;
    old.version = 0x00060000;
    seeds.Write("version-6", BuildAcf(old));
    AcfSpec foreign = s;
    foreign.target = 2;
    seeds.Write("target-2", BuildAcf(foreign));
    AcfSpec narrow = s;
    narrow.headerColumns = 22;
    seeds.Write("narrow-header", BuildAcf(narrow));
    seeds.Write("empty", BuildAcf(AcfSpec{}));
    seeds.Write("dsp-buses", BuildAcf(AcfDspSampleSpec()));
    return seeds.Result();
}
