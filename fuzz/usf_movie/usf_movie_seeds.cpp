// Seeds: movies from the tests' writer: plain, with cue points and gaps of
// zero bytes and padding, two joined, and one of MPEG-2 with 4:2:2 chroma.

#include "SeedWriter.h"
#include "fixtures/UsfWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    UsfMovieSpec plain;
    plain.width = 32;
    plain.height = 16;
    plain.frames = 3;
    plain.gop = 2;
    const Bytes one = BuildUsfMovie(plain).file;
    seeds.Write("plain", one);

    UsfMovieSpec cues = plain;
    cues.cues = {{"a", 10, 1, "x"}, {"", 20, 2, ""}};
    cues.zeroGap = 3;
    cues.padding = 5;
    seeds.Write("cues", BuildUsfMovie(cues).file);

    UsfMovieSpec silent = plain;
    silent.audio = false;
    silent.seekIndex = false;
    Bytes joined = one;
    const Bytes second = BuildUsfMovie(silent).file;
    joined.insert(joined.end(), second.begin(), second.end());
    seeds.Write("joined", joined);

    // MPEG-2 with 4:2:2 chroma: the decoder's conversion to 4:2:0.
    UsfMovieSpec wide = plain;
    wide.mpegCodec = 2;
    wide.chroma422 = true;
    seeds.Write("mpeg2-422", BuildUsfMovie(wide).file);
    return one.empty() ? 1 : seeds.Result();
}
