// The sound manager's request rules and operations over writer-made banks:
// selectors, spacing, the live-sound limit, refusal classes, stop groups,
// chains and echoes, bank look-up by name (the current room, the voice
// language, the remap), registration from packs, the defaults of the cue
// queries, the scene end, the update and its lock, and the start-up on a
// game folder.

#include "sound/SoundManagerRig.h"

#include "cue/CriAtomExAcf.h"
#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "file/archive/CriFsIo.h"
#include "file/cDatPack.h"
#include "fixtures/AcfWriter.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/DatWriter.h"
#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "sound/SoundCuePlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>

using namespace fixtures;
using soundtest::CueOf;

namespace {

// Each test runs on a fresh fixture object, so refuse_, echoes_ and background_ start at false, 0
// and false. The hooks set by the rig read these members at call time, so a test changes the game
// state just by assigning them.
class SoundManagerTest : public soundtest::cSoundManagerTest {};

TEST_F(SoundManagerTest, SelectorsMatchByIdTagAndInversion)
{
    // Flag 0x40 is what makes a cue a loop for the manager: IsLoopCue answers 1 for such a cue
    // further down. Two cues, each played with and without a tag, give the four combinations the
    // selectors have to tell apart.
    cSoundBank* bank = Bank("em0030", {CueOf(0, 0x40), CueOf(1)});
    ASSERT_NE(bank, nullptr);
    const std::uint32_t plain = Play("em0030", 1);
    SoundPlayParam tagged;
    tagged.flags = SoundPlayParam::kTagged;
    tagged.tag = 7;
    const std::uint32_t taggedLoop = SoundManager::Play("em0030", 0, tagged);
    const std::uint32_t loop = Play("em0030", 0);
    const std::uint32_t taggedPlain = SoundManager::Play("em0030", 1, tagged);
    ASSERT_NE(plain, 0u);
    ASSERT_NE(taggedLoop, 0u);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(taggedPlain, 0u);
    const std::set<std::uint32_t> all = {plain, taggedLoop, loop, taggedPlain};

    struct Case {
        std::uint32_t selector;
        std::set<std::uint32_t> matched;
    };
    // The top bit inverts what the remaining bits select: 1 selects every sound, so 0x80000001
    // selects none, and 0 selects none, so 0x80000000 selects every one. Selector 4 needs both the
    // loop flag and a tag, which is why taggedLoop matches while loop and taggedPlain do not. Any
    // larger value here is a sound id, and it can be inverted in the same way.
    const Case cases[] = {
        {0x80000001u, {}},
        {0x80000000u, all},
        {1, all},
        {0, {}},
        {4, {taggedLoop}},
        {0x80000004u, {plain, loop, taggedPlain}},
        {2, {}},
        {loop, {loop}},
        {loop | 0x80000000u, {plain, taggedLoop, taggedPlain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        std::set<std::uint32_t> got;
        for (cSoundObj* s : Sounds(bank))
            if (s->Matches(c.selector))
                got.insert(s->Id());
        EXPECT_EQ(got, c.matched);
        // IsPlaying has to agree with matching sound by sound, and it answers 1 however many
        // sounds match: selector 1 matches four sounds and still gives 1.
        EXPECT_EQ(SoundManager::IsPlaying(c.selector), c.matched.empty() ? 0 : 1);
    }

    // Stopping nothing, then everything, at once.
    SoundManager::Stop(0x80000001u, 0.0f);
    for (cSoundObj* s : Sounds(bank))
        EXPECT_TRUE(s->IsAlive());
    SoundManager::Stop(1, 0.0f);
    // With a fade time of zero the stop request reaches the player within the Stop call itself,
    // with no update in between.
    for (cSoundObj* s : Sounds(bank))
        EXPECT_TRUE(s->Player()->IsStopRequested());
    EXPECT_EQ(SoundManager::IsPlaying(1), 0);
    // A stopped sound drops out of IsPlaying and CountSounds at once, although its object stays in
    // the bank's list until an update deletes it. Code that walks the list must therefore expect
    // sounds that no longer count.
    EXPECT_EQ(SoundManager::CountSounds(), 0);
}

TEST_F(SoundManagerTest, IdsComeFromTheRequestOrTheCounter)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1)});
    ASSERT_NE(bank, nullptr);
    // The counter hands out 256 first, which keeps generated ids clear of the small selector
    // values such as 0, 1, 2 and 4. A request that brings its own id does not use up a counter
    // value, so 0x5000 is followed by 258 and not 259.
    EXPECT_EQ(Play("em0030", 1), 256u);
    EXPECT_EQ(Play("em0030", 1), 257u);
    SoundPlayParam p;
    p.soundId = 0x5000;
    EXPECT_EQ(SoundManager::Play("em0030", 1, p), 0x5000u);
    EXPECT_EQ(Play("em0030", 1), 258u);
}

// A new sound's counter is the previous sound's counter minus the interval, and each update raises
// it by one. The first sound stands at 1 after one update, so the second starts at 1 - 10 = -9. A
// sound waits, with its player paused, while its counter is below zero.
TEST_F(SoundManagerTest, RetriggerIntervalSpacesStartsOverFrames)
{
    fixtures::SdxCue spaced = CueOf(1);
    spaced.interval = 10;
    cSoundBank* bank = Bank("em0030", {spaced});
    ASSERT_NE(bank, nullptr);

    const std::uint32_t first = Play("em0030", 1);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(SoundOf(bank, first)->PauseBits(), 0u);
    EXPECT_EQ(SoundOf(bank, first)->SpacingCounter(), 0);
    SoundManager::Update();

    // One frame later: held until the interval has passed (9 frames).
    const std::uint32_t second = Play("em0030", 1);
    ASSERT_NE(second, 0u);
    cSoundObj* s2 = SoundOf(bank, second);
    EXPECT_EQ(s2->SpacingCounter(), -9);
    EXPECT_EQ(s2->PauseBits(), cSoundObj::kSpacingWait);
    EXPECT_TRUE(s2->Player()->IsPauseRequested());
    SoundManager::Update();

    // The third request waits behind the second.
    const std::uint32_t third = Play("em0030", 1);
    ASSERT_NE(third, 0u);
    // The second sound has moved from -9 to -8 by now, and the third starts a whole interval
    // behind it: -8 - 10 = -18. Waiting sounds thus queue up one interval apart instead of all
    // starting together.
    EXPECT_EQ(SoundOf(bank, third)->SpacingCounter(), -18);

    for (int i = 0; i < 8; ++i)
        SoundManager::Update();
    EXPECT_EQ(s2->SpacingCounter(), 0);
    EXPECT_EQ(s2->PauseBits(), 0u);
    EXPECT_FALSE(s2->Player()->IsPauseRequested());
    // The eight updates bring the second sound from -8 to 0 and the third only from -18 to -10, so
    // the third is still waiting.
    EXPECT_NE(SoundOf(bank, third)->PauseBits() & cSoundObj::kSpacingWait, 0u);
}

TEST_F(SoundManagerTest, SpacingRefusesMarginsBelowThirty)
{
    struct Case {
        std::uint8_t interval;
        bool starts;
    };
    // No update runs between the two requests, so the second one would start at minus the
    // interval. A wait of 30 frames is accepted, at -30, and one of 31 is refused, at -31, with
    // Play returning 0 and not an id.
    const Case cases[] = {{30, true}, {31, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        fixtures::SdxCue spaced = CueOf(1);
        spaced.interval = c.interval;
        // Each case gets a bank of its own, so no earlier case's sounds affect the spacing. Adding
        // 10 keeps the number at two digits, which gives em0040, em0041 and em0011.
        const std::string name = "em00" + std::to_string(c.interval + 10);
        ASSERT_NE(Bank(name, {spaced}), nullptr);
        ASSERT_NE(Play(name.c_str(), 1), 0u);
        EXPECT_EQ(Play(name.c_str(), 1) != 0, c.starts);
    }
}

TEST_F(SoundManagerTest, LiveLimitRefusesAllButLoops)
{
    ASSERT_NE(Bank("em0030", {CueOf(0, 0x40), CueOf(1)}), nullptr);
    struct Case {
        int live;
        bool plainStarts;
    };
    // The limit is tested against the count before the new sound is added: at 140 a plain cue
    // still starts, at 141 it is refused. A cue with the loop flag starts even at 500.
    const Case cases[] = {{139, true}, {140, true}, {141, false}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        // CountPlaying(0, n) sets the count outright, which discards whatever the starts of the
        // previous case added to it.
        SoundEnv::CountPlaying(0, c.live);
        EXPECT_EQ(Play("em0030", 1) != 0, c.plainStarts);
        EXPECT_NE(Play("em0030", 0), 0u);
    }
    // Each start raises the count.
    SoundEnv::CountPlaying(0, 140);
    EXPECT_NE(Play("em0030", 1), 0u);
    EXPECT_EQ(SoundEnv::GetPlayingCount(), 141);
    // The start just before took the count from 140 to 141, so the same request is now refused
    // without the test touching the count again.
    EXPECT_EQ(Play("em0030", 1), 0u);
}

TEST_F(SoundManagerTest, EventClassCuesAreRefusedWhileTheGameSaysSo)
{
    // Flag 0x2000 puts cue 1 in the refused class; cue 2 lacks it and starts while the hook says
    // to refuse. The hook is asked at each request, so clearing refuse_ lets the very next one
    // through.
    ASSERT_NE(Bank("em0030", {CueOf(1, 0x2000), CueOf(2)}), nullptr);
    refuse_ = true;
    EXPECT_EQ(Play("em0030", 1), 0u);
    EXPECT_NE(Play("em0030", 2), 0u);
    refuse_ = false;
    EXPECT_NE(Play("em0030", 1), 0u);
}

// Starting a sound of stop group 5 fades out the sounds of lower groups in every bank. Group 0 is
// exempt, and so are groups equal to or above the new one: of 6, 5, 4, 3, 2, 1, 0 and -1, the
// sounds of 4, 3, 2, 1 and -1 go.
TEST_F(SoundManagerTest, StopGroupStopsLowerGroupsOverTenFrames)
{
    std::vector<fixtures::SdxCue> cues;
    // Played in this order no start stops an earlier one.
    const std::int16_t groups[] = {6, 5, 4, 3, 2, 1, 0, -1};
    for (std::uint32_t i = 0; i < 8; ++i) {
        fixtures::SdxCue c = CueOf(i);
        c.stopGroup = groups[i];
        cues.push_back(c);
    }
    fixtures::SdxCue trigger = CueOf(20);
    trigger.stopGroup = 5;
    cues.push_back(trigger);
    cSoundBank* bank = Bank("em0030", cues);
    ASSERT_NE(bank, nullptr);
    // A second bank's sounds count too.
    fixtures::SdxCue other = CueOf(0);
    other.stopGroup = 2;
    cSoundBank* second = Bank("em0040", {other});
    ASSERT_NE(second, nullptr);
    std::uint32_t ids[8];
    for (std::int32_t i = 0; i < 8; ++i)
        ids[i] = Play("em0030", i);
    const std::uint32_t otherId = Play("em0040", 0);
    ASSERT_NE(Play("em0030", 20), 0u);

    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(groups[i]);
        cSoundObj* s = SoundOf(bank, ids[i]);
        // Group -1 is below 5 and is not 0, so it is stopped like 1 to 4. Only the exact value 0
        // opts out, not everything from zero down.
        const bool stops = groups[i] != 0 && groups[i] < 5;
        EXPECT_EQ((s->Options() & cSoundObj::kStopAtZero) != 0, stops);
        // At this point the sounds only carry a fade to zero and the stop-at-zero option. The
        // player is not asked to stop until the fade has run out during the updates.
        EXPECT_FALSE(s->Player()->IsStopRequested());
        if (stops) {
            EXPECT_EQ(s->VolumeFader().GetTarget(), 0.0f);
            EXPECT_FLOAT_EQ(s->VolumeFader().Remaining(), 10.0f);
        }
    }
    EXPECT_NE(SoundOf(second, otherId)->Options() & cSoundObj::kStopAtZero, 0u);
    // Ten frames later the faded sounds are asked to stop.
    for (int i = 0; i < 11; ++i)
        SoundManager::Update();
    // ids[2] is the sound of group 4, the highest group that is stopped, and ids[1] is that of
    // group 5, the lowest that is spared for being level with the trigger. Together they mark the
    // edge of the rule.
    EXPECT_TRUE(SoundOf(bank, ids[2])->Player()->IsStopRequested());
    EXPECT_FALSE(SoundOf(bank, ids[1])->Player()->IsStopRequested());
}

TEST_F(SoundManagerTest, RoomNameFollowsTheRoomAndTheVoiceLanguage)
{
    // The application flags and the checkpoint's room are global and the rig's TearDown does not
    // reset them, so this test puts the room back and clears the bit at its end.
    AppFlags().fetch_or(0x1000);
    const int savedRoom = gGameProgress.checkpoint.areaRoom;
    gGameProgress.checkpoint.areaRoom = 0x123;
    struct Case {
        int language;
        std::vector<std::string> banks;
        const char* found;
    };
    // The name "room" resolves to "r" plus the room number in hexadecimal, here r123. Language 0
    // accepts only the name with the _jp ending and does not fall back to r123. Language 1 accepts
    // either name, so the order in which the banks were registered decides.
    const Case cases[] = {
        {0, {"r123", "r123_jp"}, "r123_jp"},
        {1, {"r123", "r123_jp"}, "r123"},
        // The first bank in the list that matches.
        {1, {"r123_jp", "r123"}, "r123_jp"},
        {1, {"r123_jp"}, "r123_jp"},
        {0, {"r123"}, nullptr},
        {1, {"r124"}, nullptr},
        {0, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Emptying the bank list first matters because the look-up depends on registration order:
        // a bank left from the previous case would be found before the new ones.
        SoundManager::Shutdown();
        for (const std::string& b : c.banks)
            ASSERT_NE(Bank(b, {CueOf(1)}, SdxTable::kRoom), nullptr);
        SoundManager::SetVoiceLanguage(c.language);
        cSoundBank* bank = SoundManager::FindBank("room");
        if (c.found == nullptr) {
            EXPECT_EQ(bank, nullptr);
            EXPECT_EQ(Play("room", 1), 0u);
        } else {
            ASSERT_NE(bank, nullptr);
            EXPECT_STREQ(bank->Name(), c.found);
            EXPECT_NE(Play("room", 1), 0u);
        }
    }
    // Three digits at least, more when the room needs them.
    for (const auto& [room, name] : {std::pair{0x5, "r005"}, std::pair{0x1a00, "r1a00"}}) {
        SoundManager::Shutdown();
        ASSERT_NE(Bank(name, {CueOf(1)}, SdxTable::kRoom), nullptr);
        // The last case above left the language at 0, under which only a bank ending in _jp would
        // answer to "room". The names in this loop have no such ending.
        SoundManager::SetVoiceLanguage(1);
        gGameProgress.checkpoint.areaRoom = room;
        cSoundBank* bank = SoundManager::FindBank("room");
        ASSERT_NE(bank, nullptr) << name;
        EXPECT_STREQ(bank->Name(), name);
    }
    gGameProgress.checkpoint.areaRoom = savedRoom;
    AppFlags().fetch_and(~0x1000u);
}

TEST_F(SoundManagerTest, RemapRedirectsVoiceCuesOnlyForLanguageZero)
{
    struct Case {
        const char* bank;
        std::int32_t cue;
        int language;
        std::int32_t played;
    };
    // A redirected cue is played 1000 higher, so cue 30 of et0024 becomes 1030. It takes the right
    // bank and the right cue: 31 in the same bank stays 31, and an empty bank name changes
    // nothing. Language 1 leaves the cues alone, while language 2 redirects wp0033 just as
    // language 0 does.
    const Case cases[] = {
        {"et0024", 30, 0, 1030}, {"et0024", 31, 0, 31},    {"et0024", 30, 1, 30},   {"et00", 35, 0, 1035},
        {"em0600", 355, 0, 1355}, {"wp0033", 35, 0, 1035}, {"wp0033", 35, 2, 1035}, {"em0600", 355, 1, 355},
        {"et002c", 30, 0, 1030}, {"", 30, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " " + std::to_string(c.cue));
        SoundManager::SetVoiceLanguage(c.language);
        EXPECT_EQ(SoundManager::RemapCue(c.bank, c.cue), c.played);
    }
    // A request lands on the redirected cue of the same bank.
    cSoundBank* bank = Bank("et0024", {CueOf(30), CueOf(1030)});
    ASSERT_NE(bank, nullptr);
    SoundManager::SetVoiceLanguage(0);
    EXPECT_EQ(SoundOf(bank, Play("et0024", 30))->Cue(), 1030);
    SoundManager::SetVoiceLanguage(1);
    EXPECT_EQ(SoundOf(bank, Play("et0024", 30))->Cue(), 30);
}

TEST_F(SoundManagerTest, CueQueriesAnswerTheirDefaultsWithoutABankOrCue)
{
    fixtures::SdxCue far = CueOf(1, 0x40);
    // The distance differs from the default of 10, so the later check can tell a value read from
    // the record from the fallback answer.
    far.maxDistance = 25.0f;
    ASSERT_NE(Bank("em0030", {far}), nullptr);
    struct Case {
        const char* bank;
        std::int32_t cue;
    };
    // No bank; past the index (its count is 2); an 0xFFFF entry; negative.
    const Case missing[] = {{"em9999", 1}, {"em0030", 2}, {"em0030", 0}, {"em0030", -1}, {"em0030", 5000}};
    for (const Case& c : missing) {
        SCOPED_TRACE(std::string(c.bank) + " " + std::to_string(c.cue));
        EXPECT_EQ(SoundManager::GetMaxDistance(c.bank, c.cue), 10.0f);
        EXPECT_EQ(SoundManager::GetPlayedFrames(c.bank, c.cue), -1);
        EXPECT_EQ(SoundManager::GetPlayedMs(c.bank, c.cue), -1.0f);
        EXPECT_EQ(SoundManager::CueExists(c.bank, c.cue), 0);
        EXPECT_EQ(SoundManager::IsLoopCue(c.bank, c.cue), 0);
        // Zero here does not mean that the name was found. The query answers 1 only when the
        // record exists and the sheet lacks its name, so a missing bank or cue also gives 0.
        EXPECT_EQ(SoundManager::IsCueNameMissing(c.bank, c.cue), 0);
        EXPECT_EQ(SoundManager::IsCueHeld(c.bank, c.cue), 0);
        EXPECT_EQ(SoundManager::IsCuePrepared(c.bank, c.cue), 0);
        EXPECT_EQ(SoundManager::IsCuePlaying(c.bank, c.cue), 0);
        EXPECT_EQ(Play(c.bank, c.cue), 0u);
    }
    EXPECT_EQ(SoundManager::GetMaxDistance("em0030", 1), 25.0f);
    EXPECT_EQ(SoundManager::CueExists("em0030", 1), 1);
    EXPECT_EQ(SoundManager::IsLoopCue("em0030", 1), 1);
    // The record's name "cue1" is not a cue name of the sheet.
    EXPECT_EQ(SoundManager::IsCueNameMissing("em0030", 1), 1);
    EXPECT_EQ(SoundManager::IsCuePlaying("em0030", 1), 0);
    SoundPlayParam held;
    // A held sound already exists, has an id and counts as playing, but does not run until
    // StartPrepared releases it. That call returns the id of the released sound, or 0 when there
    // is none to release.
    held.flags = SoundPlayParam::kStartHeld;
    const std::uint32_t id = SoundManager::Play("em0030", 1, held);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SoundManager::IsCuePlaying("em0030", 1), 1);
    EXPECT_EQ(SoundManager::IsCueHeld("em0030", 1), 1);
    EXPECT_EQ(SoundManager::StartPrepared("em0030", 1), id);
    EXPECT_EQ(SoundManager::IsCueHeld("em0030", 1), 0);
    EXPECT_EQ(SoundManager::StartPrepared("em0030", 2), 0u);
    // A known sound that has not advanced yet answers 0.0, while an unknown id answers -1.0, so
    // callers must not treat the two alike.
    EXPECT_EQ(SoundManager::GetPlayedMsById(id), 0.0);
    EXPECT_EQ(SoundManager::GetPlayedMsById(id + 1), -1.0);
    // Several cues at once answer as one query each would.
    const std::int32_t cues[] = {1, 2, -1};
    // The 7s are a value no query here returns, so an entry the call failed to write would show
    // up.
    std::int32_t frames[3] = {7, 7, 7};
    SoundManager::GetPlayedFramesOf("em0030", cues, 3, frames);
    EXPECT_EQ(frames[0], SoundManager::GetPlayedFrames("em0030", 1));
    EXPECT_EQ(frames[1], -1);
    EXPECT_EQ(frames[2], -1);
    SoundManager::GetPlayedFramesOf("em9999", cues, 3, frames);
    // frames[1] and frames[2] already hold -1 from the call before, so only frames[0] is worth
    // checking here.
    EXPECT_EQ(frames[0], -1) << "no bank";
}

TEST_F(SoundManagerTest, ChainsStartTogetherAndALoopingChainEnds)
{
    fixtures::SdxCue head = CueOf(2);
    head.chainedCue = 1;
    fixtures::SdxCue self = CueOf(5, 0x40);
    self.chainedCue = 5;
    fixtures::SdxCue missing = CueOf(6);
    missing.chainedCue = 40;
    cSoundBank* bank = Bank("em0030", {CueOf(1), head, self, missing});
    ASSERT_NE(bank, nullptr);
    const std::uint32_t id = Play("em0030", 2);
    ASSERT_NE(id, 0u);
    std::vector<cSoundObj*> sounds = Sounds(bank);
    ASSERT_EQ(sounds.size(), 2u);
    // The id returned by Play belongs to the head, which is first in the list. The chained sound
    // comes after it under its own entry.
    EXPECT_EQ(sounds[0]->Id(), id);
    EXPECT_EQ(sounds[0]->Cue(), 2);
    EXPECT_EQ(sounds[1]->Cue(), 1);

    // A cue chained to itself starts a bounded number of copies, also
    // when each link echoes twice.
    EXPECT_NE(Play("em0030", 5), 0u);
    const std::size_t after = Sounds(bank).size();
    // Two sounds remain from the first chain. The self-chained cue adds 16 and then stops, so the
    // total is 18 and a cycle in the table cannot recurse without end.
    EXPECT_EQ(after, 2u + 16u);
    SoundManager::Shutdown();
    fixtures::SdxCue echo = CueOf(600, 0x40);
    echo.chainedCue = 600;
    cSoundBank* voices = Bank("pl0023", {echo});
    ASSERT_NE(voices, nullptr);
    echoes_ = 2;
    EXPECT_NE(Play("pl0023", 600), 0u);
    // The bound of 16 covers the echoes as well: with two companions the request still ends at 16
    // sounds and does not multiply the chain.
    EXPECT_EQ(Sounds(voices).size(), 16u);
    SoundManager::Shutdown();
    bank = Bank("em0030", {CueOf(1), head, self, missing});
    ASSERT_NE(bank, nullptr);
    // A chain to a missing cue starts the head alone.
    EXPECT_NE(Play("em0030", 6), 0u);
    // echoes_ is still 2 here, yet a single sound starts: em0030 is not among the banks that echo,
    // and the missing cue 40 adds nothing without failing the head.
    EXPECT_EQ(Sounds(bank).size(), 1u);
}

TEST_F(SoundManagerTest, PlayerVoicesEchoWithTheCompanions)
{
    struct Case {
        const char* bank;
        int companions;
        std::vector<float> volumes;
        std::vector<float> delays;
    };
    // Each companion adds one more sound at 0.71 times the previous volume and 15 frames later, so
    // the second echo has 0.71 * 0.71 = 0.5041 and a delay of 30. The bank name decides whether
    // this happens: pl0010 gets no echo even with two companions.
    const Case cases[] = {
        {"pl0023", 0, {1.0f}, {0.0f}},
        {"pl0023", 1, {1.0f, 0.71f}, {0.0f, 15.0f}},
        {"pl0020", 2, {1.0f, 0.71f, 0.71f * 0.71f}, {0.0f, 15.0f, 30.0f}},
        {"pl0010", 2, {1.0f}, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " " + std::to_string(c.companions));
        SoundManager::Shutdown();
        // Whatever cue was asked for, the echoes play cue 600, so the bank must hold it beside cue
        // 3.
        cSoundBank* bank = Bank(c.bank, {CueOf(3), CueOf(600)});
        ASSERT_NE(bank, nullptr);
        echoes_ = c.companions;
        ASSERT_NE(Play(c.bank, 3), 0u);
        std::vector<cSoundObj*> sounds = Sounds(bank);
        ASSERT_EQ(sounds.size(), c.volumes.size());
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(sounds[i]->Cue(), i == 0 ? 3 : 600);
            EXPECT_FLOAT_EQ(sounds[i]->VolumeFader().Get(), c.volumes[i]);
            EXPECT_FLOAT_EQ(sounds[i]->Delay(), c.delays[i]);
        }
    }
}

TEST_F(SoundManagerTest, RegistrationChecksTheBlockWithinItsMemberSize)
{
    Bytes& good = Table("em0030", {CueOf(1)});
    const std::uint32_t size = static_cast<std::uint32_t>(good.size());
    EXPECT_EQ(SoundManager::Register(good.data(), size, SdxTable::kObject), 1);
    // Registering the same block again succeeds but adds no second bank, so the count stays at 1
    // and a single Unregister removes it.
    EXPECT_EQ(SoundManager::Register(good.data(), size, SdxTable::kObject), 1);
    EXPECT_EQ(SoundManager::CountBanks(), 1);
    SoundManager::Unregister(good.data());
    EXPECT_EQ(SoundManager::CountBanks(), 0);

    struct Case {
        const char* what;
        std::uint32_t size;
    };
    // The bytes are the same complete table each time and only the size passed in shrinks. The
    // check must therefore go by that size and not by what the table says about itself, or these
    // cases would register.
    const Case cut[] = {{"header only", 0x2c}, {"no pack", size / 2}, {"empty", 0}};
    for (const Case& c : cut) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SoundManager::Register(good.data(), c.size, SdxTable::kObject), 0);
        EXPECT_EQ(SoundManager::CountBanks(), 0);
    }
    EXPECT_EQ(SoundManager::Register(nullptr, 100, SdxTable::kObject), 0);
    Bytes bad = good;
    float v = 3.5f;
    std::memcpy(bad.data() + kSdxVersion, &v, 4);
    EXPECT_EQ(SoundManager::Register(bad.data(), size, SdxTable::kObject), 0);
}

TEST_F(SoundManagerTest, ObjectAndRoomBanksComeFromTheirPacks)
{
    Bytes& en = Table("em0030", {CueOf(1)});
    Bytes& jp = Table("em0030_jp", {CueOf(1)});
    const Bytes both = BuildDat({{"em0030", "sdx", en}, {"em0030_jp", "sdx", jp}, {"x", "wmb", Bytes(16, 0)}});
    const Bytes one = BuildDat({{"em0030", "sdx", en}});
    const Bytes none = BuildDat({{"x", "wmb", Bytes(16, 0)}});
    struct Case {
        const Bytes* pack;
        int language;
        int result;
        const char* bank;
    };
    // Language 0 takes the _jp table when the pack has one and otherwise the plain one. A pack
    // without a table still gives 1 while adding no bank, so the result alone does not tell
    // whether a bank exists.
    const Case cases[] = {
        {&both, 0, 1, "em0030_jp"}, {&both, 1, 1, "em0030"}, {&one, 0, 1, "em0030"}, {&none, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SoundManager::Shutdown();
        SoundManager::SetVoiceLanguage(c.language);
        const cDatPack pack(c.pack->data(), static_cast<std::uint32_t>(c.pack->size()));
        EXPECT_EQ(SoundManager::RegisterObjectBank(pack, SdxTable::kObject), c.result);
        if (c.bank == nullptr) {
            EXPECT_EQ(SoundManager::CountBanks(), 0);
            continue;
        }
        ASSERT_EQ(SoundManager::CountBanks(), 1);
        EXPECT_STREQ(SoundManager::BankAt(0)->Name(), c.bank);
        SoundManager::UnregisterObjectBank(pack);
        // Unregistering by pack leaves the _jp bank in place when the pack holds both tables, so
        // one bank remains in the first case and none in the others.
        EXPECT_EQ(SoundManager::CountBanks(), c.language == 0 && c.pack == &both ? 1 : 0);
    }

    // Room packs: none without a table; an "r000" pair registers both.
    SoundManager::Shutdown();
    SoundManager::SetVoiceLanguage(0);
    const cDatPack empty(none.data(), static_cast<std::uint32_t>(none.size()));
    // Unlike the object call, the room call answers 0 for a pack without a table. Such a pack
    // still counts as idle, since none of its banks has a sound.
    EXPECT_EQ(SoundManager::RegisterRoomBanks(empty), 0);
    EXPECT_EQ(SoundManager::RoomBanksIdle(empty), 1);
    Bytes& r0 = Table("r000", {CueOf(1)});
    Bytes& r0b = Table("r000b", {CueOf(1)});
    const Bytes pair = BuildDat({{"r000", "sdx", r0}, {"r000b", "sdx", r0b}});
    const cDatPack roomPack(pair.data(), static_cast<std::uint32_t>(pair.size()));
    EXPECT_EQ(SoundManager::RegisterRoomBanks(roomPack), 1);
    EXPECT_EQ(SoundManager::CountBanks(), 2);
    ASSERT_NE(Play("r000b", 1), 0u);
    // One sound in the second bank is enough to make the whole pack busy, so the idle query looks
    // at both banks of the pair.
    EXPECT_EQ(SoundManager::RoomBanksIdle(roomPack), 0);
    SoundManager::ReleaseRoomBanks(roomPack);
    // Disabled: nothing starts; the stopped sound goes at the update.
    EXPECT_EQ(Play("r000", 1), 0u);
    EXPECT_EQ(SoundManager::CountSounds(), 0);
    SoundManager::UnregisterRoomBanks(roomPack);
    EXPECT_EQ(SoundManager::CountBanks(), 0);
}

TEST_F(SoundManagerTest, SceneEndKeepsTheCommonBanksAndTheirKeptSounds)
{
    cSoundBank* core = Bank("core", {CueOf(20, 0x800), CueOf(21)}, SdxTable::kCommon);
    // et1300 is registered with the rig's default kind, kObject, and still outlives the scene,
    // whereas em0030 of the same kind goes. Flag 0x800 marks a cue whose sound may play on.
    cSoundBank* et = Bank("et1300", {CueOf(20, 0x800)});
    ASSERT_NE(core, nullptr);
    ASSERT_NE(et, nullptr);
    ASSERT_NE(Bank("em0030", {CueOf(1)}), nullptr);
    const std::uint32_t kept = Play("core", 20);
    const std::uint32_t dropped = Play("core", 21);
    SoundPlayParam held;
    held.flags = SoundPlayParam::kStartHeld;
    const std::uint32_t keptButHeld = SoundManager::Play("et1300", 20, held);
    ASSERT_NE(Play("em0030", 1), 0u);
    SoundManager::EndScene();
    ASSERT_EQ(SoundManager::CountBanks(), 2);
    EXPECT_EQ(SoundManager::FindBank("em0030"), nullptr);
    EXPECT_TRUE(SoundOf(core, kept)->IsAlive());
    // The dropped sound is still in the list, just no longer alive; deleting it is left to a later
    // update. The held sound ends too, although its cue carries 0x800, because it had not been
    // started.
    EXPECT_FALSE(SoundOf(core, dropped)->IsAlive());
    EXPECT_FALSE(SoundOf(et, keptButHeld)->IsAlive());
}

TEST_F(SoundManagerTest, UpdateDeletesEndedSoundsAndPausesOutOfFocus)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1)});
    ASSERT_NE(bank, nullptr);
    const std::uint32_t a = Play("em0030", 1);
    const std::uint32_t b = Play("em0030", 1);
    background_ = true;
    SoundManager::Update();
    for (cSoundObj* s : Sounds(bank))
        EXPECT_NE(s->PauseBits() & cSoundObj::kFocusPause, 0u);
    background_ = false;
    SoundManager::Update();
    for (cSoundObj* s : Sounds(bank))
        EXPECT_EQ(s->PauseBits() & cSoundObj::kFocusPause, 0u);

    SoundManager::Stop(a, 0.0f);
    // The runtime frames end the stopped player; the update then deletes it.
    for (int i = 0; i < 4 && SoundOf(bank, a) != nullptr; ++i) {
        Frame();
        SoundManager::Update();
    }
    EXPECT_EQ(SoundOf(bank, a), nullptr);
    // Both sounds play the same cue, and the stop was given by id, so the second must survive the
    // deletion of the first.
    EXPECT_NE(SoundOf(bank, b), nullptr);
}

TEST_F(SoundManagerTest, RoomVolumeDimsOneRoomForNewSounds)
{
    ASSERT_NE(Bank("em0030", {CueOf(1)}), nullptr);
    AppFlags().fetch_or(0x1000);
    const int savedRoom = gGameProgress.checkpoint.areaRoom;
    struct Case {
        int room;
        float scale;
    };
    const Case cases[] = {{0x1a0, 0.8912509f}, {0x123, 1.0f}, {0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        gGameProgress.checkpoint.areaRoom = c.room;
        // The scale is worked out here and taken over by sounds started afterwards, so this call
        // has to come between the room change and Play. Leaving room 0x1a0 sets it back to 1.
        SoundManager::UpdateRoomVolume();
        EXPECT_NEAR(SoundEnv::GetSeMasterScale(), c.scale, 1e-6f);
        cSoundObj* s = SoundOf(SoundManager::FindBank("em0030"), Play("em0030", 1));
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->Volume(), c.scale, 1e-6f);
    }
    gGameProgress.checkpoint.areaRoom = savedRoom;
    AppFlags().fetch_and(~0x1000u);
    SoundEnv::SetSeMasterScale(1.0f);
}

TEST_F(SoundManagerTest, AnEndedSoundRestoresTheMixWhenAsked)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1), CueOf(2)});
    ASSERT_NE(bank, nullptr);
    const std::uint32_t restoring = Play("em0030", 1);
    const std::uint32_t plain = Play("em0030", 2);
    SoundManager::SetRestoreOnEnd("em0030", 1, 20.0f, 5.0f);
    // Naming a bank that is not registered is allowed and changes nothing.
    SoundManager::SetRestoreOnEnd("em9999", 1, 20.0f, 5.0f);
    EXPECT_NE(SoundOf(bank, restoring)->Options() & cSoundObj::kRestoreOnEnd, 0u);
    EXPECT_EQ(SoundOf(bank, plain)->Options() & cSoundObj::kRestoreOnEnd, 0u);
    for (int k = 0; k < 4; ++k)
        SoundMix::Fader(SoundMix::MixFaderA(k)).Set(0.25f);
    // The plain sound has to end first: its deletion must leave the faders at 0.25, which could
    // not be seen once the other sound had sent them back to 1.
    SoundManager::Stop(plain, 0.0f);
    for (int i = 0; i < 10 && SoundOf(bank, plain) != nullptr; ++i) {
        Frame();
        SoundManager::Update();
    }
    ASSERT_EQ(SoundOf(bank, plain), nullptr);
    EXPECT_EQ(SoundMix::Fader(SoundMix::MixFaderA(0)).GetTarget(), 0.25f);
    SoundManager::Stop(restoring, 0.0f);
    for (int i = 0; i < 10 && SoundOf(bank, restoring) != nullptr; ++i) {
        Frame();
        SoundManager::Update();
    }
    ASSERT_EQ(SoundOf(bank, restoring), nullptr);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SoundMix::Fader(SoundMix::MixFaderA(k)).GetTarget(), 1.0f);
        EXPECT_EQ(SoundMix::Fader(SoundMix::MixFaderA(k)).GetDelay(), 5);
        // The remaining time includes the delay: 5 frames of waiting plus 20 of fading make 25.
        EXPECT_FLOAT_EQ(SoundMix::Fader(SoundMix::MixFaderA(k)).Remaining(), 25.0f);
    }
}

TEST_F(SoundManagerTest, StartupFailsWithoutTheCoreWaveBank)
{
    EXPECT_FALSE(SoundManager::Startup());
    EXPECT_FALSE(SoundManager::IsStarted());
    EXPECT_EQ(SoundManager::CoreBinder(), nullptr);
}

// Requests on one thread link sounds and walk the lists while the update on
// another steps sounds and deletes those that ended: the update takes the
// lock. Frames as in the game: the runtime frame (which publishes the ended
// players) while no worker runs, then the worker's update beside requests.
TEST_F(SoundManagerTest, UpdateAndRequestsRunOnTwoThreads)
{
    // The start-up fails here for want of a core wave bank, yet banks still register and play
    // afterwards.
    EXPECT_FALSE(SoundManager::Startup());
    cSoundBank* bank = Bank("em0030", {CueOf(1), CueOf(2, 0x40)});
    ASSERT_NE(bank, nullptr);
    constexpr int kFrames = 120;
    std::atomic<int> go{0};
    std::atomic<int> done{0};
    std::thread worker([&] {
        for (int f = 1; f <= kFrames; ++f) {
            // The worker waits until the main thread has finished runtime frame f. Storing go also
            // makes that frame's effects visible to it, and done does the same for the update in
            // the other direction, so Frame and Update never overlap.
            while (go.load() < f)
                std::this_thread::yield();
            SoundManager::Update();
            done.store(f);
        }
    });
    for (int f = 1; f <= kFrames; ++f) {
        Frame();
        go.store(f);
        for (int i = 0; i < 30; ++i) {
            const std::uint32_t id = Play("em0030", 1 + i % 2);
            // The id is 0 when a request is refused, and selector 0 matches no sound, so the stop
            // needs no check.
            SoundManager::Stop(id, 0.0f);
            SoundManager::IsPlaying(SoundManager::kSelectAll);
        }
        while (done.load() < f)
            std::this_thread::yield();
    }
    worker.join();
    // Sounds stopped beside the last update still have to end and be deleted, so a few more frames
    // run on this thread, after the join, before the list is expected to be empty.
    for (int i = 0; i < 6; ++i) {
        Frame();
        SoundManager::Update();
    }
    EXPECT_EQ(SoundManager::CountSounds(), 0);
    EXPECT_EQ(bank->FirstSound(), nullptr);
}

} // namespace

// The start-up on a game folder: the core wave bank is found through the
// binder slots and the settings register through its binder.
namespace {

class SoundManagerStartupTest : public soundtest::cSoundManagerTest {
protected:
    // The game folder: the settings, and the core wave bank or another.
    virtual const char* WaveBank() const { return "se/core.awb"; }
    // The file system starts first, as at the application's start-up.
    void SetUp() override
    {
        // SetUp runs after construction, so this virtual call reaches a derived class's WaveBank.
        // The bank is only 64 filler bytes: the start-up looks for the file and does not need
        // valid waves in it.
        ASSERT_TRUE(dir_.AddFile(WaveBank(), std::string(64, 'w')));
        ASSERT_TRUE(dir_.AddFile("se/core.acf", BuildAcf(AcfSampleSpec())));
        ASSERT_TRUE(heap_.Create(64u << 20));
        ASSERT_EQ(Hw::SetDataPath(dir_.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(&heap_), 1);
        criFs_SetDataFolder(dir_.Root().c_str());
        soundtest::cSoundManagerTest::SetUp();
    }
    // The steps undo SetUp in reverse: the manager goes while the file system still runs, and the
    // heap goes last because the file system was started on it.
    void TearDown() override
    {
        soundtest::cSoundManagerTest::TearDown();
        Hw::FileSystemShutdown();
        criFs_SetDataFolder(nullptr);
        heap_.Destroy();
    }

    fixtures::WorkingDirectoryGuard cwd_;
    Hw::cHeapSystem heap_;
    fixtures::DataDirBuilder dir_;
};

// The settings file is still written, so the missing core wave bank is the only difference from
// the start-up that succeeds.
class SoundManagerNoCoreBankTest : public SoundManagerStartupTest {
protected:
    const char* WaveBank() const override { return "se/other.awb"; }
};

TEST_F(SoundManagerStartupTest, FindsTheCoreWaveBankAndRegistersTheSettings)
{
    ASSERT_TRUE(SoundManager::Startup()) << messages_->Text();
    EXPECT_TRUE(SoundManager::IsStarted());
    // The bank lies as a plain file in the data folder, so the search must end at the loose slot
    // and not at an archive's.
    EXPECT_EQ(Hw::FindArchiveSlotFor(SoundManager::kCoreWaveBank), Hw::GetLooseSlot());
    EXPECT_EQ(AcfRegistrationKind(), kAcfFromFile);
    // Banks register and play after the start-up, under the lock.
    ASSERT_NE(Bank("em0030", {CueOf(1)}), nullptr);
    EXPECT_NE(Play("em0030", 1), 0u);
    SoundManager::Update();
    EXPECT_EQ(SoundManager::CountSounds(), 1);
}

TEST_F(SoundManagerNoCoreBankTest, ADataFolderWithoutTheCoreWaveBankFails)
{
    EXPECT_FALSE(SoundManager::Startup());
    EXPECT_FALSE(SoundManager::IsStarted());
    // se/core.acf is present in the folder, so this shows that a failed search for the wave bank
    // leaves the settings unregistered.
    EXPECT_EQ(AcfRegistrationKind(), kAcfNotRegistered);
}

} // namespace
