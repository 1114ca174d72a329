// The player wrappers on a set-up runtime: a cue heard on the offline
// output at the volume the game asked for, the published states from start
// to end, stop, pause and release, the parameters as the runtime player
// receives them, the played time, and game threads writing requests while
// frames run.

#include "SoundRuntimeRig.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/ParameterSet.h"
#include "sound/SoundCuePlayer.h"

#include <atomic>
#include <thread>

using namespace soundtest;
using namespace fixtures;

namespace {

constexpr float kCentre = 0.70710677f;
constexpr std::uint32_t kShort = 4800;
constexpr std::uint32_t kLong = 48000 * 2;

AcbSpec ToneSheet(std::uint32_t frames, int channels = 1)
{
    AcbSpec s = cuetest::WaveSheet(1, frames);
    s.waveforms[0].channels = static_cast<std::uint8_t>(channels);
    s.cues = {AcbCueOf(0, 1, 0), AcbCueOf(7, 1, 0)};
    s.cueNames = {{"tone", 0}, {"tone7", 1}};
    return s;
}

float Param(CriAtomExPlayerHn p, std::uint16_t id)
{
    float v = -1.0f;
    EXPECT_NE(p, nullptr);
    if (p) {
        EXPECT_TRUE(p->set->GetFloat(id, &v)) << id;
    }
    return v;
}

class SoundCuePlayerTest : public cSoundRuntimeTest {
protected:
    // Frames until the wrapper's published state leaves 1-4 (at most limit);
    // the published states seen, each once in order.
    std::vector<int> RunOut(SoundCuePlayer* p, int limit = 200)
    {
        std::vector<int> seen = {p->GetPublishedState()};
        for (int i = 0; i < limit && !p->IsFinished(); ++i) {
            Frame();
            if (p->GetPublishedState() != seen.back())
                seen.push_back(p->GetPublishedState());
        }
        return seen;
    }
    std::size_t HeapUsed() const { return SoundListGetHeap()->GetUsedSize(); }
    // Frames until the wrapper publishes "playing" (the runtime prepares a
    // few passes first).
    void UntilPlaying(const SoundCuePlayer* p)
    {
        for (int i = 0; i < 30 && !p->IsPlaying(); ++i)
            Frame();
        ASSERT_TRUE(p->IsPlaying());
    }
};

TEST_F(SoundCuePlayerTest, CueIsHeardAtThePushedVolumeAndEnds)
{
    SoundCueSheet* sheet = Sheet(ToneSheet(kShort));
    ASSERT_NE(sheet, nullptr);
    const std::size_t before = HeapUsed();
    SoundCuePlayer* p = SoundCuePlayer::Create(sheet, 0, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPublishedState(), SoundCuePlayer::kStartRequested);
    EXPECT_FALSE(p->IsFinished());
    p->SetVolume(0.0f, 0.5f);
    Platform::AudioOutput().TakeOffline();
    EXPECT_EQ(RunOut(p), (std::vector<int>{SoundCuePlayer::kStartRequested, SoundCuePlayer::kStarting,
                                           SoundCuePlayer::kPlaying, SoundCuePlayer::kEnded}));
    EXPECT_TRUE(p->IsFinished());
    EXPECT_EQ(p->RuntimePlayer(), nullptr) << "an ended player gives its runtime player back";
    Frame(2);
    const std::vector<float> left = cuetest::Speaker(Platform::AudioOutput().TakeOffline(), 0);
    std::size_t at = 0;
    while (at < left.size() && left[at] == 0.0f)
        ++at;
    ASSERT_GE(left.size(), at + kShort);
    for (std::uint32_t i = 0; i < kShort; ++i)
        ASSERT_NEAR(left[at + i], 0.5f * kCentre * PcmTestValue(0, i), 1e-5f) << i;

    // An ended wrapper stays until its owner releases it.
    Frame();
    EXPECT_GT(HeapUsed(), before);
    SoundCuePlayer::Release(p);
    Frame();
    EXPECT_EQ(HeapUsed(), before);
    EXPECT_EQ(messages_->Text(), "");
}

TEST_F(SoundCuePlayerTest, StopPauseAndRelease)
{
    SoundCueSheet* sheet = Sheet(ToneSheet(kLong));
    ASSERT_NE(sheet, nullptr);
    const std::size_t before = HeapUsed();
    const int runtimePlayers = ExPlayer_Count();

    SCOPED_TRACE("stop while playing");
    SoundCuePlayer* p = SoundCuePlayer::Create(sheet, 0, nullptr);
    UntilPlaying(p);
    ASSERT_TRUE(p->IsPlaying());
    p->RequestPause();
    EXPECT_TRUE(p->IsPauseRequested());
    Frame(2);
    EXPECT_TRUE(criAtomExPlayer_IsPaused(p->RuntimePlayer()));
    p->RequestResume();
    Frame(2);
    EXPECT_FALSE(criAtomExPlayer_IsPaused(p->RuntimePlayer()));
    p->RequestStop();
    EXPECT_TRUE(p->IsStopRequested());
    const std::vector<int> seen = RunOut(p);
    EXPECT_EQ(seen.back(), SoundCuePlayer::kEnded);
    EXPECT_EQ(ExPlayer_Count(), runtimePlayers);
    SoundCuePlayer::Release(p);
    Frame();
    EXPECT_EQ(HeapUsed(), before);

    // Released in the frame it was made: no runtime player is ever made and
    // the next snapshot frees it.
    p = SoundCuePlayer::Create(sheet, 0, nullptr);
    SoundCuePlayer::Release(p);
    Frame();
    EXPECT_EQ(ExPlayer_Count(), runtimePlayers);
    EXPECT_EQ(HeapUsed(), before);

    // Released while playing: stopped, gone at the next snapshot.
    p = SoundCuePlayer::Create(sheet, 0, nullptr);
    UntilPlaying(p);
    EXPECT_EQ(ExPlayer_Count(), runtimePlayers + 1);
    SoundCuePlayer::Release(p);
    EXPECT_EQ(ExPlayer_Count(), runtimePlayers);
    Frame();
    EXPECT_EQ(HeapUsed(), before);

    // The owner releases while the worker has yet to issue the stop the
    // last snapshot brought: the worker does not bring the wrapper back to
    // "ended", where nobody would free it.
    p = SoundCuePlayer::Create(sheet, 0, nullptr);
    UntilPlaying(p);
    p->RequestStop();
    Clock() += kFrameMicro;
    SoundRuntimeFrame();
    SoundCuePlayer::Release(p);
    SoundListUpdate();
    Frame();
    EXPECT_EQ(HeapUsed(), before);
    EXPECT_EQ(messages_->Text(), "");
}

TEST_F(SoundCuePlayerTest, CreateRefusals)
{
    SoundCueSheet* sheet = Sheet(ToneSheet(kShort));
    ASSERT_NE(sheet, nullptr);
    const std::size_t before = HeapUsed();
    EXPECT_EQ(SoundCuePlayer::Create(sheet, -1, nullptr), nullptr);
    EXPECT_EQ(SoundCuePlayer::Create(nullptr, 0, nullptr), nullptr);
    sheet->Unload();
    EXPECT_EQ(SoundCuePlayer::Create(sheet, 0, nullptr), nullptr);
    EXPECT_EQ(HeapUsed(), before);

    // A cue the sheet lacks starts and ends at once.
    SoundCueSheet* other = Sheet(ToneSheet(kShort));
    SoundCuePlayer* p = SoundCuePlayer::Create(other, 99, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Channels(), 0);
    EXPECT_EQ(RunOut(p, 10).back(), SoundCuePlayer::kEnded);
    SoundCuePlayer::Release(p);
    Frame();
    messages_->Clear();
}

// The runtime player's parameters after the pushes of one frame.
TEST_F(SoundCuePlayerTest, ParametersReachTheRuntimePlayer)
{
    SoundCueSheet* mono = Sheet(ToneSheet(kLong, 1), "mono");
    SoundCueSheet* stereo = Sheet(ToneSheet(kLong, 2), "stereo");
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(stereo, nullptr);
    SoundCuePlayer* p = SoundCuePlayer::Create(mono, 0, nullptr);
    SoundCuePlayer* s = SoundCuePlayer::Create(stereo, 0, nullptr);
    EXPECT_EQ(p->Channels(), 1);
    EXPECT_EQ(s->Channels(), 2);
    UntilPlaying(p);
    UntilPlaying(s);

    // The last value of a frame wins.
    p->SetVolume(0.0f, 0.3f);
    p->SetVolume(0.0f, 0.7f);
    // Pairs 4 and 5 take the first value when the second is 0.
    p->SetPair4(30.0f, 0.0f);
    p->SetPair5(2.0f, 5.0f);
    p->SetPair3(-200.0f, 1.0f);
    p->SetPair6(0.0f, 0.25f);
    p->SetSend1(0.4f, 0.6f);
    p->SetSend2(0.1f, 0.2f);
    float matrix[72];
    for (int i = 0; i < 72; ++i)
        matrix[i] = 0.5f;
    p->SetSendMatrix(matrix);
    s->SetSendMatrix(matrix);
    Frame(2);
    const CriAtomExPlayerHn rp = p->RuntimePlayer();
    EXPECT_FLOAT_EQ(Param(rp, 0), 0.7f);
    EXPECT_FLOAT_EQ(Param(rp, 3), -200.0f);
    EXPECT_FLOAT_EQ(Param(rp, 4), 30.0f);
    EXPECT_FLOAT_EQ(Param(rp, 5), 5.0f);
    EXPECT_FLOAT_EQ(Param(rp, 6), 0.25f);
    EXPECT_FLOAT_EQ(Param(rp, 103), 0.4f);
    EXPECT_FLOAT_EQ(Param(rp, 95), 0.6f);
    EXPECT_FLOAT_EQ(Param(rp, 104), 0.1f);
    EXPECT_FLOAT_EQ(Param(rp, 96), 0.2f);
    // The matrix rows past the cue's channels go out cleared.
    for (const auto& [wrapper, rows] : {std::pair{p, 1}, std::pair{s, 2}})
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                ASSERT_FLOAT_EQ(Param(wrapper->RuntimePlayer(), std::uint16_t(12 + i * 8 + j)), i < rows ? 0.5f : 0.0f)
                    << rows << " " << i << " " << j;

    struct cBand {
        float a, b;
        float low, high;
    };
    for (const cBand& c : {cBand{0.0f, 0.0f, 0.0f, 1.0f}, cBand{0.1f, 0.6f, 0.1f, 0.6f}}) {
        p->SetBand(c.a, c.b);
        Frame();
        EXPECT_FLOAT_EQ(Param(rp, 76), c.low);
        EXPECT_FLOAT_EQ(Param(rp, 77), c.high);
    }
    // A later matrix (changed entries only are sent) still lands whole,
    // and an equal one leaves it as it is.
    for (int round = 0; round < 2; ++round) {
        s->SetSendDiagonal(0.9f, 0.1f);
        Frame();
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                ASSERT_FLOAT_EQ(Param(s->RuntimePlayer(), std::uint16_t(12 + i * 8 + j)),
                                i < 2 && i == j ? 0.9f : 0.0f)
                    << round << " " << i << " " << j;
    }
    SoundCuePlayer::Release(p);
    SoundCuePlayer::Release(s);
    Frame();
    EXPECT_EQ(messages_->Text(), "");
}

TEST_F(SoundCuePlayerTest, SendFromPanIsTheQuadPanOfEachChannel)
{
    SoundCueSheet* sheet = Sheet(ToneSheet(kLong, 2));
    SoundCuePlayer* p = SoundCuePlayer::Create(sheet, 0, nullptr);
    SpatialChannel channels[kSpatialChannels] = {};
    channels[0] = {0.5f, 0.0f, -30.0f, 1.0f};
    channels[1] = {1.0f, 0.0f, 90.0f, 0.0f};
    p->SetSendFromPan(channels, 0.8f);
    Frame(2);
    const CriAtomExPlayerHn rp = p->RuntimePlayer();
    // Fully left at -30 degrees; spread 0 is equal on the four speakers.
    const float want[2][6] = {{0.5f * 0.8f, 0, 0, 0, 0, 0}, {0.4f, 0.4f, 0, 0, 0.4f, 0.4f}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(Param(rp, std::uint16_t(12 + i * 8 + j)), want[i][j], 1e-6f) << i << " " << j;
    SoundCuePlayer::Release(p);
    Frame();
}

TEST(SoundPlayedTime, FramesAndMilliseconds)
{
    struct cCase {
        std::int64_t samples;
        std::int32_t rate;
        std::int32_t frames;
        float ms;
    };
    const cCase cases[] = {
        {100, 48000, 0, 2.0833333f}, {48000, 48000, 60, 1000.0f}, {801, 48000, 1, 16.6875f},
        {0, 48000, 0, 0.0f},         {100, 0, 0, 0.0f},           {-1, -1, 0, 0.0f},
    };
    for (const cCase& c : cases) {
        const SoundPlayedTime t = SoundPlayedTimeOf(c.samples, c.rate);
        EXPECT_EQ(t.frames, c.frames) << c.samples;
        EXPECT_NEAR(t.ms, c.ms, 1e-4f) << c.samples;
    }
}

// Game threads write requests (pairs, matrices, AISAC controls) while the
// main thread's snapshots and the worker's passes run.
TEST_F(SoundCuePlayerTest, RequestsFromGameThreadsWhileFramesRun)
{
    SoundCueSheet* sheet = Sheet(ToneSheet(kLong));
    SoundCuePlayer* p = SoundCuePlayer::Create(sheet, 0, nullptr);
    Frame();
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 2; ++t)
        writers.emplace_back([&, t] {
            float m[72] = {};
            for (int i = 0; !stop.load(); ++i) {
                p->SetVolume(0.0f, 0.25f * static_cast<float>(t + 1));
                m[i % 72] = 0.5f;
                p->SetSendMatrix(m);
                if (i % 16 == 0)
                    p->AddAisac("Any", static_cast<float>(i));
                static_cast<void>(p->IsPlaying());
            }
        });
    for (int i = 0; i < 60; ++i)
        Frame();
    stop = true;
    for (std::thread& w : writers)
        w.join();
    p->SetVolume(0.0f, 0.125f);
    Frame(2);
    EXPECT_FLOAT_EQ(Param(p->RuntimePlayer(), 0), 0.125f);
    SoundCuePlayer::Release(p);
    Frame();
    messages_->Clear();
}

} // namespace
