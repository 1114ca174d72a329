#pragma once
// A small game folder for the sound start-up and the core cue: the global
// sound settings "se/core.acf", the core wave bank "se/core.awb" holding
// one ADX tone, the core pack "core.dat" with its cue table (cue 0 "tone"
// plays that tone) and the two environment tables, and the two music
// track tables. Also the measure of a tone in recorded output samples.

#include "fixtures/ByteWriter.h"
#include "fixtures/DatWriter.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace sounddata {

// The tone: a sine of this frequency and peak at 48 kHz, long enough for
// a run to record it.
inline constexpr int kToneRate = 48000;
inline constexpr double kToneHz = 480.0;
inline constexpr double kTonePeak = 0.5;
inline constexpr unsigned kToneFrames = kToneRate * 12;
inline constexpr int kToneCue = 0;
inline constexpr char kToneCueName[] = "tone";

struct cSoundFile {
    std::string path; // relative to the game folder
    fixtures::Bytes bytes;
};

// The ADX image of the tone (empty when the codec library has no encoder).
fixtures::Bytes ToneAdx();
fixtures::Bytes CoreAcf();
fixtures::Bytes CoreAwb(const fixtures::Bytes& adx);
// The core cue table: cue 0 plays the tone from the table's own sheet.
fixtures::Bytes CoreSdx(const fixtures::Bytes& adx);
// Writes bytes to path, making its folders; a failure is reported on
// standard error with the tool's name.
bool WriteFile(const std::filesystem::path& path, const fixtures::Bytes& bytes, const char* tool);

// "data/se/core.acf", "data/se/core.awb", "data/core.dat" (with the other
// members given for it after its own), "data/bgm/BGM000.bdx" and
// "data/bgm/BGM001.bdx"; empty when the tone cannot be encoded. A core
// cue table given takes the place of the tone's (CoreSdx).
std::vector<cSoundFile> SoundGameFiles(const std::vector<fixtures::DatMember>& coreMembers = {},
                                       const fixtures::Bytes& coreTable = {});

struct cToneMeasure {
    double rms = 0.0;        // of the stretch's loud blocks, mixed down to one channel
    double periodFrames = 0; // median interval between rising zero crossings
    std::size_t loudFrames = 0;
};
// Interleaved float samples, in 10 ms blocks: the stretch with the most
// blocks whose level is above the floor, where quiet gaps of up to 250 ms
// do not end it, is measured over its loud blocks.
cToneMeasure MeasureTone(const float* samples, std::size_t frames, int channels, double floor);
// The loudest block's level (rms of the channels summed), blocks of `block`
// frames.
double PeakLevel(const float* samples, std::size_t frames, int channels, std::size_t block);

} // namespace sounddata
