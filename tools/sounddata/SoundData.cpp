/*
 * Builds the files of a small sound folder in memory around one synthesized sine, writes such
 * files to disk, and finds and measures a tone in recorded samples. SoundGameFiles drives the
 * building half: it encodes the tone once and hands that image to the bank and cue table builders,
 * so both carry the same wave. The measuring half first folds the channels into one signal, then
 * judges it block by block by rms level. No state is kept between calls.
 */
#include "sounddata/SoundData.h"

#include "fixtures/AcbWriter.h"
#include "fixtures/AcfWriter.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/BdxWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SdxWriter.h"
#include "fixtures/SndEnvWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace sounddata {

using fixtures::Bytes;

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes, const char* tool)
{
    // With an error code given, a filesystem error does not throw. The code is not examined: if
    // the folder is missing, the open below fails and the stream test reports it.
    std::error_code error;
    // A bare file name has an empty parent path, so there is no folder to make.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
        return false;
    }
    return true;
}

Bytes ToneAdx()
{
    fixtures::AdxSpec spec;
    spec.channels = 1;
    spec.rate = kToneRate;
    spec.frames = kToneFrames;
    std::vector<std::int16_t> pcm(kToneFrames);
    // One period is 48000 / 480 = 100 samples, so i = 25 reaches the crest at 32767 * 0.5, about
    // 16384, well inside 16 bits.
    for (unsigned i = 0; i < kToneFrames; ++i)
        pcm[i] = static_cast<std::int16_t>(
            std::lround(32767.0 * kTonePeak * std::sin(2.0 * std::numbers::pi * kToneHz * i / kToneRate)));
    return fixtures::BuildAdx(spec, pcm);
}

Bytes CoreAcf()
{
    fixtures::AcfSpec spec = fixtures::AcfDspSampleSpec();
    spec.name = "core";
    return fixtures::BuildAcf(spec);
}

Bytes CoreAwb(const Bytes& adx)
{
    fixtures::AwbSpec bank;
    bank.entries.push_back({0, adx});
    return fixtures::BuildAwb(bank);
}

// Nests the tone step by step: the ADX image goes into a wave bank, the bank into the cue sheet,
// the sheet into a pack as member "core" of type "acb", and that pack into the table.
Bytes CoreSdx(const Bytes& adx)
{
    fixtures::AcbSpec sheet;
    sheet.name = "core";
    // The rate is cast to 16 bits: 48000 fits, but a kToneRate above 65535 would be cut silently.
    sheet.waveforms.push_back({0, 0, 1, 0, 0, static_cast<std::uint16_t>(kToneRate), kToneFrames, {}});
    sheet.cues.push_back(fixtures::AcbCueOf(0, 1, 0));
    sheet.cueNames.push_back({kToneCueName, 0});
    sheet.memoryAwb = CoreAwb(adx);

    fixtures::SdxSpec table;
    table.owner = "core";
    fixtures::SdxCue tone;
    tone.number = kToneCue;
    tone.cueId = 0;
    tone.maxDistance = 100.0f;
    // The sheet's cue name comes from the same constant, so table and sheet agree.
    tone.name = kToneCueName;
    table.cues = {tone};
    table.pack = fixtures::BuildDat({{"core", "acb", fixtures::BuildAcb(sheet)}});
    return fixtures::BuildSdx(table);
}

std::vector<cSoundFile> SoundGameFiles(const std::vector<fixtures::DatMember>& coreMembers, const Bytes& coreTable)
{
    const Bytes adx = ToneAdx();
    // Without the tone there is no partial set: the caller gets either the whole list or an empty
    // one. This holds even when coreTable is given, since the wave bank still needs the tone.
    if (adx.empty())
        return {};
    std::vector<fixtures::DatMember> members = {
        {"core", "sdx", coreTable.empty() ? CoreSdx(adx) : coreTable},
        {"sndenvse", "bin", fixtures::BuildSndEnvSe(fixtures::SndEnvSampleSe())},
        {"sndenvbgm", "bin", fixtures::BuildSndEnvBgm(fixtures::SndEnvSampleBgm())}};
    // Appended as they are: a given member with the name of one above does not replace it.
    members.insert(members.end(), coreMembers.begin(), coreMembers.end());
    const Bytes core = fixtures::BuildDat(members);
    std::vector<cSoundFile> files;
    files.push_back({"data/se/core.acf", CoreAcf()});
    files.push_back({"data/se/core.awb", CoreAwb(adx)});
    files.push_back({"data/core.dat", core});
    for (const char* name : {"BGM000", "BGM001"}) {
        fixtures::BdxSpec music = fixtures::BdxSampleSpec();
        music.tableName = name;
        files.push_back({std::string("data/bgm/") + name + ".bdx", fixtures::BuildBdx(music)});
    }
    return files;
}

namespace {

// The channels summed, frame by frame.
std::vector<double> Mono(const float* samples, std::size_t frames, int channels)
{
    // Starts at zero and takes the sum, not the average: two identical channels of peak 0.5 give a
    // peak of 1.0, which doubles the level compared with a floor.
    std::vector<double> mono(frames);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            mono[i] += samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    return mono;
}

// The caller keeps block above zero and from + block within the signal; nothing is checked here.
double BlockRms(const std::vector<double>& mono, std::size_t from, std::size_t block)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + block; ++i)
        sum += mono[i] * mono[i];
    return std::sqrt(sum / static_cast<double>(block));
}

} // namespace

double PeakLevel(const float* samples, std::size_t frames, int channels, std::size_t block)
{
    if (samples == nullptr || channels < 1 || block == 0)
        return 0.0;
    const std::vector<double> mono = Mono(samples, frames, channels);
    double peak = 0.0;
    // Only whole blocks count: 1000 frames in blocks of 480 give two blocks and leave out the last
    // 40 frames. Fewer frames than one block give 0.
    for (std::size_t b = 0; b + block <= frames; b += block)
        peak = std::max(peak, BlockRms(mono, b, block));
    return peak;
}

// Works in three passes: mark each block loud or quiet, choose the stretch with the most loud
// blocks, then take level and period from the loud blocks of that stretch. With no loud block the
// result stays all zero.
cToneMeasure MeasureTone(const float* samples, std::size_t frames, int channels, double floor)
{
    cToneMeasure m;
    if (samples == nullptr || channels < 1)
        return m;
    const std::vector<double> mono = Mono(samples, frames, channels);
    // The stretch with the most loud blocks, where quiet gaps of up to
    // kBridge blocks (an underrun writes them on a loaded machine) do not
    // end it.
    constexpr std::size_t kBlock = 480, kBridge = 25;
    std::vector<bool> loud;
    for (std::size_t b = 0; b + kBlock <= frames; b += kBlock)
        loud.push_back(BlockRms(mono, b, kBlock) > floor);
    std::size_t bestFrom = 0, bestEnd = 0, bestLoud = 0;
    for (std::size_t b = 0; b < loud.size();) {
        if (!loud[b]) {
            ++b;
            continue;
        }
        // end is one past the last loud block, so trailing quiet is never part of the stretch.
        // With loud blocks 0 to 9 and quiet ones 10 to 34, quiet reaches 25 and a loud block 35
        // still joins; one more quiet block ends the stretch at 10.
        std::size_t end = b, count = 0, quiet = 0;
        for (std::size_t k = b; k < loud.size() && quiet <= kBridge; ++k) {
            if (loud[k])
                end = k + 1, ++count, quiet = 0;
            else
                ++quiet;
        }
        // The strict comparison keeps the earliest of equally loud stretches.
        if (count > bestLoud)
            bestFrom = b, bestEnd = end, bestLoud = count;
        // Block b is loud, so end is at least b + 1 and the loop advances.
        b = end;
    }
    if (bestLoud == 0)
        return m;
    // The median of the intervals between rising zero crossings inside loud
    // blocks: a gap or skip inside a block makes a few intervals wrong
    // without moving the tone's period.
    double sum = 0.0, previous = -1.0;
    std::vector<double> intervals;
    for (std::size_t b = bestFrom; b < bestEnd; ++b) {
        if (!loud[b]) {
            // Forgets the last crossing, so no interval spans a quiet gap.
            previous = -1.0;
            continue;
        }
        for (std::size_t i = b * kBlock; i < (b + 1) * kBlock; ++i) {
            sum += mono[i] * mono[i];
            // The first test keeps i - 1 from reaching before the stretch, and before the buffer
            // when it starts at block 0.
            if (i > bestFrom * kBlock && mono[i - 1] < 0.0 && mono[i] >= 0.0) {
                // Interpolates the crossing between two samples: -0.01 followed by 0.03 lies 0.25
                // of a frame after the first. The divisor cannot be zero, as the first is negative
                // and the second is not.
                const double at = static_cast<double>(i - 1) + mono[i - 1] / (mono[i - 1] - mono[i]);
                if (previous >= 0.0)
                    intervals.push_back(at - previous);
                previous = at;
            }
        }
    }
    const std::size_t bestLength = bestLoud * kBlock;
    m.rms = std::sqrt(sum / static_cast<double>(bestLength));
    m.loudFrames = bestLength;
    if (!intervals.empty()) {
        // An even count takes the upper of the two middle values; nth_element places it without a
        // full sort.
        const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
        std::nth_element(intervals.begin(), middle, intervals.end());
        m.periodFrames = *middle;
    }
    return m;
}

} // namespace sounddata
