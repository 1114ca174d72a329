// Players driven by the server thread while the game thread starts, stops
// and releases them.

#include "EventWait.h"
#include "cue/AtomPlayer.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomAwb.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExVoicePool.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/PcmTestWriter.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(CuePlayerThreads, ServerThreadPlaysWhileTheGameThreadStopsAndReleases)
{
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up to 16:
    // 100 becomes 112, and 112 stays as it is.
    criAtom_SetUserAllocator([](void*, std::uint32_t size) { return std::aligned_alloc(16, (size + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    // A server thread advances the players, which is why nothing below calls a server step.
    c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_MULTI;
    ASSERT_TRUE(criAtomEx_Initialize_PC(&c, nullptr, 0));
    fixtures::PcmTestSpec s;
    s.frames = 4800;
    // Both waves loop, so player b is still playing when the bank is released after the three
    // rounds.
    s.loops = true;
    s.loopStart = 100;
    s.loopEnd = 4000;
    fixtures::AwbSpec bank;
    for (std::uint32_t id : {1u, 2u})
        bank.entries.push_back({id, fixtures::BuildPcmTest(s)});
    const fixtures::Bytes image = fixtures::BuildAwb(bank);
    CriAtomAwbHn awb = criAtomAwb_LoadFromMemory(image.data(), std::int32_t(image.size()), nullptr, 0);
    ASSERT_NE(awb, nullptr);
    const CriAtomStandardPlayerConfig pc = {2, 48000, false, CRIATOM_SOUND_RENDERER_ASR, 0};
    AtomPlayer* a = criAtomPlayer_CreateStandardPlayer(&pc, nullptr, 0);
    AtomPlayer* b = criAtomPlayer_CreateStandardPlayer(&pc, nullptr, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->DecoderCount(), 2);
    for (AtomPlayer* p : {a, b}) {
        // The player comes with two decoders of its own; they are replaced by the one that reads
        // the test waves in this bank.
        p->DetachAllDecoders();
        p->AttachDecoder(Platform::CreatePcmTestDecoder());
    }
    EXPECT_TRUE(b->SetWaveId(awb, 2));
    b->Start();
    b->Pause(false);
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(a->SetWaveId(awb, 1));
        a->Start();
        a->Pause(false);
        const std::uint32_t start = Platform::GetMilliseconds();
        // Both states are reached on the other thread, so they are polled. The time limit turns a
        // hang into a failed check below.
        while ((a->GetStatus() != kAtomPlayerPlaying || b->GetStatus() != kAtomPlayerPlaying) &&
               Platform::GetMilliseconds() - start < testwait::kHungAfterMs)
            Platform::SleepMilliseconds(2);
        EXPECT_EQ(a->GetStatus(), kAtomPlayerPlaying);
        a->SetVolume(0.5f);
        b->SetFrequencyRatio(0.5f);
        // Returns once the player has stopped, so the status can be checked at once and the next
        // round may set a new wave.
        a->StopAndWait();
        EXPECT_EQ(a->GetStatus(), kAtomPlayerStop);
    }
    // The release waits for the one still playing.
    criAtomAwb_Release(awb);
    EXPECT_EQ(b->GetStatus(), kAtomPlayerStop);
    // The players go after the bank has let go of them and before the library shuts down.
    AtomPlayer::Destroy(a);
    AtomPlayer::Destroy(b);
    criAtomEx_Finalize_PC();
}

} // namespace
