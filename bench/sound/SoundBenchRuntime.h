#pragma once
// The sound set-up the benchmarks of this program share: one cue runtime on
// the pseudo output with a voice pool of PCM test voices, on a clock the
// benchmarks move. Started by the first benchmark that asks and ended at
// exit after the rigs that use it (they ask for it while they are made).

#include "cue/CriAtomEx.h"
#include "cue/VoicePool.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "sound/SoundRuntime.h"
#include "support/BenchAtEnd.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace soundbench {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint64_t kFrameMicro = 16683;
// Enough for every rig's players at once.
constexpr int kVoices = 400;

inline std::uint64_t& Clock()
{
    static std::uint64_t now = 1000000;
    return now;
}

class cRuntime {
public:
    cRuntime()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Kit::SuppressWarnings(true);
        if (root_.Create(std::size_t(96) << 20) != 1)
            return;
        criAtomEx_SetCounter([] { return Clock(); });
        if (!SoundRuntimeSetup({kSoundListHeapSize, CRIATOMEX_THREAD_MODEL_SINGLE}, &root_) || !SoundRuntimeIsReady())
            return;
        Platform::AudioOutput().Select(Platform::kAudioPseudo);
        VoicePoolConfig c;
        c.numVoices = kVoices;
        c.spec = PackPlayerSpec(2, kRate, false, 2);
        c.formatMask = Platform::kMaskPcm;
        poolWork_.resize(static_cast<std::size_t>(VoicePool::CalcWorkSize(&c) / 8 + 1));
        pool_ = VoicePool::Create(&c, poolWork_.data(), poolWork_.size() * 8);
        if (!pool_)
            return;
        VoicePool::Link(pool_);
        ok_ = true;
    }
    ~cRuntime()
    {
        SoundListFrameEnd();
        if (pool_) {
            VoicePool::Unlink(pool_);
            VoicePool::Destroy(pool_);
        }
        SoundRuntimeShutdown();
        criAtomEx_SetCounter(nullptr);
        root_.Destroy();
    }
    cRuntime(const cRuntime&) = delete;
    cRuntime& operator=(const cRuntime&) = delete;

    bool Ok() const { return ok_; }
    // The main thread's runtime frame, then the sound worker's pass.
    static void Frame()
    {
        Clock() += kFrameMicro;
        SoundRuntimeFrame();
        SoundListUpdate();
    }

private:
    bool ok_ = false;
    Hw::cHeapSystem root_;
    std::vector<std::uint64_t> poolWork_;
    VoicePool* pool_ = nullptr;
};

inline cRuntime& Runtime()
{
    cRuntime& runtime = benchsupport::Shared<cRuntime>();
    return runtime;
}

} // namespace soundbench
