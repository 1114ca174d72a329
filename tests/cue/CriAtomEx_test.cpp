// The cue runtime's frame under the single-thread model: passes run only
// when the test calls criAtomEx_ExecuteMain.

#include "CueHarness.h"
#include "CueTest.h"
#include "cue/CriAtomExVoicePool.h"
#include "fixtures/AcfWriter.h"
#include "cue/CriAtomExAsr.h"
#include "cue/CriAtomSound.h"
#include "cue/ModulationWorkPool.h"
#include "cue/ParameterSet.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cuetest;

namespace {

// Holds the start and shut-down that the frame tests share. A test may leave the library running,
// started through either API, because TearDown shuts it down and then checks that no heap block is
// left. Work areas that a test owns are the exception: they are locals, gone before TearDown runs,
// so such a test finalises inside its own body.
class CueFrame : public ::testing::Test {
protected:
    void SetUp() override { InstallAllocator(&heap_); }
    void TearDown() override
    {
        // The two ways of starting need matching ends, so the library kind decides whether the
        // platform call runs first. The plain finalise below then follows in both cases, and also
        // when the test has already shut down.
        if (criAtomEx_GetLibraryKind() == kCriAtomExLibraryKindPc)
            criAtomEx_Finalize_PC();
        criAtomEx_Finalize();
        EXPECT_FALSE(criAtomEx_IsInitialized());
        // The count is read after the shut-down and before the allocator is removed, so a block
        // that any test in this fixture leaks fails that test.
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
        // The probe is set process-wide, so it is cleared here to keep one test's device answer
        // from reaching the next.
        criAtomEx_SetDeviceFormatProbe(nullptr);
    }

    cHeap heap_;
    cMessages messages_;
};

// Takes the library through a full start and stop per row, so no row inherits the clock or
// interval of the one before.
TEST_F(CueFrame, ClampsFrequencyAndIntervalAndSizesTheClockClamp)
{
    struct cCase {
        float frequency;
        std::int32_t interval;
        float usedFrequency;
        std::int32_t usedInterval;
        // Two update periods in microseconds, counted with the values in use and not the requested
        // ones: 2 * interval * 1000000 / frequency. For 30 Hz and interval 2 that is 4 * 33333.3,
        // cut to 133333.
        std::uint64_t clamp;
    };
    // 0.5 Hz is raised to 1 Hz, and intervals of 0 and -4 both become 1, so the second and third
    // rows end with the same clamp of 2000000.
    const cCase cases[] = {
        {60.0f, 1, 60.0f, 1, 33333}, {0.5f, 0, 1.0f, 1, 2000000}, {1.0f, -4, 1.0f, 1, 2000000},
        {30.0f, 2, 30.0f, 2, 133333},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.frequency);
        CriAtomExConfig config = SingleThreadConfig();
        config.server_frequency = c.frequency;
        config.parameter_update_interval = c.interval;
        ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0)) << messages_.Text();
        EXPECT_EQ(criAtomEx_GetServerFrequency(), c.usedFrequency);
        EXPECT_EQ(criAtomEx_GetParameterUpdateInterval(), c.usedInterval);
        // The period is rounded to the nearest millisecond by adding 0.5 before the cut: 60 Hz
        // gives 16.67 + 0.5, so 17, and 30 Hz gives 33.33 + 0.5, so 33.
        EXPECT_EQ(Kit::ServerPeriodMs(), static_cast<std::uint32_t>(1000.0f / c.usedFrequency + 0.5f));
        EXPECT_EQ(criAtomEx_GetTimeClamp(), c.clamp);
        // With no work area passed in, the whole start takes exactly one block from the allocator,
        // and the finalise gives it back.
        EXPECT_EQ(heap_.blocks, 1);
        criAtomEx_Finalize();
        EXPECT_EQ(heap_.blocks, 0);
    }
    // Raising a low value is silent. Only values that are refused outright, such as a negative
    // frequency, produce a message.
    EXPECT_EQ(messages_.Text(), "");
}

// The full pass is the last of each group of three, not the first: the count stays 0 for ticks 1
// and 2, turns 1 on tick 3 and 2 on tick 6. Every call still counts as a tick.
TEST_F(CueFrame, IntervalThreeRunsOneFullPassAndTwoAtomPasses)
{
    CriAtomExConfig config = SingleThreadConfig();
    config.parameter_update_interval = 3;
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    std::vector<std::uint64_t> fullAfterEachTick;
    for (int i = 0; i < 6; ++i) {
        criAtomEx_ExecuteMain();
        fullAfterEachTick.push_back(criAtomEx_GetServerStats().fullPasses);
    }
    EXPECT_EQ(criAtomEx_GetServerStats().ticks, 6u);
    EXPECT_EQ(fullAfterEachTick, (std::vector<std::uint64_t>{0, 0, 1, 1, 1, 2}));
}

// The sleep of 100 ms is three times the clamp of 33333 microseconds, so the clock step is exactly
// the clamp however late the sleep returns. That makes an exact comparison possible on a real
// clock.
TEST_F(CueFrame, AHitchAdvancesTheClockByTwoPeriods)
{
    CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    criAtomEx_ExecuteMain();
    const std::uint64_t before = criAtomEx_GetTimeMicro();
    Platform::SleepMilliseconds(100);
    criAtomEx_ExecuteMain();
    EXPECT_EQ(criAtomEx_GetTimeMicro() - before, 33333u);
    // Outside a pass the elapsed time of the last pass is already cleared.
    EXPECT_EQ(criAtomEx_GetElapsedMicro(), 0u);
}

// Each refusal has to leave all three layers down, and the same work area is offered again
// afterwards. The successful start at the end therefore also shows that the failed ones left
// nothing behind that blocks it.
TEST_F(CueFrame, RefusalsLeaveTheLibraryDown)
{
    const CriAtomExConfig good = SingleThreadConfig();
    const std::int32_t size = criAtomEx_CalculateWorkSize(&good);
    ASSERT_GT(size, 0);
    std::vector<std::uint8_t> work(static_cast<std::size_t>(size));

    struct cCase {
        const char* name;
        CriAtomExConfig config;
        std::int32_t workSize;
        const char* message;
    };
    // Each variant differs from the good configuration in one field, so the message can only come
    // from that field. The size passed with them is the one calculated for the good configuration.
    CriAtomExConfig voices = good, frequency = good, version = good;
    voices.max_virtual_voices = 32769;
    frequency.server_frequency = -1.0f;
    version.version = 0x01300600;
    const cCase cases[] = {
        {"one byte short", good, size - 1, "E2010021570:Failed to allocate memory.\n"},
        {"too many voices", voices, size, "E2010021519:Invalid parameter.\n"},
        {"negative frequency", frequency, size, "E2010021519:Invalid parameter.\n"},
        {"header version", version, size,
         "E2013031302:Mismatch between CRI Atom Ex header version and linked library version. (Library version is "
         "0x01300700, but the specified version is 0x01300600.)\n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        // The first row fails on memory although an allocator is installed: a given work area that
        // is too small is not replaced by a heap block.
        EXPECT_FALSE(criAtomEx_Initialize(&c.config, work.data(), c.workSize));
        EXPECT_EQ(messages_.Text(), c.message);
        EXPECT_FALSE(criAtomEx_IsInitialized());
        EXPECT_FALSE(criAtom_IsInitialized());
        EXPECT_FALSE(criAtomSound_IsInitialized());
    }
    // The size calculation applies the same check as the start and answers -1, so a caller must
    // test the result before using it as a buffer size.
    EXPECT_EQ(criAtomEx_CalculateWorkSize(&voices), -1);
    // The exact size is enough, and no block comes from the allocator.
    messages_.Clear();
    EXPECT_TRUE(criAtomEx_Initialize(&good, work.data(), size));
    EXPECT_EQ(heap_.blocks, 0);
    EXPECT_EQ(messages_.Text(), "");
    // The library lives inside the local work vector here, so it has to be finalised before the
    // vector is destroyed at the end of the body. TearDown would come too late.
    criAtomEx_Finalize();
}

// Without an allocator, a null work area fails with the same message as a work area that is one
// byte short. The allocator is put back at the end so that TearDown meets the state SetUp made.
TEST_F(CueFrame, NoAllocatorAndNoWorkFailsAsMemory)
{
    RemoveAllocator();
    const CriAtomExConfig config = SingleThreadConfig();
    EXPECT_FALSE(criAtomEx_Initialize(&config, nullptr, 0));
    EXPECT_EQ(messages_.Text(), "E2010021570:Failed to allocate memory.\n");
    InstallAllocator(&heap_);
}

// Unlike the refused parameters above, this one reports an error and still starts: the return
// value is true, so the message is the only sign that the setting was replaced.
TEST_F(CueFrame, OddCoordinateSystemIsReportedAndTakenAsLeftHanded)
{
    CriAtomExConfig config = SingleThreadConfig();
    config.coordinate_system = 5;
    EXPECT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    EXPECT_EQ(messages_.Text(), "E2010111200:Invalid parameter.\n");
    EXPECT_EQ(criAtomEx_GetCoordinateSystem(), CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED);
}

// The rate works out at 4.5 bits per sample and channel: 2 * 48000 * 4.5 = 432000. A product
// beyond 32 bits stops at 0x7FFFFFFF instead of wrapping, while zero channels or a negative rate
// give -1 and a message. The library is not started, so the calculation needs no state from it.
TEST_F(CueFrame, AdxBitrate)
{
    struct cCase {
        std::int32_t channels, rate, bits;
    };
    for (const cCase& c : {cCase{2, 48000, 432000}, cCase{1, 44100, 198450}, cCase{0, 48000, -1},
                           cCase{2, -1, -1}, cCase{8, 0x7FFFFFFF, 0x7FFFFFFF}}) {
        messages_.Clear();
        EXPECT_EQ(criAtom_CalculateAdxBitrate(c.channels, c.rate), c.bits) << c.channels << " x " << c.rate;
        EXPECT_EQ(messages_.Has("E2010092922:Invalid parameter."), c.bits < 0);
    }
}

// Walks one process through every pairing of the plain and the platform calls. The order matters,
// because each section expects the library to be down when it begins.
TEST_F(CueFrame, PlatformStartAndEndPairUp)
{
    CriAtomExPlatformConfig config = criAtomEx_DefaultPlatformConfig();
    config.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    criAtomEx_Finalize_PC();
    EXPECT_EQ(messages_.Text(), "E2012042043:The library has not been initialized.\n");

    messages_.Clear();
    ASSERT_TRUE(criAtomEx_Initialize_PC(&config, nullptr, 0)) << messages_.Text();
    EXPECT_EQ(criAtomEx_GetLibraryKind(), kCriAtomExLibraryKindPc);
    EXPECT_TRUE(criAtomExAsr_IsInitialized());
    EXPECT_TRUE(criAtomExHcaMx_IsInitialized());
    EXPECT_TRUE(criAtomEx_IsPseudoOutput());
    // A second start is refused without disturbing the first, which the platform finalise below
    // then ends normally.
    EXPECT_FALSE(criAtomEx_Initialize_PC(&config, nullptr, 0));
    EXPECT_EQ(messages_.Text(), "E2012042041:The library has been already initialized.\n");
    criAtomEx_Finalize_PC();
    EXPECT_EQ(criAtomEx_GetLibraryKind(), 0);
    EXPECT_FALSE(criAtomExAsr_IsInitialized());

    // Started the other way: neither platform call matches.
    messages_.Clear();
    // The kind of start is remembered: after a plain start the platform start reports a different
    // code from the one for a repeated platform start, and the platform finalise is refused. Only
    // the plain finalise fits here.
    ASSERT_TRUE(criAtomEx_Initialize(&config.atom_ex, nullptr, 0));
    EXPECT_FALSE(criAtomEx_Initialize_PC(&config, nullptr, 0));
    criAtomEx_Finalize_PC();
    EXPECT_EQ(messages_.Text(),
              "E2012042042:The library has been already initialized via other initialization API.\n"
              "E2012042044:Finalization method does not match with initialization method.\n");
    criAtomEx_Finalize();

    // A given area below the three parts' sum.
    messages_.Clear();
    const std::int32_t size = criAtomEx_CalculateWorkSize_PC(&config);
    std::vector<std::uint8_t> work(static_cast<std::size_t>(size));
    EXPECT_FALSE(criAtomEx_Initialize_PC(&config, work.data(), size - 1));
    // The code differs from the one the plain start gives for a short area, so the two checks can
    // be told apart in a log.
    EXPECT_EQ(messages_.Text(), "E2012051401:Failed to allocate memory.\n");
    EXPECT_EQ(criAtomEx_GetLibraryKind(), 0);
    EXPECT_TRUE(criAtomEx_Initialize_PC(&config, work.data(), size));
    // Ending the library here also takes ASR down, which the HCA-MX section below depends on.
    criAtomEx_Finalize_PC();

    // HCA-MX alone: only a native output needs no ASR.
    messages_.Clear();
    std::vector<std::uint8_t> mixerWork(static_cast<std::size_t>(criAtomExHcaMx_CalculateWorkSize(&config.hca_mx)));
    const std::int32_t mixerSize = static_cast<std::int32_t>(mixerWork.size());
    EXPECT_FALSE(criAtomExHcaMx_Initialize(&config.hca_mx, mixerWork.data(), mixerSize));
    EXPECT_EQ(messages_.Text(), "E2010070210:ASR is not initialized, but HCA-MX's output is specified as ASR.\n");
    EXPECT_FALSE(criAtomExHcaMx_IsInitialized());
    // Only the renderer changes between the two attempts. The work area sized for the first
    // configuration is used again for the second.
    config.hca_mx.sound_renderer_type = CRIATOM_SOUND_RENDERER_NATIVE;
    EXPECT_TRUE(criAtomExHcaMx_Initialize(&config.hca_mx, mixerWork.data(), mixerSize));
    // The mixer was started by itself, so neither library finalise is relied on to end it, and its
    // work area is a local that is about to go.
    criAtomExHcaMx_Finalize();
}

// What the game leaves at shut-down: settings, a loaded cue sheet, a pool
// of the library's work and one of its own, a player with a cue playing.
// The finalise releases them all, in order, without a refusal.
TEST_F(CueFrame, FinalizeReleasesWhatIsLeft)
{
    CriAtomExPlatformConfig config = criAtomEx_DefaultPlatformConfig();
    config.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    ASSERT_TRUE(criAtomEx_Initialize_PC(&config, nullptr, 0)) << messages_.Text();
    Platform::AudioOutput().Select(Platform::kAudioOffline);
    // The settings and cue sheet images are locals that stay alive until after the finalise, so
    // the library can still read them while it releases what uses them.
    fixtures::Bytes acf = fixtures::BuildAcf(fixtures::AcfSampleSpec());
    ASSERT_TRUE(criAtomEx_RegisterAcfData(acf.data(), std::int32_t(acf.size()), nullptr, 0)) << messages_.Text();
    // The wave holds two seconds of samples, far more than the five passes below play, so the cue
    // is still sounding when the library is shut down.
    fixtures::AcbSpec sheet = WaveSheet(1, kCueRate * 2);
    sheet.cues = {fixtures::AcbCueOf(1, 1, 0)};
    fixtures::Bytes acb = fixtures::BuildAcb(sheet);
    CriAtomExAcbHn loaded = criAtomExAcb_LoadAcbData(acb.data(), std::int32_t(acb.size()), nullptr, nullptr, nullptr, 0);
    ASSERT_NE(loaded, nullptr) << messages_.Text();
    ASSERT_NE(criAtomExVoicePool_AllocateAdxVoicePool(nullptr, nullptr, 0), nullptr) << messages_.Text();
    VoicePoolConfig pcm;
    pcm.numVoices = 4;
    pcm.spec = PackPlayerSpec(2, 48000, false, 2);
    pcm.formatMask = Platform::kMaskPcm;
    // Whole 8-byte words keep the area aligned. Dividing and adding one never comes out short:
    // 1001 bytes become 126 words, or 1008 bytes.
    std::vector<std::uint64_t> work(static_cast<std::size_t>(VoicePool::CalcWorkSize(&pcm) / 8 + 1));
    VoicePool* own = VoicePool::Create(&pcm, work.data(), work.size() * 8);
    ASSERT_NE(own, nullptr);
    // Linking puts the test's own pool on the library's list, so the finalise has to take it off
    // again although its memory belongs to the test.
    VoicePool::Link(own);
    CriAtomExPlayerHn player = criAtomExPlayer_Create(nullptr, nullptr, 0);
    ASSERT_NE(player, nullptr);
    criAtomExPlayer_SetCueId(player, loaded, 1);
    const CriAtomExPlaybackId id = criAtomExPlayer_Start(player);
    for (int i = 0; i < 5; ++i)
        criAtomEx_ExecuteMain();
    EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_PLAYING) << messages_.Text();
    // Dropping earlier text means that anything found after the finalise was reported by the
    // release itself.
    messages_.Clear();
    criAtomEx_Finalize_PC();
    EXPECT_EQ(messages_.Text(), "");
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), 0);
    EXPECT_FALSE(IsAcfRegistered(false));
    EXPECT_EQ(VoicePool::First(), nullptr);
    EXPECT_EQ(heap_.blocks, 0);
    Platform::AudioOutput().TakeOffline();
    // The output selection outlives the library, so the pseudo output is chosen before the next
    // test runs.
    Platform::AudioOutput().Select(Platform::kAudioPseudo);
}

// The device answer picks the mode of the default rack: 1 channel gives mode 1, 2 channels give
// mode 2, and 6 or 8 channels give mode 0.
TEST_F(CueFrame, DeviceChannelsChooseTheDefaultRackMode)
{
    struct cCase {
        std::int32_t deviceChannels;
        int mode;
        std::int32_t channels;
    };
    for (const cCase& c : {cCase{1, 1, 6}, cCase{2, 2, 6}, cCase{6, 0, 6}, cCase{8, 0, 8}}) {
        // The probe is a plain function pointer, so its lambda cannot capture. A static can be
        // named without a capture and carries the row's channel count into it.
        static std::int32_t gChannels;
        gChannels = c.deviceChannels;
        // The probe has to be in place before the start, which asks it for the format. Its true
        // answer is also why the output is not the pseudo one here.
        criAtomEx_SetDeviceFormatProbe([](std::int32_t* channels, std::int32_t* rate) {
            *channels = gChannels;
            *rate = 44100;
            return true;
        });
        CriAtomExPlatformConfig config = criAtomEx_DefaultPlatformConfig();
        config.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
        ASSERT_TRUE(criAtomEx_Initialize_PC(&config, nullptr, 0));
        EXPECT_FALSE(criAtomEx_IsPseudoOutput());
        EXPECT_EQ(criAtomExAsrRack_GetOutputMode(kAsrDefaultRack), c.mode) << c.deviceChannels;
        criAtomEx_Finalize_PC();
    }
}

// New callbacks are taken over late in a pass, after the opening callback's turn and before the
// closing one's. The first pass therefore adds only "a" and the second adds "ba".
TEST_F(CueFrame, ServerCallbacksChangeAtTheEndOfAPass)
{
    const CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    static std::string calls;
    calls.clear();
    criAtom_SetServerCallbacks([](void*) { calls += "b"; }, nullptr, [](void*) { calls += "a"; }, nullptr);
    criAtomEx_ExecuteMain();
    criAtomEx_ExecuteMain();
    EXPECT_EQ(calls, "aba");
    criAtom_SetServerCallbacks(nullptr, nullptr, nullptr, nullptr);
    criAtomEx_ExecuteMain();
    // Removal works at the same point: the third pass still calls the old opening callback, then
    // drops both, so it adds "b" without an "a".
    EXPECT_EQ(calls, "abab");
}

// Both bounds can be drawn, and the same seed has to replay the same 50 values in order.
TEST_F(CueFrame, GeneratorsAreSeedableAndStayInRange)
{
    const CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    criAtomEx_SetRandomSeed(7);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t v = criAtomEx_Random(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        first.push_back(v);
    }
    criAtomEx_SetRandomSeed(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(criAtomEx_Random(-3, 3), first[static_cast<std::size_t>(i)]);
}

// The pool has a fixed size: one request past it returns null with a warning, and null is accepted
// for the size pointer.
TEST_F(CueFrame, SoundLayerPoolHoldsAHundredModulations)
{
    const CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    std::vector<void*> taken;
    for (int i = 0; i < kSoundModulationPool; ++i) {
        std::uint32_t size = 0;
        taken.push_back(criAtomSound_AllocateModulationWork(&size));
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_GT(size, 0u);
    }
    EXPECT_EQ(criAtomSound_AllocateModulationWork(nullptr), nullptr);
    EXPECT_EQ(messages_.Text(), "W2010110300:Can not allocate modulation work. (Increase max_aisac_auto_modulations of "
                                "CriAtomExConfig.)\n");
    criAtomSound_FreeModulationWork(taken[10]);
    // Slot 10 is the only free one at this point, so the next request has to return that same
    // address.
    EXPECT_EQ(criAtomSound_AllocateModulationWork(nullptr), taken[10]);
}

// Fades and auto modulations of the parameter sets come from that pool: a
// configured max_aisac_auto_modulations of 8 does not stop the ninth.
TEST_F(CueFrame, ParameterSetsDrawFromTheSoundLayerPool)
{
    CriAtomExConfig config = SingleThreadConfig();
    config.max_aisac_auto_modulations = 8;
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    const std::size_t size = ParameterSet::WorkSize(55, 8, 0);
    // The sets are built inside these buffers, so the outer vector must neither grow nor go away
    // while a set exists.
    std::vector<std::vector<std::uint8_t>> works(12, std::vector<std::uint8_t>(size));
    std::vector<ParameterSet*> sets;
    for (auto& work : works) {
        sets.push_back(ParameterSet::Construct(55, 8, 0, work.data(), work.size()));
        ASSERT_NE(sets.back(), nullptr);
        EXPECT_TRUE(sets.back()->CreateFade(100, true)) << messages_.Text();
    }
    EXPECT_EQ(CueModulationPool().InUse(), 12);
    // This has to be checked before the pool is drained below, since the request that ends the
    // drain finds it empty and logs a warning.
    EXPECT_EQ(messages_.Text(), "");
    std::vector<void*> rest;
    while (void* w = criAtomSound_AllocateModulationWork(nullptr))
        rest.push_back(w);
    // 12 slots are held by the fades, one per set, so the drain finds the other 88 of the 100.
    EXPECT_EQ(rest.size() + sets.size(), static_cast<std::size_t>(kSoundModulationPool));
    for (void* w : rest)
        criAtomSound_FreeModulationWork(w);
    for (ParameterSet* s : sets) {
        // The fade goes back to the shared pool before its set is destroyed, and the count of 0
        // below confirms that all twelve returned.
        s->ReleaseModulations();
        s->Destroy();
    }
    EXPECT_EQ(CueModulationPool().InUse(), 0);
}

} // namespace
