// Seeds: playable cue sheets from the tests' writer: every reference type
// with synths of each selection type, sequences, blocks, links, an event,
// an action track and a cue limit; a variant layout and one with longer
// waves.

#include "SeedWriter.h"
#include "fixtures/AcbWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const AcbSpec s = AcbPlaybackSpec();
    seeds.Write("playback", BuildAcb(s));
    AcbSpec variant = s;
    variant.type = 1;
    seeds.Write("variant", BuildAcb(variant));
    seeds.Write("long-waves", BuildAcb(AcbPlaybackSpec(2, 4800)));
    AcbSpec old = s;
    old.version = 0x00810100;
    seeds.Write("before-events", BuildAcb(old));
    return seeds.Result();
}
