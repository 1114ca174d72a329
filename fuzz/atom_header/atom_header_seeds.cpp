// Seeds: waves of the PCM test format and ADX waves from the tests' writers,
// and one ADX wave given a longer header with loop points.

#include "SeedWriter.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/PcmTestWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    PcmTestSpec pcm;
    pcm.frames = 200;
    seeds.Write("pcm-mono", BuildPcmTest(pcm));
    pcm.channels = 3;
    pcm.loops = true;
    pcm.loopStart = 20;
    pcm.loopEnd = 150;
    seeds.Write("pcm-loop", BuildPcmTest(pcm));
    seeds.Write("adx-mono", BuildAdx({1, 48000, 320}));
    seeds.Write("adx-stereo", BuildAdx({2, 44100, 640}));
    seeds.Write("adx-loop", AdxWithLoop(BuildAdx({1, 48000, 640}), 2, 8));
    return seeds.Result();
}
