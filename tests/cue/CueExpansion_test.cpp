// Cue expansion through AtomEx players: what each synth selection type
// plays over repeated starts, the selector, the cue-link limit, the curve
// limit and the time limit a waveform gets from a start offset.

#include "CueHarness.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/SoundPlayer.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace cuetest;
using namespace fixtures;

namespace {

using cStarts = std::vector<std::vector<int>>;

// Builds the one command that the combo case needs, pairing each value with its width in bytes: 4
// + 2 + 8, so 14 bytes of fields. The first value is the time a follow-up start has, the second
// the item to return to after the last.
Bytes Combo(std::uint32_t ms, std::uint16_t loopBack)
{
    return AcbCommands({{94, AcbFields({{ms, 4}, {loopBack, 2}, {0, 8}})}});
}

// True when n starts in a row played one item each and together covered 0 to n - 1. Distinct
// values with the right smallest and largest leave no gap. It needs n of at least 1 and that many
// starts from first on, because neither is checked.
bool Permutation(const cStarts& s, std::size_t first, int n)
{
    std::set<int> seen;
    for (std::size_t i = first; i < first + std::size_t(n); ++i) {
        if (s[i].size() != 1)
            return false;
        seen.insert(s[i][0]);
    }
    return seen.size() == std::size_t(n) && *seen.begin() == 0 && *seen.rbegin() == n - 1;
}

// One row of the selection table: how to build the synth, when to start it and how to judge the
// result. The check gets the items of every start, plus the number of starts that the random
// selection cancelled.
struct cSelectionCase {
    const char* name;
    std::uint8_t type;
    int items;
    std::vector<std::uint16_t> values;
    Bytes commands;
    // ms passed before each start (each start then runs 30 ms of passes).
    std::vector<int> gaps;
    std::function<void(const cStarts&, int cancels)> check;
};

class CueExpansion : public cCueTest {};

// Plays the same cue once per gap and compares the sequence of items, since most selection types
// carry state from one start to the next. One player serves a whole row, and each row gets a new
// player and sheet.
TEST_F(CueExpansion, SelectionTypesOverRepeatedStarts)
{
    const std::vector<cSelectionCase> cases = {
        {"all", 0, 3, {}, {}, {0, 0}, [](const cStarts& s, int) { EXPECT_EQ(s, (cStarts{{0, 1, 2}, {0, 1, 2}})); }},
        {"sequential", 1, 3, {}, {}, {0, 0, 0, 0},
         [](const cStarts& s, int) { EXPECT_EQ(s, (cStarts{{0}, {1}, {2}, {0}})); }},
        {"shuffle: each item once per cycle of four", 2, 4, {}, {}, std::vector<int>(16, 0),
         [](const cStarts& s, int) {
             std::set<std::vector<int>> orders;
             // Sixteen starts make four cycles, and each has to be complete by itself. An order
             // may come up twice, so only more than one distinct order is asked for.
             for (std::size_t c = 0; c < 4; ++c) {
                 EXPECT_TRUE(Permutation(s, 4 * c, 4)) << c;
                 orders.insert({s[4 * c][0], s[4 * c + 1][0], s[4 * c + 2][0], s[4 * c + 3][0]});
             }
             EXPECT_GT(orders.size(), 1u) << "a new order every cycle";
         }},
        {"random without values: one item", 3, 3, {}, {}, std::vector<int>(20, 0),
         [](const cStarts& s, int cancels) {
             EXPECT_EQ(cancels, 0);
             for (const auto& w : s)
                 EXPECT_TRUE(w.size() == 1 && w[0] >= 0 && w[0] < 3);
         }},
        {"random weights summing to 60", 3, 2, {30, 30}, {}, std::vector<int>(100, 0),
         [](const cStarts& s, int cancels) {
             int silent = 0;
             for (const auto& w : s)
                 silent += w.empty();
             // Weights are taken out of 100, so 30 + 30 leaves about 40 of the 100 starts silent.
             // Each silent start has to be matched by a logged cancellation, and the wide bounds
             // leave room for chance.
             EXPECT_EQ(silent, cancels);
             EXPECT_GT(silent, 25);
             EXPECT_LT(silent, 55);
         }},
        {"no repeat, two items: alternates", 4, 2, {}, {}, std::vector<int>(6, 0),
         [](const cStarts& s, int) {
             for (std::size_t i = 1; i < s.size(); ++i)
                 EXPECT_NE(s[i], s[i - 1]) << i;
         }},
        {"switch without values: the first item", 5, 3, {}, {}, {0, 0},
         [](const cStarts& s, int) { EXPECT_EQ(s, (cStarts{{0}, {0}})); }},
        {"combo: advances within its time, loops back, restarts after it", 6, 3, {}, Combo(100, 1),
         {0, 0, 0, 0, 0, 200}, [](const cStarts& s, int) {
             // Starts 30 ms apart stay inside the 100 ms and step on: 0, 1, 2, then back to item 1
             // and on to 2. The 200 ms gap before the last start runs the time out, so it begins
             // at 0 again.
             EXPECT_EQ(s, (cStarts{{0}, {1}, {2}, {1}, {2}, {0}}));
         }},
    };
    for (const cSelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding per row keeps a random row's result independent of how many numbers the rows
        // before it drew.
        criAtomEx_SetRandomSeed(1234);
        AcbSpec s = WaveSheet(c.items, 480);
        AcbSynth synth;
        synth.type = c.type;
        for (int i = 0; i < c.items; ++i)
            synth.refs.push_back({1, static_cast<std::uint16_t>(i)});
        synth.values = c.values;
        // The synth gets a command index only when the row has a command, so the other rows leave
        // that field at its default.
        if (!c.commands.empty()) {
            s.commands.push_back(c.commands);
            synth.commandIndex = 0;
        }
        s.synths = {synth};
        s.cues = {AcbCueOf(1, 2, 0)};
        CriAtomExAcbHn acb = Load(s);
        CriAtomExPlayerHn p = Player();
        Waves();
        log_.clear();
        cStarts starts;
        int cancels = 0;
        for (int gap : c.gaps) {
            // A pass stands for 10 ms, so a gap of 200 becomes 20 passes. The log is cleared after
            // them, which leaves only the lines of the start that follows.
            Pass(gap / 10);
            log_.clear();
            Play(p, acb, 1);
            cancels += Logged("CancelPlaybackByCueTypeRandom");
            starts.push_back(Waves());
        }
        c.check(starts, cancels);
        // The player goes before the sheet whose cue it was playing.
        Destroy(p);
        Release(acb);
    }
    EXPECT_FALSE(messages_.Has("E2")) << messages_.Text();
}

// Items whose selector label is the player's play together; without a
// label nothing plays and the cancellation is logged.
TEST_F(CueExpansion, SelectorPlaysEveryItemOfTheLabel)
{
    AcfSpec acf;
    acf.selectors = {{"Floor", 2}};
    acf.selectorLabels = {"Stone", "Wood"};
    Settings(acf);
    AcbSpec s = WaveSheet(3, 480);
    s.stringValues = {"Floor", "Stone", "Wood"};
    s.commands = {AcbCommands({{99, AcbFields({{0, 2}})}})};
    AcbSynth synth;
    synth.type = 7;
    synth.refs = {{1, 0}, {1, 1}, {1, 2}};
    // Each value is the string index of the label for the item at the same place: 1 is "Stone" for
    // items 0 and 2, and 2 is "Wood" for item 1.
    synth.values = {1, 2, 1};
    synth.commandIndex = 0;
    s.synths = {synth};
    s.cues = {AcbCueOf(1, 2, 0)};
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();

    struct cCase {
        const char* label;
        std::vector<int> waves;
    };
    // The row without a label has to come first, because the label stays on the player once it is
    // set.
    for (const cCase& c : {cCase{nullptr, {}}, cCase{"Stone", {0, 2}}, cCase{"Wood", {1}}}) {
        SCOPED_TRACE(c.label ? c.label : "none");
        if (c.label)
            criAtomExPlayer_SetSelectorLabel(p, "Floor", c.label);
        Waves();
        Play(p, acb, 1);
        EXPECT_EQ(Logged("CancelPlaybackByCueTypeSwitch"), c.waves.empty() ? 1 : 0);
        EXPECT_EQ(Waves(), c.waves);
    }
}

// Outside links: at most 7 cue links expand in one start, side by side or
// in a ring, with the overflow warning for the rest.
TEST_F(CueExpansion, CueLinksStopAtTheEighth)
{
    struct cCase {
        const char* name;
        int cue;
        std::size_t waves;
    };
    AcbSpec s = WaveSheet(1, 480);
    s.outsideLinks = {{100, 0}, {3, 0}, {2, 0}};
    AcbSynth nine;
    // Nine references to the same link still count as nine expansions, so seven play and two are
    // refused.
    nine.refs.assign(9, {5, 0});
    s.synths = {nine};
    // 1: nine links to cue 100 (the wave); 2 and 3 link to each other.
    s.cues = {AcbCueOf(1, 2, 0), AcbCueOf(2, 5, 1), AcbCueOf(3, 5, 2), AcbCueOf(100, 1, 0)};
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();
    // The ring never reaches a wave, so it gives none, and the limit is the only thing that ends
    // it.
    for (const cCase& c : {cCase{"nine links side by side", 1, 7}, cCase{"two cues linking back", 2, 0}}) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        Waves();
        Play(p, acb, c.cue);
        EXPECT_EQ(Waves().size(), c.waves);
        EXPECT_TRUE(messages_.Has("W2011052403:Data hierarchy overflow.")) << messages_.Text();
    }
}

// A synth of nine curves binds eight; a waveform started 1000 ms in gets
// the time limit of its whole seconds plus one, less the offset.
TEST_F(CueExpansion, CurveLimitAndTimeLimitOfAStartOffset)
{
    // Two and a half seconds of samples: 2 whole seconds plus one make 3000 ms, and the 1000 ms
    // offset leaves the limit of 2000 expected below.
    AcbSpec s = WaveSheet(1, kCueRate * 5 / 2);
    s.graphs = {{1, {0.0f, 1.0f}, {0, 100}}};
    for (std::uint16_t i = 0; i < 9; ++i) {
        s.aisacs.push_back({static_cast<std::uint16_t>(1000 + i), 0xFFFF, 0.0f, {0}});
        // Creates the synth on the first round and changes nothing afterwards, so the references
        // can only be set once the loop is done.
        s.synths.resize(1);
        s.synths[0].curves.push_back(i);
    }
    s.synths[0].refs = {{1, 0}};
    s.cues = {AcbCueOf(1, 2, 0), AcbCueOf(2, 1, 0)};
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();

    criAtomExPlayer_SetCueId(p, acb, 1);
    criAtomExPlayer_Start(p);
    EXPECT_TRUE(messages_.Has("W2012112701:This sound uses AISAC more than 8.")) << messages_.Text();

    // Cue 2 refers to the wave directly and skips the synth with its nine curves, so the limit is
    // read without them.
    criAtomExPlayer_SetCueId(p, acb, 2);
    criAtomExPlayer_SetStartTime(p, 1000);
    const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
    // The lock is held while the playback's lists are walked. Both numbers are copied out under it
    // and compared after it is released.
    criAtomEx_Lock();
    const ExPlaybackInfo* info = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    ASSERT_TRUE(info && info->sounds.head);
    const ComplexInfo* c = p->soundPlayer.Playback(info->sounds.head->soundId);
    ASSERT_TRUE(c && c->elements.head);
    std::uint32_t limit = 0, offset = 0;
    const auto* e = reinterpret_cast<const SoundElement*>(c->elements.head);
    EXPECT_TRUE(e->set->GetUnsigned(111, &limit));
    EXPECT_TRUE(e->set->GetUnsigned(110, &offset));
    criAtomEx_Unlock();
    EXPECT_EQ(limit, 2000u);
    EXPECT_EQ(offset, 1000u);
}

} // namespace
