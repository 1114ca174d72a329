#include "demodata/DemoSounds.h"

#include "demodata/DemoRooms.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SdxWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace demodata {
namespace {

using fixtures::Bytes;

constexpr int kRate = 48000;
constexpr int kMusicRate = 24000;
constexpr std::uint8_t kAdxEncoding = 0;
// The positions of the owners' cue lists the player's sounds are named by
// (the room list, the player's effect and voice lists).
constexpr std::uint32_t kRoomCues = 289;
constexpr std::uint32_t kEffectCues = 255;
constexpr std::uint32_t kVoiceCues = 155;
constexpr float kEffectDistance = 40.0f;
constexpr char kVoiceSheet[] = "pl0000";
// ADX blocks: 32 samples in 18 bytes a channel; the header of a looping
// wave (version 3, its loop words at 0x18) ends at this offset.
constexpr std::uint32_t kBlockSamples = 32, kBlockBytes = 18;
constexpr std::uint32_t kLoopHeaderSize = 0x40;
constexpr char kCopyright[] = "(c)CRI";

std::int16_t Sample(double v)
{
    return static_cast<std::int16_t>(std::lround(32767.0 * std::clamp(v, -1.0, 1.0)));
}

// A dull footfall: a burst of noise through a one-pole low pass, fading in
// a tenth of a second.
std::vector<std::int16_t> Footstep()
{
    const int n = kRate / 8;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    std::uint32_t seed = 0x1234567u;
    double low = 0.0;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        low += 0.18 * (noise - low);
        const double t = double(i) / kRate;
        out[static_cast<std::size_t>(i)] = Sample(1.6 * low * std::exp(-t * 40.0) * std::min(1.0, t * 800.0));
    }
    return out;
}

// A short rising swish of brighter noise.
std::vector<std::int16_t> Swish()
{
    const int n = kRate / 6;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    std::uint32_t seed = 0x7654321u;
    double low = 0.0;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        low += 0.45 * (noise - low);
        const double x = double(i) / n;
        out[static_cast<std::size_t>(i)] = Sample(0.5 * low * std::sin(std::numbers::pi * x));
    }
    return out;
}

// A shout: a voice-like falling tone with a few harmonics.
std::vector<std::int16_t> Shout()
{
    const int n = kRate * 7 / 20;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        phase += 2.0 * std::numbers::pi * (240.0 - 70.0 * x) / kRate;
        const double v = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
        out[static_cast<std::size_t>(i)] = Sample(0.35 * v * std::min(1.0, x * 25.0) * (1.0 - x));
    }
    return out;
}

// A menu blip: a short sine from `from` to `to` Hz with a quick decay,
// `seconds` long.
std::vector<std::int16_t> Blip(double from, double to, double seconds)
{
    const int n = static_cast<int>(kRate * seconds);
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        phase += 2.0 * std::numbers::pi * (from + (to - from) * x) / kRate;
        out[static_cast<std::size_t>(i)] = Sample(0.4 * std::sin(phase) * std::min(1.0, x * 40.0) * (1.0 - x));
    }
    return out;
}

// Track t's chord, four seconds that join end to start.
std::vector<std::int16_t> Chord(int t)
{
    constexpr double kRoots[] = {110.0, 98.0, 130.81, 82.41};
    const double root = kRoots[t % 4];
    const int n = kMusicRate * 4;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double s = double(i) / kMusicRate;
        double v = 0.0;
        // Whole numbers of periods in the four seconds: the loop joins.
        for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
            const double f = std::round(root * ratio * 4.0) / 4.0;
            v += std::sin(2.0 * std::numbers::pi * f * s);
        }
        const double swell = 0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * s / 4.0);
        out[static_cast<std::size_t>(i)] = Sample(0.12 * v * swell);
    }
    return out;
}

Bytes Adx(const std::vector<std::int16_t>& pcm, int rate)
{
    fixtures::AdxSpec spec;
    spec.rate = rate;
    spec.frames = static_cast<std::uint32_t>(pcm.size());
    return fixtures::BuildAdx(spec, pcm);
}

void PutBe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The wave with a header of its own that loops it whole: the encoder's
// header has no room for the loop words. Mono, whole blocks.
Bytes LoopingAdx(const std::vector<std::int16_t>& pcm, int rate)
{
    const Bytes plain = Adx(pcm, rate);
    if (plain.size() < 0x14)
        return {};
    const std::size_t data = std::size_t{plain[2]} << 8 | plain[3];
    const std::size_t from = data + 4;
    const std::uint32_t samples = static_cast<std::uint32_t>(pcm.size()) / kBlockSamples * kBlockSamples;
    const std::size_t bytes = samples / kBlockSamples * kBlockBytes;
    if (from + bytes > plain.size())
        return {};
    Bytes out(plain.begin(), plain.begin() + 0x14);
    out.resize(kLoopHeaderSize, 0);
    out[2] = 0;
    out[3] = static_cast<std::uint8_t>(kLoopHeaderSize - 4);
    PutBe32(out, 0x0C, samples);
    out[0x12] = 3;
    PutBe32(out, 0x18, 1);
    PutBe32(out, 0x1C, 0);
    PutBe32(out, 0x20, kLoopHeaderSize);
    PutBe32(out, 0x24, samples);
    PutBe32(out, 0x28, static_cast<std::uint32_t>(kLoopHeaderSize + bytes));
    std::copy(std::begin(kCopyright), std::end(kCopyright) - 1, out.end() - 6);
    out.insert(out.end(), plain.begin() + static_cast<std::ptrdiff_t>(from),
               plain.begin() + static_cast<std::ptrdiff_t>(from + bytes));
    return out;
}

// A sheet of waves (cue i plays wave i) in a memory bank.
Bytes Sheet(const char* name, const std::vector<Bytes>& waves, const std::vector<std::uint32_t>& samples, int rate,
            bool loops)
{
    fixtures::AcbSpec s;
    s.name = name;
    fixtures::AwbSpec bank;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const auto id = static_cast<std::uint16_t>(i);
        bank.entries.push_back({id, waves[i]});
        s.waveforms.push_back({id, kAdxEncoding, 1, static_cast<std::uint8_t>(loops ? 1 : 0), 0,
                               static_cast<std::uint16_t>(rate), samples[i], {}});
        s.cues.push_back(fixtures::AcbCueOf(id, 1, id));
        s.cueNames.push_back({std::string(name) + "_" + std::to_string(i), id});
    }
    s.memoryAwb = fixtures::BuildAwb(bank);
    return fixtures::BuildAcb(s);
}

// A sheet of the one wave.
Bytes OneWaveSheet(const char* owner, const std::vector<std::int16_t>& pcm)
{
    const Bytes wave = Adx(pcm, kRate);
    if (wave.empty())
        return {};
    return Sheet(owner, {wave}, {static_cast<std::uint32_t>(pcm.size())}, kRate, false);
}

// A cue table of these numbers, each playing its wave of the sheet.
struct cTableCue {
    std::uint32_t number;
    std::uint16_t wave;
};
Bytes TableOf(const char* owner, const std::vector<std::vector<std::int16_t>>& pcms,
              const std::vector<cTableCue>& cues)
{
    std::vector<Bytes> waves;
    std::vector<std::uint32_t> samples;
    for (const std::vector<std::int16_t>& pcm : pcms) {
        waves.push_back(Adx(pcm, kRate));
        if (waves.back().empty())
            return {};
        samples.push_back(static_cast<std::uint32_t>(pcm.size()));
    }
    const Bytes sheet = Sheet(owner, waves, samples, kRate, false);
    fixtures::SdxSpec table;
    table.owner = owner;
    for (const cTableCue& t : cues) {
        fixtures::SdxCue c;
        c.number = t.number;
        c.cueId = t.wave;
        c.maxDistance = kEffectDistance;
        char label[32];
        std::snprintf(label, sizeof label, "%s_%03u", owner, t.number);
        c.name = label;
        table.cues.push_back(c);
    }
    table.pack = fixtures::BuildDat({{owner, "acb", sheet}});
    return fixtures::BuildSdx(table);
}

// A cue table whose numbers 0 to count - 1 all play the one wave.
Bytes Table(const char* owner, const std::vector<std::int16_t>& pcm, std::uint32_t count)
{
    std::vector<cTableCue> cues;
    for (std::uint32_t n = 0; n < count; ++n)
        cues.push_back({n, 0});
    return TableOf(owner, {pcm}, cues);
}

} // namespace

Bytes DemoOneCueSheetPack(const char* owner)
{
    const Bytes sheet = OneWaveSheet(owner, Swish());
    return sheet.empty() ? Bytes{} : fixtures::BuildDat({{owner, "acb", sheet}});
}

Bytes DemoMusicSheetPack(int cues)
{
    std::vector<Bytes> waves;
    std::vector<std::uint32_t> samples;
    for (int t = 0; t < cues; ++t) {
        const std::vector<std::int16_t> pcm = Chord(t);
        waves.push_back(LoopingAdx(pcm, kMusicRate));
        if (waves.back().empty())
            return {};
        samples.push_back(static_cast<std::uint32_t>(pcm.size()) / kBlockSamples * kBlockSamples);
    }
    return fixtures::BuildDat({{"bgm", "acb", Sheet("bgm", waves, samples, kMusicRate, true)}});
}

Bytes DemoRoomSoundBank(int room)
{
    if (room != kDemoArea && room != kTourArea && room != kGameRoom)
        return {};
    char owner[8];
    std::snprintf(owner, sizeof owner, "r%03x", static_cast<unsigned>(room));
    return Table(owner, Footstep(), kRoomCues);
}

Bytes DemoPlayerEffectBank()
{
    return Table("pl0010", Swish(), kEffectCues);
}

Bytes DemoPlayerVoiceBank()
{
    return Table(kVoiceSheet, Shout(), kVoiceCues);
}

Bytes DemoEnemySoundBank()
{
    // The impacts (2, 118), the hit and death cries (24, 25, 32, 42), the
    // launch (125, 126) and the flights' 35, 104 and 117.
    return TableOf("em0000", {Swish(), Shout()},
                   {{2, 0}, {14, 0}, {17, 0}, {24, 1}, {25, 1}, {32, 1}, {35, 0}, {42, 1}, {104, 0}, {117, 0},
                    {118, 0}, {125, 0}, {126, 0}});
}

Bytes DemoCoreSoundTable()
{
    // Wave 0 a steady tone (the core test cue), 1 the cursor's blip, 2 the
    // decide's rising chime, 3 the cancel's falling one.
    std::vector<cTableCue> cues = {{kCoreToneCue, 0}, {kMenuCursorCue, 1}, {kMenuDecideCue, 2}, {kMenuCancelCue, 3}};
    for (std::uint32_t n : kPauseMenuMoveCues)
        cues.push_back({n, 1});
    for (std::uint32_t n : kPauseMenuDecideCues)
        cues.push_back({n, 2});
    for (std::uint32_t n : kGateCues)
        cues.push_back({n, 2});
    return TableOf("core", {Blip(480.0, 480.0, 1.0), Blip(1200.0, 1100.0, 0.06), Blip(660.0, 990.0, 0.15),
                            Blip(700.0, 440.0, 0.12)},
                   cues);
}

Bytes DemoGunSetSoundTable()
{
    // Entries 2 and 10 of the hand weapon's table: the bursts of the guns of
    // codes 6 and 14.
    return TableOf("wp0002", {Swish()}, {{2, 0}, {10, 0}});
}

Bytes DemoPlayerVoiceSheet()
{
    return OneWaveSheet(kVoiceSheet, Shout());
}

Bytes DemoSwishCueTable(const char* owner, const std::vector<std::uint32_t>& numbers)
{
    std::vector<cTableCue> cues;
    for (std::uint32_t n : numbers)
        cues.push_back({n, 0});
    return TableOf(owner, {Swish()}, cues);
}

} // namespace demodata
