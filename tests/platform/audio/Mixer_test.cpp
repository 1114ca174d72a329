// The mixer rendered offline against references the tests compute: voices
// at two rates through bus matrices and sends, the level analyzer, the
// output modes, voice packets and effects, and the refusals.

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerEffect.h"
#include "platform/kit/Kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// The fixture renders interleaved frames of kChannels samples, so channel c of frame k sits at k *
// 6 + c. At 48000 Hz one millisecond is exactly 48 frames, which the timed checks below rely on.
constexpr int kRate = 48000, kChannels = 6;

// While it lives, an instance gathers the text of every message Kit reports. The callback holds a
// pointer to this object, so it must stay where it was built. The destructor clears the callback
// and does not put back an earlier one, so two of these must not overlap in one test.
struct cMessages {
    std::vector<std::string> lines;
    cMessages()
    {
        Kit::SetErrorCallback([](void* self, int, const char* text) { static_cast<cMessages*>(self)->lines.push_back(text); },
                              this);
    }
    ~cMessages() { Kit::SetErrorCallback(nullptr, nullptr); }
    // Matches any part of a line, so a test can give just a message's code, or its code and text,
    // without the rest of the line.
    bool Has(const std::string& s) const
    {
        for (const std::string& l : lines)
            if (l.find(s) != std::string::npos)
                return true;
        return false;
    }
};

std::vector<float> Tone(int frames, double hz, double phase = 0.0)
{
    std::vector<float> s(static_cast<std::size_t>(frames));
    // The product is a double before i / kRate comes into it, so nothing is lost to integer
    // division, and the phase is in radians.
    for (int i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * M_PI * hz * i / kRate + phase));
    return s;
}

// The voice's 4-point cubic reading of x at position p (zeros outside).
float Interpolate(const std::vector<float>& x, double p)
{
    // Reading zero outside x covers both ends: at position 0 the cubic also asks for sample -1,
    // and near the end for up to two samples past the last.
    auto at = [&](long i) { return i >= 0 && i < static_cast<long>(x.size()) ? x[static_cast<std::size_t>(i)] : 0.0f; };
    const long j = static_cast<long>(std::floor(p));
    const float f = static_cast<float>(p - double(j));
    const float x0 = at(j - 1), x1 = at(j), x2 = at(j + 1), x3 = at(j + 2);
    // At f = 0 this is exactly x1, so a voice at ratio 1.0 returns its samples unchanged. At f =
    // 0.5 the weights come to -1/16, 9/16, 9/16 and -1/16: position 1.5 mixes samples 0 to 3 that
    // way.
    return x1 + 0.5f * f * (x2 - x0 + f * (2.0f * x0 - 5.0f * x1 + 4.0f * x2 - x3 + f * (3.0f * (x1 - x2) + x3 - x0)));
}

// The row c is the source channel and the column s the destination, so {0, 1, 0.25f} puts a
// quarter of channel 0 on the right. The matrix is cleared first, which lets a test reuse one
// array for several calls. A pair given twice keeps its last gain and does not add up.
void Gains(float out[kMixerChannels][kMixerChannels], std::initializer_list<std::tuple<int, int, float>> entries)
{
    for (int c = 0; c < kMixerChannels; ++c)
        for (int s = 0; s < kMixerChannels; ++s)
            out[c][s] = 0.0f;
    for (const auto& [c, s, g] : entries)
        out[c][s] = g;
}

// Unit factors for each source channel, so the gains a test expects come from SetLevels' two
// scalars and its matrix alone.
const float kRows[kMixerChannels] = {1, 1, 1, 1, 1, 1, 1, 1};

class MixerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a mixer that is not set up.
    void SetUp() override { ASSERT_TRUE(mixer.Initialize(kRate, kChannels, 8)); }
    // Runs one whole pass: both steps, then the render. Tests that look at Status after a render
    // call PostStep once more first, since the voice's end is reached inside the render, after
    // this pass's PostStep.
    std::vector<float> Render(int frames)
    {
        std::vector<float> out(std::size_t(frames) * kChannels);
        mixer.PreStep();
        mixer.PostStep();
        mixer.Render(out.data(), frames, kChannels);
        return out;
    }
    cMixer mixer;
};

TEST_F(MixerTest, TwoVoicesThroughMatricesSendsAndMasterMatchTheReference)
{
    const std::vector<float> a = Tone(3000, 440.0), bl = Tone(3000, 660.0), br = Tone(3000, 330.0, 0.5);
    // Voice A: mono on rack 0 at ratio 1.0, to bus 0 and (at 0.5) bus 1.
    cMixerVoice* va = mixer.CreateVoice(1, 0);
    ASSERT_NE(va, nullptr);
    float g[kMixerChannels][kMixerChannels];
    Gains(g, {{0, 0, 0.5f}, {0, 1, 0.25f}});
    // The two scalars multiply to 0.4, so voice A reaches bus 0 with 0.4 * 0.5 = 0.2 on the left
    // and 0.4 * 0.25 = 0.1 on the right.
    va->SetLevels(0.8f, 0.5f, kRows, g);
    va->SetSendLevel(1, 0.5f);
    // Voice B: stereo at ratio 1.5, to bus 0 only.
    cMixerVoice* vb = mixer.CreateVoice(2, 0);
    ASSERT_NE(vb, nullptr);
    // The second channel goes to two places, the right at 0.5 and channel 4 at 0.25, which is why
    // the reference has a term outside the front pair.
    Gains(g, {{0, 0, 1.0f}, {1, 1, 0.5f}, {1, 4, 0.25f}});
    vb->SetLevels(1.0f, 1.0f, kRows, g);
    // Output frame k then reads position 1.5 * k, so every odd frame falls halfway between two
    // samples and tests the interpolation.
    vb->SetFrequency(kRate * 1.5f);
    // Two packets each, split at an odd place.
    MixerPacket pa[2], pb[2];
    // The packets must outlive the playback, because the mixer marks them consumed later. The cut
    // at 777 falls inside the interpolation's reach: frame 517 reads position 775.5 and needs
    // samples 774 to 777, the last of which lies in voice B's second packet.
    pa[0].buffers = 1, pa[0].data[0] = a.data(), pa[0].frames = 1001;
    pa[1].buffers = 1, pa[1].data[0] = a.data() + 1001, pa[1].frames = 1999, pa[1].last = true;
    pb[0].buffers = 2, pb[0].data[0] = bl.data(), pb[0].data[1] = br.data(), pb[0].frames = 777;
    pb[1].buffers = 2, pb[1].data[0] = bl.data() + 777, pb[1].data[1] = br.data() + 777, pb[1].frames = 2223;
    pb[1].last = true;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(va->Submit(&pa[i]));
        ASSERT_TRUE(vb->Submit(&pb[i]));
    }
    ASSERT_TRUE(va->Start());
    ASSERT_TRUE(vb->Start());
    // Bus 1 swaps left and right at volume 0.5 and sends to bus 0; bus 0
    // plays at 0.9 with its centre also on the left.
    float m[kMixerChannels][kMixerChannels];
    Gains(m, {{0, 1, 1.0f}, {1, 0, 1.0f}});
    ASSERT_TRUE(mixer.SetBusMatrix(0, 1, m));
    ASSERT_TRUE(mixer.SetBusVolume(0, 1, 0.5f));
    // Sending after the matrix means bus 0 receives bus 1's sound already swapped and halved.
    const MixerSend toMaster{0, kSendPostMatrix, 1.0f};
    ASSERT_TRUE(mixer.SetBusSends(0, 1, &toMaster, 1));
    Gains(m, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {2, 0, 0.5f}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}});
    ASSERT_TRUE(mixer.SetBusMatrix(0, 0, m));
    ASSERT_TRUE(mixer.SetBusVolume(0, 0, 0.9f));

    std::vector<float> out;
    // The uneven sizes, 801 frames in all, show that voices keep their exact position from one
    // call to the next, down to a render of a single frame.
    for (int frames : {100, 700, 1}) {
        const std::vector<float> part = Render(frames);
        out.insert(out.end(), part.begin(), part.end());
    }
    const int frames = static_cast<int>(out.size() / kChannels);
    int checked = 0;
    for (int k = 0; k < frames; ++k) {
        const float xa = a[static_cast<std::size_t>(k)];
        const float xl = Interpolate(bl, 1.5 * k), xr = Interpolate(br, 1.5 * k);
        // With both paths added, the left of bus 0 is 0.2 * xa + xl + 0.25 * 0.1 * xa = 0.225 * xa
        // + xl, and the right is 0.1 * xa + 0.5 * xr + 0.25 * 0.2 * xa = 0.15 * xa + 0.5 * xr. The
        // master's 0.9 is applied in the comparison.
        const float aL = 0.4f * 0.5f * xa, aR = 0.4f * 0.25f * xa;
        // Bus 1 gets voice A at 0.5, halves it and swaps the sides.
        const float bus0[6] = {aL + xl + 0.5f * 0.5f * aR, aR + 0.5f * xr + 0.5f * 0.5f * aL, 0, 0, 0.25f * xr, 0};
        for (int c = 0; c < kChannels; ++c) {
            ASSERT_NEAR(out[std::size_t(k) * kChannels + c], 0.9f * bus0[c], 1e-6) << "frame " << k << " ch " << c;
            ++checked;
        }
    }
    // Guards against a loop that compared too few samples and so passed without proving anything.
    EXPECT_EQ(checked, 801 * kChannels);
    EXPECT_FALSE(pa[0].consumed) << "801 of its 1001 samples read";
    EXPECT_TRUE(pb[0].consumed) << "read past its 777";
    EXPECT_EQ(va->PlayedSamples(), 801u);
    // 801 frames at ratio 1.5 advance 1201.5 samples, and the count drops the fraction.
    EXPECT_EQ(vb->PlayedSamples(), 1201u);
    // Played to the end, then finished.
    Render(3000);
    mixer.PostStep();
    EXPECT_EQ(va->Status(), kVoiceFinished);
    EXPECT_EQ(vb->Status(), kVoiceFinished);
    EXPECT_EQ(va->PlayedSamples(), 3000u);
    EXPECT_TRUE(pa[1].consumed && pb[1].consumed);
}

TEST_F(MixerTest, VoicePacketsAreRefusedStarvedAndFlushed)
{
    cMixerVoice* v = mixer.CreateVoice(3, 0);
    ASSERT_NE(v, nullptr);
    const std::vector<float> x(100, 0.5f);
    MixerPacket two;
    two.buffers = 2, two.data[0] = two.data[1] = x.data(), two.frames = 100;
    EXPECT_FALSE(v->Submit(&two)) << "three channels take 8-buffer packets";
    MixerPacket eight[5];
    // Only the first three of the eight buffers are filled, as the voice has three channels. All
    // of them may share x, since the values play no part in this test.
    for (MixerPacket& p : eight) {
        p.buffers = 8, p.frames = 100;
        for (int c = 0; c < 3; ++c)
            p.data[c] = x.data();
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(v->Submit(&eight[i]));
    EXPECT_FALSE(v->Submit(&eight[4])) << "the queue holds four";
    v->Start();
    // 400 samples queued and no end: the voice mixes what it has and waits.
    Render(1000);
    mixer.PostStep();
    EXPECT_EQ(v->Status(), kVoicePlaying);
    // The cubic at position p needs samples up to p + 2. With 400 queued the last usable position
    // is 397, so 398 are played. As no packet is marked last, the voice cannot take the missing
    // samples as zeros: more may still follow.
    EXPECT_EQ(v->PlayedSamples(), 398u) << "two samples stay for the interpolation";
    v->Flush();
    // eight[4] was refused and never entered the queue, so it is left out here.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(eight[i].consumed);
    v->Stop();
    // Without an envelope, Stop ends the voice at once. The envelope test below shows the other
    // case.
    EXPECT_EQ(v->Status(), kVoiceFinished);
    // Nine channels are too many for a voice, and 8 is no valid rack. Both refusals give a null
    // voice.
    EXPECT_EQ(mixer.CreateVoice(9, 0), nullptr);
    EXPECT_EQ(mixer.CreateVoice(1, 8), nullptr);
}

TEST_F(MixerTest, AnalyzerReadsRmsPeakAndHoldsThePeakForItsTime)
{
    ASSERT_TRUE(mixer.AttachAnalyzer(kMixerOutputRack, 0, 50, 1000));
    cMixerVoice* v = mixer.CreateVoice(1, kMixerOutputRack);
    // One period is 48 samples, and the phase of pi / 2 starts each on a sample of 1.0. The peak
    // is therefore met exactly, and the RMS is 1 / sqrt(2).
    const std::vector<float> sine = Tone(kRate, 1000.0, M_PI / 2);
    MixerPacket p;
    p.buffers = 1, p.data[0] = sine.data(), p.frames = kRate, p.last = true;
    ASSERT_TRUE(v->Submit(&p));
    v->Start();
    Render(kRate / 2);
    MixerAnalyzerInfo info;
    ASSERT_TRUE(mixer.AnalyzerInfo(kMixerOutputRack, 0, &info));
    EXPECT_EQ(info.channels, kChannels);
    EXPECT_NEAR(info.rms[0], 0.70710677f, 1e-3);
    EXPECT_NEAR(info.peak[0], 1.0f, 1e-6);
    // The voice's levels were never set, and its mono sound must then stay on channel 0.
    EXPECT_FLOAT_EQ(info.rms[1], 0.0f);
    // The sine ends at 1 s; the hold keeps 1.0 for 1000 ms more.
    Render(kRate / 2 + kRate * 95 / 100);
    mixer.AnalyzerInfo(kMixerOutputRack, 0, &info);
    EXPECT_FLOAT_EQ(info.peak[0], 0.0f);
    EXPECT_NEAR(info.peakHold[0], 1.0f, 1e-6);
    // So far 93600 frames, or 1.95 s, have been rendered, which is 0.95 s after the sine and still
    // inside the hold. Another 4800 frames lead to 2.05 s, past its end.
    Render(kRate / 10);
    mixer.AnalyzerInfo(kMixerOutputRack, 0, &info);
    EXPECT_FLOAT_EQ(info.peakHold[0], 0.0f);
    cMessages messages;
    EXPECT_FALSE(mixer.AnalyzerInfo(0, 16, &info));
    EXPECT_TRUE(messages.Has("E09091401AS:Invalid bus number: 16"));
}

TEST_F(MixerTest, OutputModesDownmixSixChannels)
{
    // One voice per speaker, each a constant level.
    const float levels[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    std::vector<std::vector<float>> data;
    MixerPacket packets[6];
    for (int c = 0; c < 6; ++c) {
        // The packets keep pointers into these inner vectors. When data grows it moves them, and a
        // moved vector keeps its buffer, so the earlier pointers stay good.
        data.emplace_back(4000, levels[c]);
        cMixerVoice* v = mixer.CreateVoice(1, kMixerOutputRack);
        float g[kMixerChannels][kMixerChannels];
        Gains(g, {{0, c, 1.0f}});
        v->SetLevels(1, 1, kRows, g);
        packets[c].buffers = 1, packets[c].data[0] = data.back().data(), packets[c].frames = 4000;
        v->Submit(&packets[c]);
        v->Start();
    }
    const float h = 0.70710677f;
    // The centre goes to both sides and channels 4 and 5 to one side each, all at h. Channel 3,
    // with its 0.4, is left out. That gives about 0.6657 left and 0.8364 right, and the mono mode
    // puts their mean, about 0.7510, on both front channels.
    const float left = 0.1f + h * (0.3f + 0.5f), right = 0.2f + h * (0.3f + 0.6f);
    struct cCase {
        int mode;
        float expect[6];
    } cases[] = {
        {kOutputAsIs, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
        {kOutputMono, {(left + right) / 2, (left + right) / 2, 0, 0, 0, 0}},
        {kOutputStereo, {left, right, 0, 0, 0, 0}},
        {kOutputMode3, {left, right, 0, 0, 0, 0}},
    };
    cMessages messages;
    for (const cCase& c : cases) {
        ASSERT_TRUE(mixer.SetOutputMode(kMixerOutputRack, c.mode));
        const std::vector<float> out = Render(300);
        // Only the last of the 300 frames is compared, so a change of mode may still show in the
        // frames before it. The four renders use 1200 of each voice's 4000 samples, so no voice
        // runs dry.
        for (int ch = 0; ch < 6; ++ch)
            EXPECT_NEAR(out[299 * kChannels + ch], c.expect[ch], 1e-6) << "mode " << c.mode << " ch " << ch;
    }
    // Looked for after the loop, so the test does not settle which of the modes gives the warning.
    EXPECT_TRUE(messages.Has("W09091411AS"));
    EXPECT_FALSE(mixer.SetOutputMode(kMixerOutputRack, 4));
}

TEST_F(MixerTest, RefusesBusesSendsAndListsOutOfRange)
{
    cMessages messages;
    EXPECT_FALSE(mixer.SetBusVolume(0, 16, 1.0f));
    EXPECT_TRUE(messages.Has("E09091401AS:Invalid bus number: 16"));
    // The bus being set, 1, is valid, so the refusal must come from the send's target.
    const MixerSend bad{16, kSendPostMatrix, 1.0f};
    EXPECT_FALSE(mixer.SetBusSends(0, 1, &bad, 1));
    MixerEffectList list{};
    list.ids[0] = 5;  // not an id the mixer knows
    list.slots[0] = {6, kRate, {}};
    EXPECT_EQ(cMixer::EffectChainWorkSize(list), -1);
    list.ids[0] = kMixerEffectReverb;
    list.slots[0].channels = 9;
    EXPECT_EQ(cMixer::EffectChainWorkSize(list), -1);
    // Putting the channel count back makes the same list valid, which shows that each refusal
    // above came from the one field that was wrong.
    list.slots[0].channels = 6;
    EXPECT_GT(cMixer::EffectChainWorkSize(list), 0);
}

TEST_F(MixerTest, ReverbBusRingsOnAndBypassPassesThrough)
{
    MixerEffectList list{};
    list.ids[0] = kMixerEffectReverb;
    list.slots[0] = {kChannels, kRate, {}};
    std::vector<std::uint8_t> work(static_cast<std::size_t>(cMixer::EffectChainWorkSize(list)) + 16);
    // Rounds the address up to a multiple of 16: a remainder of 8 moves it by 8, and the outer
    // modulo turns a remainder of 0 into no move instead of 16. The move is at most 15 bytes, so
    // the chain's full size still fits in the buffer with its 16 spare bytes.
    void* at = work.data() + (16 - reinterpret_cast<std::uintptr_t>(work.data()) % 16) % 16;
    ASSERT_TRUE(mixer.CreateEffectChain(kMixerOutputRack, 0, list, at, work.size() - 16));
    const float p[5] = {0.0f, 2000.0f, 0.5f, 0.2f, 1.0f};
    ASSERT_TRUE(mixer.SetEffectParameters(kMixerOutputRack, 0, kMixerEffectReverb, p, 5));
    // The chain holds only a reverb, so parameters for an equalizer have no effect to go to.
    EXPECT_FALSE(mixer.SetEffectParameters(kMixerOutputRack, 0, kMixerEffectEqualizer, p, 2));
    // A click, then silence: the bus keeps sounding, without the dry click.
    std::vector<float> click(1, 1.0f);
    cMixerVoice* v = mixer.CreateVoice(1, kMixerOutputRack);
    MixerPacket packet;
    packet.buffers = 1, packet.data[0] = click.data(), packet.frames = 1, packet.last = true;
    v->Submit(&packet);
    v->Start();
    const std::vector<float> out = Render(kRate / 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    double late = 0.0;
    // Sums magnitudes, as the ringing swings both ways and could cancel out. The span starts 0.25
    // s after a click of one sample, so only the reverb can have made this sound.
    for (std::size_t k = kRate / 4; k < kRate / 2; ++k)
        late += std::fabs(out[k * kChannels]);
    EXPECT_GT(late, 1e-3);

    list.bypass[0] = 1;
    // The second chain takes the first one's place on the same bus and in the same memory. The
    // click must then come out at exactly 1.0, with no rest of the earlier ringing added.
    ASSERT_TRUE(mixer.CreateEffectChain(kMixerOutputRack, 0, list, at, work.size() - 16));
    cMixerVoice* dry = mixer.CreateVoice(1, kMixerOutputRack);
    MixerPacket again = packet;
    dry->Submit(&again);
    dry->Start();
    const std::vector<float> through = Render(4);
    EXPECT_FLOAT_EQ(through[0], 1.0f);
}

// An effect with sound of its own rests until it takes a sample other than
// zero; one without (or bypassed) always rests.
TEST(MixerEffectRest, AReverbOrEqualiserRestsUntilItsFirstSoundTheOthersAlways)
{
    struct cCase {
        std::uint32_t id;
        bool bypass, restsAfterSound;
    };
    const cCase cases[] = {{kMixerEffectReverb, false, false},
                           {kMixerEffectEqualizer, false, false},
                           {kMixerEffectReverb, true, true},
                           {2, false, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::uint8_t> work(MixerEffectWorkSize(c.id, kRate, 2) + 16);
        void* at = work.data() + (16 - reinterpret_cast<std::uintptr_t>(work.data()) % 16) % 16;
        cMixerEffect* e = cMixerEffect::Create(c.id, kRate, 2, c.bypass, at);
        ASSERT_NE(e, nullptr);
        // Negative zero equals zero in a comparison but has its sign bit set, so this channel
        // catches a test for silence that looks at raw bits.
        std::vector<float> left(64, 0.0f), right(64, -0.0f);
        float* channels[2] = {left.data(), right.data()};
        EXPECT_TRUE(e->AtRest());
        e->Process(channels, 64);
        EXPECT_TRUE(e->AtRest()) << "zeros and negative zeros in";
        // One sample in the middle of the second channel: a check of only the first channel, or
        // only the first sample, would miss it.
        right[40] = 0.25f;
        e->Process(channels, 64);
        EXPECT_EQ(e->AtRest(), c.restsAfterSound);
        // Process works in place, so the buffers now hold its output and must be cleared to feed
        // it real silence. An effect that has taken sound must not go back to rest, as its tail
        // may still be ringing.
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        e->Process(channels, 64);
        EXPECT_EQ(e->AtRest(), c.restsAfterSound) << "silence after the sound";
    }
}

// A reverb bus that stays silent for a while, then takes a click, rings
// bit for bit as one given the click at once: resting blocks leave nothing
// behind.
TEST(MixerEffectRest, ASilentLeadBeforeTheReverbsFirstSoundChangesNothing)
{
    auto ring = [](int lead) {
        cMixer m;
        EXPECT_TRUE(m.Initialize(kRate, kChannels, 8));
        MixerEffectList list{};
        list.ids[0] = kMixerEffectReverb;
        list.ids[1] = kMixerEffectEqualizer;
        list.slots[0] = {kChannels, kRate, {}};
        list.slots[1] = {kChannels, kRate, {}};
        // Static, so the memory outlives m. A plain local declared after m would be freed before m
        // is destroyed.
        static std::vector<std::uint8_t> work;
        // Filling with 0xA5 gives every run the same dirty start, so the chain has to clear its
        // own state and cannot lean on zeroed memory.
        work.assign(static_cast<std::size_t>(cMixer::EffectChainWorkSize(list)) + 16, 0xA5);
        void* at = work.data() + (16 - reinterpret_cast<std::uintptr_t>(work.data()) % 16) % 16;
        EXPECT_TRUE(m.CreateEffectChain(kMixerOutputRack, 0, list, at, work.size() - 16));
        const float eq[2] = {2.0f, 0.5f};
        EXPECT_TRUE(m.SetEffectParameters(kMixerOutputRack, 0, kMixerEffectEqualizer, eq, 2));
        std::vector<float> out(std::size_t(kRate / 4) * kChannels);
        if (lead > 0) {
            std::vector<float> silent(std::size_t(lead) * kChannels);
            m.PreStep();
            m.PostStep();
            m.Render(silent.data(), lead, kChannels);
            for (float f : silent)
                EXPECT_EQ(f, 0.0f);
        }
        static std::vector<float> click;
        click.assign(1, 1.0f);
        cMixerVoice* v = m.CreateVoice(1, kMixerOutputRack);
        MixerPacket packet;
        packet.buffers = 1, packet.data[0] = click.data(), packet.frames = 1, packet.last = true;
        v->Submit(&packet);
        v->Start();
        m.PreStep();
        m.PostStep();
        m.Render(out.data(), kRate / 4, kChannels);
        return out;
    };
    const std::vector<float> direct = ring(0);
    double energy = 0.0;
    for (float f : direct)
        energy += std::fabs(f);
    // Without this, two silent runs would compare equal and prove nothing.
    EXPECT_GT(energy, 1e-2);
    // One whole block, then three blocks and 17 frames to leave the block boundary, then 16000
    // frames as a long rest.
    for (int lead : {kMixerBlock, 3 * kMixerBlock + 17, kRate / 3}) {
        SCOPED_TRACE(lead);
        const std::vector<float> late = ring(lead);
        ASSERT_EQ(late.size(), direct.size());
        // Comparing bytes is stricter than comparing values, as it also tells 0.0 from -0.0.
        EXPECT_EQ(std::memcmp(late.data(), direct.data(), direct.size() * sizeof(float)), 0);
    }
}

TEST_F(MixerTest, VoiceFiltersAndEnvelope)
{
    // A 10 kHz tone through the band-pass of 100-1000 Hz nearly vanishes;
    // a 400 Hz tone passes.
    for (const auto& [hz, loud] : {std::pair{10000.0, false}, std::pair{400.0, true}}) {
        cMixer m;
        ASSERT_TRUE(m.Initialize(kRate, 2, 2));
        cMixerVoice* v = m.CreateVoice(1, kMixerOutputRack);
        v->EnableEffect(kVoiceBandPass, true);
        v->SetEffectParameter(kVoiceBandPass, 1, 100.0f);
        v->SetEffectParameter(kVoiceBandPass, 2, 1000.0f);
        const std::vector<float> tone = Tone(kRate / 10, hz);
        MixerPacket p;
        p.buffers = 1, p.data[0] = tone.data(), p.frames = static_cast<std::uint32_t>(tone.size()), p.last = true;
        v->Submit(&p);
        v->Start();
        std::vector<float> out(kRate / 10 * 2);
        m.PreStep();
        m.Render(out.data(), kRate / 10, 2);
        float peak = 0.0f;
        // Only the second half, frames 2400 to 4799, is measured, so the filter's response to the
        // tone's start does not count.
        for (std::size_t k = kRate / 20; k < kRate / 10; ++k)
            peak = std::max(peak, std::fabs(out[k * 2]));
        if (loud)
            EXPECT_GT(peak, 0.5f) << hz;
        else
            EXPECT_LT(peak, 0.05f) << hz;
    }
    // Envelope: 10 ms attack, no hold, 10 ms decay to 0.5, 10 ms release.
    cMixerVoice* v = mixer.CreateVoice(1, kMixerOutputRack);
    // Times in milliseconds come first and the sustain level last, in the order of the parameter
    // indices.
    const float env[5] = {10, 0, 10, 10, 0.5f};
    for (int i = 0; i < 5; ++i)
        v->SetEffectParameter(kVoiceEnvelope, i, env[i]);
    v->EnableEffect(kVoiceEnvelope, true);
    const std::vector<float> ones(kRate, 1.0f);
    MixerPacket p;
    // The packet is not marked last and far outlasts the renders, so only the release can end this
    // voice.
    p.buffers = 1, p.data[0] = ones.data(), p.frames = kRate;
    v->Submit(&p);
    v->Start();
    std::vector<float> out = Render(kRate / 20);
    // 240 frames are 5 ms, half of the 480-frame attack. The sustain is read at frame 2399, long
    // after attack and decay end at 20 ms.
    EXPECT_NEAR(out[240 * kChannels], 0.5f, 1e-3) << "half way up the attack";
    EXPECT_NEAR(out[(kRate / 20 - 1) * kChannels], 0.5f, 1e-6) << "sustain";
    v->Stop();
    // With an envelope on, Stop only begins the release, and the voice counts as playing until
    // that has run out. The next render, 20 ms, is twice as long as the release.
    EXPECT_EQ(v->Status(), kVoicePlaying) << "releasing";
    out = Render(kRate / 50);
    mixer.PostStep();
    EXPECT_FLOAT_EQ(out[(kRate / 50 - 1) * kChannels], 0.0f);
    EXPECT_EQ(v->Status(), kVoiceFinished);
    cMessages messages;
    v->SetEffectParameter(kVoiceEffect18, 3, 2.0f);
    EXPECT_FLOAT_EQ(v->EffectParameter(kVoiceEffect18, 3), 2.0f);
}

} // namespace
