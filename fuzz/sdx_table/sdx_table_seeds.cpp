// Seeds: a kind byte (0 = kind -1, 1 the common bank, 2 a room bank, 3 an
// object bank), then the table: the sample "core" table with its cue sheet
// pack, an object table whose index has gaps, one cut inside its records,
// one of another version, one without a pack, a voice table whose echo cue
// chains to itself and a pack of two room tables.

#include "SeedWriter.h"
#include "fixtures/BdxWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SdxWriter.h"

namespace {

fixtures::Bytes WithKind(std::uint8_t kind, const fixtures::Bytes& table)
{
    fixtures::Bytes out{kind};
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    const Bytes sample = BuildSdx(SdxSampleSpec());
    seeds.Write("core", WithKind(1, sample));
    SdxSpec gaps;
    gaps.owner = "em0030_jp";
    gaps.indexLength = 300;
    SdxCue a;
    a.number = 3;
    a.name = "a";
    SdxCue b;
    b.number = 250;
    b.cueId = 1;
    b.flags = 0x40;
    b.chainedCue = 3;
    b.name = "b";
    gaps.cues = {a, b};
    gaps.pack = BdxSheetPack(2, 480, false);
    seeds.Write("object-gaps", WithKind(3, BuildSdx(gaps)));
    seeds.Write("cut", WithKind(2, Bytes(sample.begin(), sample.begin() + 200)));
    SdxSpec old = SdxSampleSpec();
    old.version = 2.0f;
    seeds.Write("version-2", WithKind(1, BuildSdx(old)));
    SdxSpec room = SdxSampleSpec();
    room.owner = "r123";
    room.pack.clear();
    seeds.Write("room-no-pack", WithKind(2, BuildSdx(room)));
    // A voice table whose echo cue chains to itself, and a room pack of
    // two tables (the "r000" pair).
    SdxSpec voices = SdxSampleSpec();
    voices.owner = "pl0023";
    SdxCue echo;
    echo.number = 600;
    echo.flags = 0x40;
    echo.chainedCue = 600;
    echo.name = "echo";
    voices.cues.push_back(echo);
    seeds.Write("voices-echo-loop", WithKind(3, BuildSdx(voices)));
    SdxSpec r0 = SdxSampleSpec();
    r0.owner = "r000";
    SdxSpec r0jp = SdxSampleSpec();
    r0jp.owner = "r000_jp";
    seeds.Write("room-pack", WithKind(0, BuildDat({{"r000", "sdx", BuildSdx(r0)}, {"r000_jp", "sdx", BuildSdx(r0jp)}})));
    return seeds.Result();
}
