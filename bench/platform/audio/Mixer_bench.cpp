// 64 stereo voices at ratios 1.0-1.5 with the band-pass on, into the
// 6-channel master with sends to buses 1 and 2, in blocks of 512 frames:
// voice frames mixed per millisecond, beside a plain sum of the same
// samples; and the reverb bus on its own.

#include "platform/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Platform;

namespace {

// kData is 192,000 frames, four seconds at the mixer's rate. The voices read up to 1.5 times
// faster than that rate, so they need more source frames than the output has.
constexpr int kRate = 48000, kVoices = 64, kBlock = 512, kData = kRate * 4;

struct cScene {
    cMixer mixer;
    std::vector<float> left, right;
    std::vector<MixerPacket> packets;
    std::vector<cMixerVoice*> voices;
    std::vector<float> out = std::vector<float>(kBlock * 6);

    cScene()
    {
        mixer.Initialize(kRate, 6, kVoices);
        left.resize(kData);
        right.resize(kData);
        for (int i = 0; i < kData; ++i) {
            left[std::size_t(i)] = 0.1f * std::sin(0.01f * float(i));
            right[std::size_t(i)] = 0.1f * std::cos(0.013f * float(i));
        }
        packets.resize(kVoices);
        // Null entries tell the first Restart that there is no old voice to destroy.
        for (int v = 0; v < kVoices; ++v)
            voices.push_back(nullptr);
        Restart();
    }
    // Puts all 64 voices back to the start of the samples. Each old voice is destroyed before its
    // replacement is created, so no more than kVoices exist at once, and before its packet is
    // filled again. The packets vector is never resized after the constructor, so the addresses
    // passed to Submit stay valid.
    void Restart()
    {
        const float rows[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        float gains[8][8] = {};
        // The first index is the voice's channel, the second the output: left goes to outputs 0
        // and 4, right to 1 and 5, at 0.7 and 0.3.
        gains[0][0] = 0.7f, gains[0][4] = 0.3f, gains[1][1] = 0.7f, gains[1][5] = 0.3f;
        for (int v = 0; v < kVoices; ++v) {
            if (voices[std::size_t(v)])
                mixer.DestroyVoice(voices[std::size_t(v)]);
            cMixerVoice* voice = mixer.CreateVoice(2, 0);
            voice->SetLevels(1.0f, 0.5f, rows, gains);
            // Spreads the ratios evenly: voice 0 plays at 48,000 Hz and voice 63 at 72,000 Hz.
            voice->SetFrequency(kRate * (1.0f + 0.5f * float(v) / float(kVoices - 1)));
            voice->SetSendLevel(1, 0.3f);
            voice->SetSendLevel(2, 0.2f);
            voice->EnableEffect(kVoiceBandPass, true);
            voice->SetEffectParameter(kVoiceBandPass, 1, 80.0f);
            voice->SetEffectParameter(kVoiceBandPass, 2, 8000.0f);
            MixerPacket& p = packets[std::size_t(v)];
            p = MixerPacket{};
            p.buffers = 2, p.data[0] = left.data(), p.data[1] = right.data(), p.frames = kData, p.last = true;
            voice->Submit(&p);
            voice->Start();
            voices[std::size_t(v)] = voice;
        }
        mixer.PreStep();
    }
};

void MixVoices(benchmark::State& state)
{
    cScene s;
    // Passes buses 1 and 2, which the voices feed at 0.3 and 0.2, on to the master at full level.
    const MixerSend toMaster{0, kSendPostMatrix, 1.0f};
    s.mixer.SetBusSends(0, 1, &toMaster, 1);
    s.mixer.SetBusSends(0, 2, &toMaster, 1);
    int blocks = 0;
    for (auto _ : state) {
        // 48000 / 512 rounds down to 93 blocks between restarts. In that time the fastest voice
        // reads 93 x 512 x 1.5 = 71,424 frames, well short of the 192,000 in its packet, so no
        // voice runs out and makes the mix cheaper.
        if (++blocks == kRate / kBlock) {
            state.PauseTiming();
            s.Restart();
            blocks = 0;
            state.ResumeTiming();
        }
        s.mixer.Render(s.out.data(), kBlock, 6);
        benchmark::DoNotOptimize(s.out.data());
    }
    // kIsRate divides by seconds, so the division by 1000 turns the result into a figure per
    // millisecond. One block counts as 64 x 512 = 32,768 voice frames.
    state.counters["voice_frames_per_ms"] = benchmark::Counter(
        double(state.iterations()) * kVoices * kBlock / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(MixVoices)->Unit(benchmark::kMicrosecond);

// The floor: the same samples summed into a stereo buffer, nothing else.
void PlainSum(benchmark::State& state)
{
    cScene s;
    std::vector<float> sum(kBlock * 2);
    std::size_t at = 0;
    for (auto _ : state) {
        for (int v = 0; v < kVoices; ++v) {
            const float* l = s.left.data() + at;
            const float* r = s.right.data() + at;
            for (int k = 0; k < kBlock; ++k) {
                sum[std::size_t(2 * k)] += l[k];
                sum[std::size_t(2 * k + 1)] += r[k];
            }
        }
        // Wraps at 191,488, which is 374 whole blocks. The highest offset is then 190,976, and the
        // block read from there ends inside the data.
        at = (at + kBlock) % (kData - kBlock);
        benchmark::DoNotOptimize(sum.data());
    }
    state.counters["voice_frames_per_ms"] = benchmark::Counter(
        double(state.iterations()) * kVoices * kBlock / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(PlainSum)->Unit(benchmark::kMicrosecond);

// The reverb bus alone: one block of 6 channels through it.
void ReverbBus(benchmark::State& state)
{
    cMixer mixer;
    mixer.Initialize(kRate, 6, 1);
    MixerEffectList list{};
    list.ids[0] = kMixerEffectReverb;
    list.slots[0] = {6, kRate, {}};
    // The 16 spare bytes leave room for the alignment step below, which moves the start by at most
    // 15.
    std::vector<std::uint8_t> work(std::size_t(cMixer::EffectChainWorkSize(list)) + 16);
    // The outer remainder turns a shift of 16 into 0 when the address is already aligned; an
    // address ending in 8 moves up by 8.
    void* at = work.data() + (16 - reinterpret_cast<std::uintptr_t>(work.data()) % 16) % 16;
    mixer.CreateEffectChain(0, 1, list, at, work.size() - 16);
    std::vector<float> out(kBlock * 6);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlock, 6);
        benchmark::DoNotOptimize(out.data());
    }
    // A frame counts once whatever its channels, so a block adds 512 here, not 3,072.
    state.counters["frames_per_ms"] =
        benchmark::Counter(double(state.iterations()) * kBlock / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(ReverbBus)->Unit(benchmark::kMicrosecond);

} // namespace
