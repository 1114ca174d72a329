/*
 * Plays small generated waves through an AtomPlayer and checks the rendered samples, the final
 * status and the messages the player raised. A typical case builds a wave in memory, makes a
 * player with a matching decoder, hands the bytes over with SetData, and then lets PlayOut run it
 * or drives it with Start and criAtomEx_ExecuteMain. For mono waves, Heard strips the silence and
 * the pan gain from the output, so it can be compared with the PcmTestValue of the source frames.
 * The messages gathered in messages_ are shared by all steps of a test, so some steps clear them
 * first.
 */
#include "PlayerTest.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/LibavDecode.h"
#include "fixtures/PcmTestWriter.h"

#include <cmath>

using namespace cuetest;
using fixtures::BuildPcmTest;
using fixtures::PcmTestSpec;
using fixtures::PcmTestValue;

namespace {

// The square root of one half: the gain a centred channel has on both speakers of a pair, since
// 0.7071 squared twice adds up to 1.
constexpr float kCentre = 0.70710677f;

// The frames of a mono centre-panned playback: the front left speaker over
// the centre gain, from the first sound on.
std::vector<float> Heard(const std::vector<float>& out)
{
    // Both ends are trimmed by exact comparison with zero, so the caller need not know how much
    // silence surrounds the sound. A wave whose first or last heard frame is itself 0 would come
    // out shorter. With nothing but silence, first reaches the size, the second loop stops at once
    // and the result is empty, which is what a start past the end must give.
    std::vector<float> left = Speaker(out, 0);
    std::size_t first = 0;
    while (first < left.size() && left[first] == 0.0f)
        ++first;
    std::size_t last = left.size();
    while (last > first && left[last - 1] == 0.0f)
        --last;
    std::vector<float> v;
    for (std::size_t i = first; i < last; ++i)
        v.push_back(left[i] / kCentre);
    return v;
}

// Source frames from up to but not including to: {1000, 3000} stands for 2000 frames.
struct Range {
    std::uint32_t from, to;
};

// Joins the channel 0 values of the ranges in order. A range listed twice is heard twice, which is
// how repeats of a loop are written down.
std::vector<float> Expected(const std::vector<Range>& ranges)
{
    std::vector<float> v;
    for (const Range& r : ranges)
        for (std::uint32_t i = r.from; i < r.to; ++i)
            v.push_back(PcmTestValue(0, i));
    return v;
}

// One playback: the loop in the wave's header, the limit and start time set on the player, and the
// source frames that must be heard, in order.
struct FlowCase {
    const char* name;
    bool loops;
    std::uint32_t loopStart, loopEnd;
    int loopLimit;
    std::int64_t startMs;
    std::uint32_t granularity;
    std::vector<Range> heard;
};

class CueAtomPlayer : public cPlayerTest {};

TEST_F(CueAtomPlayer, LoopsAndStartPositionsAreSampleAccurate)
{
    // At 48 frames per millisecond, 50 ms is frame 2400 and 21 ms is frame 1008, which a
    // granularity of 100 rounds down to 1000. A start of 70 ms is frame 3360; past the loop end at
    // 3000 it goes back by the loop's length of 2000 to 1360. A loop limit of n plays the range n
    // + 1 times and then ends at the loop end, so frames 3000 to 4799 are not heard. A limit of -2
    // plays the wave straight through.
    const FlowCase cases[] = {
        {"plain", false, 0, 0, -1, 0, 1, {{0, 4800}}},
        {"loop points ignored (-2)", true, 1000, 3000, -2, 0, 1, {{0, 4800}}},
        {"loop limit 0 ends at the loop end", true, 1000, 3000, 0, 0, 1, {{0, 3000}}},
        {"loop limit 1 plays the range once more", true, 1000, 3000, 1, 0, 1, {{0, 3000}, {1000, 3000}}},
        {"loop limit 3", true, 4000, 4400, 3, 0, 1, {{0, 4400}, {4000, 4400}, {4000, 4400}, {4000, 4400}}},
        {"start 50 ms", false, 0, 0, -1, 50, 1, {{2400, 4800}}},
        {"start inside a block", false, 0, 0, -1, 21, 1, {{1008, 4800}}},
        {"start on the seek granularity", false, 0, 0, -1, 21, 100, {{1000, 4800}}},
        {"start past the loop end wraps", true, 1000, 3000, 0, 70, 1, {{1360, 3000}}},
        {"start inside the loop", true, 1000, 3000, 1, 25, 1, {{1200, 3000}, {1000, 3000}}},
        {"start past the end plays nothing", false, 0, 0, -1, 200, 1, {}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        PcmTestSpec s;
        s.frames = 4800;
        s.loops = c.loops;
        s.loopStart = c.loopStart;
        s.loopEnd = c.loopEnd;
        s.granularity = c.granularity;
        const fixtures::Bytes wave = BuildPcmTest(s);
        AtomPlayer* p = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder());
        ASSERT_NE(p, nullptr) << messages_.Text();
        ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
        p->SetLoopLimit(c.loopLimit);
        p->SetStartTime(c.startMs);
        const std::vector<float> heard = Heard(PlayOut(p));
        EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd) << messages_.Text();
        const std::vector<float> want = Expected(c.heard);
        // The sizes must match before the loop below, which indexes heard by the length of want.
        ASSERT_EQ(heard.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_NEAR(heard[i], want[i], 1e-5f) << "frame " << i;
        // The player stays in the play-end status until it is stopped. From there Stop takes
        // effect at once, with no server pass in between.
        p->Stop();
        EXPECT_EQ(p->GetStatus(), kAtomPlayerStop);
    }
    // None of the cases may raise a message, not even the ignored loop or the start past the end.
    EXPECT_EQ(messages_.Text(), "");
}

// No loop limit is set here, so the default has to go round for ever. The server passes are
// therefore counted out by hand, as no play end would come.
TEST_F(CueAtomPlayer, EndlessLoopKeepsPlayingUntilStopped)
{
    PcmTestSpec s;
    s.frames = 2000;
    s.loops = true;
    s.loopStart = 500;
    s.loopEnd = 1500;
    const fixtures::Bytes wave = BuildPcmTest(s);
    AtomPlayer* p = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder());
    ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
    p->Start();
    p->Pause(false);
    for (int i = 0; i < 30; ++i)
        criAtomEx_ExecuteMain();
    EXPECT_EQ(p->GetStatus(), kAtomPlayerPlaying);
    std::int64_t played = 0;
    int rate = 0;
    p->GetNumPlayedSamples(&played, &rate);
    EXPECT_EQ(rate, 48000);
    // The count goes on through the repeats: the wave has 2000 frames, and 20000 played ones mean
    // more than 18 rounds of the 1000-frame loop.
    EXPECT_GT(played, 20000);
    const std::vector<float> heard = Heard(Platform::AudioOutput().TakeOffline());
    ASSERT_GT(heard.size(), 5000u);
    // 0..1499, then the loop range over and over.
    for (std::size_t i = 0; i < 5000; ++i) {
        // Output 1499 is frame 1499, output 1500 goes back to frame 500, and output 2500 does so
        // again. The 5000 frames checked cover three and a half rounds.
        const std::uint32_t frame = i < 1500 ? std::uint32_t(i) : 500 + std::uint32_t((i - 1500) % 1000);
        ASSERT_NEAR(heard[i], PcmTestValue(0, frame), 1e-5f) << i;
    }
    p->StopAndWait();
    EXPECT_EQ(p->GetStatus(), kAtomPlayerStop);
}

// A wave whose loop lies past its data (a header's total and loop points
// beyond what the wave holds) plays what it has and ends, as a wave without
// a loop does; going round its empty loop range made no progress for ever
// inside one server pass.
TEST_F(CueAtomPlayer, ALoopPastTheDataPlaysWhatThereIsAndEnds)
{
    PcmTestSpec s;
    s.frames = 2000;
    s.loops = true;
    s.loopStart = 500;
    s.loopEnd = 1500;
    fixtures::Bytes wave = BuildPcmTest(s);
    // Keeps the 40 bytes of header and 300 frames of 2 bytes. The header still promises 2000
    // frames and a loop from 500 to 1500, which now starts behind the last frame held.
    wave.resize(40 + 300 * 2);
    AtomPlayer* p = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder());
    ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
    const std::vector<float> heard = Heard(PlayOut(p));
    EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd);
    // One frame less than the 300 in the data is enough here, and the comparison below stops at
    // the same count.
    ASSERT_GE(heard.size(), 299u);
    for (std::uint32_t i = 0; i < 299; ++i)
        ASSERT_NEAR(heard[i], PcmTestValue(0, i), 1e-5f) << i;
    EXPECT_TRUE(messages_.Has("AtomPlayer: a round of the loop gives no sample")) << messages_.Text();
}

// The same for an ADX wave whose loop decodes to nothing: its first block
// is an end block, after which the codec gives no sample.
TEST_F(CueAtomPlayer, AnAdxLoopThatGivesNoSampleEndsTheWave)
{
    fixtures::Bytes adx = fixtures::AdxWithLoop(fixtures::BuildAdx({1, 48000, 640}), 2, 8);
    if (adx.empty())
        GTEST_SKIP() << "the codec library has no ADX encoder";
    // Block 2 begins 0x40 + 2 x 18 bytes in: an end block's mark.
    adx[0x40 + 2 * 18] = 0x80;
    // Together with the byte before it this makes the big-endian word 0x8001 at offset 64 + 36 =
    // 100, where the block's scale would stand.
    adx[0x40 + 2 * 18 + 1] = 0x01;
    AtomPlayer* p = MakePlayer(1, 48000, Platform::CreateAdxDecoder());
    ASSERT_TRUE(p->SetData(adx.data(), adx.size()));
    PlayOut(p);
    // An empty loop is a normal end with a message, not an error status.
    EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd);
    EXPECT_TRUE(messages_.Has("AtomPlayer: a round of the loop gives no sample")) << messages_.Text();
}

// SetData takes all three waves; the refusal shows up during playback, as the error status and a
// message. So the checks look at the status after PlayOut, not at what SetData returns.
TEST_F(CueAtomPlayer, HeaderAnalysisRefusals)
{
    PcmTestSpec s;
    s.rate = 44100;
    const fixtures::Bytes fast = BuildPcmTest(s);
    // Room for 2 channels at 32000 Hz, which the 44100 Hz wave exceeds.
    AtomPlayer* p = MakePlayer(2, 32000, Platform::CreatePcmTestDecoder());
    ASSERT_TRUE(p->SetData(fast.data(), fast.size()));
    PlayOut(p, 5);
    EXPECT_EQ(p->GetStatus(), kAtomPlayerError);
    EXPECT_TRUE(messages_.Has("E2010020421:The sampling rate of audio data is greater than the player's capacity. "
                              "(The sampling rate of audio data is 44100 Hz)"))
        << messages_.Text();
    // Refused while in error, accepted once stopped.
    EXPECT_FALSE(p->SetData(fast.data(), fast.size()));
    EXPECT_TRUE(messages_.Has("E2009010611"));
    // Stopping is what leads out of the error status, and the same wave is then accepted as data
    // again.
    p->StopAndWait();
    EXPECT_TRUE(p->SetData(fast.data(), fast.size()));

    messages_.Clear();
    // 24000 Hz fits the player, so the third channel is the one thing left to refuse.
    s.rate = 24000;
    s.channels = 3;
    const fixtures::Bytes wide = BuildPcmTest(s);
    ASSERT_TRUE(p->SetData(wide.data(), wide.size()));
    PlayOut(p, 5);
    EXPECT_EQ(p->GetStatus(), kAtomPlayerError);
    EXPECT_TRUE(messages_.Has("E2010020422:The number of audio channels is greater than the player's capacity."));
    p->StopAndWait();

    messages_.Clear();
    // Ten bytes that the test decoder does not recognise. The message shows the first four in the
    // order they are stored, and the whole size.
    const std::uint8_t odd[] = {0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(p->SetData(odd, sizeof odd));
    PlayOut(p, 5);
    EXPECT_EQ(p->GetStatus(), kAtomPlayerError);
    EXPECT_TRUE(messages_.Has("E2009010901:Can not decode this file format. (First 4Byte = 0x12345678, Size = 10 "
                              "Byte"))
        << messages_.Text();
    p->StopAndWait();
}

TEST_F(CueAtomPlayer, FrequencyRatioIsLimitedByTheMaximumRate)
{
    PcmTestSpec s;
    s.rate = 24000;
    s.frames = 24000;
    const fixtures::Bytes wave = BuildPcmTest(s);
    AtomPlayer* p = MakePlayer(2, 32000, Platform::CreatePcmTestDecoder());
    ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
    p->Start();
    // The limit depends on the wave's own rate, so a server pass runs on the wave before the ratio
    // is set.
    criAtomEx_ExecuteMain();
    p->SetFrequencyRatio(2.0f);
    EXPECT_TRUE(messages_.Has("W2010110801:Specified frequency ratio exceeds the player's capability. (Increase "
                              "max_sampling_rate of AtomPlayer or VoicePool up to 48000Hz.)"))
        << messages_.Text();
    // Doubling 24000 Hz would need 48000, so the ratio is cut to 32000 / 24000, about 1.333,
    // instead of being dropped. The 1.25 below needs 30000 Hz and passes unchanged and without a
    // message.
    EXPECT_FLOAT_EQ(p->FrequencyRatio(), 32000.0f / 24000.0f);
    messages_.Clear();
    p->SetFrequencyRatio(1.25f);
    EXPECT_EQ(messages_.Text(), "");
    EXPECT_FLOAT_EQ(p->FrequencyRatio(), 1.25f);
    p->StopAndWait();
}

TEST_F(CueAtomPlayer, DefaultMappingAndPanLaw)
{
    PcmTestSpec s;
    s.channels = 3;
    s.frames = 480;
    const fixtures::Bytes wave = BuildPcmTest(s);
    AtomPlayer* p = MakePlayer(8, 48000, Platform::CreatePcmTestDecoder());
    ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
    const std::vector<float> out = PlayOut(p);
    // Gain takes the wave's channel first and the speaker second. Channel 2 of three goes to
    // speakers 4 and 5, not to speaker 2, the centre.
    EXPECT_FLOAT_EQ(p->Gain(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(p->Gain(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(p->Gain(2, 4), kCentre);
    EXPECT_FLOAT_EQ(p->Gain(2, 5), kCentre);
    EXPECT_FLOAT_EQ(p->Gain(2, 0), 0.0f);
    // The third channel reaches both surround speakers.
    const std::vector<float> sl = Speaker(out, 4), sr = Speaker(out, 5), c = Speaker(out, 2);
    float most = 0, centre = 0;
    for (std::size_t i = 0; i < sl.size(); ++i) {
        most = std::max(most, std::fabs(sl[i]));
        EXPECT_FLOAT_EQ(sl[i], sr[i]);
        centre = std::max(centre, std::fabs(c[i]));
    }
    // Two silent speakers would also be equal, so the loudest sample must show that there was
    // sound to compare.
    EXPECT_GT(most, 0.1f);
    EXPECT_EQ(centre, 0.0f);
    p->Stop();

    // A pan of channel 0 first pans row 1 to the centre.
    p->ResetParameters();
    // Full left gives channel 0 the gains 1 and 0. Channel 1, whose pan was not set, loses its
    // default place on the right and gets the centre gain on both sides.
    ASSERT_TRUE(p->SetChannelPan(0, -1.0f));
    EXPECT_NEAR(p->Gain(0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(p->Gain(0, 1), 0.0f, 1e-6f);
    EXPECT_NEAR(p->Gain(1, 0), kCentre, 1e-6f);
    EXPECT_NEAR(p->Gain(1, 1), kCentre, 1e-6f);
    // Channels count from 0, so 8 is the first one past a player of eight.
    EXPECT_FALSE(p->SetChannelPan(8, 0.0f));
    EXPECT_TRUE(messages_.Has("E2009021015"));
}

TEST_F(CueAtomPlayer, ParameterLimits)
{
    AtomPlayer* p = MakePlayer(2, 48000, Platform::CreatePcmTestDecoder());
    // The lowest limit is -2, the value that ignores loop points, so -3 is the first one refused.
    EXPECT_FALSE(p->SetLoopLimit(-3));
    EXPECT_TRUE(messages_.Has("E2012020301"));
    EXPECT_FALSE(p->SetStartTime(-1));
    EXPECT_TRUE(messages_.Has("E2010011901"));
    EXPECT_FALSE(p->SetAsrRackId(256));
    EXPECT_TRUE(messages_.Has("E2012061802"));
    EXPECT_FALSE(p->SetHcaMxMixerId(256));
    EXPECT_TRUE(messages_.Has("E2011020702"));
    // 255 is the highest mixer number; 256 above is the first one refused.
    EXPECT_TRUE(p->SetHcaMxMixerId(255));
    // More milliseconds than 32 bits can hold, so the start time has to be kept in a wider type.
    EXPECT_TRUE(p->SetStartTime(5'000'000'000LL));
    // The passes expected for steps 0 to 3 at a given latency. A latency of 9 gives the same row
    // as 3, and step 7, outside the table, gives 4 whatever the latency.
    const struct {
        int latency;
        int passes[4];
    } tables[] = {{0, {4, 4, 4, 4}}, {1, {2, 2, 2, 2}}, {2, {2, 1, 1, 1}}, {3, {1, 1, 1, 1}}, {9, {1, 1, 1, 1}}};
    for (const auto& t : tables) {
        p->SetDecodeLatency(t.latency);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p->DecodePassesPerStep(i), t.passes[i]) << t.latency;
        EXPECT_EQ(p->DecodePassesPerStep(7), 4);
    }
    // The player already holds the decoder given to MakePlayer. Either attach may be the refused
    // one; what must not happen is that both succeed and it ends up with three.
    EXPECT_FALSE(p->AttachDecoder(Platform::CreatePcmTestDecoder()) && p->AttachDecoder(Platform::CreatePcmTestDecoder()));
    EXPECT_TRUE(messages_.Has("E2009011403"));
}

} // namespace

namespace {

TEST_F(CueAtomPlayer, VoiceEffectsReachEachVoice)
{
    PcmTestSpec s;
    s.frames = 48000;
    const fixtures::Bytes wave = BuildPcmTest(s);
    AtomPlayer* p = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder());
    // Set before there is any data or voice, so the player has to keep the values and hand them to
    // the voice it starts later.
    p->SetVoiceEffectParameter(Platform::kVoiceBiquad, 2, 0.25f);
    p->SetVoiceEffect(Platform::kVoiceBiquad, true);
    p->SetBusSendLevel(3, 0.5f);
    // Numbers out of range are ignored.
    p->SetVoiceEffect(99, true);
    p->SetVoiceEffectParameter(1, 99, 1.0f);
    p->SetBusSendLevel(-1, 1.0f);
    EXPECT_EQ(p->GetVoiceEffectParameter(99, 0), 0.0f);
    // The second round plays without setting anything again, which shows that the values outlive
    // StopAndWait and reach the next voice too.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(p->SetData(wave.data(), wave.size()));
        p->Start();
        p->Pause(false);
        for (int i = 0; i < 5; ++i)
            criAtomEx_ExecuteMain();
        ASSERT_EQ(p->GetStatus(), kAtomPlayerPlaying);
        // Read back from the voice of this playback.
        EXPECT_EQ(p->GetVoiceEffectParameter(Platform::kVoiceBiquad, 2), 0.25f);
        EXPECT_TRUE(p->IsVoiceEffectOn(Platform::kVoiceBiquad));
        EXPECT_EQ(p->GetBusSendLevel(3), 0.5f);
        p->StopAndWait();
    }
    // Also covers the calls with numbers out of range: they change nothing and raise no message.
    EXPECT_EQ(messages_.Text(), "");
}

TEST_F(CueAtomPlayer, AdxWaveOfABankRendersLikeTheCodecLibrary)
{
    const fixtures::AdxSpec spec{2, 48000, 9000};
    const fixtures::Bytes adx = fixtures::BuildAdx(spec);
    ASSERT_FALSE(adx.empty());
    // ADX is lossy, so the output is held against the library's decoding of the same bytes, not
    // against the samples that were encoded.
    fixtures::LibavDecoded ref;
    ASSERT_TRUE(fixtures::LibavDecodeAll(adx, "adx", &ref));
    fixtures::AwbSpec bank;
    // A PCM wave with another id stands first, so taking the first entry, or reading 9 as a
    // position among the two, would not find the ADX wave.
    bank.entries.push_back({4, fixtures::BuildPcmTest({})});
    bank.entries.push_back({9, adx});
    const fixtures::Bytes image = fixtures::BuildAwb(bank);
    CriAtomAwbHn awb = criAtomAwb_LoadFromMemory(image.data(), std::int32_t(image.size()), nullptr, 0);
    ASSERT_NE(awb, nullptr);
    AtomPlayer* p = MakePlayer(2, 48000, Platform::CreateAdxDecoder());
    ASSERT_TRUE(p->SetWaveId(awb, 9));
    const std::vector<float> out = PlayOut(p);
    EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd) << messages_.Text();
    ExpectHeardLike(out, ref);
    // The player is stopped before the bank it was reading from is released.
    p->Stop();
    criAtomAwb_Release(awb);
    EXPECT_EQ(messages_.Text(), "");
}

} // namespace

namespace {

// Accepts any header of 8 bytes or more, then fails its first decode.
class cFailingDecoder final : public Platform::cAudioDecoder {
public:
    // The format is given as PCM, though the decoder reads none of the bytes.
    std::uint32_t Mask() const override { return Platform::kMaskPcm; }
    bool TryHeader(const std::uint8_t*, std::size_t size, Platform::AudioFormatInfo* info) override
    {
        if (size < 8)
            return false;
        *info = Platform::AudioFormatInfo{};
        // One channel at 48000 Hz just fits the player made in the test below. The header
        // therefore passes the capacity checks, and the failure can come from Decode alone.
        info->channels = 1;
        info->samplingRate = 48000;
        info->totalSamples = 1000;
        info->blockSize = 2;
        info->samplesPerBlock = 1;
        return true;
    }
    void Reset() override {}
    int Decode(const std::uint8_t*, std::size_t, std::size_t* used, float* const*, int, int* frames) override
    {
        *used = 0;
        *frames = 0;
        // A negative result reports failure, and the same number has to appear in the player's
        // message. No bytes used and no frames given go with it.
        return -7;
    }
    void Skip(std::int64_t) override {}
    void IgnoreLoops() override {}
};

TEST_F(CueAtomPlayer, DecodeErrorSendsThePlayerToError)
{
    // The 64 bytes satisfy the decoder's minimum of 8; their values play no part.
    const std::uint8_t data[64] = {1, 2, 3, 4, 5, 6, 7, 8};
    AtomPlayer* p = MakePlayer(1, 48000, std::make_unique<cFailingDecoder>());
    ASSERT_TRUE(p->SetData(data, sizeof data));
    PlayOut(p, 10);
    EXPECT_EQ(p->GetStatus(), kAtomPlayerError);
    EXPECT_TRUE(messages_.Has("E2009051801:Decoding error occurred. (-7)")) << messages_.Text();
    // A decoding error is left in the same way as a refused header, by stopping.
    p->StopAndWait();
    EXPECT_EQ(p->GetStatus(), kAtomPlayerStop);
}

} // namespace
