// sounddata <folder>: writes the sound game folder (the core settings,
// wave bank and pack, the environment and music tables) under <folder>.
// sounddata --measure <raw> <rate> <channels>: reads interleaved 32-bit
// float output samples and checks that they hold the tone: prints
// "rms R period P expected E" and exits 0 when the level is above the
// floor and the period within 1% of the tone's at that rate.
// sounddata --level <raw> <rate> <channels>: the loudest 10 ms of the same
// samples; prints "peak R" and exits 0 when it is above the floor.

#include "sounddata/SoundData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr double kFloor = 0.02;
constexpr double kTolerance = 0.01;
// At least this long a stretch of tone (seconds).
constexpr double kMinSeconds = 0.5;

// The recorded samples, interleaved; false (with a message) for a bad rate
// or channel count.
bool ReadSamples(const char* path, int rate, int channels, std::vector<float>* samples, std::size_t* frames)
{
    if (rate <= 0 || channels < 1) {
        std::fprintf(stderr, "sounddata: bad rate or channel count\n");
        return false;
    }
    // One read of the whole file: byte by byte takes most of a minute in
    // a sanitizer build.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    *frames = size > 0 ? static_cast<std::size_t>(size) / (sizeof(float) * static_cast<std::size_t>(channels)) : 0;
    samples->resize(*frames * static_cast<std::size_t>(channels));
    in.seekg(0);
    if (!samples->empty() &&
        !in.read(reinterpret_cast<char*>(samples->data()), static_cast<std::streamsize>(samples->size() * sizeof(float)))) {
        std::fprintf(stderr, "sounddata: cannot read %s\n", path);
        return false;
    }
    return true;
}

int Level(const char* path, int rate, int channels)
{
    std::vector<float> samples;
    std::size_t frames = 0;
    if (!ReadSamples(path, rate, channels, &samples, &frames))
        return 2;
    const double peak = sounddata::PeakLevel(samples.data(), frames, channels, static_cast<std::size_t>(rate / 100));
    std::printf("peak %.4f over %zu frames\n", peak, frames);
    return peak > kFloor ? 0 : 1;
}

int Measure(const char* path, int rate, int channels)
{
    std::vector<float> samples;
    std::size_t frames = 0;
    if (!ReadSamples(path, rate, channels, &samples, &frames))
        return 2;
    const sounddata::cToneMeasure m = sounddata::MeasureTone(samples.data(), frames, channels, kFloor);
    const double expected = rate / sounddata::kToneHz;
    std::printf("rms %.4f period %.3f expected %.3f over %zu of %zu frames\n", m.rms, m.periodFrames, expected,
                m.loudFrames, frames);
    if (m.loudFrames < static_cast<std::size_t>(kMinSeconds * rate) || m.rms <= kFloor)
        return 1;
    return std::fabs(m.periodFrames - expected) <= kTolerance * expected ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--measure") == 0)
        return Measure(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 5 && std::strcmp(argv[1], "--level") == 0)
        return Level(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounddata <folder> | sounddata --measure|--level "
                             "<raw> <rate> <channels>\n");
        return 2;
    }
    const std::vector<sounddata::cSoundFile> files = sounddata::SoundGameFiles();
    if (files.empty()) {
        std::fprintf(stderr, "sounddata: the codec library has no ADX encoder\n");
        return 1;
    }
    const std::filesystem::path folder(argv[1]);
    for (const sounddata::cSoundFile& f : files)
        if (!sounddata::WriteFile(folder / f.path, f.bytes, "sounddata"))
            return 1;
    return 0;
}
