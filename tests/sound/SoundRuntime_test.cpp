// The runtime set-up: the output mode as the mixer takes it, the runtime's
// messages in the sound error log, a set-up without a heap; the
// environment effects' push rules on the DSP buses of the settings
// fixture; cue sheets from packs and their queries; the level conversions.

#include "SoundRuntimeRig.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExAsr.h"
#include "cue/CriAtomExAsrRack.h"
#include "fixtures/AcfWriter.h"
#include "hw/errorlog/cErrorLog.h"
#include "platform/audio/Mixer.h"
#include "platform/kit/Kit.h"
#include "sound/SoundCuePlayer.h"
#include "sound/SoundDecibel.h"

#include <cmath>
#include <cstring>

using namespace soundtest;
using namespace fixtures;

namespace {

class SoundRuntimeTest : public cSoundRuntimeTest {};

TEST_F(SoundRuntimeTest, OutputModeSetsTheSpeakerMode)
{
    struct cCase {
        int mode;
        int asr;
    };
    for (const cCase c : {cCase{0, 1}, cCase{1, 2}, cCase{2, 0}, cCase{7, 2}}) {
        EXPECT_EQ(SoundOutputModeSet(c.mode), 1);
        EXPECT_EQ(SoundOutputModeGet(), c.mode);
        EXPECT_EQ(criAtomExAsrRack_GetOutputMode(0), c.asr) << c.mode;
    }
    SoundOutputModeSet(2);
}

// The set-up opens the sound device: under the test command it is the dummy
// driver's, never the machine's own (which plays to its speakers and, run
// without a runtime folder, leaves its sound server's folder in the
// temporary folder).
TEST_F(SoundRuntimeTest, TheDeviceTheSetUpOpensIsTheDummyDriversUnderTheTestCommand)
{
    EXPECT_STREQ(Platform::AudioOutput().DriverName(), "dummy");
}

TEST_F(SoundRuntimeTest, RuntimeMessagesGoToTheSoundLog)
{
    messages_.reset();
    const int before = SoundErrorLog().GetNewest();
    Kit::Report("W2099010101:a test warning");
    const cErrorLog::Entry& e = SoundErrorLog().GetEntry(SoundErrorLog().GetNewest());
    EXPECT_NE(SoundErrorLog().GetNewest(), before);
    EXPECT_NE(std::strstr(e.text, "W2099010101:a test warning"), nullptr) << e.text;
    messages_.emplace();
}

// Settings and a cue sheet still loaded at shut-down, a cue playing: the
// shut-down gives the sound heap everything back.
TEST_F(SoundRuntimeTest, ShutdownLeavesNothingInTheSoundHeap)
{
    const std::size_t before = root_.GetUsedSize();
    Bytes acf = BuildAcf(AcfSampleSpec());
    ASSERT_TRUE(criAtomEx_RegisterAcfData(acf.data(), std::int32_t(acf.size()), nullptr, 0));
    AcbSpec spec = cuetest::WaveSheet(1, cuetest::kCueRate * 2);
    spec.cues = {AcbCueOf(1, 1, 0)};
    Bytes acb = BuildAcb(spec);
    CriAtomExAcbHn sheet = criAtomExAcb_LoadAcbData(acb.data(), std::int32_t(acb.size()), nullptr, nullptr, nullptr, 0);
    ASSERT_NE(sheet, nullptr);
    CriAtomExPlayerHn player = criAtomExPlayer_Create(nullptr, nullptr, 0);
    ASSERT_NE(player, nullptr);
    criAtomExPlayer_SetCueId(player, sheet, 1);
    criAtomExPlayer_Start(player);
    Frame(3);
    EXPECT_GT(root_.GetUsedSize(), before);
    VoicePool::Unlink(pool_);
    VoicePool::Destroy(pool_);
    pool_ = nullptr;
    SoundEnvEffect::Detach();
    SoundRuntimeShutdown();
    EXPECT_EQ(root_.GetUsedSize(), 0u);
    EXPECT_EQ(messages_->Text(), "");
}

TEST(SoundRuntimeSetup, FailsWithoutAParentHeapAndPlaysNothing)
{
    EXPECT_FALSE(SoundRuntimeSetup({kSoundListHeapSize}, nullptr));
    EXPECT_FALSE(SoundRuntimeIsReady());
    EXPECT_EQ(SoundCuePlayer::Create(nullptr, 0, nullptr), nullptr);
    SoundRuntimeFrame();
    SoundRuntimeShutdown();
}

TEST(SoundDecibel, Conversions)
{
    struct cCase {
        float linear, decibel;
    };
    for (const cCase c : {cCase{0.5f, -6.0206f}, cCase{0.00001f, -96.0f}, cCase{0.0f, -96.0f}, cCase{1.0f, 0.0f},
                          cCase{2.0f, 6.0206f}, cCase{-1.0f, -96.0f}})
        EXPECT_NEAR(LinearToDecibel(c.linear), c.decibel, 1e-3f) << c.linear;
    EXPECT_NEAR(DecibelToLinear(-1.0f), 0.891f, 1e-3f);
    EXPECT_FLOAT_EQ(DecibelToLinear(0.0f), 1.0f);
    EXPECT_NEAR(DecibelToLinear(-96.0f), 1.585e-5f, 1e-7f);
}

// The effect records on the DSP buses of "DspBusSetting_0" (reverb on bus
// 1, equaliser on bus 2). Before each push the mixer's values are
// overwritten, so a record that is not sent shows the overwrite.
class SoundEnvEffectTest : public cSoundRuntimeTest {
protected:
    void SetUp() override
    {
        cSoundRuntimeTest::SetUp();
        acf_ = BuildAcf(AcfDspSampleSpec());
        ASSERT_TRUE(criAtomEx_RegisterAcfData(acf_.data(), static_cast<std::int32_t>(acf_.size()), nullptr, 0));
        SoundEnvEffect::Startup();
        // The fixture's pass-through effect warns once.
        messages_->Clear();
    }
    void TearDown() override
    {
        SoundEnvEffect::Detach();
        criAtomEx_UnregisterAcf();
        cSoundRuntimeTest::TearDown();
    }
    // The parameters of the kind on the bus after one push; the overwrite
    // (all -7) when nothing was sent.
    std::vector<float> PushAndRead(int bus, int kind, int count)
    {
        Platform::cMixer& mixer = *criAtomExAsr_GetMixer();
        const std::uint32_t id = criAtomExAsr_MixerEffectIdOfKind(kind);
        const std::vector<float> mark(static_cast<std::size_t>(count), -7.0f);
        EXPECT_TRUE(mixer.SetEffectParameters(0, bus, id, mark.data(), count));
        SoundEnvEffect::Push();
        float out[Platform::kMixerEffectMaxParameters] = {};
        EXPECT_TRUE(mixer.EffectParameters(0, bus, id, out));
        return std::vector<float>(out, out + count);
    }
    Bytes acf_;
};

TEST_F(SoundEnvEffectTest, ReverbIsSentOnlyWhenItChanges)
{
    struct cStep {
        const char* what;
        bool reset;
        float request[5];
        std::vector<float> heard;
    };
    const std::vector<float> none(5, -7.0f);
    // The settings' default reverb: effect record 0 of the fixture.
    const std::vector<float> defaults = {15.0f, 1800.0f, 0.6f, 0.25f, 0.8f};
    const cStep steps[] = {
        {"first request", false, {1, 2, 3, 20, 25}, {1, 3, 2, 20, 25}},
        {"the same again", false, {1, 2, 3, 20, 25}, none},
        {"only r4 changes", false, {1, 2, 3, 20, 26}, {1, 3, 2, 20, 26}},
        {"r3 at or above r4", false, {1, 2, 3, 30, 25}, {1, 3, 2, 30, 40}},
        {"cleared", true, {}, defaults},
        {"cleared again", true, {}, none},
        {"set after the clear", false, {1, 2, 3, 30, 25}, {1, 3, 2, 30, 40}},
    };
    for (const cStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.reset)
            SoundEnvEffect::ResetReverb();
        else
            SoundEnvEffect::SetReverb(s.request);
        EXPECT_EQ(PushAndRead(SoundEnvEffect::kReverbBus, SoundEnvEffect::kReverbKind, 5), s.heard);
    }
    float r[5];
    SoundEnvEffect::ResetReverb();
    SoundEnvEffect::GetReverb(r);
    EXPECT_EQ(std::vector<float>(r, r + 5), (std::vector<float>{0, 0, 0, 0, 48000.0f}));
    EXPECT_EQ(messages_->Text(), "");
}

TEST_F(SoundEnvEffectTest, EqualizerIsSentOnlyWhenItChanges)
{
    const std::vector<float> none(2, -7.0f);
    const float pair[2] = {0.3f, 0.9f};
    EXPECT_EQ(PushAndRead(SoundEnvEffect::kEqualizerBus, SoundEnvEffect::kEqualizerKind, 2), none)
        << "nothing asked yet";
    SoundEnvEffect::SetEqualizer(pair);
    EXPECT_EQ(PushAndRead(SoundEnvEffect::kEqualizerBus, SoundEnvEffect::kEqualizerKind, 2),
              (std::vector<float>{0.3f, 0.9f}));
    EXPECT_EQ(PushAndRead(SoundEnvEffect::kEqualizerBus, SoundEnvEffect::kEqualizerKind, 2), none);
    SoundEnvEffect::ClearEqualizer();
    EXPECT_EQ(PushAndRead(SoundEnvEffect::kEqualizerBus, SoundEnvEffect::kEqualizerKind, 2),
              (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(messages_->Text(), "");
}

TEST_F(SoundRuntimeTest, EnvironmentEffectsWithoutSettingsWarn)
{
    SoundEnvEffect::Startup();
    EXPECT_TRUE(messages_->Has("W2012011801:ACF file is not registered.")) << messages_->Text();
    messages_->Clear();
}

TEST_F(SoundRuntimeTest, CueSheetsFromPacks)
{
    AcbSpec mono = cuetest::WaveSheet(1, 480);
    mono.cues = {AcbCueOf(0, 1, 0), AcbCueOf(7, 1, 0)};
    mono.cueNames = {{"tone", 0}, {"tone7", 1}};
    AcbSpec stereo = mono;
    stereo.waveforms[0].channels = 2;

    struct cCase {
        const char* what;
        Bytes pack;
        bool made, loaded;
        int channels;
    };
    Bytes raw = BuildAcb(mono);
    cCase cases[] = {
        {"a mono sheet", SheetPack(mono), true, true, 1},
        {"a stereo sheet", SheetPack(stereo), true, true, 2},
        {"no pack: nothing to load", raw, true, false, 0},
        {"shorter than a pack's magic", Bytes{'D', 'A'}, true, false, 0},
        {"a pack of something else", BuildDat({{"x", "acb", Bytes(64, 0x5A)}}), false, false, 0},
        {"a pack without members", BuildDat({}), false, false, 0},
    };
    for (cCase& c : cases) {
        SCOPED_TRACE(c.what);
        SoundCueSheet* s =
            SoundCueSheet::Create(c.pack.data(), static_cast<std::uint32_t>(c.pack.size()), "bank", nullptr);
        EXPECT_EQ(s != nullptr, c.made);
        messages_->Clear();
        if (!s)
            continue;
        EXPECT_EQ(s->IsLoaded(), c.loaded);
        EXPECT_STREQ(s->Name(), c.loaded ? "bank" : "");
        EXPECT_EQ(s->WaveformChannels(0), c.channels);
        EXPECT_EQ(s->WaveformChannels(99), 0);
        EXPECT_EQ(s->IsCueIdMissing(7), !c.loaded);
        EXPECT_TRUE(s->IsCueIdMissing(99));
        EXPECT_EQ(s->IsCueNameMissing("tone7"), !c.loaded);
        EXPECT_TRUE(s->IsCueNameMissing("nope"));
        EXPECT_TRUE(s->IsCueNameMissing(nullptr));
        EXPECT_EQ(s->SoundObject() != nullptr, c.loaded);
        s->Unload();
        EXPECT_FALSE(s->IsLoaded());
        EXPECT_EQ(s->Handle(), nullptr);
        SoundCueSheet::Destroy(s);
    }
    EXPECT_EQ(messages_->Text(), "");
}

} // namespace
