#pragma once
// The game's sound set-up on the offline output for the wrapper tests: the
// runtime set up as the start-up does (but with passes the test runs, on a
// clock it moves), a voice pool of PCM test voices, cue sheets from the
// fixture writer in "DAT" packs, and frames run in the game's order (the
// main thread's runtime frame, then the sound worker's pass).

#include "cue/CueHarness.h"
#include "cue/CriAtomEx.h"
#include "cue/VoicePool.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/audio/AudioOutput.h"
#include "sound/SoundCueSheet.h"
#include "sound/SoundEnvEffect.h"
#include "sound/SoundRuntime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace soundtest {

constexpr std::size_t kRootSize = std::size_t(32) << 20;
constexpr std::uint64_t kFrameMicro = 16683;

inline std::uint64_t& Clock()
{
    static std::uint64_t now = 0;
    return now;
}

// The cue sheet image as the first member of a pack.
inline fixtures::Bytes SheetPack(const fixtures::AcbSpec& spec)
{
    return fixtures::BuildDat({{"sheet", "acb", fixtures::BuildAcb(spec)}});
}

class cSoundRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(root_.Create(kRootSize), 1);
        Clock() = 1000000;
        criAtomEx_SetCounter([] { return Clock(); });
        ASSERT_TRUE(SoundRuntimeSetup({kSoundListHeapSize, CRIATOMEX_THREAD_MODEL_SINGLE}, &root_));
        ASSERT_TRUE(SoundRuntimeIsReady());
        Platform::AudioOutput().Select(Platform::kAudioOffline);
        VoicePoolConfig c;
        c.numVoices = 16;
        c.spec = PackPlayerSpec(2, 48000, false, 2);
        c.formatMask = Platform::kMaskPcm;
        poolWork_.resize(static_cast<std::size_t>(VoicePool::CalcWorkSize(&c) / 8 + 1));
        pool_ = VoicePool::Create(&c, poolWork_.data(), poolWork_.size() * 8);
        ASSERT_NE(pool_, nullptr);
        VoicePool::Link(pool_);
        messages_.emplace();
    }
    void TearDown() override
    {
        messages_.reset();
        for (SoundCueSheet* s : sheets_)
            SoundCueSheet::Destroy(s);
        sheets_.clear();
        if (pool_) {
            VoicePool::Unlink(pool_);
            VoicePool::Destroy(pool_);
        }
        SoundEnvEffect::Detach();
        SoundRuntimeShutdown();
        Platform::AudioOutput().TakeOffline();
        Platform::AudioOutput().Select(Platform::kAudioPseudo);
        criAtomEx_SetCounter(nullptr);
        root_.Destroy();
    }

    SoundCueSheet* Sheet(const fixtures::AcbSpec& spec, const char* name = "sheet")
    {
        packs_.push_back(std::make_unique<fixtures::Bytes>(SheetPack(spec)));
        SoundCueSheet* s = SoundCueSheet::Create(packs_.back()->data(),
                                                 static_cast<std::uint32_t>(packs_.back()->size()), name, nullptr);
        EXPECT_NE(s, nullptr) << messages_->Text();
        if (s)
            sheets_.push_back(s);
        return s;
    }

    // n frames: the main thread's runtime frame (merge, snapshot, push, one
    // server pass), then the sound worker's pass.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Clock() += kFrameMicro;
            SoundRuntimeFrame();
            SoundListUpdate();
        }
    }

    Hw::cHeapSystem root_;
    std::vector<std::uint64_t> poolWork_;
    VoicePool* pool_ = nullptr;
    std::vector<std::unique_ptr<fixtures::Bytes>> packs_;
    std::vector<SoundCueSheet*> sheets_;
    std::optional<cuetest::cMessages> messages_;
};

} // namespace soundtest
