/*
 * Keeps the listener, the environment tables and the sound volumes in one static record, and turns
 * world positions into the pan angle and directivity that speaker placement needs. UpdateListener
 * copies the camera's eye and view matrix in under a lock, and the getters hand copies back out to
 * the readers. GetOutputClass folds the output mode and the headphone flag into one class, which
 * picks the preset record that Directivity and PanAngle work from. SetTables, directly or through
 * LoadTables, supplies the data behind those records.
 */
#include "sound/environment/SoundEnv.h"

#include "camera/CameraManager.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/os/DevSettings.h"
#include "sound/SoundRuntime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace SoundEnv {
namespace {

constexpr int kAppFlagWord = 2;
constexpr float kRadiansToDegrees = 57.29578f;

struct cSoundEnv {
    // The update thread writes the listener, the sound job and placements
    // read it.
    std::mutex listenerLock;
    std::array<float, 4> listenerPos = {0.0f, 0.0f, 1.0f, 0.0f};
    std::array<float, 16> listenerView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EnvPresetTable presetTable;
    BgmEnvTable bgmEnvTable;
    // Each atomic is a value on its own that orders no other data, so relaxed access is enough.
    // The listener arrays span several floats and need the lock.
    std::atomic<float> seMasterScale{1.0f};
    std::atomic<std::int32_t> nextSoundId{kFirstSoundId};
    std::atomic<std::int32_t> playingCount{0};
    std::atomic<std::int32_t> headphoneFlag{0};
    std::atomic<float> seOptionVolume{1.0f};
    std::atomic<float> bgmOptionVolume{1.0f};
};

cSoundEnv gEnv;

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

void LoadTables()
{
    std::uint32_t presetsSize = 0, bgmEnvSize = 0;
    const void* presets = FindFile(kPresetFile, &presetsSize);
    const void* bgmEnv = FindFile(kBgmEnvFile, &bgmEnvSize);
    SetTables(presets, presetsSize, bgmEnv, bgmEnvSize);
}

void SetTables(const void* presets, std::uint32_t presetsSize, const void* bgmEnv, std::uint32_t bgmEnvSize)
{
    gEnv.presetTable.Set(presets, presetsSize);
    gEnv.bgmEnvTable.Set(bgmEnv, bgmEnvSize);
}

// The id counter, the listener and the option volumes carry on across scenes.
void Reset() { gEnv.seMasterScale.store(1.0f, std::memory_order_relaxed); }

int InitOutput()
{
    gEnv.nextSoundId.store(kFirstSoundId, std::memory_order_relaxed);
    gEnv.seMasterScale.store(1.0f, std::memory_order_relaxed);
    const float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    SetListener(position, kIdentity);
    // A null or unknown mode string leaves the output mode as it was.
    if (const char* mode = DevSettings::GetString("SOUND_MODE")) {
        if (std::strcmp(mode, "SURROUND") == 0)
            SoundOutputModeSet(kSurroundMode);
        else if (std::strcmp(mode, "STEREO") == 0)
            SoundOutputModeSet(kStereoMode);
        else if (std::strcmp(mode, "MONAURAL") == 0)
            SoundOutputModeSet(kMonauralMode);
    }
    if (DevSettings::GetBool("HEADPHONE", 0))
        SetHeadphone(1);
    return 1;
}

void UpdateListener()
{
    const bool event = GameFlags::Test(kAppFlagWord, kEventPlayingFlag);
    const cCameraBase* camera = event ? CameraManager::GetCamera(kEventCamera) : CameraManager::GetCurrentCamera();
    // Without a camera the listener stays where the last call put it.
    if (!camera)
        return;
    const D3DXVECTOR4& eye = camera->View().GetEye();
    const float position[4] = {eye.x, eye.y, eye.z, eye.w};
    SetListener(position, &camera->View().GetViewMatrix().m[0][0]);
}

void SetListener(const float position[4], const float view[16])
{
    // One lock covers both arrays, but the getters lock separately, so a reader that calls both
    // may get a position and a view from different frames.
    std::lock_guard<std::mutex> guard(gEnv.listenerLock);
    std::copy(position, position + 4, gEnv.listenerPos.begin());
    std::copy(view, view + 16, gEnv.listenerView.begin());
}

int GetOutputClass()
{
    const bool headphone = GetHeadphone() != 0;
    switch (SoundOutputModeGet()) {
    case kMonauralMode: return kOutputMono;
    case kStereoMode: return headphone ? kOutputStereoHeadphones : kOutputStereo;
    case kSurroundMode: return headphone ? kOutputSurroundHeadphones : kOutputSurround;
    // An unknown mode counts as stereo speakers, whatever the headphone flag says.
    default: return kOutputStereo;
    }
}

int IsSurroundMode() { return SoundOutputModeGet() == kSurroundMode ? 1 : 0; }

bool IsSurroundClass(int outputClass) { return outputClass == kOutputSurround || outputClass == kOutputSurroundHeadphones; }

void SetHeadphone(int on) { gEnv.headphoneFlag.store(on, std::memory_order_relaxed); }
int GetHeadphone() { return gEnv.headphoneFlag.load(std::memory_order_relaxed); }
void SetSeOptionVolume(float v) { gEnv.seOptionVolume.store(v, std::memory_order_relaxed); }
float GetSeOptionVolume() { return gEnv.seOptionVolume.load(std::memory_order_relaxed); }
void SetBgmOptionVolume(float v) { gEnv.bgmOptionVolume.store(v, std::memory_order_relaxed); }
// The stored volume is untouched while system music plays, so the player's setting returns by
// itself afterwards.
float GetBgmOptionVolume() { return SystemMusicActive() ? 0.0f : gEnv.bgmOptionVolume.load(std::memory_order_relaxed); }
void SetSeMasterScale(float v) { gEnv.seMasterScale.store(v, std::memory_order_relaxed); }
float GetSeMasterScale() { return gEnv.seMasterScale.load(std::memory_order_relaxed); }
std::array<float, 4> GetListenerPos()
{
    std::lock_guard<std::mutex> guard(gEnv.listenerLock);
    return gEnv.listenerPos;
}

std::array<float, 16> GetListenerView()
{
    std::lock_guard<std::mutex> guard(gEnv.listenerLock);
    return gEnv.listenerView;
}

std::int32_t NextSoundId()
{
    std::int32_t id = gEnv.nextSoundId.load(std::memory_order_relaxed);
    // A failed exchange reloads id, so the next value is worked out afresh and two threads never
    // take the same step of the counter. With the counter at 0x7FFFFF the caller gets 0x7FFFFF and
    // 256 is stored.
    while (!gEnv.nextSoundId.compare_exchange_weak(id, id >= kLastSoundId || id < kFirstSoundId ? kFirstSoundId : id + 1,
                                                   std::memory_order_relaxed)) {
    }
    return id;
}

void CountPlaying(int playingTracks, int playingSounds)
{
    // Replaces the total, including whatever AddPlaying added since the last count; those
    // additions only bridge the time between two counts.
    gEnv.playingCount.store(playingTracks + playingSounds, std::memory_order_relaxed);
}

void AddPlaying() { gEnv.playingCount.fetch_add(1, std::memory_order_relaxed); }
int GetPlayingCount() { return gEnv.playingCount.load(std::memory_order_relaxed); }

const EnvPresetTable& GetPresetTable() { return gEnv.presetTable; }
const BgmEnvTable& GetBgmEnvTable() { return gEnv.bgmEnvTable; }

EnvClassRecord GetClassRecord()
{
    EnvClassRecord r = EnvPresetTable::kNoClassRecord;
    gEnv.presetTable.ClassRecord(GetOutputClass(), &r);
    return r;
}

float GetFrontCompression() { return GetClassRecord().frontCompression; }

float Directivity(float distance)
{
    if (SoundOutputModeGet() == kMonauralMode)
        return 1.0f;
    const EnvClassRecord r = GetClassRecord();
    // A range of 0 (or less) reaches full directivity at any distance.
    float t = r.directivityRange > 0.0f ? distance / r.directivityRange : distance > 0.0f ? 1.0f : 0.0f;
    // With a range of 20 and a maximum of 0.8, a distance of 5 gives t = 0.25 and a result of 0.2;
    // from 20 on it stays at 0.8.
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return t * r.directivityMax;
}

float PanAngle(const float p[3])
{
    const std::array<float, 16> m = GetListenerView();
    // Row vector times view matrix, leaving out the y column because the angle is horizontal. In
    // view space x points right and negative z ahead.
    const float x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
    const float z = p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14];
    // A source exactly at the ear has to be caught here: with z = 0, atan2(0, -0) would give pi
    // and place it behind the listener.
    float a = x == 0.0f && z == 0.0f ? 0.0f : std::atan2(x, -z);
    const float s = GetFrontCompression();
    if (s != 1.0f)
        a *= s + (1.0f - s) * std::fabs(std::sin(a));
    return a * kRadiansToDegrees;
}

} // namespace SoundEnv
