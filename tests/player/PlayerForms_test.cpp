// The summoned forms on the fixture player: the entries and exits of the
// curse form, the body form and the flight form, their timers, and what
// their moves spend and post.

#include "HandFixture.h"

#include "demodata/DemoMotionRows.h"
#include "demodata/DemoSummonedBodies.h"
#include "player/PlayerDrillWords.h"
#include "player/PlayerForms.h"
#include "player/side/pl0001/pl0001.h"
#include "player/side/pl0002/pl0002.h"
#include "player/side/pl0035/pl0035.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "state/ProgressPlayer.h"
#include "obj/PlayerRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <list>
#include <vector>

namespace {

constexpr float kFull = 1000000.0f;

struct PlayerFormsTest : ::testing::Test {
    player_test::cHandWorld w;
    pl0000* p = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(w.Make());
        p = w.p;
        p->hp = p->vitality = p->maxHp = 1000;
        p->timeScale = 1.0f;
        gGameProgress.gauge = 0.0f;
    }
    void TearDown() override { gGameProgress.gauge = 0.0f; }
    // One pass of the action machine with the given pad and stick, the
    // per-frame stance cleared first as the update does.
    void Dispatch(std::uint32_t held = 0, std::uint32_t pressed = 0, float stickMag2 = 0.0f, float stickYaw = 0.0f)
    {
        p->mFormRequest = 0;
        p->mPadInput.down = held;
        p->mPadInput.pressed = pressed;
        p->stick.mStickMag2 = stickMag2;
        p->stick.mStickYaw = stickYaw;
        p->DispatchAction();
    }
    void Check()
    {
        (p->*pl0000::ActionCheckTable()[static_cast<std::size_t>(p->action)])();
    }
    static std::uint32_t B(int n) { return cGameProgress::GetActionButtons(n); }
    // A summoned body of the id from the demo's pack of that name, set up;
    // the caller destroys it.
    template <class T>
    T* MakeForm(std::uint32_t id, const char* pack, fixtures::Bytes bytes)
    {
        formPacks.push_back(std::move(bytes));
        fixtures::Bytes& kept = formPacks.back();
        if (FileRegistry::Add(kept.data(), static_cast<std::uint32_t>(kept.size()), pack) != 1)
            return nullptr;
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        return dynamic_cast<T*>(o);
    }
    std::list<fixtures::Bytes> formPacks;
};

TEST_F(PlayerFormsTest, TheStanceShowsItsFormAndFadesTheBody)
{
    cGameObj* objs[3] = {};
    for (cGameObj*& o : objs) {
        o = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(o, nullptr);
    }
    auto active = [](const cObj* o) { return (o->flags.load() & cObj::kFlagActive) != 0; };
    struct cCase {
        int stance;
        float fade;
        bool body, flight, curse;
    };
    // Frame by frame: three in the body form, then out of it; the flight
    // object and the curse creature in their stances only.
    const cCase frames[] = {
        {1, 0.1f, true, false, false}, {1, 0.2f, true, false, false}, {1, 0.3f, true, false, false},
        {0, 0.1f, true, false, false}, {3, 0.0f, false, true, false}, {4, 0.0f, false, false, true},
        {2, 0.0f, false, false, false},
    };
    float fade = 0.0f;
    for (const cCase& c : frames) {
        player_form::ShowByStance(c.stance, objs[0], objs[1], objs[2], fade);
        EXPECT_NEAR(fade, c.fade, 1e-6f) << c.stance;
        EXPECT_EQ(active(objs[0]), c.body) << c.stance;
        EXPECT_EQ(active(objs[1]), c.flight) << c.stance;
        EXPECT_EQ(active(objs[2]), c.curse) << c.stance;
    }
    // Missing forms are skipped.
    player_form::ShowByStance(1, nullptr, nullptr, nullptr, fade);
    EXPECT_NEAR(fade, 0.1f, 1e-6f);
    for (cGameObj* o : objs)
        o->Destroy(true);
}

// The player's post-update stands both form objects at its place: its
// position, angles and rotation matrices (the creature's run and turn read
// them from its own); a missing form is skipped.
// The form actions' names are the player's own words, not copies: the
// slots the forms live in, the stance the post-update shows and the words
// the weapon hand-over and the slope start read.
TEST_F(PlayerFormsTest, TheFormActionsNamesAreThePlayersOwnWords)
{
    const void* kSame[][2] = {
        {&p->bodyForm, &p->mFormObj[0]},       {&p->flightForm, &p->mFormObj[1]},
        {&p->curseForm, &p->hitCompanion},     {&p->frameStance, &p->mFormRequest},
        {&p->handPoseHold, &p->mHoldPose},     {&p->carryState, &p->heavyCarry},
        {&p->surfaceWalkAllowed, &p->mSurfaceWalkOn}, {&p->swarmPieces[0], &p->summoned[0]},
        {&p->evadeRequest, &p->windows.Window(pl0000::kJumpWindow)}, {&p->et0040CueOn, &p->shotFlags[2]},
    };
    for (std::size_t i = 0; i < sizeof kSame / sizeof kSame[0]; ++i)
        EXPECT_EQ(kSame[i][0], kSame[i][1]) << i;
}

TEST_F(PlayerFormsTest, ThePostUpdateStandsTheFormsWhereThePlayerStands)
{
    pl0001* body =
        MakeForm<pl0001>(pl0001::kPl0001, "pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
    ASSERT_NE(body, nullptr);
    cGameObj* flight = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(flight, nullptr);
    cObj* const kept[2] = {p->mFormObj[0], p->mFormObj[1]};
    p->mFormObj[0] = body;
    p->mFormObj[1] = flight;
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 0.75f);
    for (int frame = 0; frame < 2; ++frame) {
        p->Position() = D3DXVECTOR4(3.0f + static_cast<float>(frame), 0.5f, -2.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 1.25f + static_cast<float>(frame), 0.0f, 1.0f);
        p->SetRotationMatrix(turn);
        p->RebuildInverseRotation();
        p->PostUpdate();
        for (cObj* form : {static_cast<cObj*>(body), static_cast<cObj*>(flight)}) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ((&form->Position().x)[i], (&p->Position().x)[i]) << frame << " " << i;
                EXPECT_FLOAT_EQ((&form->Angles().x)[i], (&p->Angles().x)[i]) << frame << " " << i;
            }
            EXPECT_EQ(std::memcmp(&form->RotationMatrix(), &p->RotationMatrix(), sizeof(D3DXMATRIX)), 0) << frame;
            EXPECT_EQ(std::memcmp(&form->InverseRotationMatrix(), &p->InverseRotationMatrix(), sizeof(D3DXMATRIX)), 0)
                << frame;
        }
    }
    // A missing form is skipped.
    p->mFormObj[1] = nullptr;
    p->Position().x += 5.0f;
    p->PostUpdate();
    EXPECT_FLOAT_EQ(body->Position().x, p->Position().x);
    p->mFormObj[0] = kept[0];
    p->mFormObj[1] = kept[1];
    flight->Destroy(true);
    body->Destroy(true);
}

// Once the body is fully shown (ten frames of the body stance) the player's
// post-update hides the player; out of the stance, or without a creature
// to show, the player stays.
TEST_F(PlayerFormsTest, TheFullyShownBodyHidesThePlayer)
{
    pl0001* body =
        MakeForm<pl0001>(pl0001::kPl0001, "pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
    ASSERT_NE(body, nullptr);
    cObj* const kept = p->mFormObj[0];
    const auto frame = [this](int stance) {
        p->mFormRequest = stance;
        p->PostUpdate();
        return p->IsActive() != 0;
    };
    p->mFormObj[0] = body;
    p->forms.bodyFade = 0.0f;
    for (int f = 0; f < 9; ++f)
        EXPECT_TRUE(frame(1)) << f;
    EXPECT_FALSE(frame(1)) << "opaque at the tenth frame";
    EXPECT_FALSE(frame(1));
    EXPECT_TRUE(frame(0)) << "out of the stance the player is shown";
    // In play mode 2 the body fades out again and the player stays.
    cGameProgress::SetPlayMode(pl0000::kSecondPlayMode);
    p->forms.bodyFade = 0.6f;
    for (int f = 0; f < 12; ++f)
        EXPECT_TRUE(frame(1)) << "play mode 2: " << f;
    EXPECT_EQ(p->forms.bodyFade, 0.0f);
    cGameProgress::SetPlayMode(0);
    p->mFormObj[0] = nullptr;
    p->forms.bodyFade = 0.0f;
    for (int f = 0; f < 12; ++f)
        EXPECT_TRUE(frame(1)) << "no creature: " << f;
    p->mFormObj[0] = kept;
    body->Destroy(true);
}

// ---- curse form

TEST_F(PlayerFormsTest, TheCurseHitShowsTheCreatureForSixHundredFrames)
{
    // Without the creature the hit only staggers.
    p->SetAction(0, 0, 0, 0);
    p->groundFlag = 1;
    cDmgWk first;
    first.attackType = 391;
    if (p->SpawnHitCompanion() == nullptr) {
        EXPECT_EQ(p->ReactToAttackType(first), 1);
        EXPECT_FALSE(p->IsAction(0, 44));
        EXPECT_EQ(p->forms.curseTime, 0.0f);
    }
    cGameObj* creature = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(creature, nullptr);
    p->hitCompanion = creature;
    for (int vitality : {0, 500}) {
        p->hp = p->vitality = vitality;
        p->SetAction(0, 0, 0, 0);
        cDmgWk hit;
        hit.attackType = 391;
        EXPECT_EQ(p->ReactToAttackType(hit), 1);
        EXPECT_TRUE(p->IsAction(0, 44)) << vitality;
        EXPECT_EQ(p->hitCompanion, creature);
        EXPECT_EQ(p->forms.curseTime, 600.0f);
        EXPECT_EQ(p->noDamageTimer, 30.0f);
        EXPECT_EQ(p->vitality, vitality == 0 ? 1 : vitality);
    }
    // The player core counts the time down; at 0 the check ends the curse.
    p->forms.curseTime = 1.0f;
    p->UpdateFormTimers();
    EXPECT_EQ(p->forms.curseTime, 0.0f);
    Dispatch();
    EXPECT_FALSE(p->IsAction(0, 44));
    EXPECT_NE(p->mFormRequest, 4);
    p->hitCompanion = nullptr;
    creature->Destroy(true);
}

TEST_F(PlayerFormsTest, CurseChecksFollowTheStickAndTheJump)
{
    const std::uint32_t jump = B(3);
    struct cCase {
        int action, step;
        float eased;  // work word 11 of the run
        std::uint32_t held;
        float stick;
        int next;
    };
    const cCase cases[] = {
        {44, 1, 0, 0, 0.0f, 44},          {44, 1, 0, 0, 400000.0f, 45}, {44, 1, 0, 0, 900000.0f, 46},
        {44, 1, 0, jump, 0.0f, 47},       {45, 1, 0, 0, 50000.0f, 44},  {45, 1, 0, 0, 300000.0f, 45},
        {45, 1, 0, 0, 900000.0f, 46},     {45, 1, 0, jump, 300000.0f, 47},
        // The run eases into the walk or stand only after 4 frames.
        {46, 1, 3, 0, 50000.0f, 44},      {46, 1, 3, 0, 300000.0f, 45}, {46, 1, 0, 0, 300000.0f, 46},
        {46, 1, 3, 0, 900000.0f, 46},     {46, 0, 3, jump, 0.0f, 46},   {47, 1, 0, jump, 900000.0f, 47},
    };
    for (const cCase& c : cases) {
        p->forms.curseTime = 100.0f;
        p->SetAction(0, c.action, c.step, 0);
        p->actionWork.SetFloat(11, c.eased);
        p->actionWork.SetFloat(12, 100.0f);
        p->mFormRequest = 0;
        p->mPadInput.down = c.held;
        p->stick.mStickMag2 = c.stick;
        Check();
        EXPECT_EQ(p->action, c.next) << c.action << " " << c.stick << " " << c.held;
        EXPECT_EQ(p->mFormRequest, 4);
    }
}

TEST_F(PlayerFormsTest, EachCurseActionCommandsItsCreature)
{
    pl0035* creature = MakeForm<pl0035>(pl0035::kPl0035, "pl0035.dat", demodata::PartnerPack());
    ASSERT_NE(creature, nullptr);
    creature->Activate();
    p->hitCompanion = creature;
    p->forms.curseTime = 100.0f;
    struct cCase {
        int action;
        int creatureAction;
    };
    for (const cCase c : {cCase{44, 0}, cCase{45, 1}, cCase{46, 2}, cCase{47, 3}, cCase{48, 4}}) {
        p->SetAction(0, c.action, 0, 0);
        p->ExecCurse();
        EXPECT_EQ(creature->action, c.creatureAction) << c.action;
        EXPECT_EQ(p->step, 1);
    }
    p->hitCompanion = nullptr;
    creature->Destroy(true);
}

// ---- body form

TEST_F(PlayerFormsTest, TheBodyRunRevertsByItsLengthWhenTheStickIsLetGo)
{
    struct cCase {
        int runFrames;
        int parameter;
    };
    for (const cCase c : {cCase{10, 0}, cCase{70, 1}}) {
        p->groundFlag = 1;
        p->Angles().y = 0.0f;
        p->SetAction(0, 27, 2, 0);
        const float z0 = p->Position().z;
        for (int f = 0; f < c.runFrames; ++f) {
            Dispatch(0, 0, kFull, 0.0f);
            ASSERT_TRUE(p->IsActionStep(0, 27, 3)) << f << " " << p->action << " " << p->step;
            EXPECT_EQ(p->mFormRequest, 1);
        }
        EXPECT_NEAR(p->Position().z - z0, 0.26666668f * static_cast<float>(c.runFrames), 1e-3f);
        // Six frames of an eased stick keep running, the seventh reverts.
        for (int f = 0; f < 6; ++f)
            Dispatch(0, 0, 0.0f, 0.0f);
        EXPECT_TRUE(p->IsAction(0, 27));
        Dispatch(0, 0, 0.0f, 0.0f);
        EXPECT_TRUE(p->IsActionStepParam(0, 28, 0, c.parameter)) << c.runFrames;
    }
}

// The core's leave request turns the running form back, once.
TEST_F(PlayerFormsTest, TheLeaveRequestTurnsTheBodyRunBack)
{
    p->groundFlag = 1;
    p->SetAction(0, 27, 2, 0);
    Dispatch(0, 0, kFull, 0.0f);
    ASSERT_TRUE(p->IsActionStep(0, 27, 3));
    p->forms.leaveFormRequest = 1;
    Check();
    EXPECT_TRUE(p->IsActionStepParam(0, 28, 0, 0)) << p->action << " " << p->step;
    EXPECT_EQ(p->forms.leaveFormRequest, 0);
}

// The rush after its hit and the finisher's wait leave the ground: they
// clear the ground pull in each of their frames.
TEST_F(PlayerFormsTest, TheRushAfterItsHitAndTheFinishersWaitClearTheGroundPull)
{
    pl0001* creature =
        MakeForm<pl0001>(pl0001::kPl0001, "pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
    ASSERT_NE(creature, nullptr);
    cObj* const kept = p->mFormObj[0];
    p->mFormObj[0] = creature;
    struct cCase {
        int action, step, snap;
    };
    for (const cCase c : {cCase{35, 1, 1}, cCase{35, 3, 0}, cCase{37, 3, 0}, cCase{38, 1, 0}, cCase{38, 3, 1}}) {
        p->SetAction(0, c.action, c.step, 0);
        p->actionWork.SetFloat(8, 60.0f);
        p->actionWork.SetFloat(9, 20.0f);
        p->frame.groundSnap = 1;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        EXPECT_EQ(p->frame.groundSnap, c.snap) << c.action << " " << c.step;
    }
    p->mFormObj[0] = kept;
    creature->Destroy(true);
}

TEST_F(PlayerFormsTest, TheBodyRunTurnsAboutOnAReversedStick)
{
    pl0001* creature =
        MakeForm<pl0001>(pl0001::kPl0001, "pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
    ASSERT_NE(creature, nullptr);
    // The body's motions are not in this world's pack: it holds one long
    // loop, so only the report set below ends its turn.
    fixtures::Bytes& loop = formPacks.emplace_back(demodata::BareMotion(600, true));
    creature->motion.Play(MotFile::Make(loop.data(), loop.size()), 0.0f, 0.0f, 1.0f, 0, 0);
    cObj* const kept = p->mFormObj[0];
    p->mFormObj[0] = creature;
    p->groundFlag = 1;
    p->Angles().y = 0.0f;
    p->SetAction(0, 27, 2, 0);
    Dispatch(0, 0, kFull, 0.0f);
    // Within 135 degrees of the yaw the run goes on.
    Dispatch(0, 0, kFull, 2.0f);
    EXPECT_TRUE(p->IsActionStep(0, 27, 3));
    // A stick reversed against the yaw turns about, the run resumes when the
    // creature's motion has ended.
    p->Angles().y = 0.0f;
    Dispatch(0, 0, kFull, 3.0f);
    EXPECT_TRUE(p->IsActionStep(0, 27, 4));
    Dispatch(0, 0, kFull, 3.0f);
    EXPECT_TRUE(p->IsActionStep(0, 27, 5));
    EXPECT_EQ(p->mFormRequest, 1);
    p->forms.body.bodyMotionDone = 1;
    Check();
    EXPECT_TRUE(p->IsActionStep(0, 27, 2));
    EXPECT_EQ(creature->action, 1);
    EXPECT_NEAR(creature->Scale().x, 1.6f, 1e-6f);

    // Without a creature the player's own motion (missing here: it ends at
    // once) ends the turn.
    p->mFormObj[0] = kept;
    creature->Destroy(true);
    p->forms.body = cBodyReport{};
    p->SetAction(0, 27, 4, 1);
    Dispatch(0, 0, kFull, 3.0f);
    EXPECT_TRUE(p->IsActionStep(0, 27, 2));
}

// A hit of the run's contact holds its next sphere back for 10 frames, the
// creature running under it.
TEST_F(PlayerFormsTest, ARunHitPausesTheContactForTenFrames)
{
    pl0001* creature =
        MakeForm<pl0001>(pl0001::kPl0001, "pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
    ASSERT_NE(creature, nullptr);
    cObj* const kept = p->mFormObj[0];
    p->mFormObj[0] = creature;
    p->groundFlag = 1;
    p->Angles().y = 0.0f;
    p->SetAction(0, 27, 2, 0);
    auto posted = [&](bool hit) {
        p->mAttackRequest.type = 0;
        p->mSeqVolume[0].hit.store(hit ? 1 : 0);
        Dispatch(0, 0, kFull, 0.0f);
        p->mSeqVolume[0].hit.store(0);
        return p->mAttackRequest.type == 260;
    };
    EXPECT_TRUE(posted(false));
    EXPECT_FALSE(posted(true));
    int held = 1;
    while (held < 20 && !posted(false))
        ++held;
    EXPECT_EQ(held, 10);
    EXPECT_TRUE(p->IsAction(0, 27));
    p->mFormObj[0] = kept;
    creature->Destroy(true);
}

TEST_F(PlayerFormsTest, ABodyHitOnAnUnflaggedTargetTurnsTheCommandIntoTheCarry)
{
    pl0001* body =
        MakeForm<pl0001>(pl0001::kPl0001, "pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
    ASSERT_NE(body, nullptr);
    cGameObj* victim = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(victim, nullptr);
    cObj* const kept = p->mFormObj[0];
    p->mFormObj[0] = body;
    struct cCase {
        int action;
        bool hit;
        std::uint32_t victimFlags;
        int next;
    };
    const cCase cases[] = {{34, false, 0, 34}, {34, true, 0, 38}, {34, true, 0x20, 34}, {36, true, 0, 36}};
    for (const cCase& c : cases) {
        p->SetAction(0, c.action, 1, 0);
        p->forms.body = cBodyReport{};
        body->Volume(1)->Reset();
        victim->flags.store(c.victimFlags);
        if (c.hit) {
            body->Volume(1)->hit.store(1);
            body->Volume(1)->firstVictim.store(&victim->hitOwner);
        }
        Check();
        EXPECT_EQ(p->action, c.next) << c.action << " " << c.hit << " " << c.victimFlags;
    }
    p->mFormObj[0] = kept;
    victim->Destroy(true);
    body->Destroy(true);
}

TEST_F(PlayerFormsTest, TheBodyJumpLandsOrFalls)
{
    struct cCase {
        bool grounded;
        float fall;
        float stick;
        int frames;
        int action, parameter;
    };
    const cCase cases[] = {
        {true, -0.1f, kFull, 1, 30, 0},
        {true, -0.1f, 0.0f, 1, 28, 0},
        // Falling fast in the air: the ordinary fall after 20 frames.
        {false, -0.6f, 0.0f, 19, 29, 0},
        {false, -0.6f, 0.0f, 20, 11, 2},
        {false, -0.2f, 0.0f, 30, 29, 0},
    };
    for (const cCase& c : cases) {
        p->groundFlag = 0;
        p->SetAction(0, 29, 0, 0);
        Dispatch();
        EXPECT_NEAR(p->mVelocity.y, 0.25f, 1e-5f);
        EXPECT_EQ(p->mFormRequest, 1);
        p->groundFlag = c.grounded ? 1 : 0;
        for (int f = 0; f < c.frames && p->action == 29; ++f) {
            p->mVelocity.y = c.fall;
            p->stick.mStickMag2 = c.stick;
            // The landing's check alone: the change back's motion is not in
            // the fixture.
            if (c.grounded)
                Check();
            else
                Dispatch(0, 0, c.stick, 0.0f);
        }
        EXPECT_EQ(p->action, c.action) << p->step << " " << c.grounded << " " << c.fall << " " << c.frames;
        EXPECT_EQ(p->parameter, c.parameter);
    }
    // A room that forbids the form ends the jump in the plain fall.
    p->groundFlag = 0;
    p->SetAction(0, 29, 1, 0);
    p->mVelocity.y = 0.1f;
    p->forms.roomNoForm = 1;
    Check();
    EXPECT_TRUE(p->IsActionStepParam(0, 11, 0, 2));
    p->forms.roomNoForm = 0;
}

TEST_F(PlayerFormsTest, TheBodyJumpSplashesUnlessWadingDeep)
{
    struct cCase {
        int inWater;
        std::uint32_t surfaceFlags;
        int groundClass, depth;
        bool splash;
    };
    const cCase cases[] = {
        {0, 0, 0, 0, false},           {1, 0, 0, 0, true},   {0, 0x2, 0, 0, true},
        {0, 0x10000000, 0, 0, true},   {1, 0, 12, 2, false}, {1, 0, 14, 3, false},
        {1, 0, 12, 1, true},           {1, 0, 15, 2, true},
    };
    for (const cCase& c : cases) {
        p->groundFlag = 1;
        p->mInWater = c.inWater;
        p->groundSurfaceFlags = c.surfaceFlags;
        p->groundSurface = c.groundClass;
        p->mWaterDepthClass = c.depth;
        p->mSplashSoundCooldown = 0.0f;
        p->SetAction(0, 29, 0, 0);
        p->ExecBodyJump();
        EXPECT_EQ(p->mSplashSoundCooldown, c.splash ? 30.0f : 0.0f)
            << c.inWater << " " << c.surfaceFlags << " " << c.groundClass << " " << c.depth;
    }
    p->mInWater = 0;
    p->groundSurfaceFlags = 0;
}

TEST_F(PlayerFormsTest, TheBodyLandingResumesTheRunWhenTheCreatureIsDone)
{
    p->groundFlag = 1;
    p->SetAction(0, 30, 1, 0);
    p->forms.body.bodyMotionDone = 0;
    Check();
    EXPECT_TRUE(p->IsActionStep(0, 30, 1));
    EXPECT_NEAR(p->mVelocity.y, -0.1f, 1e-6f);
    p->forms.body.bodyMotionDone = 1;
    Check();
    EXPECT_TRUE(p->IsActionStep(0, 27, 2));
    // Without a creature nothing waits for it: the landing ends with the
    // player's own motion, the last command at once.
    ASSERT_EQ(p->mFormObj[0], nullptr);
    p->forms.body = cBodyReport{};
    p->SetAction(0, 30, 0, 0);
    p->ExecBodyLand();
    EXPECT_TRUE(p->IsActionStep(0, 30, 1));
    p->ExecBodyLand();
    EXPECT_TRUE(p->IsActionStep(0, 27, 2));
    p->SetAction(0, 38, 1, 0);
    p->ExecBodyFinish();
    EXPECT_TRUE(p->IsActionStep(0, 27, 2));
}

TEST_F(PlayerFormsTest, FormMovesPostTheirAttacks)
{
    struct cCase {
        const char* name;
        int action, step;
        float prevFall;
        int type, power;
        float radius;
    };
    const cCase cases[] = {
        {"run contact", 27, 2, 0.0f, 260, 100, 0.5f},
        {"landing shock", 30, 0, -0.6f, 258, 100, 2.0f},
        {"soft landing", 30, 0, -0.3f, 0, 0, 0.0f},
        {"rush", 35, 0, 0.0f, 31, 200, 1.0f},
        {"rising spin", 31, 0, 0.0f, 32, 50, 1.0f},
        {"dive", 32, 0, 0.0f, 31, 50, 0.7f},
    };
    for (const cCase& c : cases) {
        p->groundFlag = c.action == 31 || c.action == 32 ? 0 : 1;
        p->mAttackRequest.type = 0;
        p->mAttackRequest.power = 0;
        p->mAttackRequest.size = 0.0f;
        p->prevVelocity.y = c.prevFall;
        p->SetAction(0, c.action, c.step, 0);
        Dispatch(0, 0, kFull, p->Angles().y);
        EXPECT_EQ(p->mAttackRequest.type, c.type) << c.name;
        EXPECT_EQ(p->mAttackRequest.power, c.power) << c.name;
        EXPECT_NEAR(p->mAttackRequest.size, c.radius, 1e-6f) << c.name;
    }
}

// ---- flight form

TEST_F(PlayerFormsTest, FlightTimeRefillsOnTheGroundAndRunsDownInTheForm)
{
    p->groundFlag = 1;
    p->mFormRequest = 0;
    p->airJumpFloat = 5.0f;
    p->UpdateFormTimers();
    EXPECT_EQ(p->airJumpFloat, 420.0f);
    p->groundFlag = 0;
    p->mFormRequest = 3;
    p->UpdateFormTimers();
    EXPECT_EQ(p->airJumpFloat, 419.0f);
    p->mFormRequest = 0;
    p->UpdateFormTimers();
    EXPECT_EQ(p->airJumpFloat, 419.0f);
}

TEST_F(PlayerFormsTest, TheHoverLeavesByTimeJumpEvadeAndGround)
{
    struct cCase {
        const char* name;
        float flightTime;
        std::uint32_t pressed;
        int jumps;
        bool evade, grounded;
        float gauge;
        int action, parameter;
    };
    const cCase cases[] = {
        {"time out", 0.0f, 0, 0, false, false, 0.0f, 11, 2},
        {"first jump rises", 100.0f, B(3), 0, false, false, 0.0f, 31, 0},
        {"third jump does not", 100.0f, B(3), 2, false, false, 0.0f, 41, 0},
        {"evade leaves", 100.0f, 0, 0, true, false, 0.0f, 11, 2},
        {"ground lands", 100.0f, 0, 0, false, true, 0.0f, 16, 0},
        {"hand without gauge", 100.0f, B(0), 0, false, false, 40.0f, 41, 0},
        {"hand volley", 100.0f, B(0), 0, false, false, 50.0f, 42, 0},
        {"foot burst", 100.0f, B(1), 0, false, false, 50.0f, 43, 0},
    };
    for (const cCase& c : cases) {
        p->SetAction(0, 41, 1, 0);
        p->airJumpFloat = c.flightTime;
        p->mJumpCount = c.jumps;
        p->windows.Window(pl0000::kJumpWindow) = c.evade ? 1 : 0;
        p->groundFlag = c.grounded ? 1 : 0;
        gGameProgress.gauge = c.gauge;
        p->mFormRequest = 0;
        p->mPadInput.pressed = c.pressed;
        p->mPadInput.down = c.pressed;
        p->stick.mStickMag2 = 0.0f;
        Check();
        EXPECT_TRUE(p->IsActionStepParam(0, c.action, p->step, c.parameter)) << c.name << ": " << p->action;
    }
}

// A slot whose challenge limit is met fires no volley from the hover; the
// other slot's press still does.
TEST_F(PlayerFormsTest, TheShotLocksKeepTheirVolleysFromTheHover)
{
    struct cCase {
        const char* name;
        int handCount, footCount;
        std::uint32_t pressed;
        int action;
    };
    const cCase cases[] = {
        {"hand under its limit", 1, 2, B(0), 42},
        {"hand at its limit", 2, 0, B(0), 41},
        {"foot at its limit", 0, 2, B(1), 41},
        {"hand locked, foot free", 2, 0, B(0) | B(1), 43},
    };
    p->challenge.mChallengeRule2 = 1;
    p->challenge.mHandAttackLimit = p->challenge.mFootAttackLimit = 2;
    for (const cCase& c : cases) {
        p->challenge.mHandAttackCount = c.handCount;
        p->challenge.mFootAttackCount = c.footCount;
        p->SetAction(0, 41, 1, 0);
        p->airJumpFloat = 100.0f;
        p->mJumpCount = 0;
        p->windows.Window(pl0000::kJumpWindow) = 0;
        p->groundFlag = 0;
        gGameProgress.gauge = 50.0f;
        p->mPadInput.pressed = p->mPadInput.down = c.pressed;
        p->stick.mStickMag2 = 0.0f;
        Check();
        EXPECT_EQ(p->action, c.action) << c.name;
    }
    p->challenge.mChallengeRule2 = 0;
}

// The spinning rise and the dive's drop onto a target right below raise the
// camera's spin word in their spinning steps; the forward dive does not.
TEST_F(PlayerFormsTest, TheSpinningFlightStepsRaiseTheSpinWord)
{
    struct cCase {
        int action, step, drop, spin;
    };
    for (const cCase c : {cCase{31, 1, 0, 1}, cCase{31, 3, 0, 1}, cCase{32, 1, 1, 1}, cCase{32, 3, 1, 1},
                          cCase{32, 1, 0, 0}, cCase{32, 3, 0, 0}}) {
        p->groundFlag = 0;
        p->SetAction(0, c.action, c.step, 0);
        p->actionWork.SetInt(3, c.drop);
        p->actionWork.SetFloat(9, 20.0f);
        p->actionWork.SetFloat(10, 2.0f);
        p->actionWork.SetFloat(11, 20.0f);
        p->frame.frameCameraSpin = 0;
        const float yaw = p->Angles().y;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        EXPECT_EQ(p->frame.frameCameraSpin, c.spin) << c.action << " " << c.step << " " << c.drop;
        EXPECT_EQ(p->Angles().y != yaw, c.spin != 0) << c.action << " " << c.step << " " << c.drop;
    }
}

// The shooting button in the hover starts the air shooting unless the guns
// are locked.
TEST_F(PlayerFormsTest, TheShootingButtonInTheHoverShootsUnlessTheGunsAreLocked)
{
    for (const std::uint32_t locks : {0u, pl0000::kTutorialLockGuns}) {
        PlayerDrillWords().tutorialLocks = locks;
        p->SetAction(0, 41, 1, 0);
        p->airJumpFloat = 100.0f;
        p->groundFlag = 0;
        p->shootTimer = 0.0f;
        p->windows.Window(pl0000::kJumpWindow) = 0;
        p->mPadInput.pressed = p->mPadInput.down = B(2);
        p->stick.mStickMag2 = 0.0f;
        Check();
        EXPECT_EQ(p->action, locks == 0 ? 10 : 41) << locks;
        EXPECT_EQ(p->shootTimer, locks == 0 ? 30.0f : 0.0f) << locks;
    }
    PlayerDrillWords().tutorialLocks = 0;
}

// The flight moves that leave the ground clear the ground pull; the
// volleys raise the hover word.
TEST_F(PlayerFormsTest, TheFlightMovesClearTheGroundPull)
{
    struct cCase {
        int action, step, snap;
    };
    for (const cCase c : {cCase{40, 1, 0}, cCase{41, 1, 1}, cCase{31, 3, 0}, cCase{32, 3, 0}, cCase{33, 1, 0}}) {
        p->SetAction(0, c.action, c.step, 0);
        p->actionWork.SetFloat(8, 20.0f);
        p->actionWork.SetFloat(9, 20.0f);
        p->actionWork.SetFloat(10, 2.0f);
        p->frame.groundSnap = 1;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        EXPECT_EQ(p->frame.groundSnap, c.snap) << c.action << " " << c.step;
    }
    for (const int a : {42, 43}) {
        p->shotHoverWord = 0.0f;
        p->SetAction(0, a, 1, 0);
        p->actionWork.SetFloat(9, 10.0f);
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(a)])();
        EXPECT_EQ(p->shotHoverWord, 2.0f) << a;
    }
}

// A pending vertical speed moves the hover by -4 times itself a frame
// instead of its gravity.
TEST_F(PlayerFormsTest, APendingVerticalSpeedMovesTheHover)
{
    for (const int pending : {0, 1}) {
        p->groundFlag = 0;
        p->Position() = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
        p->mGravity = 0.01f;
        p->pendingVertical = pending;
        p->pendingVerticalSpeed = 0.05f;
        p->stick.mStickMag2 = 0.0f;
        p->timeScale = 1.0f;
        p->HoverMovement();
        EXPECT_NEAR(p->Position().y, pending != 0 ? 4.8f : 4.99f, 1e-5f) << pending;
    }
    p->pendingVertical = 0;
}

TEST_F(PlayerFormsTest, TheHandVolleySpendsByItsCharge)
{
    struct cCase {
        bool held;
        float gauge, spent;
    };
    // Held with 100 of the gauge but no target: the plain volley still.
    for (const cCase c : {cCase{false, 100.0f, 50.0f}, cCase{true, 60.0f, 50.0f}, cCase{true, 150.0f, 50.0f}}) {
        gGameProgress.gauge = c.gauge;
        p->groundFlag = 0;
        p->mAttackTarget = nullptr;
        p->SetAction(0, 42, 0, 0);
        int frames = 0;
        for (; frames < 60 && p->action == 42; ++frames) {
            Dispatch(c.held ? B(0) : 0u);
            EXPECT_EQ(p->mFormRequest, 3);
        }
        EXPECT_TRUE(p->IsAction(0, 41)) << c.held << " " << c.gauge;
        EXPECT_NEAR(gGameProgress.gauge, c.gauge - c.spent, 1e-3f) << c.held << " " << c.gauge;
        // 15 frames of charge, then ten shots two frames apart, the first
        // in the frame after the charge.
        EXPECT_EQ(frames, 15 + 2 * 10 - 1);
    }
}

TEST_F(PlayerFormsTest, TheFootBurstSpendsByItsCharge)
{
    struct cCase {
        bool held;
        float gauge, spent;
    };
    for (const cCase c : {cCase{false, 100.0f, 50.0f}, cCase{true, 60.0f, 50.0f}, cCase{true, 150.0f, 100.0f}}) {
        gGameProgress.gauge = c.gauge;
        p->groundFlag = 0;
        p->SetAction(0, 43, 0, 0);
        int frames = 0;
        for (; frames < 60 && p->action == 43; ++frames)
            Dispatch(c.held ? B(1) : 0u);
        EXPECT_TRUE(p->IsAction(0, 41)) << c.held << " " << c.gauge;
        EXPECT_NEAR(gGameProgress.gauge, c.gauge - c.spent, 1e-3f) << c.held << " " << c.gauge;
        EXPECT_EQ(p->et0040CueOn, 1);
        // The fan in the frame after the charge, the hover 10 frames later.
        EXPECT_EQ(frames, 15 + 1 + 10);
    }
}

// The volleys' shots (et0040), made without files.
class cTestShot : public cGameObj {
public:
    int Init() override { return 1; }
    static cObj* Make(cObjHeap& heap) { return ObjNew<cTestShot>(heap.GetHeap()); }
};

// The shots made, by their kind word.
struct cShotCount {
    int all = 0;
    int ofKind[4] = {};
    static cShotCount Now()
    {
        cShotCount c;
        for (int n = 0;; ++n) {
            cObj* o = ObjManager::FindByIdIndex(0x60040, n);
            if (o == nullptr)
                break;
            ++c.all;
            if (o->spawnWordA < 4)
                ++c.ofKind[o->spawnWordA];
        }
        return c;
    }
};

TEST_F(PlayerFormsTest, TheChargedFootBurstFansFifteenShotsInOneFrame)
{
    w.weapons.AddWithoutPack(0x60040, cTestShot::Make, 4);
    gGameProgress.gauge = 150.0f;
    p->groundFlag = 0;
    p->SetAction(0, 43, 0, 0);
    ASSERT_EQ(cShotCount::Now().all, 0);
    int fanFrames = 0;
    for (int f = 0; f < 60 && p->action == 43; ++f) {
        const int before = cShotCount::Now().all;
        Dispatch(B(1));
        const cShotCount after = cShotCount::Now();
        if (after.all == before)
            continue;
        ++fanFrames;
        EXPECT_EQ(after.all - before, 15) << f;
        EXPECT_EQ(after.ofKind[3], 15);
    }
    EXPECT_EQ(fanFrames, 1);
}

TEST_F(PlayerFormsTest, TheHeldHandVolleyWithATargetFiresHomingShots)
{
    w.weapons.AddWithoutPack(0x60040, cTestShot::Make, 4);
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    gGameProgress.gauge = 150.0f;
    p->groundFlag = 0;
    p->Angles().y = 0.0f;
    target->Position() = p->Position() + D3DXVECTOR4(0.0f, 0.0f, 5.0f, 0.0f);
    // Held on the lock, the charge's turn keeps the target.
    p->mLockOnHeld = 1;
    p->mLockTarget = p->mAttackTarget = target;
    std::fill(std::begin(p->shotFlags), std::end(p->shotFlags), 0);
    p->SetAction(0, 42, 0, 0);
    for (int f = 0; f < 60 && p->action == 42; ++f)
        Dispatch(B(0));
    EXPECT_TRUE(p->IsAction(0, 41));
    EXPECT_NEAR(gGameProgress.gauge, 50.0f, 1e-3f);
    const cShotCount shots = cShotCount::Now();
    EXPECT_EQ(shots.all, 10);
    EXPECT_EQ(shots.ofKind[2], 10);
    // The volley's shot words: a shot alive, the hand volley; no foot burst.
    EXPECT_EQ(p->shotFlags[pl0000::kShotAlive], 1);
    EXPECT_EQ(p->shotFlags[pl0000::kShotHandVolley], 1);
    EXPECT_EQ(p->shotFlags[pl0000::kShotFootBurst], 0);
    p->mLockOnHeld = 0;
    p->mLockTarget = p->mAttackTarget = nullptr;
    target->Destroy(true);
}

// A blade stand-in with hit points (a gathering blade, still live).
class cLiveShot : public cGameObj {
public:
    int Init() override
    {
        SetHp(1, -1);
        return 1;
    }
    static cObj* Make(cObjHeap& heap) { return ObjNew<cLiveShot>(heap.GetHeap()); }
};

// The volley's blades take their index from the spawn variant; each one
// made keeps the blades gathering, the volley's end releases them, and
// once none is live the words are back to 0.
TEST_F(PlayerFormsTest, TheVolleyKeepsItsBladesGatheringAndReleasesThemAtItsEnd)
{
    w.weapons.AddWithoutPack(0x60040, cLiveShot::Make, 4);
    gPlayerRecord.bladeHover.store(0);
    gPlayerRecord.bladeLaunch.store(0);
    gGameProgress.gauge = 150.0f;
    p->groundFlag = 0;
    p->SetAction(0, 42, 0, 0);
    int hoverSeen = 0;
    for (int f = 0; f < 60 && p->action == 42; ++f) {
        Dispatch(0u);
        if (p->action == 42 && cShotCount::Now().all > 0 && gPlayerRecord.bladeHover.load() != 0)
            ++hoverSeen;
    }
    ASSERT_TRUE(p->IsAction(0, 41));
    EXPECT_GT(hoverSeen, 0) << "gathering while the volley runs";
    EXPECT_EQ(gPlayerRecord.bladeHover.load(), 0u);
    EXPECT_EQ(gPlayerRecord.bladeLaunch.load(), 1u) << "released at the volley's end";
    std::vector<int> indexes;
    for (int n = 0;; ++n) {
        cObj* o = ObjManager::FindByIdIndex(0x60040, n);
        if (o == nullptr)
            break;
        indexes.push_back(o->variant);
        static_cast<cGameObj*>(o)->hp = 0;
    }
    std::sort(indexes.begin(), indexes.end());
    ASSERT_FALSE(indexes.empty());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        EXPECT_EQ(indexes[i], static_cast<int>(i));
    Dispatch(0u);
    EXPECT_EQ(gPlayerRecord.bladeLaunch.load(), 0u) << "no live blade";
}

// A target 30 units off (seen from a unit above the player, its aim point
// lowered by one): 15 frames of 2 units along the line after the 5-frame
// delay, the flight body aimed at the line's pitch.
TEST_F(PlayerFormsTest, ThePullCoversThirtyUnitsTwoAFrameAfterItsDelay)
{
    pl0002* flight = MakeForm<pl0002>(pl0002::kPl0002, "pl0002.dat",
                                      demodata::SummonedBodyPack("pl0002", demodata::kSmallBodyBones));
    ASSERT_NE(flight, nullptr);
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    cObj* const kept = p->mFormObj[1];
    p->mFormObj[1] = flight;
    gGameProgress.gauge = 100.0f;
    p->groundFlag = 0;
    p->Angles().y = 0.0f;
    const D3DXVECTOR4 start = p->Position();
    target->Position() = D3DXVECTOR4(start.x, start.y + 2.0f + 18.0f, start.z + 24.0f, 1.0f);
    p->mLockTarget = target;
    p->SetAction(0, 33, 0, 0);
    std::vector<float> moved;
    for (int f = 0; f < 40 && p->action == 33; ++f) {
        const D3DXVECTOR4 before = p->Position();
        Dispatch();
        const D3DXVECTOR4 after = p->Position();
        const float dx = after.x - before.x, dy = after.y - before.y, dz = after.z - before.z;
        moved.push_back(std::sqrt(dx * dx + dy * dy + dz * dz));
        if (f == 0) {
            EXPECT_NEAR(flight->aimPitch, -std::atan2(18.0f, 24.0f), 1e-4f);
            EXPECT_EQ(flight->action, 5);
            EXPECT_NEAR(gGameProgress.gauge, 50.0f, 1e-3f);
        }
    }
    ASSERT_EQ(moved.size(), 20u);
    for (std::size_t f = 0; f < moved.size(); ++f)
        EXPECT_NEAR(moved[f], f < 5 ? 0.0f : 2.0f, 1e-4f) << f;
    EXPECT_NEAR(p->Position().y - start.y, 18.0f, 1e-3f);
    EXPECT_NEAR(p->Position().z - start.z, 24.0f, 1e-3f);
    // In the air the pull ends in the fall.
    EXPECT_TRUE(p->IsActionStepParam(0, 11, 0, 2));
    p->mLockTarget = nullptr;
    p->mAttackTarget = nullptr;
    p->mFormObj[1] = kept;
    target->Destroy(true);
    flight->Destroy(true);
}

TEST_F(PlayerFormsTest, TheDiveWithoutTargetFallsForwardFasterEachFrame)
{
    p->groundFlag = 0;
    p->mLockTarget = nullptr;
    p->SetAction(0, 32, 0, 0);
    // The aim and the first step of the dive in one frame.
    Dispatch();
    EXPECT_EQ(p->actionWork.Int(3), 0);
    EXPECT_EQ(p->mFormRequest, 3);
    EXPECT_NEAR(p->mVelocity.y, -0.2f * 1.02f, 1e-5f);
    EXPECT_NEAR(p->mVelocity.z, 0.3f * 1.02f, 1e-5f);
    Dispatch();
    EXPECT_NEAR(p->mVelocity.z, 0.3f * 1.02f * 1.02f, 1e-5f);
    // Ground ends it in the landing with parameter 1.
    p->groundFlag = 1;
    Check();
    EXPECT_TRUE(p->IsActionStepParam(0, 16, 0, 1));
}

TEST_F(PlayerFormsTest, ASecondLockPressWithinFifteenFramesAsksForThePull)
{
    struct cCase {
        int gap;
        int request;
    };
    for (const cCase c : {cCase{5, 10}, cCase{14, 10}, cCase{16, 0}}) {
        p->forms = cPlayerFormWords{};
        p->mPadInput.pressed = B(pl0000::kLockButton);
        p->UpdateFormTimers();
        p->mPadInput.pressed = 0;
        for (int f = 1; f < c.gap; ++f)
            p->UpdateFormTimers();
        p->mPadInput.pressed = B(pl0000::kLockButton);
        p->UpdateFormTimers();
        EXPECT_EQ(p->forms.pullRequest, c.request) << c.gap;
    }
    // Without a target the pull is refused and the request dropped.
    p->mLockTarget = nullptr;
    EXPECT_EQ(p->CheckPullStart(), 0);
    EXPECT_EQ(p->forms.pullRequest, 0);
}

TEST_F(PlayerFormsTest, TheSwarmEvadeHidesThePlayerForThirtyFrames)
{
    p->groundFlag = 1;
    // A player view that lets the gauge be charged.
    struct cGaugeView : cProgressPlayer {
        int Vitality() const override { return 1; }
        bool GaugeBlocked() const override { return false; }
        bool BonusSuppressed() const override { return false; }
        void NoteCounterChanged() override {}
        void ApplyItem(int, int) override {}
    } view;
    cProgressPlayer* previous = SetProgressPlayer(&view);
    const int units = cGameProgress::GetGaugeUnits();
    cGameProgress::SetGaugeUnits(10);
    gGameProgress.gauge = 0.0f;
    p->SetAction(0, 39, 0, 0);
    int frames = 0;
    for (; frames < 60 && p->action == 39; ++frames) {
        Dispatch();
        if (p->action == 39) {
            EXPECT_EQ(p->mFormRequest, 2);
            EXPECT_GT(p->noDamageTimer, 0.0f);
        }
    }
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(p->IsAction(0, 0));
    EXPECT_NEAR(gGameProgress.gauge, 100.0f, 1e-3f);
    // With a slow asked for after it, its end starts the slow state.
    p->mSlowRemaining = 0.0f;
    p->slowAfterEvade = 90.0f;
    p->SetAction(0, 39, 0, 0);
    for (int f = 0; f < 30; ++f)
        Dispatch();
    EXPECT_EQ(p->mSlowRemaining, 90.0f);
    p->slowAfterEvade = 0.0f;
    p->mSlowRemaining = 0.0f;
    cGameProgress::SetGaugeUnits(units);
    SetProgressPlayer(previous);
}

} // namespace
