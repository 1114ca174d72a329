// The crank gm0323 under a scripted player: nothing before its four slots
// are filled (slot indexes 4 and -1 change nothing), a release mid-turn
// running back at 0.003 (turntable) or 0.007 (bridge), full turns stepping
// its turntable gm0322 to pi and back (from each angle it may be placed
// at), its heavy body, a bridge gm0333 turned five turns back but one
// forward, the cool-down, LockOpen for good, the gears' frames, and the
// room's answers from the live crank and the lamp channels on the table.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm03/gm0322.h"
#include "gimmick/gm03/gm0323.h"
#include "gimmick/gm03/gm0333.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/catalogue/ObjClass.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// The motions are built in memory, so the crank needs no data files. gm0323_001.mot has 21 frames,
// numbered 0 to 20.
std::vector<fixtures::DatMember> CrankMotions()
{
    std::vector<fixtures::DatMember> out;
    for (const auto& [name, frames] : {std::pair{"gm0323_000.mot", 5}, std::pair{"gm0323_001.mot", 21}}) {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        out.push_back({name, "mot", fixtures::WriteMot(mot), false});
    }
    return out;
}

// Each test drives the crank through Step, which stands in for the game loop, and through the
// player's fields operatedGimmick and turnInput, which stand in for the controller.
struct Gm0323Test : SmallGimmickTest {
    void TearDown() override
    {
        // The player must hold no pointer to a crank once the base class takes the world down. The
        // input 2.0f is neither of the two values, -1 and 1, that the tests turn with.
        player.operatedGimmick = nullptr;
        player.turnInput = 2.0f;
        SmallGimmickTest::TearDown();
    }
    // A null parent gives a crank that stands alone; otherwise it hangs on the parent's bone 0,
    // and the kind of parent decides its limits and damping. A failed creation comes back as null,
    // so callers assert on the result before they use it.
    gm0323* Crank(cGameObj* parent)
    {
        auto* c = MakeSmall<gm0323>(gm0323::kId, "other", true, CrankMotions());
        if (c != nullptr && parent != nullptr)
            c->AttachToBone(parent, 0);
        return c;
    }
    // Brings the crank to the state in which it can be grabbed. The values are what count for
    // that: the first test gets its offer from SetSlotValue alone, without enabling slots 0 to 3.
    static void Fill(gm0323& c)
    {
        for (int i = 0; i < gm0323::kSlots; ++i) {
            c.EnableSlot(i);
            c.SetSlotValue(i, 1);
        }
    }
    // One frame of the parent (taking last frame's calls) then the crank;
    // the scripted player lets go once the crank asks.
    void Step(gm0323& c, cObj* parent)
    {
        // The order matters. The parent runs before the crank, so what the crank asks of it in
        // this frame is acted on in the next one. That is why tests call Step once more after the
        // crank finishes, before they read the parent's angle.
        ObjCommandQueue::BeginFrame();
        if (parent != nullptr)
            Frame(*parent);
        Frame(c);
        // The exchange reads and clears the request together. A request left standing would end
        // the next grab in its very first frame.
        if (player.gimmickReleaseRequest.exchange(0) != 0)
            player.operatedGimmick = nullptr;
    }
    // Frames while the crank turns (at most limit); the count.
    int TurnUntilFinish(gm0323& c, cObj* parent, int limit = 3000)
    {
        // The limit keeps a crank that never leaves kStepTurning from hanging the run. Since the
        // loop can end that way too, a test that needs a real finish has to check the step
        // afterwards.
        int n = 0;
        while (c.step == gm0323::kStepTurning && n++ < limit)
            Step(c, parent);
        return n;
    }
    // The player grabs and turns with the input (-1 forward, 1 back).
    void Grab(gm0323& c, cObj* parent, float input)
    {
        // Both fields are set before the step, so the crank sees the grab and its direction in the
        // same frame.
        player.operatedGimmick = &c;
        player.turnInput = input;
        Step(c, parent);
    }
};

TEST_F(Gm0323Test, NothingRunsBeforeTheFourSlotsAndStraySlotIndexesChangeNothing)
{
    gm0323* c = Crank(nullptr);
    ASSERT_NE(c, nullptr);
    // Index 4 is one past the last slot and -1 one before the first. Had any of these calls
    // counted towards a slot, the three values set below could complete the set and AllSlotsFilled
    // would not be 0.
    for (int i : {4, -1, 100}) {
        c->SetSlotValue(i, 1);
        c->EnableSlot(i);
        c->SetSlotPoints(i, D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(0, 0, 0, 0));
    }
    for (int i = 0; i < 3; ++i)
        c->SetSlotValue(i, 1);
    EXPECT_EQ(c->AllSlotsFilled(), 0);
    // The player already holds the crank and pushes forward, so the missing fourth slot is what
    // keeps it in kStepOffer without an offer.
    player.operatedGimmick = c;
    player.turnInput = -1.0f;
    for (int i = 0; i < 5; ++i)
        Step(*c, nullptr);
    EXPECT_EQ(c->step, gm0323::kStepOffer);
    EXPECT_EQ(c->turning, 0);
    EXPECT_EQ(player.fieldOffers, 0);
    c->SetSlotValue(3, 1);
    // The player has to let go first: the offer is made to a player who is not yet operating the
    // crank.
    player.operatedGimmick = nullptr;
    player.Position() = c->Position() + D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    Step(*c, nullptr);
    EXPECT_EQ(player.lastFieldAction, 375) << "the grab offered in the box";
    player.Position() = c->Position() + D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f);
    // lastFieldAction still holds 375 from the offer before, so it cannot show that none was made
    // here. The number of offers can.
    const int offers = player.fieldOffers;
    Step(*c, nullptr);
    EXPECT_EQ(player.fieldOffers, offers) << "behind the crank: no offer";
    Grab(*c, nullptr, -1.0f);
    EXPECT_EQ(c->turning, 1);
    EXPECT_EQ(RuinsGimmicks::IsTurning(c), 1);
}

TEST_F(Gm0323Test, AReleaseMidTurnRunsBackAtTheStepOfItsLimit)
{
    // The parent's kind picks how far the crank runs back in one frame once it is let go.
    struct Case {
        std::uint32_t parentId;
        float step;
    };
    for (const Case k : {Case{gm0322::kId, 0.003f}, Case{gm0333::kId, 0.007f}}) {
        SCOPED_TRACE(k.parentId);
        cGameObj* parent = k.parentId == gm0322::kId ? static_cast<cGameObj*>(MakeSmall<gm0322>(k.parentId))
                                                    : static_cast<cGameObj*>(MakeSmall<gm0333>(k.parentId));
        ASSERT_NE(parent, nullptr);
        gm0323* c = Crank(parent);
        ASSERT_NE(c, nullptr);
        Fill(*c);
        Grab(*c, parent, -1.0f);
        // Turning to at least 0.1 leaves room for one whole step back on either parent: 0.1 -
        // 0.007 = 0.093, still above 0, so the first step is not cut short by the end of the run.
        while (c->turn < 0.1f)
            Step(*c, parent);
        EXPECT_GT(RuinsGimmicks::TurnRate(c), 0.0f);
        player.operatedGimmick = nullptr;
        // Read before the frame in which the release is noticed, because that same frame already
        // takes the first step back: from 0.1 to 0.097 under a turntable, to 0.093 under a bridge.
        const float from = c->turn;
        Step(*c, parent);
        EXPECT_NEAR(c->turn, from - k.step, 1e-6f);
        EXPECT_EQ(c->released, 1);
        TurnUntilFinish(*c, parent);
        // An exact compare on purpose. Steps of 0.003 or 0.007 seldom land on 0 by themselves, so
        // the last one has to stop there rather than pass it.
        EXPECT_EQ(c->turn, 0.0f);
        Step(*c, parent);
        EXPECT_EQ(c->step, gm0323::kStepSettle);
        // Running back to 0 ends the turning as well, but it does not count as a stop at a full
        // turn.
        EXPECT_EQ(RuinsGimmicks::IsStopped(c), 0) << "finished at 0";
    }
}

TEST_F(Gm0323Test, FullTurnsStepTheTurntableToPiAndBackAfterTheCoolDown)
{
    gm0322* table = MakeSmall<gm0322>(gm0322::kId);
    ASSERT_NE(table, nullptr);
    gm0323* c = Crank(table);
    ASSERT_NE(c, nullptr);
    Fill(*c);
    Grab(*c, table, -1.0f);
    EXPECT_FLOAT_EQ(c->damping, gm0323::kTurntableDamping);
    TurnUntilFinish(*c, table);
    // The crank has left its turning step, but the table takes the last turn only on its next
    // frame.
    Step(*c, table);
    EXPECT_FLOAT_EQ(table->Angles().y, kPi);
    // The index goes with the angle: 0 when the table stands at pi, 1 when it stands at 0.
    EXPECT_EQ(table->GetTurnIndex(), 0);
    EXPECT_EQ(RuinsGimmicks::IsCompleted(c), 1);
    int settle = 0;
    while (c->step != gm0323::kStepCoolDown && settle++ < 50)
        Step(*c, table);
    int cool = 0;
    // A count that starts at 100 and ends only below 0 takes 101 frames: it reaches 0 on the
    // hundredth and -1 on the next.
    while (c->step == gm0323::kStepCoolDown) {
        Step(*c, table);
        ++cool;
    }
    EXPECT_EQ(cool, 101) << "below 0 after 100 frames";
    Grab(*c, table, 1.0f);
    TurnUntilFinish(*c, table);
    Step(*c, table);
    EXPECT_NEAR(table->Angles().y, 0.0f, 1e-6f) << "a negative turn steps back";
    EXPECT_EQ(table->GetTurnIndex(), 1);
}

// A full turn, either way, from each angle the turntable may be placed at:
// from -pi/2 forward to 0 and back to pi, from 0 to pi, from pi to 0; the
// first turn always moves it.
TEST_F(Gm0323Test, AFullTurnStepsTheTurntableFromTheAngleItWasPlacedAt)
{
    // One row is the angle before Init, the input, and the angle and index expected after one full
    // turn. The index follows the end angle, not the direction: 0 for pi and 1 for 0 in each row.
    struct Case {
        float placed, input, end;
        int index;
    };
    for (const Case k : {Case{-kPi / 2.0f, -1.0f, 0.0f, 1}, Case{-kPi / 2.0f, 1.0f, kPi, 0},
                         Case{0.0f, -1.0f, kPi, 0}, Case{kPi, -1.0f, 0.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << k.placed << " " << k.input);
        // The false holds Init back, so the angle can be set first. Init has to see the placed
        // angle, since the first turn starts from it.
        gm0322* table = MakeSmall<gm0322>(gm0322::kId, "other", false);
        ASSERT_NE(table, nullptr);
        table->Angles().y = k.placed;
        ASSERT_EQ(table->Init(), 1);
        gm0323* c = Crank(table);
        ASSERT_NE(c, nullptr);
        Fill(*c);
        Grab(*c, table, k.input);
        TurnUntilFinish(*c, table);
        // TurnUntilFinish also returns when its limit runs out, so this tells a finished turn from
        // one that got stuck.
        ASSERT_EQ(c->step, gm0323::kStepFinish);
        Step(*c, table); // the table takes the last turn, the crank finishes
        Step(*c, table); // the table takes the finish
        // The difference is wrapped because pi and -pi are the same direction. A table that went
        // from -pi/2 back to -pi is off by -2pi from the expected pi, which wraps to 0.
        EXPECT_NEAR(WrapAngle(table->Angles().y - k.end), 0.0f, 1e-4f);
        EXPECT_EQ(table->GetTurnIndex(), k.index);
    }
}

TEST_F(Gm0323Test, TheCranksBodyIsAHeavyCapsuleOfRadiusHalf)
{
    gm0323* c = Crank(nullptr);
    ASSERT_NE(c, nullptr);
    // The cast is not checked at run time, so the member kind asked for and the type named here
    // must stay matched.
    const auto* body = static_cast<const cObjHit*>(ObjClassMember(*c, ObjMem::ObjHit, 0));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->radius, 0.5f);
    EXPECT_FLOAT_EQ(body->weight, 1000000.0f);
}

// The room's lamp channels 10-13 switch the same attribute bits of the
// live turntable's collision mesh; other channels touch nothing.
TEST_F(Gm0323Test, TheRoomsLampChannelsSwitchTheTurntablesAttributeBits)
{
    gm0322* table = MakeSmall<gm0322>(gm0322::kId);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->collision, nullptr);
    const ColGroupSet& bits = table->collision->GroupSet();
    // 10 and 13 are the ends of the lamp range, 9 and 14 their neighbours just outside it.
    for (int channel : {9, 10, 13, 14}) {
        SCOPED_TRACE(channel);
        // Channels outside the range must keep whatever state they had, so it is read before the
        // first call and expected after both.
        const bool before = bits.OwnEnabled(channel);
        RuinsGimmicks::SetLampChannel(table, channel, 1);
        EXPECT_EQ(bits.OwnEnabled(channel), channel >= 10 && channel <= 13 ? true : before);
        RuinsGimmicks::SetLampChannel(table, channel, 0);
        EXPECT_EQ(bits.OwnEnabled(channel), channel >= 10 && channel <= 13 ? false : before);
    }
}

TEST_F(Gm0323Test, ABridgeTurnsFiveTurnsBackButOneForward)
{
    gm0333* bridge = MakeSmall<gm0333>(gm0333::kId);
    ASSERT_NE(bridge, nullptr);
    gm0323* c = Crank(bridge);
    ASSERT_NE(c, nullptr);
    Fill(*c);
    Grab(*c, bridge, 1.0f);
    EXPECT_FLOAT_EQ(c->lowerLimit, gm0323::kBridgeLowerLimit);
    // The extreme is recorded on each frame, so the check does not depend on what turn holds once
    // the crank has left its turning step.
    float lowest = 0.0f;
    while (c->step == gm0323::kStepTurning) {
        Step(*c, bridge);
        lowest = std::min(lowest, c->turn);
    }
    EXPECT_FLOAT_EQ(lowest, -5.0f);
    Step(*c, bridge);
    // The range is 4pi wide, so -5pi comes in by one addition: -5pi + 4pi = -pi.
    EXPECT_NEAR(bridge->TurnAngle(), -kPi, 1e-4f) << "-5 x pi, wrapped into [-2pi, 2pi)";
    // Set by hand to skip the settling and the cool-down, so the second grab can begin at once.
    c->step = gm0323::kStepOffer;
    Grab(*c, bridge, -1.0f);
    float highest = 0.0f;
    while (c->step == gm0323::kStepTurning) {
        Step(*c, bridge);
        highest = std::max(highest, c->turn);
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(Gm0323Test, TheLinkedAngleWrapsAndANonFiniteOneKeepsTheLast)
{
    gm0323* c = Crank(nullptr);
    ASSERT_NE(c, nullptr);
    struct Case {
        float in, out;
    };
    // The range is 4pi wide with its upper end left out: 7.0 becomes about -5.57, and 2pi itself
    // becomes -2pi. Floats near 1e6 lie 0.0625 apart, so that row repeats the float sum instead of
    // giving a literal. The NAN and INFINITY rows expect the result of the 1e6 row and must stay
    // after it.
    for (const Case k : {Case{0.5f, 0.5f}, Case{7.0f, 7.0f - 4.0f * kPi}, Case{-7.0f, -7.0f + 4.0f * kPi},
                         Case{2.0f * kPi, -2.0f * kPi}, Case{1.0e6f, std::fmod(1.0e6f + 2.0f * kPi, 4.0f * kPi) - 2.0f * kPi},
                         Case{NAN, std::fmod(1.0e6f + 2.0f * kPi, 4.0f * kPi) - 2.0f * kPi},
                         Case{INFINITY, std::fmod(1.0e6f + 2.0f * kPi, 4.0f * kPi) - 2.0f * kPi}}) {
        c->SetLinkedAngle(k.in);
        EXPECT_NEAR(c->linkedAngle, k.out, 1e-3f) << k.in;
        EXPECT_GE(c->linkedAngle, -2.0f * kPi);
        EXPECT_LT(c->linkedAngle, 2.0f * kPi);
    }
}

TEST_F(Gm0323Test, LockOpenStopsTheCrankForGoodAndTheGearFramesStayInTheirLength)
{
    gm0323* c = Crank(nullptr);
    ASSERT_NE(c, nullptr);
    // With empty slots the crank would not turn anyway, and the check on turning below would say
    // nothing about the lock.
    Fill(*c);
    // Goes by another name than its effect: after this call the crank is locked.
    RuinsGimmicks::Turn(c);
    EXPECT_EQ(c->locked, 1);
    EXPECT_EQ(c->rangeCheck, 1);
    player.operatedGimmick = c;
    player.turnInput = -1.0f;
    for (int i = 0; i < 3; ++i)
        Step(*c, nullptr);
    EXPECT_EQ(c->turning, 0) << "locked open";
    // The locked flag alone is not enough for this answer; the crank has made no turn yet.
    EXPECT_EQ(c->IsLockedOpen(), 0) << "no turn";
    RuinsGimmicks::SetTurnSpeed(c, 2.0e-4f);
    EXPECT_FLOAT_EQ(c->sensitivity, 2.0e-4f);
    struct Case {
        int turning;
        float frame, turn, total, length;
    };
    // Rows with turning 0 leave turn and total at 0 and vary the motion's frame; the others have
    // turn and total set too. The negative turns test the lower bound, since a remainder in C++
    // keeps the sign of its dividend.
    for (const Case k : {Case{0, 20.0f, 0.0f, 0.0f, 19.0f}, Case{0, 5.0f, 0.0f, 0.0f, 19.0f},
                         Case{1, 20.0f, 0.9f, 1.5f, 299.0f}, Case{1, 0.0f, -0.9f, 0.0f, 299.0f},
                         Case{1, 10.0f, -4.0f, 0.5f, 1199.0f}}) {
        // The fields are written directly and no frame runs before the getters, so both read
        // exactly this state.
        c->turning = k.turning;
        c->turn = k.turn;
        c->frameTotal = k.total;
        c->motion.SetFrame(k.frame);
        for (float f : {c->GetGearFrame(k.length), c->GetGearFrameSmooth(k.length)}) {
            EXPECT_GE(f, 0.0f) << k.frame << " " << k.turn;
            EXPECT_LT(f, k.length) << k.frame << " " << k.turn;
        }
    }
    c->turning = 0;
    // With the crank at rest the motion's frame wraps at the length: 20 - 19 = 1.
    c->motion.SetFrame(20.0f);
    EXPECT_FLOAT_EQ(c->GetGearFrame(19.0f), 1.0f);
}

} // namespace
