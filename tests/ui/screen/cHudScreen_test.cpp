/*
 * Plays screens built from HtlSpec tables and checks what their keys, events, cues and element
 * tracks do as the playhead advances one frame a step. Several tests use shared value 0 as a
 * probe: an event stores a number there, and the test looks for the frame in which it shows up.
 * Shared values, the chapter and the pause bit outlive a screen, so the tests reset them where a
 * leftover would count. A test that plays several screens ends each before it opens the next.
 */
#include "ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"

namespace screen_test {
namespace {

using fixtures::HtlEventSpec;
using fixtures::HtlSpec;
using fixtures::HtlTrackSpec;

constexpr int kShareValueSelector = 802;

// A screen action storing value into shared value 0.
HtlEventSpec StoreValue(int keyId, int offset, int value, int flags = 0)
{
    // The event is due offset frames after the start of key keyId.
    HtlEventSpec e;
    e.keyId = keyId;
    e.frameOffset = offset;
    e.target = 1;
    e.thenAction = 2;
    e.flags = flags;
    e.thenParams[0] = kShareValueSelector;
    e.thenParams[2] = value;
    return e;
}

// An element track on element_test::kElement with one key over [start, end).
HtlTrackSpec ElementTrack(int start, int end)
{
    HtlTrackSpec t;
    t.id = 2;
    t.elementId = element_test::kElement;
    t.keys = {{1, 1, start, end}};
    return t;
}

class HudScreenPlayTest : public cScreenTest {
protected:
    // The frame (the screen's, after the step) at which shared value 0 first
    // became value; -1 when it never did in `steps` steps.
    static int FrameOfValue(cHudScreen* s, int value, int steps)
    {
        // The search goes on from the screen's present frame and steps before it looks, so a value
        // stored earlier would match at once. Use a new value for each search on the same screen.
        for (int i = 0; i < steps; ++i) {
            Step();
            if (MenuShareState::GetValue(0) == value)
                return static_cast<int>(s->GetFrame());
        }
        return -1;
    }
};

TEST_F(HudScreenPlayTest, KeyEventOffsetsAreLimitedToTheKey)
{
    const struct {
        // The due frame is the key's start 5 plus the offset, kept within 5 to 10, and the value
        // shows one frame later. Offset 2 gives 7, seen at 8; -3 is raised to 5, seen at 6; 1000
        // is cut to 10, seen at 11.
        int offset, firesAt;
    } cases[] = {{-3, 6}, {0, 6}, {2, 8}, {1000, 11}};
    for (const auto& c : cases) {
        // Without the reset the 42 of the case before would match in the first step.
        MenuShareState::Reset();
        HtlSpec s = Plain(40);
        s.tracks[0].keys.push_back({5, 1, 5, 10});
        s.tracks[0].events = {StoreValue(5, c.offset, 42)};
        cHudScreen* screen = Open(s);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(FrameOfValue(screen, 42, 20), c.firesAt) << "offset " << c.offset << ": runs as the playhead leaves";
        HudScreenManager::EndAll();
    }
}

// A track of 40 keys, each with its own event: the playhead reaches the
// events of the keys past the 32nd as it does the first ones.
TEST_F(HudScreenPlayTest, EveryKeyOfALongTrackRunsItsEvent)
{
    constexpr int kKeys = 40;
    HtlSpec s = Plain(4 * kKeys + 10);
    s.tracks[0].keys.clear();
    for (int i = 0; i < kKeys; ++i) {
        // Key i covers the frames 4i to 4i + 3 and its event is due at 4i + 1, seen at 4i + 2: for
        // i = 32 that is 129, seen at 130.
        s.tracks[0].keys.push_back({10 + i, 1, 4 * i, 4 * i + 4});
        s.tracks[0].events.push_back(StoreValue(10 + i, 1, 100 + i));
    }
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    // One screen serves all four searches, so the keys must go in rising order. 31 and 32 are the
    // last key of the first 32 and the one after it.
    for (int key : {0, 31, 32, kKeys - 1}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(FrameOfValue(screen, 100 + key, 4 * kKeys), 4 * key + 2);
    }
}

TEST_F(HudScreenPlayTest, AHoldingKeyStopsThePlayheadUntilAContinuousDecideJumpMovesIt)
{
    HtlSpec s = Plain(100);
    // Key 1 ends before frame 41 and its fifth field, 1, makes the playhead stop at 40. Key 2
    // starts at 60.
    s.tracks[0].keys = {{1, 1, 0, 41, 1}, {2, 1, 60, 101}};
    HtlEventSpec jump;
    jump.keyId = 1;
    jump.target = 1;
    jump.thenAction = 1;
    jump.condition = 7;
    // This flag has the condition tested again in every step. That is why the jump still works on
    // a held playhead, while the event below, due once at frame 40, waits for the playhead to
    // leave it.
    jump.flags = 1;
    jump.thenParams[0] = 2;
    jump.thenParams[1] = -1;
    jump.thenParams[2] = 3;
    HtlEventSpec never = StoreValue(1, 40, 7);
    s.tracks[0].events = {jump, never};
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    Step(45);
    EXPECT_EQ(screen->GetFrame(), 40.0f) << "held on the key's last frame";
    EXPECT_EQ(MenuShareState::GetValue(0), 0) << "a one-shot event at the held frame never runs";
    MenuPress(0x10);
    Step();
    EXPECT_EQ(screen->GetFrame(), 63.0f) << "jumped to key 2's start + 3";
    MenuPress(0);
    Step();
    EXPECT_EQ(screen->GetFrame(), 64.0f);
}

TEST_F(HudScreenPlayTest, AnEndJumpKeyMovesThePlayheadToTheTargetKey)
{
    HtlSpec s = Plain(100);
    // The last fields of key 1 name the jump at its end: to key 2, 4 frames in. The eleventh step
    // would reach frame 11, past the key, and lands on 50 + 4 = 54 instead.
    s.tracks[0].keys = {{1, 1, 0, 11, 2, 2, -1, -1, 0, 4}, {2, 1, 50, 101}};
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    Step(11);
    EXPECT_EQ(screen->GetFrame(), 54.0f);
}

TEST_F(HudScreenPlayTest, CloseCountdownsEndTheScreenAfterThatManyMoreSteps)
{
    for (int frames : {0, 3}) {
        cHudScreen* s = Open(Plain(100));
        ASSERT_NE(s, nullptr);
        s->SetCloseCountdown(frames);
        Step(frames);
        EXPECT_EQ(HudScreenManager::GetOpenCount(), 1) << frames;
        Step();
        EXPECT_EQ(HudScreenManager::GetOpenCount(), 0) << frames << ": ended in step " << frames + 1;
    }
}

TEST_F(HudScreenPlayTest, CuesPlayFromTheRoomSheetForBank1AndTheCoreSheetOtherwise)
{
    HtlSpec s = Plain(40);
    s.tracks[0].keys.push_back({5, 1, 10, 20});
    // A cue counts its frames from its anchor key, or from the start of the screen if the key is
    // -1 or the track does not exist. The first field, 0 for cue 13, turns a cue off. The others
    // play by frame and not by table order: 11 at 3, 14 at 4, 12 at 10 + 2.
    s.cues = {{1, 1, -1, 3, 1, 11}, {1, 1, 5, 2, 2, 12}, {0, 1, -1, 3, 1, 13}, {1, 9, 5, 4, 0, 14}};
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    Step(20);
    const std::vector<std::pair<std::string, int>> expected = {{"room", 11}, {"core", 14}, {"core", 12}};
    EXPECT_EQ(cues, expected) << "cue 12 anchored at key 5 (frame 12); cue 14's anchor track is missing (frame 4)";
}

TEST_F(HudScreenPlayTest, ValueConditionsCompareTheChapterWithTheChapterStep)
{
    const struct {
        int chapter, holds;
    } cases[] = {{-1, 1}, {18, 1}, {5, 0}};
    for (const auto& c : cases) {
        MenuShareState::Reset();
        SceneManager::SetChapter(c.chapter);
        HtlSpec s = Plain(20);
        HtlEventSpec e = StoreValue(1, 2, 1);
        e.condition = 102;
        e.valueA = 700;
        e.valueB = 701;
        // Both outcomes store something, 1 if the condition holds and 2 if not, so a 0 would show
        // that the event did not run at all.
        e.elseAction = 2;
        e.elseParams[0] = kShareValueSelector;
        e.elseParams[2] = 2;
        s.tracks[0].events = {e};
        ASSERT_NE(Open(s), nullptr);
        Step(5);
        EXPECT_EQ(MenuShareState::GetValue(0), c.holds != 0 ? 1 : 2) << "chapter " << c.chapter;
        HudScreenManager::EndAll();
    }
    // The chapter is shared by all tests, so it goes back to 0.
    SceneManager::SetChapter(0);
}

TEST_F(HudScreenPlayTest, TheElementLivesWhileItsKeyCoversThePlayhead)
{
    HtlSpec s = Plain(30);
    // The key covers frames 3 to 7. Its end is exclusive, so the element is gone once the playhead
    // stands on 8.
    s.tracks.push_back(ElementTrack(3, 8));
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    Step(2);
    EXPECT_EQ(screen->GetTrackWork(2), nullptr);
    Step();
    ASSERT_NE(screen->GetTrackWork(2), nullptr) << "created at frame 3";
    Step(5);
    EXPECT_EQ(screen->GetTrackWork(2), nullptr) << "closed at frame 8";
}

TEST_F(HudScreenPlayTest, APartReferenceTakesTheValueIdPlusItsBaseAndFFFFMeansTheWholeElement)
{
    SceneManager::SetChapter(2);
    HtlSpec s = Plain(30);
    HtlTrackSpec t = ElementTrack(0, 30);
    HtlEventSpec hidePart;
    hidePart.keyId = 1;
    hidePart.frameOffset = 1;
    hidePart.thenAction = 4;
    hidePart.thenParams[1] = 10;
    // 700 selects the chapter, which is added to the base in thenParams[1]: 10 + 2 hides part 12.
    hidePart.thenParams[3] = 700;
    HtlEventSpec hideAll = hidePart;
    hideAll.frameOffset = 3;
    // The copy still holds the base and the selector of hidePart, so the parameters are emptied
    // before -1 is set for the whole element.
    hideAll.thenParams = {};
    hideAll.thenParams[0] = -1;
    t.events = {hidePart, hideAll};
    s.tracks.push_back(t);
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    // At frame 3 the first event has run and the second, due at 3, has not. Two more steps take
    // the playhead past it.
    Step(3);
    cHudWork* w = screen->GetTrackWork(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->IsPartVisible(12), 0) << "part 10 + chapter 2";
    EXPECT_EQ(w->IsPartVisible(11), 1);
    Step(2);
    for (int part = 1; part <= kParts; ++part)
        EXPECT_EQ(w->IsPartVisible(part), 0) << part;
    SceneManager::SetChapter(0);
}

TEST_F(HudScreenPlayTest, TheTeardownClosesTheElementsOfTheTracks)
{
    HtlSpec s = Plain(30);
    s.tracks.push_back(ElementTrack(0, 30));
    cHudScreen* screen = Open(s);
    ASSERT_NE(screen, nullptr);
    Step(2);
    cHudWork* w = screen->GetTrackWork(2);
    ASSERT_NE(w, nullptr);
    // RequestEnd only marks the screen; DeleteEnded closes its elements. A closed element stays in
    // memory until the sweep, which is why w can still be read after the screen is gone.
    screen->RequestEnd();
    EXPECT_EQ(w->IsDead(), 0);
    HudScreenManager::DeleteEnded();
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_EQ(w->IsDead(), 1) << "closed; the element sweep frees it";
}

TEST_F(HudScreenPlayTest, ThePauseActionSetsAndClearsTheMenuPauseBit)
{
    HtlSpec s = Plain(30);
    HtlEventSpec set;
    set.keyId = 1;
    set.frameOffset = 1;
    set.target = 1;
    set.thenAction = 3;
    set.thenParams[0] = 1;
    HtlEventSpec clear = set;
    clear.frameOffset = 3;
    clear.thenParams[0] = 0;
    s.tracks[0].events = {set, clear};
    // A bit left set by something earlier would let the first check pass without the event.
    GameFlags::ClearBits(2, HudPauseBit);
    ASSERT_NE(Open(s), nullptr);
    // The events are due at frames 1 and 3, so the bit is set after two steps and clear again
    // after four.
    Step(2);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    Step(2);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
}

} // namespace
} // namespace screen_test
