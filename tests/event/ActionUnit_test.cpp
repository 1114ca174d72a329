// The button prompt unit inside a Module: branch cuts and the outcome taken
// when the prompt's cut ends, the hold's speed and end, a prompt without
// outcomes, repositioning, and the skip refused while prompts exist.

#include "GameRecorder.h"

#include "event/units/ActionUnit.h"

#include <limits>

using namespace unittest;

namespace {

namespace al = ActionLayout;
// The tests put their action records in this track slot by handing it to PlayTrack.
constexpr int kActionSlot = 13;

// Starts as a mash prompt of 60 frames and 5 presses on button 1, with no outcome on either side
// and the hold off. A test sets just the fields it is about, so changing a default here changes
// the numbers expected below, such as the 60 in the logged "mash 60 5 0".
struct Prompt {
    std::int32_t kind = al::kPromptMash;
    std::int32_t frames = 60;
    std::int32_t presses = 5;
    std::int32_t button = 1;
    std::uint8_t success = 0, successCut = 0, failure = 0, failureCut = 0;
    std::int32_t hold = 0;
    float start = 1.0f, minimum = 0.5f, maximum = 2.0f, gain = 0.25f, loss = 0.25f;
    std::int32_t decay = 3, holdFrames = 0, loop = 0;
};

// Lays a Prompt out as one action record. An outcome and its cut are two neighbouring bytes, the
// cut at the outcome's offset plus 1, so a cut number cannot pass 255. An end record is built from
// the same fields with another command.
Body Action(const Prompt& p, std::int32_t command = al::kCommandStart)
{
    Body b(al::kRecordBytes);
    b.Put(al::kCommand, command).Put(al::kKind, p.kind).Put(al::kFrames, p.frames).Put(al::kPresses, p.presses);
    b.Put(al::kButton, p.button).Put(al::kSuccess, p.success).Put(al::kSuccess + 1, p.successCut);
    b.Put(al::kFailure, p.failure).Put(al::kFailure + 1, p.failureCut).Put(al::kHoldOn, p.hold);
    b.Put(al::kStartSpeed, p.start).Put(al::kMinSpeed, p.minimum).Put(al::kMaxSpeed, p.maximum);
    b.Put(al::kGain, p.gain).Put(al::kLoss, p.loss).Put(al::kDecayPeriod, p.decay);
    b.Put(al::kHoldFrames, p.holdFrames).Put(al::kLoopLength, p.loop);
    return b;
}

class ActionUnitTest : public GameUnitTest {
protected:
    const ActionUnit& Unit() const { return module.Action(); }
    // Frames until the cut changes (or the event ends); the cut reached.
    int NextCut()
    {
        // Leaves the loop on a new cut, on the event's end or after 500 frames. The end of the
        // event gives -1; a cut that never ends gives its own number back, so a caller expecting
        // another cut fails instead of hanging.
        const int from = module.Env().GetCut();
        for (int i = 0; i < 500 && module.GetState() == Module::kPlay && module.Env().GetCut() == from; ++i)
            Frame();
        return module.GetState() == Module::kPlay ? module.Env().GetCut() : -1;
    }
};

TEST(ActionButtonMaps, RecordButtonsAndDirectionsToManagerKinds)
{
    // Buttons 1 to 4 map to one less, but 5 stays 5. The unlisted 0 and 9 both fall back to kind
    // 2, the same as button 3.
    const std::pair<int, int> buttons[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 5}, {0, 2}, {9, 2}};
    for (const auto& [button, kind] : buttons)
        EXPECT_EQ(al::ButtonKind(button), kind) << button;
    // The pairs are swapped over: 1 and 2 give 3 and 4, while 3 and 4 give 1 and 2. Values outside
    // 1 to 4 give 0.
    const std::pair<int, int> directions[] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}, {0, 0}, {7, 0}};
    for (const auto& [direction, kind] : directions)
        EXPECT_EQ(al::DirectionKind(direction), kind) << direction;
}

// Success jumps to cut 5, failure to cut 6, at the end of cut 4 only;
// undecided, playback never flows from cut 4 into the branch cuts.
TEST_F(ActionUnitTest, TheOutcomeJumpsToItsBranchCutWhenThePromptsCutEnds)
{
    Prompt p;
    p.success = al::kOutcomeJump;
    p.successCut = 5;
    p.failure = al::kOutcomeJump;
    p.failureCut = 6;
    struct Case {
        const char* name;
        bool succeed, fail;
        int after;
    };
    // Undecided expects -1 because cuts 5 and 6, the last two of the seven, are both branch
    // targets: with nothing left to flow into after cut 4, the event ends.
    const Case cases[] = {{"success", true, false, 5}, {"failure", false, true, 6}, {"undecided", false, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game drops the previous case's log and its succeeded and failed flags, which
        // would otherwise decide this case's prompt early.
        game = cRecordingGame{};
        PlayTrack({20, 20, 20, 20, 20, 20, 20}, kActionSlot, {CamRec(4, 0, Action(p))});
        EXPECT_EQ(Unit().branches.IsBranchTarget(5), 1);
        EXPECT_EQ(Unit().branches.IsBranchTarget(6), 1);
        EXPECT_EQ(Unit().branches.IsBranchTarget(4), 0);
        // The cut before 6 is 4, not 5, since 5 is itself a branch target and is stepped over. Cut
        // 4 has an ordinary neighbour and gives 3.
        EXPECT_EQ(Unit().branches.GetPrevCut(6), 4);
        EXPECT_EQ(Unit().branches.GetPrevCut(4), 3);
        PlayTo(4, 5);
        EXPECT_EQ(game.log.Last("mash"), "mash 60 5 0");
        game.succeeded[0] = c.succeed;
        game.failed[0] = c.fail;
        // Seven more frames let the unit see the flag well inside the 20-frame cut, which
        // separates deciding the prompt from acting on it.
        PlayTo(4, 12);
        EXPECT_EQ(Unit().prompts.Slot(0).success, c.succeed ? 1 : 0) << "decided in the cut";
        EXPECT_EQ(module.Env().GetCut(), 4) << "taken only at the cut's end";
        EXPECT_EQ(NextCut(), c.after);
        if (c.after >= 0) {
            EXPECT_EQ(Unit().prompts.Slot(0).record, nullptr) << "the decided prompt freed";
        }
        module.Stop();
    }
}

TEST_F(ActionUnitTest, OutcomeCutsPastTheEventAreIgnored)
{
    Prompt p;
    p.success = al::kOutcomeJump;
    // The event has cuts 0 to 2, so 200 fits the record's byte but names no cut. The failure cut 2
    // is valid and must stay a branch target although the other outcome is dropped.
    p.successCut = 200;
    p.failure = al::kOutcomeJump;
    p.failureCut = 2;
    PlayTrack({20, 20, 20}, kActionSlot, {CamRec(0, 0, Action(p))});
    EXPECT_EQ(Unit().branches.IsBranchTarget(200), 0);
    EXPECT_EQ(Unit().branches.IsBranchTarget(2), 1);
    EXPECT_EQ(Unit().branches.IsBranchTarget(1), 0);
    PlayTo(0, 2);
    game.succeeded[0] = 1;
    EXPECT_EQ(NextCut(), 1) << "the success outcome's cut 200 is ignored: playback flows on";
}

TEST_F(ActionUnitTest, APromptWithoutOutcomesLeavesWhenItsTimeIsOver)
{
    Prompt p;
    PlayTrack({40, 40}, kActionSlot, {CamRec(0, 2, Action(p))});
    PlayTo(0, 3);
    EXPECT_EQ(game.log.Last("mash"), "mash 60 0 0") << "no required presses without an outcome";
    ASSERT_NE(Unit().prompts.Slot(0).record, nullptr);
    // With neither outcome set, a failed prompt only gives its slot back on the next frame.
    // Playback then flows from cut 0 to cut 1 as usual.
    game.failed[0] = 1;
    Frame();
    EXPECT_EQ(Unit().prompts.Slot(0).record, nullptr);
    EXPECT_EQ(NextCut(), 1) << "nothing changed";
}

TEST_F(ActionUnitTest, AFullSetSkipsTheNinthStart)
{
    Prompt p;
    std::vector<fixtures::EventRecordSpec> records;
    // All nine start on the same frame, so no slot can come free between them and the last one
    // finds the set full.
    for (int i = 0; i < 9; ++i)
        records.push_back(CamRec(0, 1, Action(p)));
    records.push_back(CamRec(0, 3, Action(p)));
    PlayTrack({40}, kActionSlot, records);
    PlayTo(0, 2);
    EXPECT_EQ(game.log.Count("mash"), 8) << "eight slots";
    for (int i = 0; i < al::kSlots; ++i)
        EXPECT_NE(Unit().prompts.Slot(i).record, nullptr);
}

// Mashing raises the speed to the maximum, idling lowers it one step a
// decay period to the minimum; the hold end moves on in whole loops, one
// extension a frame, for as many frames as the hold frames.
TEST_F(ActionUnitTest, TheHoldFollowsThePressesInWholeLoops)
{
    Prompt p;
    p.hold = 1;
    p.holdFrames = 30;
    p.loop = 10;
    PlayTrack({10, 20}, kActionSlot, {CamRec(0, 0, Action(p))});
    Frame();
    const ActionHold& hold = Unit().hold;
    ASSERT_EQ(hold.OverridesSpeed(), 1);
    EXPECT_EQ(hold.IsHoldingCut(0), 1);
    game.pressed[0] = 1;
    // From 1.0 the speed needs four gains of 0.25 to reach 2.0. Six pressed frames go past that,
    // so the check covers the clamp too.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_FLOAT_EQ(hold.GetSpeed(), 2.0f) << "clamped at the maximum";
    game.pressed[0] = 0;
    std::vector<float> speeds;
    // With a decay period of 3 the first loss comes on the fourth idle frame, and then one every
    // four frames: indices 3, 7, 11 and 15 give 1.75, 1.5, 1.25 and 1.0. The last sample is
    // therefore index 15, still above the minimum of 0.5.
    for (int i = 0; i < 16; ++i) {
        Frame();
        speeds.push_back(hold.GetSpeed());
    }
    EXPECT_FLOAT_EQ(speeds[2], 2.0f) << "within the decay period";
    EXPECT_FLOAT_EQ(speeds[3], 1.75f);
    EXPECT_FLOAT_EQ(speeds[7], 1.5f);
    EXPECT_FLOAT_EQ(speeds.back(), 1.0f);
    EXPECT_EQ(static_cast<int>(hold.GetHoldEnd()) % 10, 0);
    EXPECT_GT(hold.GetHoldEnd(), 10.0f) << "the cut held open";
    float last = 0.0f;
    for (int i = 0; i < 200 && module.Env().GetCut() == 0; ++i) {
        // Read before the step, so when the cut changes this still holds the last frame shown in
        // cut 0. It passes 30 although the cut itself is 10 frames long.
        last = module.Env().GetFrame();
        Frame();
    }
    EXPECT_EQ(hold.GetExtensions(), 30) << "one extension a frame, no more than the hold frames";
    EXPECT_EQ(module.Env().GetCut(), 1) << "the cut ends at the hold end";
    EXPECT_GT(last, 30.0f);
    EXPECT_EQ(hold.IsHoldingCut(1), 0);
}

TEST_F(ActionUnitTest, AHoldWithoutALoopLengthLoopsTheCut)
{
    Prompt p;
    // Hold frames and loop length both stay 0, so the prompt's 60 frames and the cut's 10 take
    // their places. The check is a lower bound because an extension may already have moved the end
    // on.
    p.hold = 1;
    PlayTrack({10, 20}, kActionSlot, {CamRec(0, 0, Action(p))});
    Frame();
    EXPECT_EQ(Unit().hold.OverridesSpeed(), 1);
    EXPECT_GE(Unit().hold.GetHoldEnd(), 70.0f) << "(60 / 10 + 1) x 10 at the least";
}

// The hold end is the next whole loop past the hold frames; a file's huge
// counts hold it at the largest frame a count can name.
TEST_F(ActionUnitTest, TheHoldEndOfHugeCountsStopsAtTheLargestFrame)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct cRow {
        std::int32_t holdFrames, loop;
        double end;
    };
    // The end is (hold frames / loop + 1) x loop in whole numbers: 30 and 10 give 4 x 10 = 40. The
    // second row would give 4076008178, past the 32-bit limit, and the third is one past it. In
    // the last row the division gives 0, so one loop lands exactly on the limit.
    const cRow rows[] = {
        {30, 10, 40.0},
        {2038004089, 2038004089, kMax},
        {kMax, 1, kMax},
        {kMax - 5, kMax, kMax},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.holdFrames << " hold frames, loop " << row.loop);
        Prompt p;
        p.hold = 1;
        p.holdFrames = row.holdFrames;
        p.loop = row.loop;
        PlayTrack({10, 20}, kActionSlot, {CamRec(0, 0, Action(p))});
        Frame();
        const ActionHold& hold = Unit().hold;
        ASSERT_EQ(hold.OverridesSpeed(), 1);
        // A float cannot hold 2147483647 and rounds it to 2147483648, so the expected value goes
        // through the same rounding before the comparison.
        EXPECT_DOUBLE_EQ(hold.GetHoldEnd(), static_cast<float>(row.end));
        game.pressed[0] = 1;
        Frame();
        EXPECT_GE(hold.GetHoldEnd(), static_cast<float>(row.end)) << "an extension never wraps below";
        // The game is not renewed between rows here, so the press must be let go by hand or it
        // would carry into the next row's first frame.
        game.pressed[0] = 0;
    }
}

TEST_F(ActionUnitTest, ARepositionEndsThePromptsAndTheHold)
{
    Prompt p;
    p.hold = 1;
    p.loop = 10;
    PlayTrack({40, 40}, kActionSlot, {CamRec(0, 0, Action(p))});
    PlayTo(0, 2);
    ASSERT_EQ(Unit().hold.OverridesSpeed(), 1);
    // The request is only taken up by the next Frame, so the checks must come after it.
    module.Env().RequestSetPosition(1, 0.0f);
    Frame();
    EXPECT_EQ(game.log.Count("reset prompts"), 1);
    EXPECT_EQ(Unit().prompts.Slot(0).record, nullptr);
    EXPECT_EQ(Unit().hold.OverridesSpeed(), 0);
}

TEST_F(ActionUnitTest, AnEndRecordEndsTheHeldMashAndTheHold)
{
    Prompt p;
    p.hold = 1;
    p.loop = 10;
    // No button is pressed in this test; a loss of zero keeps idling from lowering the speed while
    // the hold waits for its end record.
    p.loss = 0.0f;
    PlayTrack({40}, kActionSlot, {CamRec(0, 0, Action(p)), CamRec(0, 5, Action(p, al::kCommandEnd))});
    PlayTo(0, 4);
    EXPECT_NE(Unit().prompts.Slot(0).record, nullptr);
    EXPECT_EQ(Unit().hold.OverridesSpeed(), 1);
    // The prompt's own 60 frames are far from over at frame 5, so it is the end record that frees
    // the slot, on the very frame it is placed at.
    PlayTo(0, 5);
    EXPECT_EQ(Unit().prompts.Slot(0).record, nullptr);
    EXPECT_EQ(Unit().hold.OverridesSpeed(), 0);
}

TEST_F(ActionUnitTest, AnEventWithPromptsCannotBeSkipped)
{
    Prompt p;
    // The prompt sits in cut 1 while the skip is tried in cut 0: having the record in the event is
    // enough to refuse, before the prompt has started. The two skip frames then count as ordinary
    // ones, from frame 3 to 5.
    PlayTrack({40, 40}, kActionSlot, {CamRec(1, 0, Action(p))});
    PlayTo(0, 3);
    EXPECT_EQ(module.CanSkip(), 0);
    SkipFrame();
    SkipFrame();
    EXPECT_EQ(module.Env().GetCut(), 0);
    EXPECT_FLOAT_EQ(module.Env().GetFrame(), 5.0f);
}

} // namespace
