// Sound players advanced by the server thread while the game thread starts
// and stops their playbacks under the cue layer's lock, and cue sheets
// loaded, searched and released from two other threads.

#include "cue/CriAtom.h"
#include "cue/CriAtomAwb.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "cue/ParameterSet.h"
#include "cue/SoundPlayer.h"
#include "cue/VoicePool.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/PcmTestWriter.h"
#include "platform/kit/Kit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

TEST(CueSoundPlayerThreads, ServerThreadAdvancesPlaybacksWhileOtherThreadsChangeThem)
{
    // Applies to the whole process, so it is switched back at the end for the cases that follow.
    Kit::SuppressWarnings(true);
    criAtom_SetUserAllocator([](void*, std::uint32_t size) { return std::aligned_alloc(16, (size + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_MULTI;
    ASSERT_TRUE(criAtomEx_Initialize_PC(&c, nullptr, 0));
    fixtures::PcmTestSpec s;
    // 50 ms at 48 kHz, far longer than the 3 ms before each stop, so a stop can meet a playback
    // that is still running.
    s.frames = 2400;
    fixtures::AwbSpec bank;
    bank.entries.push_back({1, fixtures::BuildPcmTest(s)});
    const fixtures::Bytes image = fixtures::BuildAwb(bank);
    CriAtomAwbHn awb = criAtomAwb_LoadFromMemory(image.data(), std::int32_t(image.size()), nullptr, 0);
    ASSERT_NE(awb, nullptr);
    VoicePoolConfig pc;
    pc.numVoices = 4;
    pc.spec = PackPlayerSpec(2, 48000, false, 2);
    pc.formatMask = Platform::kMaskPcm;
    std::vector<std::uint64_t> poolWork(static_cast<std::size_t>(VoicePool::CalcWorkSize(&pc) / 8 + 1));
    VoicePool* pool = VoicePool::Create(&pc, poolWork.data(), poolWork.size() * 8);
    ASSERT_NE(pool, nullptr);
    // The server thread is already running, so the list and the player are set up under the lock
    // that it shares.
    criAtomEx_Lock();
    VoicePool::Link(pool);
    // The three counts must be the same here and in Construct, or the buffer would not fit the
    // set.
    std::vector<std::uint64_t> setWork(ParameterSet::WorkSize(55, 8, 4) / 8 + 1);
    ParameterSet* set = ParameterSet::Construct(55, 8, 4, setWork.data(), setWork.size() * 8);
    SoundPlayer player;
    SoundPlayer::Create(0, &player);
    player.SetParameters(set);
    const std::int32_t slot = player.AddWave(awb, 1);
    player.SetSlotFormat(slot, Platform::kMaskPcm);
    criAtomEx_Unlock();

    std::atomic<bool> done{false};
    std::thread sheets([&] {
        fixtures::AcbSpec spec = fixtures::AcbSampleSpec();
        for (int i = 0; i < 40; ++i) {
            // Built anew in each round and declared before the handle, so the bytes outlive the
            // sheet that was loaded from them.
            fixtures::Bytes sheet = fixtures::BuildAcb(spec);
            CriAtomExAcbHn acb = criAtomExAcb_LoadAcbData(sheet.data(), static_cast<std::int32_t>(sheet.size()),
                                                          nullptr, nullptr, nullptr, 0);
            EXPECT_NE(acb, nullptr);
            criAtomExAcb_Release(acb);
        }
    });
    std::thread lookups([&] {
        while (!done.load())
            FindAcbByCueId(5);
    });
    int started = 0;
    for (int i = 0; i < 40; ++i) {
        criAtomEx_Lock();
        // A start that finds no voice may return a negative value; it adds 0 and the loop carries
        // on.
        started += player.Start() >= 0;
        criAtomEx_Unlock();
        // Sleeps without the lock, so that the server thread gets a chance to advance the playback
        // between start and stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        criAtomEx_Lock();
        // Even rounds stop without release and odd rounds stop normally, 20 of each, so a start
        // follows both kinds.
        if (i % 2)
            SoundPlayer_Stop(player);
        else
            SoundPlayer_StopWithoutRelease(player);
        criAtomEx_Unlock();
    }
    sheets.join();
    // Set only after the loading thread has ended, so the searches overlap all of its loads and
    // releases.
    done = true;
    lookups.join();
    EXPECT_GT(started, 0);
    criAtomEx_Lock();
    // The player goes first, while its parameter set, pool and bank still exist. The pool leaves
    // the list under the lock and its memory is given up afterwards.
    player.Destroy();
    VoicePool::Unlink(pool);
    criAtomEx_Unlock();
    VoicePool::Destroy(pool);
    set->Destroy();
    criAtomAwb_Release(awb);
    criAtomEx_Finalize_PC();
    // Reset after the shutdown, so that memory from aligned_alloc is still given back through the
    // matching free.
    criAtom_SetUserAllocator(nullptr, nullptr);
    criAtom_SetUserFree(nullptr, nullptr);
    Kit::SuppressWarnings(false);
}

} // namespace
