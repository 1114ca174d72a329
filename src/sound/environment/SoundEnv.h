#pragma once
// Where the ear is and how the place sounds: the listener (refreshed once a
// frame from the camera heard through), the output mode and its output
// class, the two environment tables of the core pack, the effect master
// scale and the two option volumes, the sound id counter and the count of
// playing sounds. One static record.

#include "sound/environment/EnvTables.h"

#include <array>
#include <cstdint>

// 0 monaural, 1 stereo speakers, 2 stereo headphones, 3 surround speakers,
// 4 surround headphones.
enum SoundOutputClass : int {
    kOutputMono = 0,
    kOutputStereo = 1,
    kOutputStereoHeadphones = 2,
    kOutputSurround = 3,
    kOutputSurroundHeadphones = 4,
};

namespace SoundEnv {

constexpr const char* kPresetFile = "core.dat\\sndenvse.bin";
constexpr const char* kBgmEnvFile = "core.dat\\sndenvbgm.bin";
constexpr std::int32_t kFirstSoundId = 256;
constexpr std::int32_t kLastSoundId = 0x7FFFFF;
// GameFlags word 2: an event plays, the listener follows camera 2.
constexpr std::uint32_t kEventPlayingFlag = 0x800000;
constexpr int kEventCamera = 2;

// Finds both tables in the core pack (once it is in).
void LoadTables();
// The tables' data (null: none); the data stays the caller's.
void SetTables(const void* presets, std::uint32_t presetsSize, const void* bgmEnv, std::uint32_t bgmEnvSize);
// Every scene reset: the effect master scale back to 1.
void Reset();
// Start-up: the id counter, the listener's defaults, the "SOUND_MODE" and
// "HEADPHONE" developer settings. Always 1.
int InitOutput();
// Once a frame on the update thread, after the cameras moved: the listener
// from the camera heard through.
void UpdateListener();
void SetListener(const float position[4], const float view[16]);

int GetOutputClass();
int IsSurroundMode();
bool IsSurroundClass(int outputClass);
void SetHeadphone(int on);
int GetHeadphone();
void SetSeOptionVolume(float v);
float GetSeOptionVolume();
void SetBgmOptionVolume(float v);
// 0 while system music plays.
float GetBgmOptionVolume();
void SetSeMasterScale(float v);
float GetSeMasterScale();
std::array<float, 4> GetListenerPos();
// Row-major, translation in the last row.
std::array<float, 16> GetListenerView();

// The current id; the next is one more, after 0x7FFFFF 256 again.
std::int32_t NextSoundId();
// Once a frame: the playing tracks of the music banks and the playing
// sound objects of the cue banks, counted by their managers.
void CountPlaying(int playingTracks, int playingSounds);
// The sound manager starts one.
void AddPlaying();
int GetPlayingCount();

const EnvPresetTable& GetPresetTable();
const BgmEnvTable& GetBgmEnvTable();
// The current output class's record (no directivity, no compression when
// the table lacks it).
EnvClassRecord GetClassRecord();
float GetFrontCompression();
// The spread input of the speaker pan for a horizontal distance: 1 in
// monaural output, else the class's directivity at that distance.
float Directivity(float distance);
// Degrees, 0 ahead, positive to the right, of a world position.
float PanAngle(const float position[3]);

} // namespace SoundEnv
