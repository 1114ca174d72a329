#include "movie/MoviePlayer.h"

#include "fixtures/LibavDecode.h"
#include "fixtures/UsfWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/debug/HwDebug.h"
#include "movie/MoviePlanes.h"
#include "hw/memory/HwHeapOs.h"
#include "movie/UsfKitPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace fixtures;

namespace {

std::vector<std::uint8_t> ReadPlane(const cTextureBank* bank)
{
    std::vector<std::uint8_t> out;
    MovieReadPlane(bank, &out);
    return out;
}

// A short path (names hold 31 characters).
std::string WriteMovie(const Bytes& bytes, const char* tag)
{
    const std::string path = "/tmp/zvmp" + std::to_string(::getpid() % 100000) + tag + ".sfd";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// What one run of control and frame passes saw.
struct cRun {
    std::vector<std::int32_t> states; // each state once, in order of first sight
    std::set<std::int32_t> frames;
    bool planesMatch = true;
};

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.Created());
        ASSERT_EQ(heapObject.Create(1 << 20), 1);
        previous = MovieKitInstall(&kit);
        UsfMovieSpec spec;
        spec.frames = 6;
        spec.audio = false;
        spec.framerateN = 60000;
        movie = BuildUsfMovie(spec);
        ASSERT_FALSE(movie.file.empty());
        ASSERT_TRUE(LibavDecodeMpegVideo(movie.videoStream, &reference));
        ASSERT_EQ(reference.size(), 6u);
        path = WriteMovie(movie.file, "a");
    }
    void TearDown() override
    {
        MovieKitInstall(previous);
        std::remove(path.c_str());
    }

    // Control and frame passes every 2 ms until done(status) or the time is
    // up; every copied frame is held against the direct decode.
    template <typename Done>
    cRun Run(MoviePlayer& player, Done done, int ms = 3000)
    {
        cRun run;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        MovieStatus st;
        player.GetStatus(st);
        run.states.push_back(st.state); // the state the open left
        const cTextureBank* shown = player.GetPlane(0);
        while (std::chrono::steady_clock::now() < until) {
            player.Update();
            player.Refresh();
            player.GetStatus(st);
            if (run.states.empty() || run.states.back() != st.state)
                run.states.push_back(st.state);
            // Each copied frame turns the other texture set current.
            if (player.GetPlane(0) != shown) {
                shown = player.GetPlane(0);
                run.frames.insert(st.frameNumber);
                for (int p = 0; p < 3; ++p) {
                    const bool same = ReadPlane(player.GetPlane(p)) == reference[std::size_t(st.frameNumber)].planes[p];
                    if (!same)
                        ADD_FAILURE() << "frame " << st.frameNumber << " plane " << p;
                    run.planesMatch = run.planesMatch && same;
                }
            }
            if (done(st) || player.IsClosed())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return run;
    }

    MovieOpenOptions Options(std::uint32_t options) const { return MovieOpenOptions{64, 48, options}; }

    cCountedGraphicDevice gfx;
    Hw::cHeapSystem heapObject;
    Hw::cHeap* heap = &heapObject;
    cUsfMovieKit kit{UsfKitSettings{nullptr, 64 * 1024}};
    cMovieKit* previous = nullptr;
    UsfMovie movie;
    std::vector<LibavPicture> reference;
    std::string path;
};

} // namespace

TEST_F(MoviePlayerTest, PlaysFromFileAndFromMemoryWithThePlanesOfTheDecode)
{
    struct Case {
        std::uint32_t options;
        std::vector<std::int32_t> states;
    };
    const Case cases[] = {
        {0, {kMovieStreaming, kMoviePlaying, kMovieEnded}},
        {kMovieWholeFile, {kMovieLoaded, kMovieStreaming, kMoviePlaying, kMovieEnded}},
        {kMovieStopAtEnd, {kMovieStreaming, kMoviePlaying, kMovieStopped}},
        {kMovieWholeFile | kMovieStopAtEnd, {kMovieLoaded, kMovieStreaming, kMoviePlaying, kMovieStopped}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        MoviePlayer player;
        ASSERT_EQ(player.OpenFile(path.c_str(), Options(c.options), heap, 0), 1);
        MovieStatus st;
        player.GetStatus(st);
        EXPECT_EQ(st.state, c.states[0]);
        const cRun run = Run(player, [](const MovieStatus& s) { return s.state >= kMovieEnded; });
        // The ready state may pass between two looks.
        std::vector<std::int32_t> seen = run.states;
        std::vector<std::int32_t> wanted = c.states;
        std::erase(seen, kMovieStreaming);
        std::erase(wanted, kMovieStreaming);
        EXPECT_EQ(seen, wanted);
        EXPECT_TRUE(run.planesMatch);
        EXPECT_TRUE(run.frames.count(5)) << "the last frame is shown";
        player.GetStatus(st);
        EXPECT_EQ(st.totalFrames, 6);
        EXPECT_EQ(st.frameRateMilli, 60000);
        if (!(c.options & kMovieStopAtEnd)) {
            // An ended movie keeps its last frame and state until closed.
            for (int i = 0; i < 5; ++i) {
                player.Update();
                player.Refresh();
            }
            player.GetStatus(st);
            EXPECT_EQ(st.state, kMovieEnded);
            EXPECT_EQ(st.frameNumber, 5);
            EXPECT_EQ(ReadPlane(player.GetPlane(0)), reference[5].planes[0]);
        }
        player.Close();
        EXPECT_EQ(player.GetPlane(0), nullptr);
    }
}

TEST_F(MoviePlayerTest, JoinedMoviesPlayOneAfterTheOther)
{
    Bytes joined = movie.file;
    joined.insert(joined.end(), movie.file.begin(), movie.file.end());
    const std::string both = WriteMovie(joined, "j");
    const std::vector<LibavPicture> first = reference;
    reference.insert(reference.end(), first.begin(), first.end());
    for (std::uint32_t options : {0u, kMovieWholeFile}) {
        SCOPED_TRACE(options);
        MoviePlayer player;
        ASSERT_EQ(player.OpenFile(both.c_str(), Options(options), heap, 0), 1);
        const cRun run = Run(player, [](const MovieStatus& s) { return s.state >= kMovieEnded; });
        EXPECT_EQ(run.states.back(), kMovieEnded);
        EXPECT_EQ(std::count(run.states.begin(), run.states.end(), kMovieEnded), 1);
        EXPECT_TRUE(run.planesMatch);
        // A late frame may be passed over, but not the last, which stays.
        ASSERT_FALSE(run.frames.empty());
        EXPECT_LE(*run.frames.begin(), 5) << "the first movie is shown";
        EXPECT_TRUE(run.frames.count(11)) << "the second movie plays to its last frame";
        player.Close();
    }
    std::remove(both.c_str());
}

TEST_F(MoviePlayerTest, LoopingNeverEndsAndAStopWhilePausedStops)
{
    MoviePlayer player;
    ASSERT_EQ(player.OpenFile(path.c_str(), Options(kMovieLoop), heap, 0), 1);
    cRun run = Run(player, [](const MovieStatus&) { return false; }, 400);
    EXPECT_EQ(std::count(run.states.begin(), run.states.end(), kMovieEnded), 0);
    EXPECT_EQ(run.states.back(), kMoviePlaying);
    EXPECT_TRUE(run.planesMatch);
    EXPECT_TRUE(run.frames.count(5));

    player.SetControl(MovieControl{kMoviePause, 0.0f});
    player.Update();
    EXPECT_TRUE(player.Flags() & MoviePlayer::kPaused);
    player.SetControl(MovieControl{kMoviePause | kMovieStop, 0.0f});
    player.Update();
    player.Refresh();
    MovieStatus st;
    player.GetStatus(st);
    EXPECT_EQ(st.state, kMovieStopped);
    run = Run(player, [](const MovieStatus&) { return false; }, 2000);
    EXPECT_TRUE(player.IsClosed()) << "the stopped kit player is let go";
    player.Close();
}

TEST_F(MoviePlayerTest, OpenFailuresLeaveTheWrapperClosed)
{
    Hw::cDebugCapture capture;
    MoviePlayer player;
    EXPECT_EQ(player.OpenFile("/tmp/zv_no_such_movie.sfd", Options(0), heap, 0), 0);
    EXPECT_EQ(player.OpenFile("/tmp/zv_no_such_movie.sfd", Options(kMovieWholeFile), heap, 0), 0);
    EXPECT_EQ(player.OpenFile(path.c_str(), MovieOpenOptions{0, 0, 0}, heap, 0), 0);
    EXPECT_EQ(player.Flags(), 0u);
    EXPECT_TRUE(player.IsClosed());
    EXPECT_EQ(player.GetPlane(0), nullptr);
    EXPECT_TRUE(capture.Contains("cannot open"));

    // A file that is no movie: the kit errs, the player is let go.
    Bytes junk = movie.file;
    junk[0] = 'X';
    const std::string bad = WriteMovie(junk, "b");
    ASSERT_EQ(player.OpenFile(bad.c_str(), Options(0), heap, 0), 1);
    Run(player, [](const MovieStatus&) { return false; }, 2000);
    EXPECT_TRUE(player.IsClosed());
    player.Close();
    std::remove(bad.c_str());
}

namespace {

std::atomic<int> gSoundOutsAsked{0};

std::unique_ptr<cMovieSoundOut> CountedSoundOut()
{
    ++gSoundOutsAsked;
    return nullptr;
}

// The pass (from 0) at which each frame was first shown and the one whose
// status first read ended, frame passes and control passes back to back as
// the frame loop runs them; pausedPasses passes from pass 5 are paused. The
// sound job may run its control pass after the open in the pass that opens
// (earlyControl) or before it.
struct cFramePasses {
    std::vector<int> firstShown;
    int ended = -1;
    bool operator==(const cFramePasses&) const = default;
};

// What the frame clock test leaves, taken back also when it fails: the
// movie file and the clock.
struct cFrameClockLeftovers {
    std::string file;
    ~cFrameClockLeftovers()
    {
        std::remove(file.c_str());
        MovieSetFrameClock(0.0);
    }
};

cFramePasses RunFramePasses(MoviePlayer& player, int pausedPasses, bool earlyControl)
{
    cFramePasses out;
    MovieControl control;
    if (earlyControl)
        player.Update();
    for (int pass = 0; pass < 200 && out.ended < 0; ++pass) {
        player.Refresh();
        MovieStatus st;
        player.GetStatus(st);
        if (st.state == kMovieEnded)
            out.ended = pass;
        else if (st.state == kMoviePlaying && player.GetPlane(0) != nullptr &&
                 std::size_t(st.frameNumber) >= out.firstShown.size())
            out.firstShown.resize(std::size_t(st.frameNumber) + 1, pass);
        if (pass == 5)
            control.SetBits(kMoviePause);
        if (pass == 5 + pausedPasses)
            control.ClearBits(kMoviePause);
        player.SetControl(control);
        player.Update();
    }
    return out;
}

} // namespace

// Under the frame clock the movie moves by the clock's step a frame pass and
// the passes wait for the decoder: frame k of the movie is first shown at the
// first pass whose clock reaches its time, every run, however slowly the
// decoder runs beside the passes (with the longer step two or three frames
// fall due in one pass); the movie has no sound.
TEST_F(MoviePlayerTest, OnTheFrameClockAMovieFollowsTheFrameCount)
{
    cUsfMovieKit soundKit{UsfKitSettings{CountedSoundOut, 64 * 1024}};
    MovieKitInstall(&soundKit);
    gSoundOutsAsked = 0;
    struct Case {
        std::uint32_t options;
        int firstPlayPass; // the first pass after the one that starts the kit
        int paused;
    };
    cFrameClockLeftovers left;
    std::string& file = left.file;
    // Steps far from every frame's time.
    for (const auto& [rate, step] : {std::pair{30, 0.017}, std::pair{60, 0.037}}) {
        MovieSetFrameClock(step);
        UsfMovieSpec spec;
        spec.frames = 12;
        spec.framerateN = rate * 1000;
        const UsfMovie sounded = BuildUsfMovie(spec);
        ASSERT_FALSE(sounded.file.empty());
        std::remove(file.c_str());
        file = WriteMovie(sounded.file, "c");
        for (const Case c : {Case{0, 1, 0}, Case{kMovieWholeFile, 2, 0}, Case{0, 1, 7}, Case{kMovieWholeFile, 2, 3}}) {
            SCOPED_TRACE(testing::Message() << rate << " fps, step " << step << ", options " << c.options
                                            << ", paused " << c.paused);
            cFramePasses expected;
            for (int k = 0; k < 12; ++k) {
                int n = 1;
                while (double(n) * step < double(k) / double(rate))
                    ++n;
                // The clock stops while paused (from the pass after pass 5).
                const int pass = c.firstPlayPass + n - 1;
                expected.firstShown.push_back(pass > 5 ? pass + c.paused : pass);
            }
            expected.ended = expected.firstShown.back() + 1;
            for (int run = 0; run < 4; ++run) {
                MoviePlayer player;
                ASSERT_EQ(player.OpenFile(file.c_str(), Options(c.options), heap, 0), 1);
                EXPECT_EQ(RunFramePasses(player, c.paused, run % 2 != 0), expected) << "run " << run;
                player.Close();
            }
        }
    }
    EXPECT_EQ(gSoundOutsAsked, 0) << "no sound on the frame clock";

    // Off again, a movie gets its sound out and the time clock.
    MovieSetFrameClock(0.0);
    MoviePlayer player;
    ASSERT_EQ(player.OpenFile(file.c_str(), Options(0), heap, 0), 1);
    EXPECT_EQ(gSoundOutsAsked, 1);
    player.Close();
    MovieKitInstall(&kit);
}
