// The great ball gm030b of room 0x310: its drop and chase with the landing
// cues, the leave, the attack run phase by phase (held while the allowed
// phase is reached, no travel from phase 3), the script values clamped,
// the event records over large frame steps, the rings and the fade.

#include "RegisteredPacks.h"
#include "SmallGimmickWorld.h"

#include "demodata/DemoChapterNine.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm03/gm030b.h"
#include "gimmick/gm03/gm0338.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et001d.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Steps a gm030b ball through its frames in a small test world and compares its action, phase,
// hits and effect calls with worked values. The fixture registers a sample motion pack, then
// Ball() makes and initialises the object with a spawn parameter: 0 leaves it at rest for the drop
// and chase, 10 leaves it parked for the attack run. Some tests let Frame() carry the ball from
// action to action. Others write its fields by hand and call a single step, so the order of those
// writes before the call matters.
struct Gm030bTest : SmallGimmickTest {
    cRegisteredPacks files{{{"gm030b.dat",
                             SampleMotionPack("gm030b", {0x0, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb, 0x20}, 20)}}};

    void SetUp() override
    {
        // The base set-up comes first because the pack is registered on the heap of the world it
        // prepares.
        SmallGimmickTest::SetUp();
        files.Add(&env.heap);
    }
    void TearDown() override
    {
        // The registry goes before the world the fixture stops.
        files.Remove();
        SmallGimmickTest::TearDown();
    }
    gm030b* Ball(std::uint32_t parameter)
    {
        // A null result covers both an object that could not be made and an Init that did not
        // return 1, so callers assert on the pointer before using it. The parameter has to be
        // stored before Init, whose starting action depends on it.
        auto* b = MakeSmall<gm030b>(gm030b::kId, "polymsh01", false, {}, "sphere01");
        if (b == nullptr)
            return nullptr;
        b->spawnWordA = parameter;
        return b->Init() == 1 ? b : nullptr;
    }
    // Frames until the action is reached (at most `limit`); the count.
    static int RunUntil(gm030b& b, int action, int limit)
    {
        int n = 0;
        // An action that is already current gives 0. Reaching the action on the last permitted
        // frame returns `limit`, the same as not reaching it, so ASSERT_LT with a limit of 5
        // passes for 4 frames at most.
        while (b.action != action && n < limit) {
            Frame(b);
            ++n;
        }
        return n;
    }
};

TEST_F(Gm030bTest, ItRisesBouncesFourTimesWithItsCuesChasesAndLeavesAboveEighteenHundred)
{
    // The log exists before the ball so that it is there for the cue lines counted below.
    small_gimmick::cDebugLines log;
    gm030b* b = Ball(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->action, gm030b::kActRest);
    EXPECT_EQ(b->GetForm(), 1);
    b->OnEventCommand(1);
    // Command 1 changes the action at once, while command 2 further down is checked after the next
    // frame.
    EXPECT_EQ(b->action, gm030b::kActRise);
    Frame(*b);
    EXPECT_EQ(b->GetForm(), 2) << "released open";
    ASSERT_LT(RunUntil(*b, gm030b::kActDrop, 2000), 2000) << "it lands on the box's ceiling";
    ASSERT_LT(RunUntil(*b, gm030b::kActChase, 4000), 4000);
    EXPECT_EQ(log.Count("landing cue 10"), 1);
    EXPECT_EQ(log.Count("landing cue 11"), 1);
    // One cue 10, one cue 11 and two of cue 12 add up to the four bounces.
    EXPECT_EQ(log.Count("landing cue 12"), 2) << "bounce counts 2 and 3 both play cue 12";
    Frame(*b);
    EXPECT_EQ(b->companionEnabled, 1);
    b->OnEventCommand(2);
    Frame(*b);
    EXPECT_EQ(b->action, gm030b::kActLeave);
    EXPECT_EQ(b->companionEnabled, 0);
    // Out of the room's box nothing holds it: it falls along its "down".
    b->Position() = D3DXVECTOR4(0.0f, 1790.0f, 0.0f, 1.0f);
    // With the speed cleared, the climb past the leave height comes from the ball's own fall and
    // not from speed left over from the chase.
    b->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    int n = 0;
    // The frame limit ends the loop even if the ball stays active; the check after it then fails
    // instead of the test hanging.
    while (b->IsActive() != 0 && n < 400) {
        Frame(*b);
        ++n;
    }
    EXPECT_EQ(b->IsActive(), 0);
    EXPECT_GE(b->Position().y, gm030b::kLeaveHeight);
    const float y = b->Position().y;
    Frame(*b);
    // Exact equality is meant: an inactive ball must not move at all in a further frame.
    EXPECT_EQ(b->Position().y, y) << "stopped";
}

TEST_F(Gm030bTest, TheAttackRunHoldsAtTheAllowedPhaseAndNeverTravelsFromPhaseThree)
{
    small_gimmick::cDebugLines log;
    gm030b* b = Ball(10);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->action, gm030b::kActParked);
    Frame(*b);
    EXPECT_EQ(b->IsActive(), 0);
    // Raising the allowed phase to 0 is what wakes a parked ball, since parked stands for phase
    // -1.
    b->RaiseMaxPhase(0);
    EXPECT_EQ(b->action, gm030b::kActIntro);
    ASSERT_LT(RunUntil(*b, gm030b::kActAttack, 100), 100);
    EXPECT_EQ(b->IsActive(), 1);
    EXPECT_EQ(b->phase, 0);
    EXPECT_EQ(b->IsPhaseReached(0), 1);
    // Sixty frames outlast the 20-frame sample motion, so the hold is not merely an attack that is
    // still playing.
    for (int i = 0; i < 60; ++i)
        Frame(*b);
    EXPECT_EQ(b->action, gm030b::kActAttack) << "held while phase equals the allowed phase";
    b->RaiseMaxPhase(1);
    // With allowed phase 1 above phase 0 the hold ends within a few frames, and the travel leads
    // into the attack of phase 1.
    ASSERT_LT(RunUntil(*b, gm030b::kActTravel, 5), 5);
    ASSERT_LT(RunUntil(*b, gm030b::kActAttack, 100), 100);
    EXPECT_EQ(b->phase, 1);
    EXPECT_EQ(b->IsPhaseReached(1), 1);
    EXPECT_EQ(b->IsPhaseReached(2), 0);
    EXPECT_EQ(log.Count("action 15"), 1);
    EXPECT_EQ(log.Count("action 16"), 1);
    EXPECT_EQ(log.Count("action 17"), 1);

    b->SetPhase(3);
    // The action is checked on each of the 80 frames, so a short travel that came back to the
    // attack would also be caught.
    for (int i = 0; i < 80; ++i) {
        Frame(*b);
        ASSERT_EQ(b->action, gm030b::kActAttack) << i;
    }
    EXPECT_EQ(b->phase, 3);
    b->RaiseMaxPhase(9);
    EXPECT_EQ(b->allowedPhase, gm030b::kMaxPhase);
}

TEST_F(Gm030bTest, ScriptPhasesAreClampedBeforeTheyShift)
{
    gm030b* b = Ball(10);
    ASSERT_NE(b, nullptr);
    // The expected bits are those below the new phase, (1 << phase) - 1: phase 2 gives 0x3, phase
    // 3 gives 0x7, and phase 0 gives none.
    struct Case {
        int set;
        int phase;
        int action;
        std::uint32_t bits;
    };
    // Values below -1 become -1 and park the ball, and values above 3 become 3. The allowed phase
    // follows the clamped value, so a script jump also sets where the run holds.
    for (const Case c : {Case{-1, -1, gm030b::kActParked, 0u}, Case{-7, -1, gm030b::kActParked, 0u},
                         Case{2, 2, gm030b::kActAttack, 0x3u}, Case{40, 3, gm030b::kActAttack, 0x7u},
                         Case{0, 0, gm030b::kActAttack, 0x0u}}) {
        // The bits are cleared for each case, so the 0x7 left by the jump to 40 cannot show up in
        // the case for phase 0 that follows.
        b->phaseBits = 0;
        b->SetPhase(c.set);
        EXPECT_EQ(b->phase, c.phase) << c.set;
        EXPECT_EQ(b->allowedPhase, c.phase) << c.set;
        EXPECT_EQ(b->action, c.action) << c.set;
        EXPECT_EQ(b->phaseBits, c.bits) << c.set;
    }
    // Bit 2 alone is set. Phases below the current one count as reached without their bits, the
    // current one needs its bit, and higher ones are not reached.
    b->phase = 2;
    b->phaseBits = 0x4;
    for (const int n : {-40, -1, 0, 1})
        EXPECT_EQ(b->IsPhaseReached(n), 1) << n;
    EXPECT_EQ(b->IsPhaseReached(2), 1);
    EXPECT_EQ(b->IsPhaseReached(3), 0);
    EXPECT_EQ(b->IsPhaseReached(32), 0) << "no shift by 32";
    b->phaseBits = 0;
    EXPECT_EQ(b->IsPhaseReached(2), 0);
    // At the last phase, with its bit: a higher value is not reached.
    b->phase = 3;
    b->phaseBits = 0xf;
    EXPECT_EQ(b->IsPhaseReached(3), 1);
    for (const int n : {4, 9, 40})
        EXPECT_EQ(b->IsPhaseReached(n), 0) << n;
    // The bits are still 0xf, yet -1 has no bit of its own, so the current phase reads as not
    // reached while -2, lying below it, does.
    b->phase = -1;
    EXPECT_EQ(b->IsPhaseReached(-1), 0);
    EXPECT_EQ(b->IsPhaseReached(-2), 1);
}

TEST_F(Gm030bTest, EventRecordsFireOnceEachAsTheFrameGoesPastThemInAnyStep)
{
    gm030b* b = Ball(10);
    ASSERT_NE(b, nullptr);
    // A3: six frames of a cue, a shot and a ring each.
    b->RunEventList(Gm030bEvents::Attack(3), 0.0f, 600.0f);
    // Six frames with three records each make 18. The second call starts at 600, past all of them,
    // and adds nothing.
    EXPECT_EQ(b->eventsFired, 18);
    b->RunEventList(Gm030bEvents::Attack(3), 600.0f, 1200.0f);
    EXPECT_EQ(b->eventsFired, 18);
    b->eventsFired = 0;
    // Each step starts where the previous one ended, at 0, 7, 14 and so on up to 595 to 602. A
    // record skipped or fired twice at a shared boundary would change the total of 18.
    for (int f = 0; f < 600; f += 7)
        b->RunEventList(Gm030bEvents::Attack(3), static_cast<float>(f), static_cast<float>(f + 7));
    EXPECT_EQ(b->eventsFired, 18);
    b->eventsFired = 0;
    // The end of the range counts and its start does not: 25 to 26 fires the records at 26, and 26
    // to 27 leaves the count at 2.
    b->RunEventList(Gm030bEvents::Intro(), 25.0f, 26.0f);
    EXPECT_EQ(b->eventsFired, 2) << "list C at frame 26: the cue and the shot";
    b->RunEventList(Gm030bEvents::Intro(), 26.0f, 27.0f);
    EXPECT_EQ(b->eventsFired, 2);
    // A phase without a list gives a null pointer, so a caller has to be ready for one.
    EXPECT_EQ(Gm030bEvents::Travel(3), nullptr) << "no travel list for phase 3";
    EXPECT_EQ(Gm030bEvents::Attack(4), nullptr);
}

TEST_F(Gm030bTest, RingsAreEightSegmentsThatGrowAndARingWithoutLengthDrawsNothing)
{
    gm030b* b = Ball(10);
    ASSERT_NE(b, nullptr);
    // An attack facing (phase 1's), and facings along an axis (a travel's):
    // the ring lies across each.
    const float l = std::sqrt(0.558f * 0.558f + 0.38f * 0.38f + 0.738f * 0.738f);
    for (const D3DXVECTOR4 facing : {D3DXVECTOR4(0.558f / l, 0.38f / l, -0.738f / l, 0.0f),
                                     D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f),
                                     D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f)}) {
        b->dir = facing;
        b->timeScale = 1.0f;
        b->EvRing(30, 0.0f);
        // The first tick runs at timer 0, so it takes 16 ticks to run one at 15. Of a ring length
        // of 30 that is one half, hence 12 * 15 / 30 = 6.
        for (int i = 0; i < 16; ++i)
            b->TickRing2();
        // The 16th tick ran at timer 15: half way, radius 6 of 12.
        for (int i = 0; i < gm030b::kRingSegments; ++i) {
            const cAtHit* a = b->RingAttack(i);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->attackType, 401);
            const float dx = a->pointA.x - b->ringCentre.x, dy = a->pointA.y - b->ringCentre.y,
                        dz = a->pointA.z - b->ringCentre.z;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 6.0f, 1e-3f) << i << " " << facing.x << facing.y;
            // A zero dot product with the facing means that the segment's point lies in the plane
            // through the centre at right angles to it.
            EXPECT_NEAR(dx * facing.x + dy * facing.y + dz * facing.z, 0.0f, 1e-3f) << "across the facing";
        }
    }
    // Segment 0 still holds type 401 from the loop above. Clearing it means that a 401 seen after
    // TickRing could come from that call alone.
    b->RingAttack(0)->SetTypePower(0, 0, 0.0f);
    // The timer starts away from 0 so that its reset can be seen.
    b->ringTimer = 5.0f;
    b->ringLength = 0.0f;
    b->TickRing();
    EXPECT_EQ(b->RingAttack(0)->attackType, 0) << "no ring of length 0";
    EXPECT_EQ(b->ringTimer, 0.0f);
}

TEST_F(Gm030bTest, WithoutTheCollisionFlagTheFadeKeepsItsAlpha)
{
    gm030b* b = Ball(0);
    ASSERT_NE(b, nullptr);
    b->DisableCollision();
    // 0.4 lies between clear and opaque, so a fade step in either direction would show.
    b->fadeAlpha = 0.4f;
    for (int i = 0; i < 5; ++i)
        b->UpdateFade();
    EXPECT_EQ(b->fadeAlpha, 0.4f);
}


TEST_F(Gm030bTest, TheChaseFollowsThePathsRootPositions)
{
    gm030b* b = Ball(0);
    ASSERT_NE(b, nullptr);
    // The path's root runs along +x, one unit a frame.
    fixtures::MotSpec path;
    path.frameCount = 40;
    std::vector<float> xs;
    for (int f = 0; f < path.frameCount; ++f)
        xs.push_back(static_cast<float>(f));
    path.curves = {fixtures::MotFloatCurve(-1, 0, xs)};
    fixtures::Bytes bytes = fixtures::WriteMot(path);
    b->pathMotion = MotFile::Make(bytes.data(), bytes.size());
    ASSERT_TRUE(static_cast<bool>(b->pathMotion));
    // At x = 10 the nearest sample is frame 10, and five frames further on the path gives x = 15.
    b->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    b->pathFrame = 0;
    // The path frame is brought up to the ball before the speed is worked out, because the aim
    // point is counted from it.
    b->AdvancePathFrame();
    EXPECT_EQ(b->pathFrame, 10) << "the sample nearest the ball";
    b->UpdateChaseSpeed();
    EXPECT_NEAR(b->target.x, 15.0f, 1e-4f) << "five frames ahead on the path";
    EXPECT_GT(b->velocity.x, 0.0f) << "toward the path point";
}

TEST_F(Gm030bTest, TheCrushSphereRidesWithTheChasingBall)
{
    gm030b* b = Ball(0);
    ASSERT_NE(b, nullptr);
    // The chase is set directly, which skips the rise and the drop. PostUpdate alone then has to
    // place the sphere, as no frame is run.
    b->SetAction(cObj::kModeNormal, gm030b::kActChase, 0, 0);
    b->Position() = D3DXVECTOR4(120.0f, 40.0f, -35.0f, 1.0f);
    b->PostUpdate();
    const cAtHit* crush = b->CrushAttack();
    ASSERT_NE(crush, nullptr);
    EXPECT_EQ(crush->attackType, 396);
    EXPECT_NEAR(crush->pointA.x, 120.0f, 1e-4f);
    EXPECT_NEAR(crush->pointA.y, 40.0f, 1e-4f);
    EXPECT_NEAR(crush->pointA.z, -35.0f, 1e-4f);
}

TEST_F(Gm030bTest, TheSlamEffectStandsOnTheGroundPointAndShotsRunOnTheDefaultClock)
{
    gm030b* b = Ball(10);
    ASSERT_NE(b, nullptr);
    b->Position() = D3DXVECTOR4(300.0f, 80.0f, -150.0f, 1.0f);
    b->SetAction(cObj::kModeNormal, gm030b::kActSlam, 0, 0);
    // The count is taken before the frame, so the last call read below is known to come from the
    // slam.
    const int calls = EspManager::EffectCallCount();
    Frame(*b);
    ASSERT_GT(EspManager::EffectCallCount(), calls);
    const EspManager::cEffectCall c = EspManager::LastEffectCall();
    ASSERT_EQ(c.effect, 10);
    // Nothing below: the probe's end, (0, -10, 0) of the root matrix.
    const D3DXMATRIX& w = b->Root().world;
    // D3DX multiplies row vectors, so the point (0, -10, 0) lands at the translation row minus ten
    // times the second row. For an unrotated, unscaled root at y = 80 that is y = 70.
    EXPECT_NEAR(c.matrix._41, w._41 - 10.0f * w._21, 1e-3f);
    EXPECT_NEAR(c.matrix._42, w._42 - 10.0f * w._22, 1e-3f);
    EXPECT_NEAR(c.matrix._43, w._43 - 10.0f * w._23, 1e-3f);

    auto* t = Make<gm0338>(gm0338::kIdGm0354);
    ASSERT_NE(t, nullptr);
    Gm030bTargetReact(t, b);
    const EspManager::cEffectCall shot = EspManager::LastEffectCall();
    EXPECT_EQ(shot.parent, t);
    // The pointer itself is compared: the shot must refer to the default clock, and an equal value
    // held elsewhere would not do.
    EXPECT_EQ(shot.timeScale, &gDefaultTimeScale);
}

TEST_F(Gm030bTest, TheBlastWaitsAFrameAfterTheCompanionsRandomWait)
{
    gm030b* b = Ball(0);
    ASSERT_NE(b, nullptr);
    InstallEffectClassMakes();
    auto* blast = Make<et001d>(et001d::kId);
    ASSERT_NE(blast, nullptr);
    b->companion.Set(blast);
    b->companionEnabled = 1;
    b->companionStep = 1;
    // Half a frame of waiting is left, so the first call at time scale 1 uses it up and moves to
    // step 2 without an effect. The second call makes the one effect call.
    b->companionTimer = 0.5f;
    b->timeScale = 1.0f;
    const int calls = EspManager::EffectCallCount();
    b->UpdateCompanion();
    EXPECT_EQ(b->companionStep, 2);
    EXPECT_EQ(EspManager::EffectCallCount(), calls) << "the blast is the next frame's";
    b->UpdateCompanion();
    EXPECT_EQ(b->companionStep, 3);
    EXPECT_EQ(EspManager::EffectCallCount(), calls + 1);
    EXPECT_NEAR(b->companionTimer, 29.0f, 1e-4f);
}

// Phase 2's attack as long as its records (list A2 runs to frame 403).
struct Gm030bLongAttackTest : Gm030bTest {
    // Motion 5 gets 420 frames, as a 20-frame motion could not reach the record at 199. The pack
    // is swapped before the base set-up because that is where it is registered.
    void SetUp() override
    {
        std::vector<fixtures::DatMember> members;
        for (int n : {0x0, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb, 0x20}) {
            char name[24];
            std::snprintf(name, sizeof(name), "gm030b_%03x.mot", static_cast<unsigned>(n));
            members.push_back({name, "mot", fixtures::WriteMot(fixtures::SampleMotion(n == 0x5 ? 420 : 20, 0))});
        }
        files.packs[0].second = fixtures::BuildDat(members);
        Gm030bTest::SetUp();
    }
};

TEST_F(Gm030bLongAttackTest, TheFrameThatChoosesTheTravelStillFiresItsRecords)
{
    gm030b* b = Ball(10);
    ASSERT_NE(b, nullptr);
    b->SetPhase(2);
    Frame(*b);
    Frame(*b);
    ASSERT_EQ(b->action, gm030b::kActAttack);
    ASSERT_GE(b->motion.GetMotion().FrameCount(), 400);
    // Inside the window [124, 230], just before the record at 199.
    b->motion.SetFrame(198.5f);
    b->RaiseMaxPhase(3);
    // Clearing the count drops the records fired by earlier frames, so the 2 belongs to the frame
    // that changes the action.
    b->eventsFired = 0;
    Frame(*b);
    EXPECT_EQ(b->action, gm030b::kActTravel);
    EXPECT_EQ(b->eventsFired, 2) << "the cue and the shot of frame 199";
}

} // namespace

namespace {

// The demo data's chapter 9 packs make a ball and a target that run.
TEST_F(Gm030bTest, TheChapterNinePacksMakeABallAndATarget)
{
    const fixtures::Bytes giant = demodata::ChapterNineGiantPack();
    const fixtures::Bytes target = demodata::ChapterNineTargetPack();
    auto* b = Make<gm030b>(gm030b::kId);
    auto* t = Make<gm0338>(gm0338::kIdGm0354);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(t, nullptr);
    // Both packs are handed over before Init, and their byte buffers stay in scope until the test
    // ends.
    b->ownPack.Set(giant.data(), static_cast<std::uint32_t>(giant.size()));
    t->ownPack.Set(target.data(), static_cast<std::uint32_t>(target.size()));
    b->spawnWordA = 10;
    EXPECT_EQ(b->Init(), 1);
    EXPECT_EQ(t->Init(), 1);
}

} // namespace
