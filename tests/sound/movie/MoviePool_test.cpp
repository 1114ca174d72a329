/*
 * Drives the movie pool and its front end against the fake kit, checking ids, slot reuse, pause,
 * volume, timing, plane textures and heap use. The fixture starts the front with its slots in heap
 * A; a test then plays movies through Play, sets fields of the fake player and steps with Frame. A
 * request such as a stop or a volume crosses over in MovieFrontReap and takes effect in the
 * MoviePoolUpdate after it, which is why many checks need two Frame calls. Two tests outside the
 * fixture cover startup with a kit of another version and with no kit.
 */
#include "EventWait.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "FakeMovieKit.h"
#include "TempPattern.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/debug/HwDebug.h"
#include "movie/MoviePlanes.h"
#include "movie/MoviePlayer.h"
#include "hw/memory/HwHeapOs.h"
#include "sound/MovieFront.h"
#include "sound/MoviePool.h"

namespace {

constexpr std::size_t kHeapSize = 1 << 20;

// Each heap is created on first use and, being a function static, lives to the end of the program.
// Tests in one process therefore share them, and a test that leaves memory behind changes the used
// sizes the later ones see.
Hw::cHeap* TestHeap(int which)
{
    static Hw::cHeapSystem heaps[2];
    if (!heaps[which].IsCreated())
        heaps[which].Create(kHeapSize);
    return &heaps[which];
}

Hw::cHeap* HeapA() { return TestHeap(0); }
Hw::cHeap* HeapB() { return TestHeap(1); }

// The file the whole-file option reads (one a test, in the temporary
// folder): 5,000 bytes, two units in memory.
constexpr std::size_t kWholeFileBytes = 5000;

std::vector<std::uint8_t> ReadPlane(const cTextureBank* bank)
{
    std::vector<std::uint8_t> out;
    MovieReadPlane(bank, &out);
    return out;
}

// Each test gets a fresh device, kit and file, while the two heaps and the front's own state carry
// over, so TearDown has to bring the front down again.
class MoviePoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.Created());
        // A movie's name has at most 31 characters: under a long
        // temporary folder the file goes straight under /tmp.
        wholeFile = TempPattern("zvm");
        if (wholeFile.size() > MoviePlayer::kMaxFileName)
            wholeFile = "/tmp/zvmXXXXXX";
        // mkstemp writes the final name into the string's own buffer, so from here on wholeFile is
        // the real path that Play opens and TearDown removes.
        const int fd = mkstemp(wholeFile.data());
        ASSERT_GE(fd, 0);
        std::FILE* f = fdopen(fd, "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<std::uint8_t> bytes(kWholeFileBytes, 0x5A);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Flushes the 5,000 bytes before a movie can read them, and closes fd too, since fdopen
        // took it over.
        std::fclose(f);
        MovieKitInstall(&kit);
        ASSERT_EQ(MovieFrontStartup(kMovieFrontSlots, HeapA()), 1);
    }
    void TearDown() override
    {
        // The front goes down while the kit is still installed, so players of movies still running
        // can go back through DestroyPlayer; only after that does the check for an empty live list
        // mean anything.
        MovieFrontShutdown();
        MovieKitInstall(nullptr);
        EXPECT_TRUE(kit.live.empty()) << "kit players left behind";
        if (!wholeFile.empty())
            std::remove(wholeFile.c_str());
    }
    // The sound job's update, then the frame's reap.
    void Frame()
    {
        // The order matters: a player that ends in this update has its slot freed by the reap
        // right after it, while a request handed over by the reap has to wait for the update of
        // the next Frame.
        MoviePoolUpdate();
        MovieFrontReap();
    }
    // The size of 4 by 2 gives a luminance plane of 8 bytes and chrominance planes of 2 by 1. Only
    // the whole-file option needs a file on disk, as the fake just records the name of a streamed
    // one.
    std::uint32_t Play(std::uint32_t flags = 0, Hw::cHeap* heap = HeapA())
    {
        MovieSettings settings;
        settings.flags = flags;
        settings.width = 4;
        settings.height = 2;
        return MovieFrontPlayFile(flags & kMovieWholeFile ? wholeFile.c_str() : "movie.usm", settings, heap, 0);
    }
    // Brings a started movie to playing with stream information.
    FakeKitPlayer* PlayToPlaying(std::uint32_t id, std::uint32_t frames, std::uint32_t rate)
    {
        // Takes the newest player, so this must be called before another movie is started. One
        // Frame is enough because the fake goes from ready to playing on Start, or on the first
        // GetState if Start came earlier.
        FakeKitPlayer* p = kit.Last();
        p->info.frameCount = frames;
        p->info.frameRate = rate;
        p->infoReady = true;
        p->state = kMovieKitReady;
        Frame();
        EXPECT_EQ(MovieFrontGetStatus(id), kMoviePlaying);
        return p;
    }

    cCountedGraphicDevice gfx;
    FakeMovieKit kit;
    std::string wholeFile;
};

TEST_F(MoviePoolTest, IdsStartAtOneAndWrapAfterTheLastId)
{
    EXPECT_EQ(Play(), 1u);
    EXPECT_EQ(Play(), 2u);
    // Each call uses up an id, so the loop runs through them until kMovieIdMax - 1 has been handed
    // out and the next start gets the last one.
    while (MoviePoolNextId() != kMovieIdMax - 1) {
    }
    EXPECT_EQ(Play(), kMovieIdMax);
    EXPECT_EQ(Play(), 1u) << "the id after 0x7FFFFF is 1, never 0";
}

TEST_F(MoviePoolTest, FullPoolAndFailedStartsTakeNoId)
{
    // Makes CreatePlayer return null. The failed start must leave a debug message and use up no
    // id, which the loop below shows by counting from 1.
    kit.failOpen = true;
    {
        Hw::cDebugCapture capture;
        EXPECT_EQ(Play(), 0u);
        EXPECT_FALSE(capture.Text().empty());
    }
    kit.failOpen = false;
    for (std::uint32_t expected = 1; expected <= kMovieFrontSlots; ++expected)
        EXPECT_EQ(Play(), expected);
    EXPECT_EQ(Play(), 0u);
    // Asking for an id directly shows that the start refused by the full pool did not consume one.
    EXPECT_EQ(MoviePoolNextId(), kMovieFrontSlots + 1u);
}

TEST_F(MoviePoolTest, BadFileNamesAndTheMemoryStartAreRefused)
{
    Hw::cDebugCapture capture;
    MovieSettings settings;
    EXPECT_EQ(MovieFrontPlayFile("sizeless.usm", settings, HeapA(), 0), 0u) << "no plane textures of size 0";
    EXPECT_TRUE(kit.live.empty()) << "the failed open let go of its kit player";
    settings.width = 4;
    settings.height = 2;
    EXPECT_EQ(MovieFrontPlayFile(nullptr, settings, HeapA(), 0), 0u);
    // Getting id 1 also shows that the two refused starts above took none.
    EXPECT_EQ(MovieFrontPlayFile("a_file_name_of_thirty_two_chars", settings, HeapA(), 0), 1u)
        << "31 characters are allowed";
    EXPECT_EQ(MovieFrontPlayFile("a_file_name_of_thirty_two_chars!", settings, HeapA(), 0), 0u);
    EXPECT_EQ(MoviePoolPlay(1, 2, settings, HeapA(), 0), 0u);
    EXPECT_EQ(kit.live.size(), 1u);
}

TEST_F(MoviePoolTest, EndedMovieIsReapedAndItsIdFindsNothing)
{
    const std::uint32_t id = Play();
    FakeKitPlayer* p = PlayToPlaying(id, 300, 30000);
    EXPECT_NE(MoviePoolFind(id), nullptr);
    p->state = kMovieKitStopped;
    MoviePoolUpdate(); // the player lets go of its kit player
    EXPECT_TRUE(kit.live.empty());
    EXPECT_NE(MoviePoolFind(id), nullptr) << "released only by the next Sync";
    MovieFrontReap();
    EXPECT_EQ(MoviePoolFind(id), nullptr);

    // A value no getter would give: it must still be there after the calls with the dead id, which
    // have to leave their output alone.
    float out = -1.0f;
    EXPECT_EQ(MovieFrontGetTime(out, id), 0);
    EXPECT_EQ(MovieFrontGetStatus(id), 0);
    EXPECT_EQ(MovieFrontIsPaused(id), 0);
    EXPECT_EQ(MoviePoolTogglePause(id), 0);
    EXPECT_EQ(MoviePoolSetVolume(id, -6.0f), 0);
    EXPECT_EQ(MovieFrontGetPicture(id, 0), nullptr);
    EXPECT_EQ(out, -1.0f);
    EXPECT_EQ(Play(), id + 1) << "the freed slot is used again";
}

TEST_F(MoviePoolTest, StopRequestStopsTheKitAndTheSlotIsReaped)
{
    const std::uint32_t id = Play();
    FakeKitPlayer* p = PlayToPlaying(id, 100, 60000);
    MovieFrontStop(id);
    EXPECT_EQ(p->stopCalls, 0) << "the request reaches the player at the next Sync";
    // The first reap carries the stop over, the update stops the kit player and lets it go, and
    // the second reap frees the slot.
    MovieFrontReap();
    MoviePoolUpdate();
    EXPECT_TRUE(kit.live.empty()) << "stopped kit player released";
    MovieFrontReap();
    EXPECT_EQ(MoviePoolFind(id), nullptr);
}

TEST_F(MoviePoolTest, EndOfStreamStopsOnlyWithTheStopAtEndOption)
{
    const std::uint32_t keep = Play();
    FakeKitPlayer* kept = PlayToPlaying(keep, 10, 30000);
    kept->state = kMovieKitEnded;
    Frame();
    EXPECT_EQ(MovieFrontGetStatus(keep), kMovieEnded);
    EXPECT_EQ(kept->stopCalls, 0);

    const std::uint32_t stop = Play(kMovieStopAtEnd);
    FakeKitPlayer* stopped = PlayToPlaying(stop, 10, 30000);
    stopped->state = kMovieKitEnded;
    Frame();
    Frame();
    EXPECT_EQ(MoviePoolFind(stop), nullptr);
    // This movie has been at its end through the same frames, so it is the option and not the end
    // itself that frees a slot.
    EXPECT_NE(MoviePoolFind(keep), nullptr);
}

TEST_F(MoviePoolTest, KitErrorReleasesAfterOneMoreKitCall)
{
    const std::uint32_t id = Play();
    // The error comes while the movie is still preparing. A single update must give the kit player
    // back, without waiting for the movie to play first.
    kit.Last()->state = kMovieKitError;
    MoviePoolUpdate();
    EXPECT_TRUE(kit.live.empty());
    MovieFrontReap();
    EXPECT_EQ(MoviePoolFind(id), nullptr);
}

TEST_F(MoviePoolTest, StartPausedAndPauseControl)
{
    const std::uint32_t id = Play(kMovieStartPaused);
    EXPECT_EQ(MovieFrontIsPaused(id), 1);
    FakeKitPlayer* p = kit.Last();
    p->state = kMovieKitReady;
    Frame();
    EXPECT_TRUE(p->paused);
    MovieFrontSetPause(id, 0);
    EXPECT_EQ(MovieFrontIsPaused(id), 0);
    Frame(); // Sync hands the control block over
    Frame();
    EXPECT_FALSE(p->paused);
    // One call paused the movie and one let it go on; the other updates added none.
    EXPECT_EQ(p->pauseCalls, 2) << "the kit is told only on a change";
    EXPECT_EQ(MoviePoolTogglePause(id), 1);
    EXPECT_EQ(MovieFrontIsPaused(id), 1);

    // Only id 1 has been handed out, so neither 0 nor 8 names a movie and both calls have to find
    // no slot.
    MovieFrontSetPause(0, 1);
    MovieFrontSetPause(id + 7, 1);
    EXPECT_EQ(MovieFrontIsPaused(0), 0);
}

TEST_F(MoviePoolTest, LengthAndPositionInSeconds)
{
    const std::uint32_t id = Play();
    float out = -1.0f;
    EXPECT_EQ(MovieFrontGetLength(out, id), 0);
    EXPECT_EQ(MovieFrontGetTime(out, id), 0);
    EXPECT_EQ(out, -1.0f) << "no stream information yet";

    struct Case {
        std::uint32_t frames, rate, frame;
        int ok;
        float length, position;
    };
    // The rate counts frames per 1,000 seconds: 300 frames at 30000 last 300 * 1000 / 30000 = 10
    // seconds, and frame 150 lies at 5. At 60000, frame 30 lies at 30 * 1000 / 60000 = 0.5.
    const Case cases[] = {
        {300, 30000, 150, 1, 10.0f, 5.0f},
        {600, 60000, 30, 1, 10.0f, 0.5f},
        {300, 0, 150, 0, -1.0f, -1.0f}, // unknown rate: no answer rather than a division by zero
    };
    for (const Case& c : cases) {
        const std::uint32_t movie = Play();
        FakeKitPlayer* p = PlayToPlaying(movie, c.frames, c.rate);
        // The frame holds a bare pointer to these bytes; being static, they outlast every player
        // that is given them.
        static std::uint8_t plane[8];
        p->frame.number = c.frame;
        p->frame.planes[0] = plane;
        p->frame.planeSizes[0] = sizeof plane;
        p->frameDue = true;
        // The reap alone takes the due frame, with no update before it, and the position is then
        // worked out from that frame's number.
        MovieFrontReap();
        float length = -1.0f, position = -1.0f;
        EXPECT_EQ(MovieFrontGetLength(length, movie), c.ok);
        EXPECT_EQ(MovieFrontGetTime(position, movie), c.ok);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(position, c.position);
        // The stop and two frames free the slot before the next case, so the cases do not pile up
        // in the pool beside the first movie.
        MovieFrontStop(movie);
        Frame();
        Frame();
    }
}

TEST_F(MoviePoolTest, FramesAreCopiedIntoTheOtherTextureSet)
{
    const std::uint32_t id = Play();
    FakeKitPlayer* p = PlayToPlaying(id, 10, 30000);
    // There is a picture even before the first frame has arrived. It is kept to show that the new
    // frame goes into another texture set, not into the one already handed out.
    const cTextureBank* before = MovieFrontGetPicture(id, 0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetWidth(0), 4u);
    EXPECT_EQ(MovieFrontGetPicture(id, 1)->GetWidth(0), 2u) << "chrominance is half size";
    const std::uint8_t luma[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint8_t big[64] = {9}; // more than the plane holds: cut to the plane
    p->frame.number = 3;
    p->frame.planes[0] = luma;
    p->frame.planeSizes[0] = sizeof luma;
    p->frame.planes[1] = big;
    p->frame.planeSizes[1] = sizeof big;
    p->frameDue = true;
    MovieFrontReap();
    const cTextureBank* after = MovieFrontGetPicture(id, 0);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(ReadPlane(after), std::vector<std::uint8_t>(luma, luma + 8));
    // The plane is 2 by 1, so only the first two of the 64 bytes are copied: the 9 and the 0 after
    // it.
    EXPECT_EQ(ReadPlane(MovieFrontGetPicture(id, 1)), (std::vector<std::uint8_t>{9, 0}));
    EXPECT_EQ(ReadPlane(MovieFrontGetPicture(id, 3)), std::vector<std::uint8_t>(8, 0xFF)) << "no alpha: opaque";
    EXPECT_EQ(p->framesReleased, 1);
    // Planes are numbered 0 to 3, so 4 gives no texture.
    EXPECT_EQ(MovieFrontGetPicture(id, 4), nullptr);
    float pos = 0;
    EXPECT_EQ(MovieFrontGetTime(pos, id), 1);
    // Frame 3 at 30000 frames per 1,000 seconds is 3 * 1000 / 30000 = 0.1 seconds.
    EXPECT_FLOAT_EQ(pos, 0.1f);
}

TEST_F(MoviePoolTest, VolumeReachesTheKitOnceAsAGain)
{
    const std::uint32_t id = Play();
    FakeKitPlayer* p = PlayToPlaying(id, 10, 30000);
    ASSERT_EQ(p->volumes.size(), 1u);
    EXPECT_EQ(p->volumes[0], 1.0f) << "created at full volume";
    // The front takes decibels and the kit a linear gain: -20 dB is 10^(-20/20) = 0.1, and the -6
    // dB further down is 10^(-6/20), about 0.501.
    MovieFrontSetVolume(id, -20.0f);
    MoviePoolUpdate();
    EXPECT_EQ(p->volumes.size(), 1u) << "heard only after the next Sync";
    Frame();
    Frame();
    ASSERT_EQ(p->volumes.size(), 2u);
    EXPECT_FLOAT_EQ(p->volumes[1], 0.1f);
    MovieFrontSetVolume(id, -6.0f);
    Frame();
    Frame();
    MovieFrontSetVolume(id, -6.0f);
    Frame();
    Frame();
    ASSERT_EQ(p->volumes.size(), 3u) << "the same level again sends nothing";
    EXPECT_NEAR(p->volumes[2], 0.501f, 0.0005f);
}

TEST_F(MoviePoolTest, SlotsAndTheWholeFileComeFromTheirHeaps)
{
    const std::size_t slotsOnly = HeapA()->GetUsedSize();
    // More than one byte less than the slots' size, in other words at least their size; the heap
    // may add its own bookkeeping.
    EXPECT_GT(slotsOnly, sizeof(cMovieSlot) * kMovieFrontSlots - 1);
    const std::size_t before = HeapB()->GetUsedSize();
    const std::uint32_t streamed = Play(0, HeapB());
    EXPECT_EQ(HeapB()->GetUsedSize(), before) << "a streamed movie takes nothing of its heap";
    const std::uint32_t id = Play(kMovieWholeFile, HeapB());
    // 5,000 bytes do not fit in one unit of 4,096, so the file takes two, or 8,192 bytes.
    EXPECT_GE(HeapB()->GetUsedSize(), before + 2 * 4096) << "the file in whole units";
    MovieFrontStop(id);
    MovieFrontStop(streamed);
    Frame();
    Frame();
    EXPECT_EQ(HeapB()->GetUsedSize(), before) << "the file goes back with the slot";
}

TEST_F(MoviePoolTest, WholeFileIsPreparedBeforeItStarts)
{
    const std::uint32_t a = Play(0, HeapA());
    const std::uint32_t b = Play(kMovieWholeFile, HeapB());
    // The whole-file movie hands its buffer to the kit during the start itself, before the file is
    // known to be read, which is why Prepare has to wait for the reading thread.
    EXPECT_EQ(kit.opened, (std::vector<std::string>{"movie.usm", "(memory)"}));
    EXPECT_EQ(MovieFrontUsesSource(HeapA(), a), 1);
    EXPECT_EQ(MovieFrontUsesSource(HeapB(), a), 0);
    EXPECT_EQ(MovieFrontUsesSource(HeapB(), b), 1);
    EXPECT_EQ(MovieFrontGetStatus(b), kMovieLoaded);
    EXPECT_EQ(MovieFrontGetStatus(a), kMovieStreaming);
    // Players are listed in order of creation and the first movie is still alive, so index 1 is
    // the whole-file one.
    FakeKitPlayer* memory = kit.live[1];
    // The file is read on a thread of its own; the kit is prepared once it is in.
    testwait::Until([&] { return memory->prepared; },
                    [this] {
                        Frame();
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    });
    EXPECT_TRUE(memory->prepared);
    EXPECT_EQ(MovieFrontGetStatus(b), kMovieLoaded) << "loading until the kit is ready";
    EXPECT_FALSE(memory->started) << "started only once the kit reports ready";
    memory->state = kMovieKitReady;
    // The first frame after ready only moves the movie from loaded to streaming. The second one
    // starts the kit player, and the fake, being ready, plays at once.
    Frame();
    EXPECT_EQ(MovieFrontGetStatus(b), kMovieStreaming);
    Frame();
    EXPECT_TRUE(memory->started);
    EXPECT_EQ(MovieFrontGetStatus(b), kMoviePlaying);

    // The number is not passed on as given: 1 reaches the kit as 0 and 5 as 1. It arrives without
    // a Frame in between, and as the fake's flag begins at -1, the 0 proves that the call was
    // made.
    MovieFrontSetFlag(a, 1);
    EXPECT_EQ(kit.live[0]->flag, 0);
    MovieFrontSetFlag(a, 5);
    EXPECT_EQ(kit.live[0]->flag, 1);
    EXPECT_EQ(MovieFrontQueryExtra(nullptr, a), 0);

    MovieFrontStop(b);
    Frame();
    Frame();
    EXPECT_EQ(MovieFrontAnyUsesSource(HeapB()), 0);
    EXPECT_EQ(MovieFrontAnyUsesSource(HeapA()), 1);
}

TEST(MovieFrontStartup, RefusesAKitOfAnotherVersion)
{
    FakeMovieKit kit;
    kit.version = kMovieKitVersion + 1;
    MovieKitInstall(&kit);
    Hw::cDebugCapture capture;
    EXPECT_EQ(MovieFrontStartup(kMovieFrontSlots, HeapA()), 0);
    EXPECT_TRUE(capture.Contains("version"));
    EXPECT_EQ(MoviePoolFindFree(), nullptr) << "the pool is taken down again";
    // Holds only if the earlier tests in this process gave back all they took from the shared
    // heap.
    EXPECT_EQ(HeapA()->GetUsedSize(), 0u);
    MovieKitInstall(nullptr);
}

TEST(MovieFrontStartup, WithoutAKitStartsButPlaysNothing)
{
    // Having no kit does not fail the startup, unlike a kit of another version; the refusal comes
    // with each play instead.
    ASSERT_EQ(MovieFrontStartup(kMovieFrontSlots, HeapA()), 1);
    Hw::cDebugCapture capture;
    MovieSettings settings;
    EXPECT_EQ(MovieFrontPlayFile("opening.usm", settings, HeapA(), 0), 0u);
    EXPECT_TRUE(capture.Contains("opening.usm"));
    MovieFrontShutdown();
}

} // namespace
