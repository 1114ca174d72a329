// The paired shattering objects gm0228 and gm0229: the offer only with a
// linked, idle partner and no slow motion, the signals, the broken and
// restore actions, the return's collision, the beam and the paired prop's
// calls through the queue.

#include "ShatterWorld.h"

#include "gimmick/gm02/gm0205.h"
#include "gimmick/gm02/gm0228.h"
#include "gimmick/gm02/gm022a.h"
#include "hit/ColMeshManager.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PropCommands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs a gm0228 and a gm0229 through offers, signals, shatter, carry and return, and at the end
// checks the update order by category. MakePair creates the two without linking them; tests that
// need a partner call LinkGatePair afterwards. Input comes as direct calls such as StartUse and
// SetSwitch, or as commands in ObjCommandQueue, which the target takes in its next update, so a
// test pushes first and runs the frame after.
struct Gm0228Test : ShatterTest {
    gm0228* a = nullptr;
    gm0229* b = nullptr;

    // Returns void because ASSERT_NE leaves the function with a plain return.
    void MakePair(int variantA = 0, int variantB = 0)
    {
        a = MakePieces<gm0228>(gm0228::kId, 17, variantA);
        b = MakePieces<gm0229>(gm0229::kId, 17, variantB);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }
    // a updates before b, so a meets b's state of the frame before, while b meets what a has just
    // done.
    void Both()
    {
        Frame(*a);
        Frame(*b);
    }
};

TEST_F(Gm0228Test, NeitherOffersTheUseBeforeThePartnerIsLinkedNorWhileSlowMotionRuns)
{
    MakePair();
    for (int f = 0; f < 3; ++f)
        Both();
    EXPECT_EQ(user.use129, 0) << "no partner";
    EXPECT_EQ(user.use129Alt2, 0);
    LinkGatePair(a, b);
    EXPECT_EQ(a->Partner(), b);
    EXPECT_EQ(b->Partner(), a);
    // The first linked frame makes one offer on each side. The counts are not reset in this test,
    // so a value that stays at 1 below means that no further offer was made.
    Both();
    EXPECT_EQ(user.use129, 1) << "gm0228: prompt 129";
    EXPECT_EQ(user.use129Alt2, 1) << "gm0229: its second entry";
    for (auto* word : {&SlowMotionManager::secondaryRunning, &SlowMotionManager::playerSlowState}) {
        *word = 1;
        // One word is raised at a time and cleared again, so each is shown to hold back the offer
        // without the other.
        Both();
        *word = 0;
    }
    EXPECT_EQ(user.use129, 1) << "no offer while slow motion runs";
    EXPECT_EQ(user.use129Alt2, 1);
    b->StartCarry();
    // b runs first here, the reverse of Both(), so that it is in its carry by the time a looks at
    // its partner.
    Frame(*b);
    Frame(*a);
    EXPECT_EQ(user.use129, 1) << "the partner is not idle";
}

TEST_F(Gm0228Test, ARetiredPartnerReadsAsNone)
{
    MakePair();
    LinkGatePair(a, b);
    // Partner() leaves out a retired object from this call on, while the stored link itself is let
    // go in a's next update.
    b->Retire();
    EXPECT_EQ(a->Partner(), nullptr) << "at once, before any frame";
    a->StartBeam();
    // lastCue is still -1 when no cue has played, so this shows StartBeam gave up before its cue.
    EXPECT_EQ(a->lastCue, -1) << "no beam without a partner";
    Frame(*a);
    EXPECT_EQ(a->partner.Get(), nullptr) << "dropped by its update";
    // Gone for good: three frames touch nothing of it (ASan).
    objects.erase(std::find(objects.begin(), objects.end(), static_cast<cObj*>(b)));
    ColMeshManager::Prune();
    b->Destroy(true);
    b = nullptr;
    // Goes through the update, the offer, the beam's start and its effect, the places that could
    // still reach for the partner.
    for (int f = 0; f < 3; ++f) {
        Frame(*a);
        EXPECT_EQ(a->CanOfferUse(), 0);
        a->StartBeam();
        a->BeamEffect();
    }
    EXPECT_EQ(a->Partner(), nullptr);
}

TEST_F(Gm0228Test, SignalsBreakRestoreOrBreakKeepingTheLook)
{
    MakePair();
    // Part 0 stands for the idle look; parts 2, 5 and 15 stand for the broken one in the checks
    // below.
    EXPECT_TRUE(Shown(*a, 0));
    EXPECT_FALSE(Shown(*a, 2)) << "the idle look";
    a->SetSwitch(gm0228::kSignalBreakKeepLook);
    Frame(*a);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionBroken));
    EXPECT_EQ(a->restoreRequest, 0);
    EXPECT_TRUE(CollisionOff(*a));
    // This signal leaves a request and changes no action itself; the broken action answers it in
    // the next update.
    a->SetSwitch(gm0228::kSignalRestore);
    EXPECT_EQ(a->restoreRequest, 1);
    Frame(*a);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionRestore));
    // gm0228 restores through a motion, which ends within a few frames here, so the cap is 10 and
    // not the 200 used for the pieces' timed return.
    for (int f = 0; f < 10 && !a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle); ++f)
        Frame(*a);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle)) << "the restore motion ends";
    EXPECT_TRUE(Shown(*a, 0));
    EXPECT_FALSE(Shown(*a, 5));
    EXPECT_FALSE(CollisionOff(*a));
    // The look changes inside SetSwitch, with no frame in between.
    a->SetSwitch(gm0228::kSignalBreak);
    EXPECT_FALSE(Shown(*a, 0)) << "signal 0 shows the broken look";
    EXPECT_TRUE(Shown(*a, 2));
    EXPECT_TRUE(Shown(*a, 15));
    // Signal 2 from the idle look keeps it.
    a->SetIdle();
    // Action and look are separate state. Signal 0 has hidden part 0, so the idle look is put back
    // first; otherwise the check that signal 2 keeps it would start from the broken look.
    a->ShowIdleLook();
    a->SetSwitch(gm0228::kSignalBreakKeepLook);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionBroken));
    EXPECT_TRUE(Shown(*a, 0));
    EXPECT_FALSE(Shown(*a, 2));
    b->SetSwitch(0);
    EXPECT_TRUE(b->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle)) << "gm0229 takes no signal";
}

TEST_F(Gm0228Test, Gm0229BrokenWithTheRestoreRequestGoesToFiveTheFrameItScattered)
{
    MakePair(0, 1);
    EXPECT_TRUE(b->IsAction(cObj::kModeNormal, cShatterPair::kActionBroken));
    // The request is already there when the broken action first runs, so a single frame has to
    // scatter the pieces and move on to the restore. The scatter must not be skipped: piece 0 is
    // expected to be active afterwards.
    b->restoreRequest = 1;
    Frame(*b);
    EXPECT_TRUE(b->IsAction(cObj::kModeNormal, cShatterPair::kActionRestore));
    EXPECT_EQ(b->pieces.piece[0].active, 1) << "scattered in that frame";
    for (int f = 0; f < 200 && !b->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle); ++f)
        Frame(*b);
    EXPECT_TRUE(b->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle)) << "gm0205's piece return";
    EXPECT_FALSE(CollisionOff(*b));
}

TEST_F(Gm0228Test, TheReturnClearsCollisionFlagTwoBeforeActionZero)
{
    MakePair();
    // Nothing has broken the object in this test, so its collision is switched off by hand to give
    // the return something to undo.
    a->MeshOff();
    a->StartReturn();
    int frames = 0;
    // The check comes before the frame, so the collision is seen off at the start of each frame
    // spent in the returned action, up to the one that leaves it.
    while (a->IsAction(cObj::kModeNormal, cShatterPair::kActionReturned) && frames < 20) {
        EXPECT_TRUE(CollisionOff(*a)) << frames;
        Frame(*a);
        ++frames;
    }
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle));
    EXPECT_FALSE(CollisionOff(*a)) << "usable again as action 0 starts";
}

TEST_F(Gm0228Test, TheShatterRestoresWhenSlowMotionIsOverNeverOnItsLaunchFrame)
{
    MakePair();
    // Starts at the launch step with no slow motion: the first frame launches and the second
    // already turns to the restore.
    a->SetAction(cObj::kModeNormal, cShatterPair::kActionShatter, 2, 0);
    Frame(*a);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionShatter));
    EXPECT_TRUE(Shown(*a, 2)) << "the broken look";
    EXPECT_TRUE(CollisionOff(*a));
    Frame(*a);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionRestore)) << "action 5, not 3";
    // The restore has just begun, so the bones still belong to the pieces. They must all be handed
    // back by the time the object is idle, which the loop over kPieceBones checks.
    EXPECT_NE(a->GetBone(1)->flags & cModelNode::kWorldFixed, 0u) << "the pieces hold their bones";
    for (int f = 0; f < 10 && !a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle); ++f)
        Frame(*a);
    ASSERT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle)) << "gm0228's restore motion";
    for (int bone : gm0228::kPieceBones)
        EXPECT_EQ(a->GetBone(bone)->flags & cModelNode::kWorldFixed, 0u) << bone << ": the motion has it again";
    EXPECT_TRUE(Shown(*a, 0));
}

// The paired prop's mode-4 turn link in its order (the turn, the second
// and third stage calls, the end) with its pose every frame: carried,
// beamed, set down and idle again with its collision on.
TEST_F(Gm0228Test, ThePropsTurnLinkCarriesBeamsAndSetsThePairDown)
{
    MakePair();
    LinkGatePair(a, b);
    a->StartUse();
    Both();
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionUsed));
    // Queues a fresh pose before each frame, as the carrying prop does. PlayerCommandFloat turns
    // the float into a value the queue can carry.
    auto frames = [&](int n, float x) {
        for (int f = 0; f < n; ++f) {
            ObjCommandQueue::Push(a, PropCommands::kPlaceX, PlayerCommandFloat(x));
            Frame(*a);
        }
    };
    // Pushed before the first pose, so the turn and the pose are taken in the same update.
    ObjCommandQueue::Push(a, PropCommands::kLinkCall, PropCommands::kLinkTurn);
    frames(3, 1.0f);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionCarried));
    EXPECT_FLOAT_EQ(a->Position().x, 1.0f);
    ObjCommandQueue::Push(a, PropCommands::kLinkCall, PropCommands::kLinkStage2);
    frames(1, 1.5f);
    EXPECT_EQ(a->lastCue, gm0228::kCueBeam);
    ObjCommandQueue::Push(a, PropCommands::kLinkCall, PropCommands::kLinkStage3);
    frames(1, 1.5f);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionCarried)) << "the beam's calls keep the carry";
    // Off before the end call, so the final collision check proves that the return switched it on
    // again.
    a->MeshOff();
    ObjCommandQueue::Push(a, PropCommands::kLinkCall, PropCommands::kLinkEnd);
    // The last pose arrives together with the end call. No pose follows it, so the object must
    // keep x = 2 through the return into idle.
    frames(1, 2.0f);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionReturned));
    for (int f = 0; f < 10 && !a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle); ++f)
        Frame(*a);
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, cShatterPair::kActionIdle));
    EXPECT_FALSE(CollisionOff(*a));
    EXPECT_FLOAT_EQ(a->Position().x, 2.0f) << "where the prop set it down";
}

TEST_F(Gm0228Test, ThePropsCallsComeThroughTheQueue)
{
    MakePair();
    LinkGatePair(a, b);
    struct Case {
        std::int32_t call;
        int action;
    };
    const Case cases[] = {{PropCommands::kLinkTurn, cShatterPair::kActionCarried},
                          {PropCommands::kLinkEnd, cShatterPair::kActionReturned},
                          {PropCommands::kLinkCancel, cShatterPair::kActionIdle}};
    // The rows run in order on the same pair: carried, returned, then a cancel that breaks off the
    // return after one frame. Each object needs its own push, since a command goes to the one it
    // names.
    for (const Case& c : cases) {
        ObjCommandQueue::Push(a, PropCommands::kLinkCall, c.call);
        ObjCommandQueue::Push(b, PropCommands::kLinkCall, c.call);
        Both();
        EXPECT_EQ(a->action, c.action) << c.call;
        EXPECT_EQ(b->action, c.action) << c.call;
    }
    // The cancel has left a idle, so this also shows that a pose is taken outside the carry.
    ObjCommandQueue::Push(a, PropCommands::kPlaceX, PlayerCommandFloat(2.5f));
    Frame(*a);
    EXPECT_FLOAT_EQ(a->Position().x, 2.5f) << "the carrying prop's pose";
    ObjCommandQueue::Push(a, PropCommands::kLinkCall, PropCommands::kLinkStage2);
    Frame(*a);
    EXPECT_EQ(a->lastCue, gm0228::kCueBeam) << "the beam's cue at the middle of the two ends";
    D3DXVECTOR4 middle;
    ASSERT_TRUE(a->BeamMiddle(&middle));
    EXPECT_NEAR(middle.y, 3.0f, 1e-4f);
    // The ends are at 2.5 - 0.4 = 2.1 and 0.4, and (2.1 + 0.4) / 2 = 1.25.
    EXPECT_NEAR(middle.x, 1.25f, 1e-4f) << "halfway from (2.5 - 0.4) to 0.4";
    // Cleared first, so that a cue from an earlier call cannot be taken for one from this beam
    // call.
    b->lastCue = -1;
    ObjCommandQueue::Push(b, PropCommands::kLinkCall, PropCommands::kLinkStage2);
    Frame(*b);
    EXPECT_EQ(b->lastCue, -1) << "gm0229 has no beam";
}

} // namespace

namespace {

// The carriers run before what they carry: the paired prop (category 4)
// queues the pair's pose before their update takes it, and the player
// (category 1) has its pose of this frame when the held artefact copies it
// in its post-update; the twin (11) copies the artefact's (10) after it.
TEST(ShatterOrder, TheCarriersRunBeforeTheObjectsTheyCarry)
{
    constexpr std::uint32_t kPlayer = 0x10000, kPairedProp = 0x60062;
    EXPECT_EQ(ObjFactoryCategory(gm0228::kId), 10);
    EXPECT_EQ(ObjFactoryCategory(gm0229::kId), 10);
    EXPECT_EQ(ObjFactoryCategory(gm0205::kId), 10);
    EXPECT_EQ(ObjFactoryCategory(gm022a::kId), 10);
    EXPECT_EQ(ObjFactoryCategory(gm0230::kId), 11);
    EXPECT_EQ(ObjFactoryCategory(gm0236::kId), 10);
    // The carriers are compared by order, not by exact number: they may change category as long as
    // theirs stays below that of what they carry.
    EXPECT_LT(ObjFactoryCategory(kPairedProp), ObjFactoryCategory(gm0228::kId));
    EXPECT_LT(ObjFactoryCategory(kPlayer), ObjFactoryCategory(gm022a::kId));
}

} // namespace
