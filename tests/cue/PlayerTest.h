#pragma once
// Shared pieces of the player and pool tests: the cue runtime started on
// the offline output (48000 Hz, 6 channels), players in test-owned work,
// and the offline output read back per speaker.

#include "EventWait.h"
#include "CueTest.h"
#include "cue/AtomPlayer.h"
#include "cue/CriAtomEx.h"
#include "cue/VoicePool.h"
#include "fixtures/LibavDecode.h"
#include "platform/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace cuetest {

constexpr int kOutChannels = 6;

inline std::vector<float> Speaker(const std::vector<float>& out, int speaker)
{
    std::vector<float> v;
    for (std::size_t i = std::size_t(speaker); i < out.size(); i += kOutChannels)
        v.push_back(out[i]);
    return v;
}

// Where the reference starts in a rendered speaker: the offset at which 64
// frames from its first sound on agree (0 for a silent reference).
inline std::ptrdiff_t Align(const std::vector<float>& heard, const std::vector<float>& ref)
{
    std::size_t first = 0;
    while (first < ref.size() && ref[first] == 0.0f)
        ++first;
    if (first == ref.size())
        return 0;
    const std::size_t n = std::min<std::size_t>(64, ref.size() - first);
    for (std::size_t k = first; k + n <= heard.size(); ++k) {
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i)
            same = std::fabs(heard[k + i] - ref[first + i]) < 1e-6f;
        if (same)
            return std::ptrdiff_t(k - first);
    }
    return -1;
}

// Each channel of a stereo reference heard whole on its front speaker (the
// default mapping), frame for frame.
inline void ExpectHeardLike(const std::vector<float>& out, const fixtures::LibavDecoded& ref)
{
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const std::vector<float> heard = Speaker(out, c);
        const std::vector<float>& want = ref.samples[std::size_t(c)];
        const std::ptrdiff_t at = Align(heard, want);
        ASSERT_GE(at, 0);
        ASSERT_GE(heard.size(), std::size_t(at) + want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_NEAR(heard[std::size_t(at) + i], want[i], 1e-6f) << i;
    }
}

class cPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAllocator(&heap_);
        CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
        c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
        ASSERT_TRUE(criAtomEx_Initialize_PC(&c, nullptr, 0)) << messages_.Text();
        Platform::AudioOutput().Select(Platform::kAudioOffline);
        messages_.Clear();
    }
    void TearDown() override
    {
        for (AtomPlayer* p : players_)
            AtomPlayer::Destroy(p);
        players_.clear();
        for (VoicePool* p : pools_) {
            VoicePool::Unlink(p);
            VoicePool::Destroy(p);
        }
        pools_.clear();
        Platform::AudioOutput().TakeOffline();
        Platform::AudioOutput().Select(Platform::kAudioPseudo);
        criAtomEx_Finalize_PC();
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
    }

    AtomPlayer* MakePlayer(int channels, int rate, std::unique_ptr<Platform::cAudioDecoder> decoder,
                           bool streaming = false)
    {
        const std::uint32_t spec = PackPlayerSpec(channels, rate, streaming, 2);
        const std::int64_t size = AtomPlayer::CalcWorkSize(spec, AtomPlayer::kStandardDecodeCount);
        work_.emplace_back(static_cast<std::size_t>(size / 8 + 1));
        AtomPlayer* p = AtomPlayer::Create(spec, AtomPlayer::kStandardDecodeCount, work_.back().data(),
                                           work_.back().size() * 8);
        if (p) {
            p->AttachDecoder(std::move(decoder));
            players_.push_back(p);
        }
        return p;
    }

    // A linked voice pool of PCM test voices (stereo, 48000 Hz), destroyed
    // at the end of the test.
    void Pool(int voices)
    {
        VoicePoolConfig c;
        c.numVoices = voices;
        c.spec = PackPlayerSpec(2, 48000, false, 2);
        c.formatMask = Platform::kMaskPcm;
        work_.emplace_back(static_cast<std::size_t>(VoicePool::CalcWorkSize(&c) / 8 + 1));
        VoicePool* p = VoicePool::Create(&c, work_.back().data(), work_.back().size() * 8);
        ASSERT_NE(p, nullptr);
        VoicePool::Link(p);
        pools_.push_back(p);
    }

    // A streaming player's streamer reads ahead before each pass, so that
    // passes never wait on the reader thread.
    static void WaitStreamer(const AtomPlayer* p)
    {
        testwait::Until([p] { return p->StreamerSettled(); }, [] { Kit::Sleep1ms(); });
    }

    // Passes until the player leaves preparing and playing (at most limit).
    std::vector<float> PlayOut(AtomPlayer* p, int limit = 400)
    {
        p->Start();
        p->Pause(false);
        for (int i = 0; i < limit; ++i) {
            WaitStreamer(p);
            criAtomEx_ExecuteMain();
            const int s = p->GetStatus();
            if (s != kAtomPlayerPreparing && s != kAtomPlayerPlaying)
                break;
        }
        // Two more passes so the tail reaches the output.
        criAtomEx_ExecuteMain();
        criAtomEx_ExecuteMain();
        return Platform::AudioOutput().TakeOffline();
    }


    cMessages messages_;
    cHeap heap_;
    std::vector<std::vector<std::uint64_t>> work_;
    std::vector<AtomPlayer*> players_;
    std::vector<VoicePool*> pools_;
};

} // namespace cuetest
