// Sequences through AtomEx players: which tracks a sequence chooses, loops,
// block transitions, the speed of a sequence, cue limits, and the
// sequencer's and playback pools all returned once the cues end.

#include "CueHarness.h"
#include "cue/BeatSync.h"
#include "cue/CueParameterPool.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/Sequencer.h"

#include <functional>
#include <ostream>

using namespace cuetest;
using namespace fixtures;

namespace {

// Track i of the sheet plays wave i once.
void NoteTracks(AcbSpec& s, int tracks)
{
    for (int i = 0; i < tracks; ++i) {
        s.commands.push_back(AcbCommands({{2000, AcbNote(1, static_cast<std::uint16_t>(i))}}));
        s.tracks.push_back(AcbTrackOf(static_cast<std::uint16_t>(s.commands.size() - 1)));
    }
}

struct cSequenceCase {
    const char* name;
    std::function<void(AcbSpec&)> build;
    // The waves of each start (each start then runs 40 passes of 10 ms).
    std::vector<std::vector<int>> waves;
    const char* message = nullptr;
};

class CueSequence : public cCueTest {
protected:
    struct cPools {
        std::int32_t infos, blocks[3], tracks, items, actions, playbacks, sounds, beats, hierarchy, playing, parameters;
        bool operator==(const cPools&) const = default;
        friend void PrintTo(const cPools& p, std::ostream* os)
        {
            *os << "infos " << p.infos << ", blocks " << p.blocks[0] << '/' << p.blocks[1] << '/' << p.blocks[2]
                << ", tracks " << p.tracks << ", items " << p.items << ", actions " << p.actions << ", playbacks "
                << p.playbacks << ", sounds " << p.sounds << ", beats " << p.beats << ", hierarchy " << p.hierarchy
                << ", playing " << p.playing << ", parameters " << p.parameters;
        }
    };
    // The messages named (when one is), then the player stopped at once,
    // destroyed, the sheet released and every pool as before.
    void Finish(CriAtomExPlayerHn p, CriAtomExAcbHn acb, const cPools& before, const char* message = nullptr)
    {
        if (message) {
            EXPECT_TRUE(messages_.Has(message)) << messages_.Text();
        }
        criAtomExPlayer_StopWithoutReleaseTime(p);
        Pass(3);
        Destroy(p);
        Release(acb);
        EXPECT_EQ(Pools(), before);
    }
    static cPools Pools()
    {
        return {Sequencer::FreeInfos(),
                {Sequencer::FreeBlocks(0), Sequencer::FreeBlocks(1), Sequencer::FreeBlocks(2)},
                Sequencer::FreeTracks(),
                Sequencer::FreeItems(),
                Sequencer::FreeActions(),
                ExPlaybackInfos::FreeInfos(),
                ExPlaybackInfos::FreeSounds(),
                BeatSync::FreeRecords(),
                CueParameterPool::FreeHierarchyItems(),
                CueParameterPool::FreePlayingItems(),
                CueParameterPool::FreeParameters()};
    }
};

TEST_F(CueSequence, TracksLoopsAndBlocks)
{
    const std::vector<cSequenceCase> cases = {
        {"all tracks", [](AcbSpec& s) {
             NoteTracks(s, 3);
             s.sequences = {AcbSequenceOf({0, 1, 2})};
         },
         {{0, 1, 2}}},
        {"sequential: the first track at every start",
         [](AcbSpec& s) {
             NoteTracks(s, 3);
             s.sequences = {AcbSequenceOf({0, 1, 2})};
             s.sequences[0].type = 1;
         },
         {{0}, {0}, {0}}},
        {"shuffle: the stored copy",
         [](AcbSpec& s) {
             NoteTracks(s, 3);
             s.sequences = {AcbSequenceOf({0, 1, 2})};
             s.sequences[0].type = 2;
             s.sequences[0].shuffled = {2, 0, 1};
         },
         {{2}, {2}}},
        {"a loop of count 1 plays twice",
         [](AcbSpec& s) {
             s.commands = {AcbCommands({{1201, AcbLoopStart(1, 1)},
                                        {2000, AcbNote(1, 0)},
                                        {2001, AcbU32(50)},
                                        {1200, AcbLoopEnd(1, 50)},
                                        {2000, AcbNote(1, 1)}})};
             s.tracks = {AcbTrackOf(0)};
             s.sequences = {AcbSequenceOf({0})};
         },
         {{0, 0, 1}}},
        {"an empty stream ends its track",
         [](AcbSpec& s) {
             s.commands = {AcbCommands({})};
             s.tracks = {AcbTrackOf(0)};
             s.sequences = {AcbSequenceOf({0})};
         },
         {{}}},
        {"a cancelling sequence command plays nothing",
         [](AcbSpec& s) {
             s.commands = {AcbCommands({{2000, AcbNote(1, 0)}, {2001, AcbU32(1000)}})};
             s.tracks = {AcbTrackOf(0)};
             s.commands.push_back(AcbCommands({{79, AcbFields({{1, 2}, {0, 2}, {1, 1}})}}));
             s.sequences = {AcbSequenceOf({0}, 1)};
             s.cueLimitLists = 1;
             s.cueLimitNodes = 2;
         },
         {{0}, {}}},
    };
    for (const cSequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cPools before = Pools();
        AcbSpec s = WaveSheet(3, 480);
        c.build(s);
        s.cues = {AcbCueOf(1, 3, 0)};
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        criAtomExPlayer_SetCueId(p, acb, 1);
        messages_.Clear();
        std::vector<std::vector<int>> heard;
        std::vector<CriAtomExPlaybackId> ids;
        for (std::size_t i = 0; i < c.waves.size(); ++i) {
            Waves();
            ids.push_back(criAtomExPlayer_Start(p));
            Pass(40);
            heard.push_back(Waves());
        }
        EXPECT_EQ(heard, c.waves);
        criAtomExPlayer_Stop(p);
        Pass(10);
        for (CriAtomExPlaybackId id : ids)
            EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_REMOVED);
        Finish(p, acb, before, c.message);
    }
}

// A block sequence whose first block ends at a transition point (its end
// command, or a division of its length) moves to the block numbered one
// above with the follow-on flag; it stays without the flag or without such
// a block; previous behaviour 2 only warns. The tracks of the next block
// are given back when it starts no note.
TEST_F(CueSequence, BlockTransitions)
{
    struct cCase {
        const char* name;
        std::uint8_t second, previous;
        std::uint16_t nextNumber;
        std::vector<int> waves;
        const char* message;
        bool nextNote = true;
        // Transition mode 1: the first block's length, one division.
        std::uint32_t divisionMs = 0;
    };
    const std::vector<cCase> cases = {
        {"follow-on moves to the next number", 1, 0, 1, {0, 1}, nullptr},
        {"no follow-on: stays", 0, 0, 1, {0}, nullptr},
        {"follow-on, no block numbered one above", 1, 0, 5, {0}, nullptr},
        {"previous behaviour 2 warns", 1, 2, 1, {0, 1},
         "W2011092910:Not support type of previous behavior when block jump(2)"},
        {"the next block starts no note", 1, 0, 1, {0}, nullptr, false},
        {"a division point moves to the next number", 1, 0, 1, {0, 1}, nullptr, true, 100},
        {"a division point, the next block starts no note", 1, 0, 1, {0}, nullptr, false, 100},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cPools before = Pools();
        AcbSpec s = WaveSheet(2, 480);
        const AcbCommand end = c.divisionMs ? AcbCommand{2001, AcbU32(1000)} : AcbCommand{4050, {}};
        s.commands = {AcbCommands({{2000, AcbNote(1, 0)}, {2001, AcbU32(100)}, end}),
                      c.nextNote ? AcbCommands({{2000, AcbNote(1, 1)}}) : AcbCommands({{2001, AcbU32(50)}})};
        s.tracks = {AcbTrackOf(0), AcbTrackOf(1)};
        AcbBlock first;
        first.tracks = {0};
        first.second = c.second;
        first.previous = c.previous;
        if (c.divisionMs) {
            first.transition = 1;
            first.divisions = 1;
            first.lengthMs = c.divisionMs;
        }
        AcbBlock next;
        next.tracks = {1};
        next.number = c.nextNumber;
        s.blocks = {first, next};
        s.blockSequences.resize(1);
        s.blockSequences[0].blocks = {0, 1};
        s.cues = {AcbCueOf(1, 8, 0)};
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        messages_.Clear();
        Waves();
        Play(p, acb, 1, 60);
        EXPECT_EQ(Waves(), c.waves);
        Finish(p, acb, before, c.message);
    }
}

// The second note comes 100 ms of sequence time after the first: 10
// passes of 10 ms at speed 1, 20 at speed 0.5.
TEST_F(CueSequence, SpeedStretchesSequenceTime)
{
    struct cCase {
        const char* name;
        std::uint16_t speedPercent;
        int pass;
    };
    for (const cCase& c : {cCase{"speed 1", 100, 10}, cCase{"speed 0.5", 50, 20}}) {
        SCOPED_TRACE(c.name);
        AcbSpec s = WaveSheet(2, 4800);
        s.commands = {AcbCommands({{2000, AcbNote(1, 0)}, {2001, AcbU32(100)}, {2000, AcbNote(1, 1)}}),
                      AcbCommands({{90, AcbFields({{c.speedPercent, 2}})}})};
        s.tracks = {AcbTrackOf(0)};
        s.sequences = {AcbSequenceOf({0}, 1)};
        s.cues = {AcbCueOf(1, 3, 0)};
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        criAtomExPlayer_SetCueId(p, acb, 1);
        Waves();
        criAtomExPlayer_Start(p);
        int at = -1;
        for (int pass = 0; pass < 40 && at < 0; ++pass) {
            Pass(1);
            for (int w : Waves())
                if (w == 1)
                    at = pass;
        }
        EXPECT_NEAR(at, c.pass, 1);
        Destroy(p);
        Release(acb);
    }
}

// A cue limited to two playbacks: type 0 stops the oldest for a third,
// type 1 refuses the third.
TEST_F(CueSequence, CueLimitOfASheet)
{
    struct cCase {
        const char* name;
        std::uint8_t type;
        const char* log;
        bool firstSurvives, thirdPlays;
    };
    for (const cCase& c : {cCase{"stop the oldest", 0, "ExCue_StopByLimit", false, true},
                           cCase{"refuse the new one", 1, "ExCue_CancelCuePlayback", true, false}}) {
        SCOPED_TRACE(c.name);
        const cPools before = Pools();
        AcbSpec s = WaveSheet(1, kCueRate * 2);
        s.commands = {AcbCommands({{79, AcbFields({{2, 2}, {0, 2}, {c.type, 1}})}})};
        AcbSynth synth;
        synth.refs = {{1, 0}};
        synth.commandIndex = 0;
        s.synths = {synth};
        s.cues = {AcbCueOf(1, 2, 0)};
        s.cueLimitLists = 1;
        s.cueLimitNodes = 4;
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        criAtomExPlayer_SetCueId(p, acb, 1);
        CriAtomExPlaybackId ids[3];
        std::size_t waves[3];
        int logged = 0;
        Waves();
        for (int i = 0; i < 3; ++i) {
            ids[i] = criAtomExPlayer_Start(p);
            Pass(3);
            logged += Logged(c.log);
            waves[i] = Waves().size();
        }
        EXPECT_EQ(logged, 1);
        EXPECT_EQ(waves[0], 1u);
        EXPECT_EQ(waves[2], c.thirdPlays ? 1u : 0u);
        Pass(3);
        EXPECT_EQ(criAtomExPlayback_GetStatus(ids[0]) == CRIATOMEXPLAYBACK_STATUS_PLAYING, c.firstSurvives);
        EXPECT_EQ(criAtomExPlayback_GetStatus(ids[1]), CRIATOMEXPLAYBACK_STATUS_PLAYING);
        Finish(p, acb, before);
    }
}

// The volume the voice of a playback's first sound last sent, -1 without one.
float SentVolume(CriAtomExPlaybackId id)
{
    criAtomEx_Lock();
    const ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    const ComplexInfo* c = p && p->sounds.head && p->soundPlayer ? p->soundPlayer->Playback(p->sounds.head->soundId)
                                                                 : nullptr;
    const auto* e = c && c->elements.head ? reinterpret_cast<const SoundElement*>(c->elements.head) : nullptr;
    const float volume = e && e->voice ? e->voice->SentVolume() : -1.0f;
    criAtomEx_Unlock();
    return volume;
}

// The settings' categories reach the playbacks: a cue in a category plays
// at the category's volume, and the category's cue limit stops the oldest
// of its cues for a new one.
TEST_F(CueSequence, CategorySettingsReachThePlaybacks)
{
    Settings(AcfCategorySampleSpec());
    struct cCase {
        const char* name;
        std::uint32_t category;
        float volume;
        int limit; // 0: none
    };
    for (const cCase& c : {cCase{"Se", 0, 0.8f, 2}, cCase{"Bgm", 1, 0.5f, 1}, cCase{"Voice", 7, 0.25f, 0}}) {
        SCOPED_TRACE(c.name);
        const cPools before = Pools();
        AcbSpec s = WaveSheet(1, kCueRate * 2);
        s.commands = {AcbCommands({{65, AcbU32(c.category)}})};
        AcbSynth synth;
        synth.refs = {{1, 0}};
        synth.commandIndex = 0;
        s.synths = {synth};
        s.cues = {AcbCueOf(1, 2, 0)};
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        criAtomExPlayer_SetCueId(p, acb, 1);
        CriAtomExPlaybackId ids[3];
        for (CriAtomExPlaybackId& id : ids) {
            id = criAtomExPlayer_Start(p);
            Pass(3);
            EXPECT_FLOAT_EQ(SentVolume(id), c.volume);
        }
        // The stopped ones end within their release.
        Pass(10);
        const int limit = c.limit == 0 ? 3 : c.limit;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(criAtomExPlayback_GetStatus(ids[i]), i >= 3 - limit ? CRIATOMEXPLAYBACK_STATUS_PLAYING
                                                                         : CRIATOMEXPLAYBACK_STATUS_REMOVED)
                << i;
        Finish(p, acb, before);
    }
}

} // namespace

namespace {

// Action tracks start their target cue; an event stops the playbacks of
// its target; a muted player starts neither; a missing sheet warns.
TEST_F(CueSequence, ActionTracksAndEvents)
{
    struct cCase {
        const char* name;
        const char* sheet;
        float volume;
        std::vector<int> waves;
        bool firstStopped;
        const char* message;
    };
    const std::vector<cCase> cases = {
        {"the action track starts its cue, the event stops the first", "sheet", 1.0f, {0, 1}, true, nullptr},
        {"a muted player starts no action and no event", "sheet", 0.0f, {0}, false, nullptr},
        {"a target sheet not loaded", "nope", 1.0f, {0}, false, "W2013072610:The ACB(nope) is not loaded."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cPools before = Pools();
        AcbSpec s = WaveSheet(2, kCueRate * 2);
        s.commands = {AcbCommands({{7000, {}}}), AcbCommands({{7101, {}}})};
        AcbSynth synth;
        synth.refs = {{1, 0}};
        synth.actions = {0, 1};
        s.synths = {synth};
        s.actionTracks = {AcbEventOf(1, c.sheet, 3, 0)};
        s.events = {AcbEventOf(2, c.sheet, 1, 1)};
        s.cues = {AcbCueOf(1, 2, 0), AcbCueOf(2, 10, 0), AcbCueOf(3, 1, 1)};
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        criAtomExPlayer_SetVolume(p, c.volume);
        messages_.Clear();
        Waves();
        const CriAtomExPlaybackId first = Play(p, acb, 1, 5);
        EXPECT_EQ(Waves(), c.waves);
        Play(p, acb, 2, 10);
        EXPECT_EQ(criAtomExPlayback_GetStatus(first) == CRIATOMEXPLAYBACK_STATUS_REMOVED, c.firstStopped);
        Finish(p, acb, before, c.message);
    }
}

} // namespace

namespace {

// Every cue of a sheet that uses every reference type starts, runs, is
// paused, stopped and released, and every pool is whole again.
TEST_F(CueSequence, EveryReferenceTypeGivesEverythingBack)
{
    const cPools before = Pools();
    AcfSpec acf;
    acf.selectors = {{"Floor", 2}};
    acf.selectorLabels = {"Stone", "Wood"};
    Settings(acf);
    const AcbSpec s = AcbPlaybackSpec();
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();
    criAtomExPlayer_SetSelectorLabel(p, "Floor", "Stone");
    for (const AcbCue& cue : s.cues) {
        SCOPED_TRACE(cue.id);
        messages_.Clear();
        criAtomExPlayer_SetCueId(p, acb, static_cast<std::int32_t>(cue.id));
        criAtomExPlayer_Start(p);
        criAtomExPlayer_Start(p);
        Pass(8);
        criAtomExPlayer_Pause(p, true);
        Pass(2);
        criAtomExPlayer_Pause(p, false);
        criAtomExPlayer_Stop(p);
        Pass(20);
        EXPECT_FALSE(messages_.Has("E2")) << messages_.Text();
        EXPECT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_STOP);
    }
    Release(acb);
    EXPECT_EQ(Pools(), before);
}

} // namespace
