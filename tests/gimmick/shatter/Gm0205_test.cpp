// The shattering object gm0205 on a 17-bone model in a small box: the use
// offer's five tests, the burst and its end, the pieces' flight, bounces
// and return, a missing piece bone and a second use.

#include "ShatterWorld.h"

#include "gimmick/gm02/gm0205.h"
#include "hit/cDmgWk.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>

using shatter_test::At;
using shatter_test::TurnBetween;

namespace {

// Drives one gm0205 frame by frame through its use, burst and restore, and checks its action,
// step, bones and pieces between updates. Tests that need rest matrices go through StartUse and a
// frame before the burst; others set the shatter action directly. The burst lasts while one of two
// static slow motion words is non-zero, so a test raises playerSlowState to keep the pieces flying
// and clears it to let the restore begin.
struct Gm0205Test : ShatterTest {
    gm0205* MakeObject(int bones = 17, int variant = 0) { return MakePieces<gm0205>(gm0205::kId, bones, variant); }
    // Straight to the launch step of the burst, then its frame.
    void Burst(gm0205& g)
    {
        // Step 2 is the launch step, so this passes over step 1 and its wait for the sequence's
        // flag. The frame that follows launches the pieces and leaves the object at step 3.
        g.SetAction(cObj::kModeNormal, gm0205::kActionShatter, 2, 0);
        Frame(g);
    }
    // Used, then burst with the player's slow state holding the pieces in
    // the air.
    void UseAndBurst(gm0205& g)
    {
        // The rest matrices are in place once the frame after StartUse has run, and the return
        // ends on them, so the use comes before the burst. The slow state must be up before the
        // frame after the launch, or that frame already starts the restore.
        Frame(g);
        g.StartUse();
        Frame(g);
        SlowMotionManager::playerSlowState = 1;
        Burst(g);
    }
};

TEST_F(Gm0205Test, TheUseIsOfferedOnlyWhenAllFiveTestsHold)
{
    struct Case {
        const char* name;
        int free, idle;
        D3DXVECTOR4 at;
        // Radians. A roll of 0.6 leaves cos 0.6 = 0.825 of the upright, under 0.9; yaws of 0.698
        // and 0.873 are 40 and 50 degrees, one on each side of the facing limit.
        float yaw, roll;
        bool offered;
    };
    // Each refused row changes one value of the first row, so a failure points at one test. The
    // 2.5 is measured along the ground: {0, 0.9, -2.49} is about 2.65 from the origin and still
    // passes.
    const Case cases[] = {
        {"in front, facing it", 1, 1, {0.0f, 0.0f, -2.0f, 1.0f}, 0.0f, 0.0f, true},
        {"not free for an interaction", 0, 1, {0.0f, 0.0f, -2.0f, 1.0f}, 0.0f, 0.0f, false},
        {"a paired prop busy", 1, 0, {0.0f, 0.0f, -2.0f, 1.0f}, 0.0f, 0.0f, false},
        {"tilted past 0.9", 1, 1, {0.0f, 0.0f, -2.0f, 1.0f}, 0.0f, 0.6f, false},
        {"a step above", 1, 1, {0.0f, 1.5f, -2.0f, 1.0f}, 0.0f, 0.0f, false},
        {"just within 2.5", 1, 1, {0.0f, 0.9f, -2.49f, 1.0f}, 0.0f, 0.0f, true},
        {"beyond 2.5", 1, 1, {0.0f, 0.0f, -2.6f, 1.0f}, 0.0f, 0.0f, false},
        {"turned 40 degrees", 1, 1, {0.0f, 0.0f, -2.0f, 1.0f}, 0.698f, 0.0f, true},
        {"turned 50 degrees", 1, 1, {0.0f, 0.0f, -2.0f, 1.0f}, 0.873f, 0.0f, false},
    };
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    // One object serves all the rows, so each row sets every input again and nothing carries over
    // from the one before.
    for (const Case& c : cases) {
        user.free = c.free;
        user.propsIdle = c.idle;
        user.Position() = c.at;
        user.Angles() = D3DXVECTOR4(0.0f, c.yaw, c.roll, 1.0f);
        // The rotation matrix holds the tilt; the yaw stands apart.
        D3DXMATRIX turn;
        D3DXMatrixRotationYawPitchRoll(&turn, 0.0f, 0.0f, c.roll);
        user.SetRotationMatrix(turn);
        // The inverse belongs to the matrix just set. Without this call it could still hold the
        // tilt of the previous row.
        user.RebuildInverseRotation();
        // The counter adds up over frames; starting from zero makes one offer read as exactly 1.
        user.useOffers = 0;
        Frame(*g);
        EXPECT_EQ(user.useOffers, c.offered ? 1 : 0) << c.name;
        EXPECT_EQ(g->CanOfferUse(), c.offered ? 1 : 0) << c.name;
    }
    gPlayer = nullptr;
    EXPECT_EQ(g->CanOfferUse(), 0) << "no player";
}

TEST_F(Gm0205Test, TheBurstNeverEndsOnItsLaunchFrameAndEndsOnTheNextWithoutSlowMotion)
{
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    // Empties the queue first, so that the count of 1 below is the burst's own request.
    ObjCommandQueue::Clear();
    Burst(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionShatter)) << "the launch frame";
    EXPECT_EQ(g->step, 3);
    EXPECT_TRUE(CollisionOff(*g));
    EXPECT_EQ(g->lastCue, gm0205::kCueShatter);
    EXPECT_EQ(ObjCommandQueue::Pending(), 1) << "the player's slow state asked for";
    Frame(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionRestore)) << "no slow motion: the next frame";

    // The slow state's word or the secondary's holds the pieces in the air.
    for (auto* word : {&SlowMotionManager::playerSlowState, &SlowMotionManager::secondaryRunning}) {
        // Each round launches with both words at zero and raises its word after the launch frame,
        // in time for the first frame that may end the burst. Clearing it must bring the restore
        // on the very next frame. The words are raised one at a time, which shows that either
        // alone is enough.
        g->SetAction(cObj::kModeNormal, gm0205::kActionShatter, 2, 0);
        Frame(*g);
        *word = 1;
        for (int f = 0; f < 5; ++f)
            Frame(*g);
        EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionShatter));
        *word = 0;
        Frame(*g);
        EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionRestore));
    }
}

TEST_F(Gm0205Test, APairedPropsTurnCallBurstsTheObjectOnItsSequencesFlag)
{
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    g->StartUse();
    Frame(*g);
    // The call waits in the queue until the object's next update, which enters the shatter at step
    // 1. Unlike Burst(), this path has to wait for the sequence's flag.
    ObjCommandQueue::Push(g, PropCommands::kLinkCall, PropCommands::kLinkTurn);
    Frame(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionShatter)) << "the burst starts on the next update";
    EXPECT_EQ(g->step, 1);
    SlowMotionManager::playerSlowState = 1;
    int frames = 0;
    // The cap of 10 frames turns a flag that never comes into a failed assertion instead of an
    // endless loop.
    while (g->step == 1 && frames < 10) {
        Frame(*g);
        ++frames;
    }
    ASSERT_EQ(g->step, 2) << "flag 2 of the sequence";
    EXPECT_EQ(g->pieces.piece[0].active, 0) << "the launch waits for the next frame";
    Frame(*g);
    EXPECT_EQ(g->step, 3);
    EXPECT_EQ(g->pieces.piece[0].active, 1);
}

TEST_F(Gm0205Test, PiecesLaunchFromTheirBonesBounceTenTimesThenStayAndStillReturn)
{
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    // The slow state stays up for the whole flight, so the object remains in the shatter action
    // while the pieces use up their bounces.
    UseAndBurst(*g);
    // Piece i drives bone i + 1 and bone 0 is no piece, so 16 pieces need all 17 bones.
    for (int i = 0; i < 16; ++i) {
        const ShatterPiece& p = g->pieces.piece[i];
        EXPECT_EQ(p.active, 1) << i;
        EXPECT_EQ(p.bouncesLeft, 10) << i;
        // The delays stagger the return: 0 for piece 0, 3 for piece 1, up to 45 for piece 15.
        EXPECT_FLOAT_EQ(p.restoreDelay, 3.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(p.settlePosition.y, 1.0f) << i << ": the launch point until it settles";
        EXPECT_GE(p.velocity.y, 0.225f - 0.011f) << i;
        EXPECT_LE(p.velocity.y, 0.3f) << i;
        // While this flag is set the bone shows the piece's work matrix instead of the motion's
        // pose. The return has to clear it, or the motion could not move the bone again.
        EXPECT_NE(g->GetBone(i + 1)->flags & cModelNode::kWorldFixed, 0u) << i;
    }
    int frames = 0;
    auto anyActive = [&] {
        for (const ShatterPiece& p : g->pieces.piece)
            if (p.active != 0)
                return true;
        return false;
    };
    while (anyActive() && frames < 3000) {
        Frame(*g);
        ++frames;
    }
    ASSERT_FALSE(anyActive()) << "every piece stops after its ten bounces";
    // Copied because work stays live: five more frames must leave both it and the bone's world
    // matrix at exactly these values.
    D3DXVECTOR3 stopped[16];
    for (int i = 0; i < 16; ++i) {
        stopped[i] = At(g->pieces.piece[i].work);
        EXPECT_GE(stopped[i].y, -3.0f) << i << ": above the floor";
        EXPECT_LE(std::fabs(stopped[i].x), 3.0f) << i;
        // The height starts as the launch point's 1.0 and is replaced when the piece settles. The
        // first step of the restore drifts towards this position.
        EXPECT_NE(g->pieces.piece[i].settlePosition.y, 1.0f) << i << ": settled where it flew";
    }
    for (int f = 0; f < 5; ++f)
        Frame(*g);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(At(g->pieces.piece[i].work), stopped[i]) << i << ": a stopped piece stays";
        EXPECT_EQ(At(g->GetBone(i + 1)->world), stopped[i]) << i << ": and shows its matrix";
    }
    SlowMotionManager::playerSlowState = 0;
    Frame(*g);
    ASSERT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionRestore));
    // The return takes about 120 frames at time scale 1, so a cap of 200 leaves room and still
    // ends the loop if idle is never reached.
    for (int f = 0; f < 200 && !g->IsAction(cObj::kModeNormal, gm0205::kActionIdle); ++f)
        Frame(*g);
    ASSERT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionIdle)) << "60 + 60 frames and the end step";
    for (int i = 0; i < 16; ++i) {
        const D3DXVECTOR3 back = At(g->pieces.piece[i].work);
        const D3DXVECTOR3 rest = At(g->pieces.piece[i].rest);
        EXPECT_NEAR(back.y, rest.y, 0.01f) << i << ": back where it stood";
        EXPECT_NEAR(TurnBetween(g->pieces.piece[i].work, g->pieces.piece[i].rest), 0.0f, 0.05f) << i;
        EXPECT_EQ(g->GetBone(i + 1)->flags & cModelNode::kWorldFixed, 0u) << i << ": the motion has it again";
    }
    EXPECT_FALSE(CollisionOff(*g));
    EXPECT_EQ(g->lastCue, gm0205::kCueRestore);
}

TEST_F(Gm0205Test, AMissingPieceBoneIsSkippedByEveryStep)
{
    // Nine bones are bone 0 and bones 1 to 8, so pieces 0 to 7 have a bone and pieces 8 to 15 have
    // none.
    gm0205* g = MakeObject(9);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    g->StartUse();
    Frame(*g);
    Burst(*g);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(g->pieces.piece[i].active, i < 8 ? 1 : 0) << i;
    // With the slow state at zero the burst ends by itself. Reaching idle shows that the restore
    // does not wait for pieces that never launched.
    for (int f = 0; f < 200 && !g->IsAction(cObj::kModeNormal, gm0205::kActionIdle); ++f)
        Frame(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionIdle));
}

TEST_F(Gm0205Test, RestoreStepOneTurns15DegreesAFrameAtHalfTimeScale)
{
    // The groups are worked out from the channels, so they are recomputed after the change; the
    // object's own scale is asserted further down.
    TimeScaleManager::SetChannelValue(2, 0.5f);
    TimeScaleManager::RecomputeGroups();
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    UseAndBurst(*g);
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    SlowMotionManager::playerSlowState = 0;
    Frame(*g);
    ASSERT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionRestore));
    Frame(*g);
    ASSERT_EQ(g->step, 1);
    ASSERT_FLOAT_EQ(g->timeScale, 0.5f);
    // Both are read before the frame because the expected height is built from them: from a height
    // of 2 with a settle height of 1, one frame gives 2 x 0.975 + 1 x 0.025 = 1.975.
    const D3DXMATRIX before = g->pieces.piece[3].work;
    const D3DXVECTOR4 settle = g->pieces.piece[3].settlePosition;
    Frame(*g);
    const D3DXMATRIX after = g->pieces.piece[3].work;
    EXPECT_NEAR(TurnBetween(before, after), 0.2617994f, 1e-3f) << "15 degrees whatever the time scale";
    EXPECT_NEAR(after._42, before._42 * 0.975f + settle.y * 0.025f, 1e-4f) << "the drift is scaled: 0.05 x 0.5";
    // 60 less one frame of 0.5, so at this scale the step takes 120 updates instead of 60.
    EXPECT_FLOAT_EQ(g->phaseTimer, 59.5f) << "its timer runs at the time scale";
}

TEST_F(Gm0205Test, ASecondUseRecordsFreshRestMatrices)
{
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    g->StartUse();
    Frame(*g);
    const D3DXVECTOR3 first = At(g->pieces.piece[0].rest);
    // Returns to idle without a restore, then the object moves by 1. A rest matrix kept from the
    // first use would leave the last check exactly 1 short.
    g->SetAction(cObj::kModeNormal, gm0205::kActionIdle, 0, 0);
    g->Position().x += 1.0f;
    Frame(*g);
    g->StartUse();
    Frame(*g);
    EXPECT_FLOAT_EQ(At(g->pieces.piece[0].rest).x, first.x + 1.0f) << "where the object stood at this use";
}

// Flag bit 2 of a hit volume is its scaled reach (value 4): the capsule
// follows the object's scale and is resolved with the frame's hits.
TEST_F(Gm0205Test, TheHurtCapsuleCarriesTheScaledFlagOnly)
{
    gm0205* g = MakeObject();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->HurtVolume(), nullptr);
    // Compares the whole word, so any other bit set beside this one fails too.
    EXPECT_EQ(g->HurtVolume()->flags, cDmgWk::kFlagScaled);
}

TEST_F(Gm0205Test, VariantOneStandsScatteredForGood)
{
    gm0205* g = MakeObject(17, 1);
    ASSERT_NE(g, nullptr);
    // The variant chooses the action at creation, before any frame has run.
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionScattered));
    // 400 frames is far more than a return needs, and no slow motion is running, so neither time
    // nor its absence may end this action.
    for (int f = 0; f < 400; ++f)
        Frame(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm0205::kActionScattered));
    EXPECT_TRUE(CollisionOff(*g));
    EXPECT_LT(At(g->pieces.piece[0].work).y, 1.0f) << "the pieces lie where they fell";
}

} // namespace
