// DSP bus settings on the mixer's racks: the effect block decoder and its
// conversions, attach and detach of a setting from the settings fixture,
// and the bus controls with their refusals.

#include "CueTest.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExAsr.h"
#include "cue/CriAtomExAsrRack.h"
#include "cue/Positioning3d.h"
#include "fixtures/AcfWriter.h"
#include "file/archive/ByteLoad.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace cuetest;
using namespace fixtures;
using Platform::kMixerChannels;

namespace {

// Checks DSP bus settings from the raw effect block up to the mixer. The decode tests call the
// conversions directly with no library running, while the fixture tests attach a setting by name
// and then read chains, matrices and sends back from the mixer. Refusals are recognised by the
// captured message text, so messages are cleared before a step whose text matters. The fixture
// starts the library around each test, and its teardown expects the block count to be back at
// zero. Floats held as raw words are compared by their bits.
std::uint32_t Bits(float f)
{
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

// The arguments of the latest call to the stub panner. The running call count lets a test tell one
// call from none.
struct cPan {
    float angle = 0, interior = 0, volume = 0;
    int channels = 0, calls = 0;
};
// The panner callback has no user pointer, so its record must be a global. SetUp resets it so that
// calls counted in one test do not show in the next.
cPan gPan;

class CueDspBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Goes in before the library starts, so blocks taken during the start are counted and are
        // given back through the matching free.
        InstallAllocator(&heap_);
        CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
        c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(criAtomEx_Initialize_PC(&c, nullptr, 0)) << messages_.Text();
        image_ = BuildAcf(AcfDspSampleSpec());
        // The registered bytes live in a member, so they stay valid until TearDown has
        // unregistered them.
        ASSERT_TRUE(criAtomEx_RegisterAcfData(image_.data(), static_cast<std::int32_t>(image_.size()), nullptr, 0));
        gPan = cPan{};
        // The stub fills the whole matrix with 0.125, a value unlike the 0 and 1 of a plain
        // matrix, so a test can see which cells came from the panner.
        criAtomExAsr_SetBusPanner([](float angle, float interior, float volume, int channels,
                                     float m[kMixerChannels][kMixerChannels]) {
            // The new record is built from the old count before it is assigned, so calls grows
            // while the other fields are replaced.
            gPan = {angle, interior, volume, channels, gPan.calls + 1};
            for (int i = 0; i < kMixerChannels; ++i)
                for (int o = 0; o < kMixerChannels; ++o)
                    m[i][o] = 0.125f;
        });
        messages_.Clear();
    }
    void TearDown() override
    {
        // Null brings back the built-in ring pan, so the stub does not leak into other tests.
        criAtomExAsr_SetBusPanner(nullptr);
        // Undoes SetUp from the top down: the attached setting, then the data it was read from,
        // then the library.
        criAtomEx_DetachDspBusSetting();
        criAtomEx_UnregisterAcf();
        criAtomEx_Finalize_PC();
        // Counted only after the finalize. A positive number means a block taken since SetUp was
        // not given back.
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
    }
    Platform::cMixer& Mixer() { return *criAtomExAsr_GetMixer(); }

    // The allocator callbacks hold a pointer to this counter, so it has to outlive the finalize in
    // TearDown.
    cHeap heap_;
    cMessages messages_;
    Bytes image_;
};

TEST(CueDspDecode, Conversions)
{
    // The scale is exponential, 24 * 1000^x: 0.5 gives 24 * 31.62 = 758.9 Hz. Input below 0 is
    // held at 0, so -3 answers 24 Hz as well.
    EXPECT_FLOAT_EQ(criAtomExAsr_NormalizedToHz(0.0f), 24.0f);
    EXPECT_FLOAT_EQ(criAtomExAsr_NormalizedToHz(1.0f), 24000.0f);
    EXPECT_NEAR(criAtomExAsr_NormalizedToHz(0.5f), 758.9f, 0.5f);
    EXPECT_FLOAT_EQ(criAtomExAsr_NormalizedToHz(-3.0f), 24.0f);
    // Amplitude decibels: 10^(-6 / 20) = 0.501. In the next check 1200 cents is one octave, a
    // ratio of 2.
    EXPECT_NEAR(criAtomExAsr_DecibelsToLinear(-6.0f), 0.501f, 1e-3);
    EXPECT_FLOAT_EQ(criAtomExAsr_CentsToRatio(1200.0f), 2.0f);
}

TEST(CueDspDecode, BlocksDecodeByTheirTypeAndRefuseShortOnes)
{
    cMessages messages;
    CriAtomExAsrDecodedEffect e;
    const Bytes reverb = AcfReverbBlock();
    // The decoder takes the type number of the settings data (1) and returns the decoded size in
    // bytes. The calls after it take the effect kind (5) instead, so the two numbers must not be
    // mixed.
    ASSERT_EQ(criAtomExAsr_DecodeEffect(1, reverb.data(), static_cast<std::uint32_t>(reverb.size()), 0x01050000, &e, 512),
              32);
    float p[kDspEffectWords];
    ASSERT_EQ(criAtomExAsr_EffectParameters(5, e, p), 5);
    const float expect[5] = {15.0f, 1800.0f, 0.6f, 0.25f, 0.8f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(p[i], expect[i]) << i;
    // Word 2 holds the creation byte as the integer 3. CreationValues turns it into the float 3.0
    // for the mixer slot.
    EXPECT_EQ(e.words[2], 3u);
    EXPECT_FALSE(e.bypass);
    Platform::MixerEffectList::Slot slot{};
    ASSERT_TRUE(criAtomExAsr_CreationValues(5, e, &slot));
    EXPECT_EQ(slot.values[0], Bits(10.0f));
    EXPECT_EQ(slot.values[2], Bits(3.0f));
    // Before format 0x00880000 the creation byte is not read.
    ASSERT_EQ(criAtomExAsr_DecodeEffect(1, reverb.data(), 28, 0x00870000, &e, 512), 32);
    // The decoded size is still 32 for the older format: the word keeps its place and reads zero.
    EXPECT_EQ(e.words[2], 0u);

    // Old equaliser blocks hold one float twice.
    const Bytes oldEq = AcfFloatWords({2.0f, 0.5f});
    // Eight bytes in, twelve out: the decoded form is larger than the old block, so capacity has
    // to be judged by the output size.
    ASSERT_EQ(criAtomExAsr_DecodeEffect(2, oldEq.data(), 8, 0x00500000, &e, 512), 12);
    EXPECT_EQ(e.words[0], Bits(4.0f));
    EXPECT_EQ(e.words[1], Bits(2.0f));

    // Type 12 takes no parameters and no creation values beyond its size.
    const Bytes none{0, 1};
    // A result of 0 is a success with nothing to store; a refusal is -1.
    ASSERT_EQ(criAtomExAsr_DecodeEffect(12, none.data(), 2, 0x01050000, &e, 512), 0);
    EXPECT_TRUE(e.bypass) << "its bypass byte is at offset 1";
    EXPECT_EQ(criAtomExAsr_EffectParameters(12, e, p), 0);

    // Each row falls short in one way, either in the block (type 1 with 27 bytes) or in the room
    // for the result (capacity 31 where the reverb needs 32).
    struct cShort {
        int type;
        std::uint32_t size;
        int capacity;
        const char* warning;
    } cases[] = {
        {1, 27, 512, "W2011020158"}, {1, 32, 31, "W2011020158"}, {3, 12, 512, "W2011020160"},
        {8, 0, 512, "W2011020165"},  {14, 64, 512, "W2012110762"}, {16, 24, 512, "W2013070862"},
    };
    // Eighty bytes cover the largest size claimed in the rows, 64, so no row claims bytes that are
    // not there.
    const Bytes big(80, 0x01);
    for (const cShort& c : cases) {
        messages.Clear();
        EXPECT_EQ(criAtomExAsr_DecodeEffect(c.type, big.data(), c.size, 0x01050000, &e, c.capacity), -1) << c.type;
        EXPECT_TRUE(messages.Has(std::string(c.warning) + ":Size is not enough.")) << messages.Text();
    }
    // Type 8 with more bands than the block holds.
    Bytes bands{5, 0, 0, 0, 0, 0};
    EXPECT_EQ(criAtomExAsr_DecodeEffect(8, bands.data(), static_cast<std::uint32_t>(bands.size()), 0x01050000, &e, 512),
              -1);
    messages.Clear();
    EXPECT_EQ(criAtomExAsr_EffectKindOfType(17), -1);
    EXPECT_TRUE(messages.Has("E2013040301:Invalid DSP FX ID (id=17)"));
    // Three numberings meet here: settings type 2 is kind 4, and kind 5 is mixer effect 9.
    EXPECT_EQ(criAtomExAsr_EffectKindOfType(2), 4);
    EXPECT_EQ(criAtomExAsr_MixerEffectIdOfKind(5), 9u);
}

TEST_F(CueDspBus, AttachBuildsChainsMatricesAndSends)
{
    const std::int32_t size = criAtomExAsrRack_CalculateWorkSizeForDspBusSetting(0, "DspBusSetting_0");
    ASSERT_GT(size, 0) << messages_.Text();
    criAtomEx_AttachDspBusSetting("DspBusSetting_0", nullptr, 0);
    // The attach call's own result is not looked at; success is read from the name it leaves
    // behind. Rack 0 must report the same name as the library-wide query.
    ASSERT_STREQ(criAtomEx_GetAttachedDspBusSettingName(), "DspBusSetting_0") << messages_.Text();
    EXPECT_STREQ(criAtomExAsrRack_GetDspBusSettingName(0), "DspBusSetting_0");
    Platform::cMixer& m = Mixer();
    // The arguments are rack, then bus. The three buses carry no, one and two effects, so a chain
    // built on the wrong bus would show.
    EXPECT_EQ(m.EffectCount(0, 0), 0);
    EXPECT_EQ(m.EffectCount(0, 1), 1);
    EXPECT_EQ(m.EffectCount(0, 2), 2);
    float p[Platform::kMixerEffectMaxParameters];
    // These are the figures the block decoder test gets for the reverb, here read back from the
    // mixer.
    ASSERT_TRUE(m.EffectParameters(0, 1, Platform::kMixerEffectReverb, p));
    EXPECT_FLOAT_EQ(p[0], 15.0f);
    EXPECT_FLOAT_EQ(p[4], 0.8f);
    ASSERT_TRUE(m.EffectParameters(0, 2, Platform::kMixerEffectEqualizer, p));
    EXPECT_FLOAT_EQ(p[0], 1.5f);
    EXPECT_FLOAT_EQ(p[1], 0.5f);

    float volume = 0, matrix[kMixerChannels][kMixerChannels];
    Platform::MixerSend sends[Platform::kMixerBuses];
    int count = 0;
    ASSERT_TRUE(m.BusSettings(0, 0, &volume, matrix, sends, &count));
    EXPECT_FLOAT_EQ(volume, 0.9f);
    EXPECT_FLOAT_EQ(matrix[1][1], 1.0f);
    EXPECT_FLOAT_EQ(matrix[0][1], 0.0f);
    EXPECT_EQ(count, 0);
    // Bus 1 is panned: the ring pan's matrix with the four diagonals kept.
    ASSERT_TRUE(m.BusSettings(0, 1, &volume, matrix, sends, &count));
    // One call for the whole attach, so the other buses did not go through the panner. The pan's
    // volume of 0.75 goes to the panner, while the bus volume of 0.5 reaches the mixer separately.
    EXPECT_EQ(gPan.calls, 1);
    EXPECT_FLOAT_EQ(gPan.angle, 30.0f);
    EXPECT_FLOAT_EQ(gPan.interior, 0.5f);
    EXPECT_FLOAT_EQ(gPan.volume, 0.75f);
    EXPECT_EQ(gPan.channels, 6);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    EXPECT_FLOAT_EQ(matrix[0][1], 0.125f);
    for (int c : {2, 3, 6, 7})
        EXPECT_FLOAT_EQ(matrix[c][c], 1.0f) << c;
    // Channel 4 is not among the four kept diagonals, so it shows the stub's value.
    EXPECT_FLOAT_EQ(matrix[4][4], 0.125f);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(sends[0].bus, 0);
    EXPECT_EQ(sends[0].type, Platform::kSendPostVolume) << "settings type 0 is mixer type 2";
    EXPECT_FLOAT_EQ(sends[0].level, 0.7f);
    ASSERT_TRUE(m.BusSettings(0, 2, &volume, matrix, sends, &count));
    EXPECT_EQ(sends[0].type, Platform::kSendPostMatrix) << "settings type 2 is mixer type 0";

    // The setting has snapshots: its base values are in the parameter area.
    std::uint32_t areaSize = 0;
    // The area holds big-endian words with raw float bits, hence the byte offsets and the
    // comparison through Bits.
    const std::uint8_t* area = AcfGetTables()->DspParameters(&areaSize);
    ASSERT_GE(areaSize, 124u);
    EXPECT_EQ(ByteLoad::BE32(area + 16), Bits(0.5f)) << "bus 1's volume";
    EXPECT_EQ(ByteLoad::BE32(area + 28), Bits(0.5f)) << "bus 1's interior distance";
    EXPECT_EQ(ByteLoad::BE32(area + 64), Bits(0.7f)) << "its send level";
    EXPECT_EQ(ByteLoad::BE32(area + 80), Bits(10.0f)) << "the reverb's word 0";

    // An unknown name keeps what is attached.
    messages_.Clear();
    criAtomEx_AttachDspBusSetting("Nope", nullptr, 0);
    EXPECT_TRUE(messages_.Has("E2012022841:\"Nope\" is invalid DspBusSetting.")) << messages_.Text();
    EXPECT_STREQ(criAtomEx_GetAttachedDspBusSettingName(), "DspBusSetting_0");
    EXPECT_EQ(m.EffectCount(0, 1), 1);

    // A send to bus 16 is refused by the mixer; the rack is left bare.
    messages_.Clear();
    // Unlike the unknown name above, this failure costs the rack its earlier setting: the name
    // becomes empty and the effect on bus 1 is gone.
    EXPECT_FALSE(criAtomExAsrRack_AttachDspBusSetting(0, "DspBusSetting_1", nullptr, 0));
    EXPECT_TRUE(messages_.Has("E09091401AS:Invalid bus number: 16")) << messages_.Text();
    EXPECT_STREQ(criAtomExAsrRack_GetDspBusSettingName(0), "");
    EXPECT_EQ(m.EffectCount(0, 1), 0);
}

TEST_F(CueDspBus, APannedBusTakesTheRingPanByDefault)
{
    // Has to come before the attach, because the bus matrix is worked out during the attach.
    criAtomExAsr_SetBusPanner(nullptr);
    criAtomEx_AttachDspBusSetting("DspBusSetting_0", nullptr, 0);
    ASSERT_STREQ(criAtomEx_GetAttachedDspBusSettingName(), "DspBusSetting_0") << messages_.Text();
    float volume = 0, matrix[kMixerChannels][kMixerChannels];
    Platform::MixerSend sends[Platform::kMixerBuses];
    int count = 0;
    ASSERT_TRUE(Mixer().BusSettings(0, 1, &volume, matrix, sends, &count));
    LevelMatrix pan;
    // The same angle, interior distance, volume and output count that the stub records for this
    // bus, so the expected matrix comes from the same inputs.
    RingPanMatrix(30.0f, 0.5f, 0.75f, kMixerChannels, 6, pan);
    for (int c : {2, 3, 6, 7})
        pan[c][c] = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < kMixerChannels; ++i)
        for (int o = 0; o < kMixerChannels; ++o) {
            EXPECT_FLOAT_EQ(matrix[i][o], pan[i][o]) << i << " -> " << o;
            total += matrix[i][o];
        }
    // The four kept diagonals alone add up to 4.0, so only a larger total shows that the pan
    // contributed something.
    EXPECT_GT(total, 4.0f) << "the panned inputs reach the speakers";
    EXPECT_EQ(gPan.calls, 0) << "the test's panner was put back";
}

TEST_F(CueDspBus, WorkAreasAndRefusals)
{
    std::vector<std::uint8_t> small(16);
    // A caller's area that is too small is reported like a failed allocation. The same call passes
    // below with the size the library asks for.
    EXPECT_FALSE(criAtomExAsrRack_AttachDspBusSetting(2, "DspBusSetting_0", small.data(), 16));
    EXPECT_TRUE(messages_.Has("E2011061646:Failed to allocate memory.")) << messages_.Text();
    const std::int32_t size = criAtomExAsrRack_CalculateWorkSizeForDspBusSetting(2, "DspBusSetting_0");
    std::vector<std::uint8_t> work(static_cast<std::size_t>(size));
    EXPECT_TRUE(criAtomExAsrRack_AttachDspBusSetting(2, "DspBusSetting_0", work.data(), size)) << messages_.Text();
    EXPECT_EQ(Mixer().EffectCount(2, 1), 1);
    criAtomExAsrRack_DetachDspBusSetting(2);
    EXPECT_EQ(Mixer().EffectCount(2, 1), 0);

    // Captureless lambdas convert to plain function pointers, so each row carries its own call and
    // the text it must produce. The fixture has the library running, so for racks 8, 9 and -1 the
    // "Initialize the library" text answers a bad rack number.
    struct cCase {
        void (*call)();
        const char* text;
    } cases[] = {
        {[] { criAtomExAsrRack_SetBusVolume(8, 0, 1.0f); }, "E2011053020:Initialize the library"},
        {[] { criAtomExAsrRack_SetBusSendLevel(9, 0, 1, 1.0f); }, "E2011053022:Initialize the library"},
        {[] { criAtomExAsrRack_AttachBusAnalyzer(-1, 0, nullptr); }, "E2011061727:Initialize the library"},
        {[] { criAtomExAsr_GetBusAnalyzerInfo(0, nullptr); }, "E2011061726:Invalid parameter."},
        {[] { criAtomExAsr_AttachBusAnalyzer(-1, nullptr); }, "E2011061728:Invalid parameter."},
        {[] { criAtomExAsr_SetEffectParameters(0, 5, nullptr); }, "E2010062814:Invalid parameter."},
        {[] {
             CriAtomExAsrDecodedEffect e{};
             criAtomExAsr_SetEffectParameters(0, 17, &e);
         },
         "E2011090515:Invalid DSP ID (id=17)"},
        {[] {
             // Nothing is attached to rack 0 in this test, so bus 1 has no effect to set. The
             // message gives mixer id 9 for the kind 5 that was passed.
             CriAtomExAsrDecodedEffect e{};
             criAtomExAsr_SetEffectParameters(1, 5, &e);
         },
         "E2011090516:Is not attached DSP (id=9)"},
        {[] { criAtomExAsr_SetBusVolume(16, 1.0f); }, "E09091401AS:Invalid bus number: 16"},
        {[] { criAtomExAsr_SetOutputMode(4); }, "E2011031805:Invalid parameter."},
        {[] { criAtomEx_AttachDspBusSetting(nullptr, nullptr, 0); }, "E2013040401:Invalid parameter."},
        {[] { criAtomExAsrRack_AttachDspBusSetting(0, nullptr, nullptr, 0); }, "E2012022840:Invalid parameter."},
        {[] { criAtomExAsrRack_CalculateWorkSizeForDspBusSetting(0, "Missing"); }, "E2012022841"},
    };
    for (const cCase& c : cases) {
        messages_.Clear();
        c.call();
        EXPECT_TRUE(messages_.Has(c.text)) << c.text << "\n" << messages_.Text();
    }

    // Analyzer with the default configuration, through the cue layer.
    criAtomExAsr_AttachBusAnalyzer(0, nullptr);
    CriAtomExAsrBusAnalyzerInfo info;
    // Zeroed first, so the 6 below can only come from the call.
    info.channels = 0;
    criAtomExAsr_GetBusAnalyzerInfo(0, &info);
    EXPECT_EQ(info.channels, 6);
    // Set without a rack number and read back from rack 0, the rack these calls act on.
    criAtomExAsr_SetOutputMode(2);
    EXPECT_EQ(criAtomExAsrRack_GetOutputMode(0), 2);
}

TEST_F(CueDspBus, ServerPassesMixAtTheServersPace)
{
    Platform::cMixer& m = Mixer();
    EXPECT_EQ(m.Rate(), 48000);
    EXPECT_EQ(m.Channels(), 6);
    Platform::AudioOutput().Select(Platform::kAudioOffline);
    for (int i = 0; i < 3; ++i)
        criAtomEx_ExecuteMain();
    // Three passes of 800 frames with 6 channels make 14400 samples; at 48000 Hz that is 60 passes
    // a second.
    EXPECT_EQ(Platform::AudioOutput().TakeOffline().size(), 3u * 800u * 6u);
    // The fixture does not manage the output selection, so the test sets it before leaving.
    Platform::AudioOutput().Select(Platform::kAudioPseudo);
}

// Uses no fixture because the start itself must fail. The refused start has to leave the library
// uninitialised and all its blocks returned.
TEST(CueAsr, StartRefusesAnotherServerFrequency)
{
    cHeap heap;
    InstallAllocator(&heap);
    cMessages messages;
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    c.asr.server_frequency = 30.0f;
    EXPECT_FALSE(criAtomEx_Initialize_PC(&c, nullptr, 0));
    EXPECT_TRUE(messages.Has("E2010061030:Invalid ASR server frequency.")) << messages.Text();
    EXPECT_FALSE(criAtomEx_IsInitialized());
    messages.Clear();
    EXPECT_FALSE(criAtomExAsr_Initialize(nullptr, nullptr, 0));
    EXPECT_TRUE(messages.Has("E2010061023:Initialize the library"));
    EXPECT_EQ(heap.blocks, 0);
    // The callbacks point at the local heap counter, so they are removed before it goes out of
    // scope.
    RemoveAllocator();
}

} // namespace
