/*
 * Picks one effect preset a frame, blends its primary and secondary sends with two weights, and
 * sets or clears the equaliser and reverb to match. Slowed time wins over a camera in water, which
 * wins over the room areas. The getters return what Init or Update last stored.
 */
#include "sound/environment/EnvSendState.h"

#include "camera/CameraManager.h"
#include "sound/SoundEnvEffect.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"

#include <atomic>

namespace EnvSendState {
namespace {

// Relaxed order keeps each value whole but does not tie the three together: another thread may
// read a new index with an older send.
std::atomic<std::int32_t> presetIndex{0};
std::atomic<float> gSendA{0.0f};
std::atomic<float> gSendB{0.0f};

bool CameraInWater() { return (CameraManager::MainCamera().areaWords[0] & kCameraWaterBit) != 0; }

} // namespace

void Init()
{
    presetIndex.store(0, std::memory_order_relaxed);
    gSendA.store(0.0f, std::memory_order_relaxed);
    gSendB.store(0.0f, std::memory_order_relaxed);
    SoundEnvEffect::ClearEqualizer();
    SoundEnvEffect::ResetReverb();
}

// Update.
// In: faders A19 and A13, the camera's water bit, the room areas'
// environment result, the presets table, the output class. Out: the preset
// index and both sends; the equaliser and reverb requests.
void Update()
{
    int preset;
    float w1, w2;
    const float slowWeight = SoundMix::Get(SoundMix::MixFaderA(19));
    if (slowWeight > 0.0f) {
        preset = kSlowPreset, w1 = slowWeight, w2 = 0.0f;
    } else if (CameraInWater()) {
        preset = kWaterPreset, w1 = 1.0f, w2 = 0.0f;
    } else {
        preset = SoundAreaManager::GetEnvPreset();
        const float m = SoundMix::Get(SoundMix::MixFaderA(13));
        // With fader A13 at 0.25 and an area weight of 0.8, w1 is 0.75 * 0.8 = 0.6 and w2 is 0.25;
        // the area weight leaves the secondary part alone.
        w1 = (1.0f - m) * SoundAreaManager::GetEnvWeight();
        w2 = m;
    }
    // A preset the table does not hold sends nothing.
    EnvPreset p{};
    float sendA = 0.0f, sendB = 0.0f;
    if (SoundEnv::GetPresetTable().Preset(preset, &p)) {
        sendA = p.sendAPrimary * w1 + p.sendASecondary * w2;
        sendB = SoundEnv::IsSurroundClass(SoundEnv::GetOutputClass())
                    ? p.sendBPrimarySurround * w1 + p.sendBSecondarySurround * w2
                    : p.sendBPrimary * w1 + p.sendBSecondary * w2;
    }
    presetIndex.store(preset, std::memory_order_relaxed);
    gSendA.store(sendA, std::memory_order_relaxed);
    gSendB.store(sendB, std::memory_order_relaxed);
    // A preset missing from the table leaves both sends at zero, so the zeroed parameters in p
    // never reach the effects.
    if (sendA != 0.0f)
        SoundEnvEffect::SetEqualizer(p.effectAParams);
    else
        SoundEnvEffect::ClearEqualizer();
    if (sendB != 0.0f)
        SoundEnvEffect::SetReverb(p.effectBParams);
    else
        SoundEnvEffect::ResetReverb();
}

int GetPresetIndex() { return presetIndex.load(std::memory_order_relaxed); }
float GetSendA() { return gSendA.load(std::memory_order_relaxed); }
float GetSendB() { return gSendB.load(std::memory_order_relaxed); }

} // namespace EnvSendState
