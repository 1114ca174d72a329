#include "sound/SoundEnvEffect.h"

#include "hw/sound/SoundPlayerList.h"
#include "platform/kit/Kit.h"

#include <cstring>

namespace SoundEnvEffect {
namespace {

constexpr int kRack = 0;
constexpr int kAnalyzedBuses = 3;
constexpr float kReverbTailMargin = 10.0f;

State gState{};

std::uint32_t Word(float f)
{
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

void Send(int bus, int kind, const CriAtomExAsrDecodedEffect& record)
{
    criAtomExAsrRack_SetEffectParameters(kRack, bus, kind, &record);
}

// Values 3-7 of the reverb record: r0, r2, r1, r3 and a tail that stays
// at least 10 above r3.
CriAtomExAsrDecodedEffect ReverbRecord(const float r[5])
{
    CriAtomExAsrDecodedEffect e{};
    e.words[3] = Word(r[0]);
    e.words[4] = Word(r[2]);
    e.words[5] = Word(r[1]);
    e.words[6] = Word(r[3]);
    e.words[7] = Word(r[3] >= r[4] ? r[3] + kReverbTailMargin : r[4]);
    return e;
}

void ResetRequests()
{
    gState.equalizer[0] = gState.equalizer[1] = 0.0f;
    gState.equalizerApplied[0] = gState.equalizerApplied[1] = 0.0f;
    ResetReverb();
    std::memcpy(gState.reverbApplied, gState.reverb, sizeof gState.reverb);
    gState.reverbAppliedSet = false;
}

} // namespace

void SetReverb(const float values[5])
{
    std::memcpy(gState.reverb, values, sizeof gState.reverb);
    gState.reverbSet = true;
}

void GetReverb(float out[5]) { std::memcpy(out, gState.reverb, sizeof gState.reverb); }

void SetEqualizer(const float values[2]) { std::memcpy(gState.equalizer, values, sizeof gState.equalizer); }

void ClearEqualizer() { gState.equalizer[0] = gState.equalizer[1] = 0.0f; }

void GetEqualizer(float out[2]) { std::memcpy(out, gState.equalizer, sizeof gState.equalizer); }

void ResetReverb()
{
    const float reset[5] = {0.0f, 0.0f, 0.0f, 0.0f, kResetReverbTail};
    std::memcpy(gState.reverb, reset, sizeof reset);
    gState.reverbSet = false;
}

void Startup()
{
    ResetRequests();
    criAtomEx_AttachDspBusSetting(kDspBusSetting, nullptr, 0);
    for (int bus = 0; bus < kAnalyzedBuses; ++bus)
        criAtomExAsrRack_AttachBusAnalyzer(kRack, bus, nullptr);
    gState.defaultReverb = {};
    criAtomExAcf_GetDspEffect(0, &gState.defaultReverb);
}

// Push.
// In: the requests written since the last push. State: what was applied.
// Out: the equaliser record to bus 2 and the reverb record (or the
// settings' default) to bus 1, each only when it changed.
void Push()
{
    if (std::memcmp(gState.equalizer, gState.equalizerApplied, sizeof gState.equalizer) != 0) {
        CriAtomExAsrDecodedEffect e{};
        e.words[1] = Word(gState.equalizer[0]);
        e.words[2] = Word(gState.equalizer[1]);
        Send(kEqualizerBus, kEqualizerKind, e);
        std::memcpy(gState.equalizerApplied, gState.equalizer, sizeof gState.equalizer);
    }
    if (gState.reverbSet) {
        if (!gState.reverbAppliedSet || std::memcmp(gState.reverb, gState.reverbApplied, sizeof gState.reverb) != 0)
            Send(kReverbBus, kReverbKind, ReverbRecord(gState.reverb));
    } else if (gState.reverbAppliedSet) {
        Send(kReverbBus, kReverbKind, gState.defaultReverb);
    }
    std::memcpy(gState.reverbApplied, gState.reverb, sizeof gState.reverb);
    gState.reverbAppliedSet = gState.reverbSet;
    // The requests were written by the scene update: meet its lock.
    SoundListEnter();
    SoundListLeave();
}

void Detach() { criAtomEx_DetachDspBusSetting(); }

const State& Get() { return gState; }

} // namespace SoundEnvEffect
