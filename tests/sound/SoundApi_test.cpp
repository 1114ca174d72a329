// The game sound API over the sound manager on the offline sound set-up:
// plays and stops by selector, the current room's bank, object banks by
// the voice language, the read statistics' bucket, the saved list, and the
// start-up's frame steps without a scene.

#include "sound/SoundRuntimeRig.h"

#include "file/cDatPack.h"
#include "fixtures/BdxWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SdxWriter.h"
#include "state/GameProgress.h"
#include "sound/Sound.h"
#include "sound/SoundApi.h"
#include "sound/SoundManager.h"
#include "sound/bgm/SoundLog.h"
#include "sound/bgm/SoundState.h"
#include "sound/cSoundBank.h"
#include "sound/cSoundObj.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace fixtures;

namespace {

// Every test starts with one registered bank, "core", and voice language 1. The fixture owns the
// table bytes in tables_ while the sound manager works with their addresses, so TearDown has to
// empty the manager before those bytes go away.
class SoundApiTest : public soundtest::cSoundRuntimeTest {
protected:
    void SetUp() override
    {
        // The base comes first: the bank registration below needs its runtime and its message log.
        cSoundRuntimeTest::SetUp();
        SoundEnv::Reset();
        SoundMix::Init();
        // The language outlives a single test, and some tests change it, so the old value is kept
        // for TearDown to put back.
        language_ = VoiceLanguage();
        SetVoiceLanguage(1);
        // The table is built in its own statement because Size() reads the newest one, and C++
        // does not fix the order in which call arguments are evaluated.
        void* core = Table("core");
        ASSERT_EQ(SoundRegisterBank(core, Size(), 0), 1) << messages_->Text();
    }
    void TearDown() override
    {
        // The order matters: stop every sound without a fade, run two frames so the stops are
        // carried out, and only then release the banks the sounds came from.
        SoundStop(SoundManager::kSelectAll, 0.0f);
        Frame(2);
        // A bank is released by the same table address it was registered with.
        for (const auto& t : tables_)
            SoundReleaseBank(t->data());
        SetVoiceLanguage(language_);
        cSoundRuntimeTest::TearDown();
    }
    // A sample table owned by name (kept for the test's length).
    // Its sheet's waves loop when asked (the sample's cue 0 is a loop cue).
    void* Table(const std::string& owner, bool loops = true)
    {
        SdxSpec s = SdxSampleSpec();
        s.owner = owner;
        s.pack = BdxSheetPack(3, 4800, loops);
        // Heard as they stand: no 3D placement.
        for (SdxCue& c : s.cues)
            c.kind3d = 0;
        // Each table sits behind its own pointer, so the address returned here stays valid when a
        // later call makes the vector grow.
        tables_.push_back(std::make_unique<Bytes>(BuildSdx(s)));
        return tables_.back()->data();
    }
    // The size of the table made last, so it has to be read before another Table() call.
    std::uint32_t Size() const { return static_cast<std::uint32_t>(tables_.back()->size()); }
    // The runtime's frame and the sound worker's body.
    void SoundFrame(int n = 1)
    {
        // The clock moves before the steps, so each pass sees one more frame of time gone by.
        for (int i = 0; i < n; ++i) {
            soundtest::Clock() += soundtest::kFrameMicro;
            SoundKitFrameStep();
            SoundPlayersStep();
        }
    }
    // Frames until no sound is left (at most limit); the frames run.
    int RunOut(int limit = 200)
    {
        // The result is the number of frames run: 0 when nothing was playing, and less than limit
        // only if the sounds ran out in time. Callers compare it with a bound to tell an ended
        // sound from a wait that gave up.
        int n = 0;
        while (n < limit && SoundManager::CountSounds() != 0) {
            SoundFrame();
            ++n;
        }
        return n;
    }

    std::vector<std::unique_ptr<Bytes>> tables_;
    int language_ = 1;
};

// Each row plays the same loop cue twice and stops by one selector. As the cue loops, a sound that
// is no longer playing was stopped and did not just run out.
TEST_F(SoundApiTest, StopsBySelector)
{
    struct Case {
        std::uint32_t selector;
        bool firstStops, secondStops;
    };
    // The first sound is filled in as its id; 0 means none.
    const Case cases[] = {
        {0x80000001u, false, false}, // inverted "all": nothing
        {0, false, false},
        {1, true, true},
        {0x80000000u, true, true}, // inverted "none": everything
        {2, false, false},         // no sound has id 2
        {0xFFFFFFFFu, true, true}, // placeholder: the first's id, below
    };
    for (const Case& c : cases) {
        const std::uint32_t first = SoundPlaySe("core", 0);
        const std::uint32_t second = SoundPlaySe("core", 0);
        ASSERT_NE(first, 0u) << messages_->Text();
        ASSERT_NE(second, 0u);
        ASSERT_EQ(SoundIsPlaying(first), 1);
        // An id is known only once the sound plays, so the last row carries a placeholder. For
        // that row the second sound is expected to go on, whatever secondStops says.
        const bool byId = c.selector == 0xFFFFFFFFu;
        if (byId)
            SoundStopNow(first);
        else
            SoundStopNow(c.selector);
        // No frame has run since the stop, so SoundStopNow must show in SoundIsPlaying at once.
        EXPECT_EQ(SoundIsPlaying(first), c.firstStops ? 0 : 1) << std::hex << c.selector;
        EXPECT_EQ(SoundIsPlaying(second), c.secondStops && !byId ? 0 : 1) << std::hex << c.selector;
        // Empties the manager, so that the next row's two sounds are the only ones.
        SoundStop(SoundManager::kSelectAll, 0.0f);
        SoundFrame(2);
        EXPECT_EQ(SoundManager::CountSounds(), 0);
    }
}

TEST_F(SoundApiTest, StopOverFramesFadesFirst)
{
    const std::uint32_t id = SoundPlaySe("core", 0);
    ASSERT_NE(id, 0u);
    SoundFrame();
    // After 20 of the 30 fade frames the sound must still be there. RunOut then counts the rest; a
    // loop that never stopped would reach its limit of 200 and fail the check against 100.
    SoundStop(id, 30.0f);
    SoundFrame(20);
    EXPECT_EQ(SoundIsPlaying(id), 1) << "it fades out first";
    const int more = RunOut();
    EXPECT_GT(more, 0);
    EXPECT_LT(more, 100) << "the loop stops once faded out";
    EXPECT_EQ(SoundIsPlaying(id), 0);
}

TEST_F(SoundApiTest, BanksByName)
{
    struct Case {
        const char* bank;
        std::int32_t cue;
        bool plays;
    };
    const Case cases[] = {
        {"core", 1, true},
        {"core", 3, false},  // no record
        {"room", 1, false},  // no room bank
        {"em0030", 1, false}, // no such bank
        {nullptr, 1, false},
    };
    // A refused play returns id 0, so a nonzero id means that the cue started.
    for (const Case& c : cases)
        EXPECT_EQ(SoundPlaySe(c.bank, c.cue) != 0, c.plays) << (c.bank ? c.bank : "null") << " " << c.cue;
    EXPECT_EQ(SoundBankExists("core"), 1);
    EXPECT_EQ(SoundBankExists("room"), 0);
    // Without a bank the queries still answer: a distance of 10 and a played time of -1 frames.
    EXPECT_FLOAT_EQ(SoundGetMaxDistance("room", 1), 10.0f);
    EXPECT_EQ(SoundGetPlayedFrames("room", 1), -1);
}

TEST_F(SoundApiTest, ObjectBankByVoiceLanguage)
{
    // The two tables differ only in their owner, which becomes the bank's name and so shows which
    // member was picked.
    const Bytes plain = BuildSdx([] {
        SdxSpec s = SdxSampleSpec();
        s.owner = "em0030";
        return s;
    }());
    const Bytes voiced = BuildSdx([] {
        SdxSpec s = SdxSampleSpec();
        s.owner = "em0030_jp";
        return s;
    }());
    struct Case {
        int language;
        std::vector<DatMember> members;
        // The result is 1 even when the pack holds no sound table, so the bank count has to tell
        // whether anything was registered.
        int result;
        const char* registered; // null: nothing
    };
    const Case cases[] = {
        {1, {{"em0030", "sdx", plain}, {"em0030_jp", "sdx", voiced}}, 1, "em0030"},
        {0, {{"em0030", "sdx", plain}, {"em0030_jp", "sdx", voiced}}, 1, "em0030_jp"},
        {0, {{"em0030", "sdx", plain}}, 1, "em0030"},
        {0, {{"em0030", "wmb", Bytes(64, 1)}}, 1, nullptr},
        {1, {}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SetVoiceLanguage(c.language);
        // The registered bank lies in this image, so it must be dropped before the loop body ends
        // and frees the bytes.
        Bytes image = BuildDat(c.members);
        const cDatPack pack(image.data(), static_cast<std::uint32_t>(image.size()));
        const int banks = SoundManager::CountBanks();
        EXPECT_EQ(SoundRegisterObjectBank(pack, 2), c.result) << c.language;
        if (c.registered == nullptr) {
            EXPECT_EQ(SoundManager::CountBanks(), banks) << c.language;
            continue;
        }
        ASSERT_EQ(SoundManager::CountBanks(), banks + 1) << c.language;
        // A new bank goes to the end of the list, so the count taken before is its index.
        EXPECT_STREQ(SoundManager::BankAt(banks)->Name(), c.registered);
        EXPECT_EQ(SoundBankExists("em0030"), 1) << "\"em0030\" matches its _jp bank too";
        // The bank goes with its pack: released by name, or with the pack's memory.
        if (c.language == 1)
            SoundReleaseObjectBank(pack);
        else
            SoundDropBanksIn(image.data(), image.size());
        EXPECT_EQ(SoundManager::CountBanks(), banks);
    }
}

TEST_F(SoundApiTest, ActiveCountQueryIsCappedAtSeven)
{
    struct Case {
        // Loops play cue 0 and plain sounds cue 1. Only the loops make the bucket: 3 loops and 2
        // plain sounds count as 5 in all but give bucket 3, and 9 loops give 7.
        int loops, plain;
        int bucket;
    };
    const Case cases[] = {{0, 3, 0}, {3, 2, 3}, {7, 0, 7}, {9, 1, 7}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.loops; ++i)
            ASSERT_NE(SoundPlaySe("core", 0), 0u);
        for (int i = 0; i < c.plain; ++i)
            ASSERT_NE(SoundPlaySe("core", 1), 0u);
        SoundFrame();
        EXPECT_EQ(SoundCountAll(), c.loops + c.plain) << c.loops;
        EXPECT_EQ(SoundActiveCountQuery("st1\\r100.dat", 4096), c.bucket) << c.loops;
        SoundStop(SoundManager::kSelectAll, 0.0f);
        SoundFrame(2);
    }
}

TEST_F(SoundApiTest, AFrameWithoutASceneRunsTheWorkerBody)
{
    // This table's waves do not loop, so the sound can end by itself without a stop call.
    void* once = Table("em0030", false);
    ASSERT_EQ(SoundRegisterBank(once, Size(), 2), 1);
    const std::uint32_t id = SoundPlaySe("em0030", 1);
    ASSERT_NE(id, 0u);
    // The sound's cue is 4800 frames at 48 kHz: a tenth of a second.
    SoundFrame();
    EXPECT_EQ(SoundIsPlaying(id), 1);
    EXPECT_LT(RunOut(), 200) << "the worker body updated and deleted the ended sound";
    EXPECT_EQ(SoundIsCuePlaying("em0030", 1), 0);
}

TEST_F(SoundApiTest, ExplanationMenusShareOneScenePause)
{
    // Core cue 190 has the scene-pause flag.
    ASSERT_NE(SoundPlaySe("core", 190), 0u);
    // The fixture starts with no sounds, so the bank's first sound is the one just played. No
    // frame runs in this test, so the pause bits must change inside the calls themselves.
    cSoundObj* sound = SoundManager::FindBank("core")->FirstSound();
    ASSERT_NE(sound, nullptr);
    const auto paused = [sound] { return (sound->PauseBits() & cSoundObj::kScenePause) != 0; };
    struct Step {
        void (*call)();
        bool paused;
    };
    // Each menu holds the pause for itself. After 100 and 200 begin, ending 100 twice still leaves
    // 200's hold, where a plain counter would already be at 0. Ending 400 without a begin changes
    // nothing.
    const Step steps[] = {
        {SoundBeginMenu100, true}, {SoundBeginMenu200, true}, {SoundEndMenu100, true},
        {SoundEndMenu100, true},   {SoundEndMenu200, false},  {SoundEndMenu400, false},
        {SoundBeginMenu400, true}, {SoundEndMenu400, false},
    };
    int n = 0;
    for (const Step& st : steps) {
        st.call();
        EXPECT_EQ(paused(), st.paused) << "step " << n++;
    }
    // This pause uses a bit of its own, apart from the scene pause above.
    SoundBeginMenuPause();
    EXPECT_TRUE(sound->PauseBits() & cSoundObj::kClass2Hold);
    SoundEndMenuPause();
    EXPECT_FALSE(sound->PauseBits() & cSoundObj::kClass2Hold);

    // The sub screen opens and closes through the state itself as well (the
    // sub-screen controller) and through the API: either holds the sound once
    // and either lets it go.
    const Step subScreen[] = {
        {SoundState::SubScreenEnter, true}, {SoundBeginMenuPause, true}, {SoundState::SubScreenLeave, false},
        {SoundEndMenuPause, false},         {SoundBeginMenuPause, true}, {SoundState::SubScreenLeave, false},
        {SoundState::SubScreenEnter, true}, {SoundEndMenuPause, false},
    };
    const auto held = [sound] { return (sound->PauseBits() & cSoundObj::kClass2Hold) != 0; };
    n = 0;
    // Holds do not add up: two enters in a row are undone by the first leave, and the extra end
    // after it has no effect.
    for (const Step& st : subScreen) {
        st.call();
        EXPECT_EQ(held(), st.paused) << "sub-screen step " << n++;
    }
}

TEST(SoundFixedStops, SlowMotionCuesAndThePlayersCharge)
{
    struct Case {
        void (*call)();
        std::vector<std::pair<int, int>> stops; // cue, frames
    };
    const Case cases[] = {
        {SoundStopSlowMotionCues, {{185, 10}, {186, 10}, {187, 10}, {188, 10}, {190, 10}, {21, 30}}},
        {SoundStopPlayerCharge, {{365, 3}, {366, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> seen;
        // Setting an observer returns the one before it. That one is put back before seen goes out
        // of scope, since the lambda refers to seen.
        const SoundSwitchObserver before = SoundSetSwitchObserver([&seen](const SoundSwitchCall& call) {
            if (call.kind == SoundSwitchCall::kStopCue)
                seen.emplace_back(call.a, call.frames);
        });
        c.call();
        SoundSetSwitchObserver(before);
        // Comparing whole vectors checks the order of the stops too, and that there are no others.
        EXPECT_EQ(seen, c.stops);
    }
}

// A stop's frames from a bad file reach the report as a clamped count.
TEST(SoundFixedStops, BadFramesReportAClampedCount)
{
    std::vector<int> seen;
    const SoundSwitchObserver before = SoundSetSwitchObserver([&seen](const SoundSwitchCall& call) {
        if (call.kind == SoundSwitchCall::kStopCue || call.kind == SoundSwitchCall::kLevelRamp)
            seen.push_back(call.frames);
    });
    SoundStopCue("em0030", 1, std::nanf(""));
    SoundStopCue("em0030", 1, 1.0e20f);
    SoundStopCue("em0030", 1, -1.0e20f);
    SoundFadeMasters(1.0f, std::nanf(""), 1.0f);
    SoundSetSwitchObserver(before);
    // NaN becomes 0. 1.0e20 becomes 2147483520, the largest float below 2^31, since 2^31 itself
    // would not fit an int. -2^31 is exact as a float, so the low end is INT32_MIN. The last 0 is
    // the master fade's NaN.
    EXPECT_EQ(seen, (std::vector<int>{0, 2147483520, INT32_MIN, 0}));
}

TEST(SoundSavedList, HoldsEightEntries)
{
    // The list is shared by the whole process, so it is emptied before the test and again at its
    // end.
    cGameProgress::Clear();
    SoundLog::ClearEntries();
    for (int i = 1; i <= 8; ++i)
        SoundSavedAdd(i, 0.5f, 0x10u * static_cast<std::uint32_t>(i));
    ASSERT_EQ(SoundLog::Count(), 8);
    SoundSavedAdd(9, 1.0f, 0x99u);
    EXPECT_EQ(SoundLog::Count(), 8) << "a ninth entry changes nothing";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(SoundLog::Entry(i).track, i + 1);
        EXPECT_EQ(SoundLog::Entry(i).flags, 0x10u * static_cast<std::uint32_t>(i + 1));
    }
    // Removal goes by track number, not by index: track 3 sits at index 2. The later entries do
    // not move up, so the slot still counts.
    SoundSavedRemove(3);
    EXPECT_EQ(SoundLog::Entry(2).track, 0);
    EXPECT_EQ(SoundLog::Count(), 8) << "removing zeroes the key only";
    SoundSavedSetPause(1);
    EXPECT_TRUE(SoundLog::Bits() & 0x10u);
    SoundSavedSetPause(0);
    EXPECT_FALSE(SoundLog::Bits() & 0x10u);
    SoundLog::ClearEntries();
}

} // namespace
