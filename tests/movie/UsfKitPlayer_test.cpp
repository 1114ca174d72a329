/*
 * Plays generated movies through the kit player and checks frame timing, picture content, looping,
 * joining and failure. The player fills the sound on its own thread while the test renders a
 * shared mixer by hand, and the samples played there are the clock that frames fall due on; a
 * movie without sound runs on real time. A playing test opens a player, waits for the ready state,
 * calls Start, then takes due frames and hands them back with ReleaseFrame. gSoundOut shows
 * PlayUntil how far the voice has got, so sound can be advanced by exact sample counts.
 */
#include "EventWait.h"
#include "movie/UsfKitPlayer.h"

#include "fixtures/LibavDecode.h"
#include "fixtures/UsfWriter.h"
#include "hw/debug/HwDebug.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace fixtures;

namespace {

// A mixer the test renders by hand: its voice's played samples are the
// movie's clock.
std::recursive_mutex gMixerLock;
Platform::cMixer gMixer;
Platform::cMixer* TestMixer() { return &gMixer; }
// Handed to the sound output as its way to lock the mixer. Render takes the same mutex, which
// keeps the player's thread out of a mixer step.
void Lock() { gMixerLock.lock(); }
void Unlock() { gMixerLock.unlock(); }

// The mixer's sound out; a test reads the voice's played samples through
// it, so it renders only sound that is there (the player's thread fills the
// voice at its own pace).
std::atomic<cMovieSoundOut*> gSoundOut{nullptr};

// Forwards every call to the mixer's own sound output and adds only the registration in gSoundOut.
// The pointer holds the latest instance, so it is meaningful while one player with sound exists at
// a time, and it is null again once that output is destroyed.
class cWatchedSoundOut final : public cMovieSoundOut {
public:
    cWatchedSoundOut() : out_(CreateMixerSoundOut(MovieMixerAccess{TestMixer, Lock, Unlock})) { gSoundOut = this; }
    ~cWatchedSoundOut() override { gSoundOut = nullptr; }
    bool Open(int channels, int rate) override { return out_->Open(channels, rate); }
    int Room() override { return out_->Room(); }
    int Write(const float* const* planes, int frames) override { return out_->Write(planes, frames); }
    void End() override { out_->End(); }
    std::uint64_t Played() override { return out_->Played(); }
    bool Finished() override { return out_->Finished(); }
    void SetGain(float gain) override { out_->SetGain(gain); }
    void Pause(bool on) override { out_->Pause(on); }
    void Close() override { out_->Close(); }

private:
    std::unique_ptr<cMovieSoundOut> out_;
};

std::unique_ptr<cMovieSoundOut> TestSoundOut()
{
    return std::make_unique<cWatchedSoundOut>();
}

// Advances the mixer by the given number of frames at its own rate and throws the sound away; what
// matters is that the voices move on. The three calls form one step and stay under one lock. The
// buffer holds two samples a frame for stereo.
void Render(int frames)
{
    std::lock_guard<std::recursive_mutex> guard(gMixerLock);
    std::vector<float> out(std::size_t(frames) * 2);
    gMixer.PreStep();
    gMixer.Render(out.data(), frames, 2);
    gMixer.PostStep();
}

// The movie as a file in the test's temporary folder.
std::string WriteTemp(const Bytes& bytes, const char* name)
{
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file. The caller removes the file.
    const std::string path = std::string(::testing::TempDir()) + "/" + name + std::to_string(::getpid()) + ".sfd";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// A kit player reading the file, or the caller's block when one is given.
cMovieKitPlayer* OpenPlayer(cUsfMovieKit& kit, const std::string& path, const Bytes* memory = nullptr)
{
    cMovieKitPlayer* player = kit.CreatePlayer();
    if (!player)
        return nullptr;
    // A block needs Prepare after SetData, while SetFile alone sets off the loading. The path is
    // not used when a block is given.
    if (memory) {
        player->SetData(memory->data(), memory->size());
        player->Prepare();
    } else if (!player->SetFile(path.c_str())) {
        // A player whose file is refused goes back to the kit here, so the caller gets null and
        // has nothing to destroy.
        kit.DestroyPlayer(player);
        return nullptr;
    }
    return player;
}

// Polls every millisecond and tests the condition before the deadline, so a condition that already
// holds succeeds even with no time left. The condition runs many times and may have side effects:
// PlayUntil does its rendering inside it.
template <typename Pred>
bool WaitFor(Pred pred, int ms = static_cast<int>(testwait::kHungAfterMs))
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Renders at the mixer's double rate until the voice has played target
// source samples; never past it.
bool PlayUntil(std::uint64_t target)
{
    return WaitFor([&] {
        cMovieSoundOut* out = gSoundOut.load();
        // Without a sound output yet, nothing counts as played, and the loop keeps trying until
        // the deadline.
        const std::uint64_t played = out ? out->Played() : 0;
        if (played >= target)
            return true;
        // The factor 2 is 48000 over 24000, so this helper suits sound at 24 kHz only. For target
        // 200 the first pass renders 400 mixer frames; if the voice had only 150 samples ready,
        // the next pass asks for the remaining 50 as 100 frames.
        Render(int(target - played) * 2);
        return false;
    });
}

// Copies a plane row by row without the padding its pitch may add, so it can be compared with the
// reference picture. Planes 1 and 2 have half the size, rounded up: a width of 65 gives 33.
std::vector<std::uint8_t> Tight(const cMovieKitFrame& f, int plane, int width, int height)
{
    const std::size_t w = std::size_t(plane ? (width + 1) / 2 : width);
    const std::size_t h = std::size_t(plane ? (height + 1) / 2 : height);
    std::vector<std::uint8_t> out;
    for (std::size_t y = 0; y < h; ++y)
        out.insert(out.end(), f.planes[plane] + y * f.pitches[plane], f.planes[plane] + y * f.pitches[plane] + w);
    return out;
}

class UsfKitPlayerTest : public ::testing::Test {
protected:
    // One mixer serves the whole suite, so a player has to be destroyed before the next test plays
    // through it.
    static void SetUpTestSuite() { ASSERT_TRUE(gMixer.Initialize(48000, 2, 8)); }
    static void TearDownTestSuite() { gMixer.Finalize(); }
};

// Must equal the rate given to gMixer.Initialize, because the tests turn time into mixer frames
// with it: kMixRate / 100 is 480 frames, or 10 ms.
constexpr int kMixRate = 48000;

} // namespace

TEST_F(UsfKitPlayerTest, FramesEqualTheDirectDecodeAndFollowTheAudioClock)
{
    UsfMovieSpec spec;
    spec.frames = 12;
    // Sound outlasting the pictures: every frame falls due on the sound's clock.
    spec.adx = AdxSpec{1, 24000, 14400};
    spec.zeroGap = 3;
    const UsfMovie movie = BuildUsfMovie(spec);
    ASSERT_FALSE(movie.file.empty());
    std::vector<LibavPicture> reference;
    // A separate decode of the bare video stream gives the pictures the player's output has to
    // match byte for byte.
    ASSERT_TRUE(LibavDecodeMpegVideo(movie.videoStream, &reference));
    ASSERT_EQ(reference.size(), 12u);
    const std::string path = WriteTemp(movie.file, "clock");
    const double frameSeconds = 1.0 / 30.0;

    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "from memory" : "from file");
        Hw::cDebugCapture capture;
        UsfKitSettings settings{TestSoundOut, 8 * 1024, 1e9};
        cUsfMovieKit kit(settings);
        cMovieKitPlayer* player = OpenPlayer(kit, path, whole ? &movie.file : nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(WaitFor([&] { return player->GetState() == kMovieKitReady; }));
        cMovieStreamInfo info;
        ASSERT_TRUE(player->GetStreamInfo(info));
        EXPECT_EQ(info.frameCount, 12u);
        EXPECT_EQ(info.frameRate, 30000u);
        player->Start();
        std::uint64_t played = 0; // source samples at 24 kHz
        int next = 0;
        for (int step = 0; step < 400 && player->GetState() == kMovieKitPlaying; ++step) {
            const double clock = double(played) / 24000.0;
            // The small addend guards against rounding on a frame boundary: after 800 samples the
            // quotient should be exactly 1 and may come out just below it. The cap at 11 means
            // that once next is 12 no further frame is waited for, and the rest of the loop checks
            // that none appears.
            const int dueNow = std::min(11, int(std::floor(clock / frameSeconds + 1e-9)));
            if (dueNow >= next) {
                const cMovieKitFrame* f = nullptr;
                // The clock stands still during this wait, because only the test renders. Waiting
                // therefore gives the player's thread time to decode without making another frame
                // due.
                ASSERT_TRUE(WaitFor([&] { return (f = player->GetDueFrame()) != nullptr; })) << "frame " << dueNow;
                EXPECT_LE(f->number * frameSeconds, clock + 1e-9) << "never early";
                EXPECT_GE(int(f->number) + 1, dueNow) << "at most one frame late";
                // The planes are read before ReleaseFrame, and the frame's own number picks the
                // reference, so a frame that comes one late is still compared with the right
                // picture.
                for (int p = 0; p < 3; ++p)
                    EXPECT_EQ(Tight(*f, p, spec.width, spec.height), reference[f->number].planes[p]) << f->number;
                next = int(f->number) + 1;
                player->ReleaseFrame();
            } else {
                EXPECT_EQ(player->GetDueFrame(), nullptr) << "nothing before its time";
            }
            // A quarter of a frame of sound: 200 source samples at the mixer's double rate.
            const std::uint64_t target = std::min<std::uint64_t>(played + 24000 / 30 / 4, 14400);
            // Played advances only after the voice has really consumed the samples, which keeps
            // the test's clock and the player's clock the same.
            ASSERT_TRUE(PlayUntil(target)) << "sound stalls at " << played;
            played = target;
        }
        EXPECT_EQ(next, 12);
        // The loop above never renders past sample 14400. A little more output, 10 ms at a time,
        // lets the player see the end of its sound and leave the playing state.
        testwait::Until([&] { return player->GetState() != kMovieKitPlaying; },
                        [] {
                            Render(kMixRate / 100);
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        });
        EXPECT_EQ(player->GetState(), kMovieKitEnded);
        kit.DestroyPlayer(player);
        if (HasFailure())
            std::fprintf(stderr, "%s\n", capture.Text().c_str());
    }
    std::remove(path.c_str());
}

TEST_F(UsfKitPlayerTest, SilentMovieRunsOnTheSteadyClockAndLoopsWhenAsked)
{
    UsfMovieSpec spec;
    spec.frames = 6;
    spec.audio = false;
    spec.framerateN = 60000;
    const std::string path = WriteTemp(BuildUsfMovie(spec).file, "silent");
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        // With no sound factory the movie is timed by real time, so this test sleeps between polls
        // and renders nothing.
        cUsfMovieKit kit(UsfKitSettings{nullptr, 64 * 1024});
        cMovieKitPlayer* player = OpenPlayer(kit, path);
        ASSERT_NE(player, nullptr);
        player->SetLoop(loop);
        ASSERT_TRUE(WaitFor([&] { return player->GetState() == kMovieKitReady; }));
        player->Start();
        std::vector<std::uint32_t> numbers;
        // The looping run never leaves the playing state and is cut off after 400 ms. For the
        // other run 3000 ms is only a cap, since it stops as soon as the movie ends.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(loop ? 400 : 3000);
        while (std::chrono::steady_clock::now() < until && player->GetState() == kMovieKitPlaying) {
            if (const cMovieKitFrame* f = player->GetDueFrame()) {
                numbers.push_back(f->number);
                player->ReleaseFrame();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (loop) {
            EXPECT_EQ(player->GetState(), kMovieKitPlaying) << "a looping movie never ends";
            // One number lower than its predecessor proves a restart. The passes are not counted,
            // since that would depend on how promptly the test thread is scheduled.
            bool wrapped = false;
            for (std::size_t i = 1; i < numbers.size(); ++i)
                wrapped = wrapped || numbers[i] < numbers[i - 1];
            EXPECT_TRUE(wrapped) << "frame numbers start over";
        } else {
            EXPECT_EQ(player->GetState(), kMovieKitEnded);
            ASSERT_FALSE(numbers.empty());
            // Slow polling may miss frames, so the test asks for rising numbers and the last
            // frame, 5, but not for all six.
            EXPECT_EQ(numbers.back(), 5u);
            for (std::size_t i = 1; i < numbers.size(); ++i)
                EXPECT_GT(numbers[i], numbers[i - 1]);
        }
        kit.DestroyPlayer(player);
    }
    std::remove(path.c_str());
}

// A header's frame rate, as the player reports it (frames per 1,000 s): a
// rate past the status word's range is held at its top, not converted out
// of range; a missing one is the default 30 a second.
TEST_F(UsfKitPlayerTest, HeaderFrameRatesReadWithinTheStatusRange)
{
    struct Case {
        // Wider than 32 bits because 0xFFFFFFFF has to fit in as a positive number.
        std::int64_t n, d;
        std::uint32_t milli;
    };
    // The expected value is n * 1000 / d: 60000 over 1001 gives 59940, and 1 over 0x7FFFFFFF gives
    // 0. 0xFFFFFFFF, which is -1 when read as a signed 32-bit number, falls back to the default as
    // a missing rate does, and is not held at the top.
    const Case cases[] = {
        {30000, 1000, 30000u},
        {60000, 1001, 59940u},
        {0, 0, 30000u},
        {0xFFFFFFFF, 1000, 30000u},
        {0x7FFFFFFF, 1, 0x7FFFFFFFu},
        {0x7FFFFFFF, 3, 0x7FFFFFFFu},
        {1, 0x7FFFFFFF, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " / " + std::to_string(c.d));
        UsfMovieSpec spec;
        spec.frames = 2;
        spec.audio = false;
        spec.headerFramerateN = c.n;
        spec.headerFramerateD = c.d;
        const Bytes file = BuildUsfMovie(spec).file;
        ASSERT_FALSE(file.empty());
        cUsfMovieKit kit(UsfKitSettings{nullptr, 64 * 1024});
        // The movie comes from memory, and file is declared before the kit so that the block
        // outlives the player reading it.
        cMovieKitPlayer* player = OpenPlayer(kit, "", &file);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(WaitFor([&] { return player->GetState() == kMovieKitReady; }));
        cMovieStreamInfo info;
        ASSERT_TRUE(player->GetStreamInfo(info));
        EXPECT_EQ(info.frameRate, c.milli);
        kit.DestroyPlayer(player);
    }
}

TEST_F(UsfKitPlayerTest, PausedSoundHoldsTheClockAndBadFilesFail)
{
    UsfMovieSpec spec;
    spec.frames = 6;
    const UsfMovie movie = BuildUsfMovie(spec);
    const std::string path = WriteTemp(movie.file, "pause");
    cUsfMovieKit kit(UsfKitSettings{TestSoundOut, 64 * 1024, 1e9});
    cMovieKitPlayer* player = OpenPlayer(kit, path, &movie.file);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player->GetState() == kMovieKitReady; }));
    player->Start();
    // Frame 0 is due at clock zero, so it arrives without any rendering.
    ASSERT_TRUE(WaitFor([&] { return player->GetDueFrame() != nullptr; }));
    player->ReleaseFrame();
    player->Pause(true);
    // Twenty steps of 1600 mixer frames are two thirds of a second, longer than the whole
    // six-frame movie. If the pause did not hold the voice, frames would fall due here.
    for (int i = 0; i < 20; ++i)
        Render(kMixRate / 30);
    // Also lets real time pass, more than one frame's 33 ms, so a clock that went on without the
    // sound would show up as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(player->GetDueFrame(), nullptr) << "no frame falls due while paused";
    player->Pause(false);
    // One frame's length plus 64 mixer frames, which puts the clock just past the due time of
    // frame 1.
    Render(kMixRate / 30 + 64);
    EXPECT_TRUE(WaitFor([&] { return player->GetDueFrame() != nullptr; }));
    player->ReleaseFrame();
    player->Stop();
    // Checked without waiting, so Stop has to set the state before it returns.
    EXPECT_EQ(player->GetState(), kMovieKitStopped);
    kit.DestroyPlayer(player);

    Bytes notMovie = movie.file;
    // Spoils the first byte of the signature. The file still opens, so OpenPlayer succeeds and the
    // error only shows later through the state; a missing file, further down, is refused at once
    // with null.
    notMovie[0] = 'X';
    const std::string bad = WriteTemp(notMovie, "bad");
    player = OpenPlayer(kit, bad);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(WaitFor([&] { return player->GetState() == kMovieKitError; }));
    kit.DestroyPlayer(player);
    EXPECT_EQ(OpenPlayer(kit, "no/such/movie.sfd"), nullptr);
    std::remove(path.c_str());
    std::remove(bad.c_str());
}

TEST_F(UsfKitPlayerTest, TheSecondOfJoinedMoviesPlaysWithItsSound)
{
    UsfMovieSpec spec;
    spec.frames = 6;
    // 4800 samples at 24 kHz last 0.2 s, just as long as six frames at 30 a second, so the second
    // movie's sound starts where the first one's pictures end.
    spec.adx = AdxSpec{1, 24000, 4800};
    const UsfMovie movie = BuildUsfMovie(spec);
    Bytes joined = movie.file;
    joined.insert(joined.end(), movie.file.begin(), movie.file.end());
    Hw::cDebugCapture capture;
    cUsfMovieKit kit(UsfKitSettings{TestSoundOut, 64 * 1024, 1e9});
    cMovieKitPlayer* player = OpenPlayer(kit, "", &joined);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(WaitFor([&] { return player->GetState() == kMovieKitReady; }));
    player->Start();
    std::vector<std::uint32_t> numbers;
    // Both movies' sound: the clock runs to twice one movie's samples.
    for (std::uint64_t target = 200; target <= 9600 && player->GetState() == kMovieKitPlaying; target += 200) {
        ASSERT_TRUE(PlayUntil(target)) << "the sound stalls before " << target;
        // Takes every frame that is due at this point without waiting for more, so a frame decoded
        // late is picked up on a later step or in the final wait.
        for (const cMovieKitFrame* f; (f = player->GetDueFrame()) != nullptr;) {
            numbers.push_back(f->number);
            player->ReleaseFrame();
        }
    }
    // Keeps rendering 10 ms at a time so that the player can reach its end, and goes on taking
    // frames, because the last ones may only become available now.
    ASSERT_TRUE(WaitFor([&] {
        Render(kMixRate / 100);
        if (const cMovieKitFrame* f = player->GetDueFrame()) {
            numbers.push_back(f->number);
            player->ReleaseFrame();
        }
        return player->GetState() == kMovieKitEnded;
    }));
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), 11u) << "the joined movie's last frame";
    // Frame 6 is the first picture of the second movie. Numbering runs on across the join, so a
    // restart at 0 would never give 6 or 11.
    EXPECT_TRUE(std::find(numbers.begin(), numbers.end(), 6u) != numbers.end());
    EXPECT_FALSE(capture.Contains("cannot be decoded")) << capture.Text();
    kit.DestroyPlayer(player);
}
