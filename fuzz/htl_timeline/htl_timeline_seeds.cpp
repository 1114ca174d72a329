// Seeds: the sample timeline (every record kind, both parameter blocks,
// cues of both banks), an empty one and a control track that holds and
// jumps.

#include "SeedWriter.h"
#include "fixtures/HtlWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("sample", BuildHtl(SampleHtl()));
    seeds.Write("empty", BuildHtl({}));
    HtlSpec jumps;
    jumps.endFrame = 60;
    HtlTrackSpec control;
    control.id = 3;
    control.control = 1;
    control.keys = {{1, 1, 0, 11, 2, 2, -1, -1, 0, 5}, {2, 1, 20, 31, 1}, {3, 1, 31, 61}};
    HtlEventSpec share;
    share.keyId = 2;
    share.target = 1;
    share.thenAction = 2;
    share.condition = 201;
    share.elseAction = 5;
    share.thenParams[0] = 801;
    share.thenParams[2] = 1;
    control.events = {share};
    jumps.tracks = {control};
    jumps.cues = {{1, 3, 2, 4, 1, 9}};
    seeds.Write("jumps", BuildHtl(jumps));
    return seeds.Result();
}
