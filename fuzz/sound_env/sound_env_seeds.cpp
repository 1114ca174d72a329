// Seeds: the presets file's size in two little-endian bytes, the presets
// file, then the music-environment file: both sample tables whole, cut
// short, and each alone.

#include "SeedWriter.h"
#include "fixtures/SndEnvWriter.h"

namespace {

fixtures::Bytes Pair(const fixtures::Bytes& presets, const fixtures::Bytes& bgmEnv)
{
    fixtures::Bytes out{static_cast<std::uint8_t>(presets.size()), static_cast<std::uint8_t>(presets.size() >> 8)};
    out.insert(out.end(), presets.begin(), presets.end());
    out.insert(out.end(), bgmEnv.begin(), bgmEnv.end());
    return out;
}

fixtures::Bytes Cut(const fixtures::Bytes& b, std::size_t size)
{
    return fixtures::Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size < b.size() ? size : b.size()));
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    const Bytes se = BuildSndEnvSe(SndEnvSampleSe());
    const Bytes bgm = BuildSndEnvBgm(SndEnvSampleBgm());
    seeds.Write("both", Pair(se, bgm));
    seeds.Write("short-presets", Pair(Cut(se, 48 + 96 * 2 + 40), bgm));
    seeds.Write("no-class-records", Pair(Cut(se, 3120), Cut(bgm, 100)));
    seeds.Write("presets-only", Pair(se, {}));
    seeds.Write("music-only", Pair({}, bgm));
    return seeds.Result();
}
