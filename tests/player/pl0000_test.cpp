// The player object without files: the pose history ring, attach points,
// the action machine (dispatcher order, clamps, the end of an action),
// vitality arithmetic, placement and the per-frame request block.

#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeapOs.h"
#include "player/Player.h"
#include "scene/GameProgress.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// A player whose handlers a test can put into its own tables.
class cTestPlayer : public pl0000 {
public:
    void CheckToFive()
    {
        trace.push_back(1000 + action);
        SetPlayerAction(kModeNormal, 5, 0, 0);
    }
    void CheckToBig()
    {
        trace.push_back(1000 + action);
        action = 500;
    }
    void ExecRecord() { trace.push_back(action * 10 + step); }
    void ExecRaise()
    {
        trace.push_back(action * 10 + step);
        frame.request = 1;
    }
    std::vector<int> trace;
};

template <class F>
pl0000::Handler H(F f)
{
    return static_cast<pl0000::Handler>(f);
}

struct PlayerTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<cObj*> objects;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        cGameProgress::Clear();
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        for (cObj* o : objects)
            o->Destroy(true);
        heap.Destroy();
    }
    template <class T = cTestPlayer>
    T* Make()
    {
        T* p = ObjNew<T>(&heap);
        EXPECT_NE(p, nullptr);
        objects.push_back(p);
        return p;
    }
};

TEST_F(PlayerTest, PoseHistoryGivesTheFrameOfNFramesAgo)
{
    cTestPlayer* p = Make();
    cGameObj* target = Make<cGameObj>();
    p->ClearPoseHistory();
    // 75 frames: the index wraps from 69 to 0 and on to 5.
    for (int f = 1; f <= 75; ++f) {
        p->Root().world._41 = static_cast<float>(f);
        p->RecordPose();
    }
    EXPECT_EQ(p->poseHistoryIndex, 75 % pl0000::kPoseFrames);
    struct cCase {
        int framesAgo;
        float frame;  // -1: nothing copied
    };
    const cCase cases[] = {{0, 75}, {1, 74}, {69, 6}, {70, 75}, {-1, -1}, {-70, -1}, {140, -1}, {INT_MIN, -1}};
    for (const cCase& c : cases) {
        target->Root().world._41 = -1.0f;
        target->centre.x = -1.0f;
        p->CopyPastPose(target, c.framesAgo);
        EXPECT_EQ(target->Root().world._41, c.frame) << c.framesAgo;
        EXPECT_EQ(target->centre.x, c.frame) << c.framesAgo;
    }
    p->CopyPastPose(nullptr, 0);
}

TEST_F(PlayerTest, AttachPointsAreTheClothsAndTheCompanionsOnly)
{
    cTestPlayer* p = Make();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p->GetAttachPoint(i), &p->cloths[i]) << i;
    const int none[] = {-1, 6, 7, 8, 9, 10, 15, 19, 20, 100};
    for (int i : none)
        EXPECT_EQ(p->GetAttachPoint(i), nullptr) << i;
}

TEST_F(PlayerTest, DispatcherRunsTheNewActionsExecInTheSameFrame)
{
    cTestPlayer* p = Make();
    pl0000::HandlerTable check = pl0000::ActionCheckTable();
    pl0000::HandlerTable exec = pl0000::ActionExecTable();
    check[3] = H(&cTestPlayer::CheckToFive);
    exec[3] = H(&cTestPlayer::ExecRecord);
    exec[5] = H(&cTestPlayer::ExecRecord);
    check[7] = H(&cTestPlayer::CheckToBig);
    exec[0] = H(&cTestPlayer::ExecRecord);
    p->SetAction(0, 3, 4, 0);
    p->DispatchWith(check, exec);
    EXPECT_EQ(p->trace, (std::vector<int>{1003, 50}));
    // An out-of-range number runs idle's pair; so does one a check leaves.
    for (int start : {466, 1000, -1}) {
        p->trace.clear();
        p->action = start;
        p->DispatchWith(check, exec);
        EXPECT_EQ(p->trace, (std::vector<int>{0})) << start;
    }
    p->trace.clear();
    p->SetAction(0, 7, 0, 0);
    p->DispatchWith(check, exec);
    EXPECT_EQ(p->trace, (std::vector<int>{1007, 0}));
}

TEST_F(PlayerTest, ActionsWithoutHandlersEndIntoIdle)
{
    cTestPlayer* p = Make();
    for (int a : {0, 1, 26, 281, 451, 465, 466}) {
        p->SetAction(0, a, 3, 2);
        p->pendingMove = 1;
        p->DispatchAction();
        EXPECT_TRUE(p->IsActionStepParam(0, 0, 0, 0)) << a;
        EXPECT_EQ(p->pendingMove, 0) << a;
    }
    EXPECT_EQ(pl0000::ActionCheckTable().size(), 466u);
    for (const pl0000::Handler& h : pl0000::ActionExecTable())
        EXPECT_NE(h, nullptr);
}

TEST_F(PlayerTest, EndActionChoosesTheNeutralActionOfTheState)
{
    struct cCase {
        const char* name;
        void (*state)(pl0000&);
        int prefer;
        int action, step, parameter;
    };
    static cGameObj gimmick;
    static cGameObj carried;
    const cCase cases[] = {
        {"plain", [](pl0000&) {}, 0, 0, 0, 0},
        {"prefer stance", [](pl0000&) {}, 1, 1, 0, 0},
        {"lock held", [](pl0000& p) { p.lockOnHeld = 1; }, 0, 1, 0, 0},
        {"riding", [](pl0000& p) { p.riding = 1; p.heavyShotMode = 1; }, 1, 391, 0, 0},
        {"heavy shot", [](pl0000& p) { p.heavyShotMode = 1; }, 0, 390, 0, 0},
        {"pending air", [](pl0000& p) { p.pendingMove = p.pendingMoveArg = 1; }, 0, 107, 2, 0},
        {"pending ground", [](pl0000& p) { p.pendingMove = p.pendingMoveArg = 1; p.groundFlag = 1; }, 0, 99, 4, 0},
        {"pending other arg", [](pl0000& p) { p.pendingMove = 1; p.pendingMoveArg = 2; }, 0, 0, 0, 0},
        {"prop weapon", [](pl0000& p) { p.propWeaponHeld = 1; }, 0, 269, 2, 3},
        {"ride gimmick", [](pl0000& p) { p.onRideGimmick = 1; }, 1, 394, 0, 0},
        {"carrying", [](pl0000& p) { p.carrying = 1; p.carriedObj = &carried; p.lockOnHeld = 1; }, 1, 0, 0, 0},
        {"carry flag alone", [](pl0000& p) { p.carrying = 1; }, 1, 1, 0, 0},
        {"enemy ride", [](pl0000& p) { p.ridingEnemy = 1; p.riddenObj = &carried; }, 0, 11, 0, 2},
        {"gm0189 partner", [](pl0000& p) { gimmick.objId = 0x50189; p.forcedPartner = &gimmick; p.lockOnHeld = 1; }, 1, 0, 0, 0},
        {"gm018a partner", [](pl0000& p) { gimmick.objId = 0x5018a; p.forcedPartner = &gimmick; }, 1, 0, 0, 0},
        {"other partner", [](pl0000& p) { gimmick.objId = 0x50188; p.forcedPartner = &gimmick; }, 1, 1, 0, 0},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        p->SetAction(0, 200, 5, 6);
        c.state(*p);
        p->EndAction(c.prefer);
        EXPECT_TRUE(p->IsActionStepParam(0, c.action, c.step, c.parameter))
            << c.name << ": " << p->action << " " << p->step << " " << p->parameter;
    }
}

TEST_F(PlayerTest, SetPlayerActionRefusesNegativeNumbersAndKeepsWorkWords)
{
    cTestPlayer* p = Make();
    p->actionWork.SetWordA(0, 7);
    p->actionWork.SetTimer(7, 2.5f);
    p->SetPlayerAction(0, 12, 1, 0);
    p->SetPlayerAction(0, -3, 0, 0);
    EXPECT_TRUE(p->IsActionStep(0, 12, 1));
    EXPECT_EQ(p->actionWork.WordA(0), 7);
    EXPECT_EQ(p->actionWork.Timer(7), 2.5f);
    EXPECT_EQ(p->actionWork.Int(13), p->actionWork.Int(cPlayerActionWork::kTimerFirst + 7));
    EXPECT_EQ(p->actionWork.Int(20), 0);
}

TEST_F(PlayerTest, MaximumVitalityIsClampedToInt32)
{
    EXPECT_EQ(pl0000::MaxVitalityOf(0, 10), 4000);
    EXPECT_EQ(pl0000::MaxVitalityOf(2, 5), 6000);
    EXPECT_EQ(pl0000::MaxVitalityOf(INT_MAX, INT_MAX), INT32_MAX);
    EXPECT_EQ(pl0000::MaxVitalityOf(INT_MIN, INT_MIN), INT32_MIN);
}

TEST_F(PlayerTest, WorldSlowDownsByKindAndFlag)
{
    struct cCase {
        int kind, flag;
        float scale, frames;
    };
    const cCase cases[] = {{1, 22, 0.1f, 10}, {2, 23, 0.25f, 120}, {3, 24, 0.05f, 100}, {0, 25, 0.25f, 30},
                           {7, 22, 0.125f, 16}, {-1, 24, 0.05f, 20}, {1, 25, 0.25f, 15}};
    for (const cCase& c : cases) {
        const cPlayerWorldSlow& s = pl0000::WorldSlowDown(c.kind, c.flag);
        EXPECT_EQ(s.scale, c.scale) << c.kind << " " << c.flag;
        EXPECT_EQ(s.frames, c.frames) << c.kind << " " << c.flag;
    }
}

TEST_F(PlayerTest, WarpToIdleRefusesNonFiniteSpotsAndStartsIdle)
{
    cTestPlayer* p = Make();
    p->SetAction(0, 40, 3, 1);
    const D3DXVECTOR4 angles(0.0f, 1.5f, 0.0f, 1.0f);
    const float nan = std::nanf("");
    p->WarpToIdle(D3DXVECTOR4(nan, 0.0f, 0.0f, 1.0f), angles, 0, 1, 1, 0, 0);
    p->WarpToIdle(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, INFINITY, 0.0f, 1.0f), 0, 1, 1, 0, 0);
    EXPECT_TRUE(p->IsActionStep(0, 40, 3));
    EXPECT_EQ(p->Position().x, 0.0f);
    p->jumpCount = 2;
    p->WarpToIdle(D3DXVECTOR4(4.0f, 2.0f, -3.0f, 0.0f), angles, 0, 1, 1, 0, 0);
    EXPECT_TRUE(p->IsActionStepParam(0, 0, 0, 0));
    EXPECT_EQ(p->Position().x, 4.0f);
    EXPECT_EQ(p->Position().w, 1.0f);
    EXPECT_EQ(p->targetAngle, 1.5f);
    EXPECT_EQ(p->jumpCount, 0);
    EXPECT_EQ(p->rootMotionSuppress, 30.0f);
    EXPECT_EQ(p->IsHeldByCommand(), 1);
    EXPECT_EQ(p->cloths[0].resetRequest, 1u);
}

TEST_F(PlayerTest, SetHiddenRaisesAndClearsTheDisabledFlag)
{
    cTestPlayer* p = Make();
    cGameObj* weapon = Make<cGameObj>();
    p->weaponObj[1][2] = weapon;
    p->SetHidden(1);
    EXPECT_NE(p->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(weapon->flags.load() & cObj::kFlagDisabled, 0u);
    p->Enable();
    EXPECT_EQ(p->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(weapon->flags.load() & cObj::kFlagDisabled, 0u);
    p->weaponObj[1][2] = nullptr;
}

TEST_F(PlayerTest, ARequestRaisedByAnActionLivesOneFrame)
{
    cTestPlayer* p = Make();
    p->hp = p->vitality = p->maxHp = 1000;
    p->frame.request = 1;
    p->Update();
    // Cleared before the dispatcher (idle raises nothing); the same frame's
    // post-update saw the block as the action left it.
    EXPECT_EQ(p->frame.request, 0);
    EXPECT_EQ(gPlayer, p);
    p->PostUpdate();
    // Stopped phases leave the timers alone.
    p->commandedTimer = 5.0f;
    GameFlags::SetBits(6, 0x40000000u);
    p->Update();
    EXPECT_EQ(p->commandedTimer, 5.0f);
    GameFlags::ClearBits(6, 0x40000000u);
    p->Update();
    EXPECT_LT(p->commandedTimer, 5.0f);
}

TEST_F(PlayerTest, CostumeIdsWithoutALoaderFail)
{
    cTestPlayer* p = Make();
    p->baseEffectId[0] = 5;
    EXPECT_EQ(p->LoadCostume(0x10010), 0);
    EXPECT_EQ(p->LoadCostume(0x10000), 0);  // no pack registered
    for (std::uint32_t id : p->baseEffectId)
        EXPECT_EQ(id, pl0000::kNoEffectBank);
    EXPECT_TRUE(pl0000::IsSecondCostumeGroup(0x10052));
    EXPECT_FALSE(pl0000::IsSecondCostumeGroup(0x10023));
    EXPECT_EQ(p->LoadOrbModel(nullptr), 0);
}

} // namespace

namespace {

TEST_F(PlayerTest, PreUpdateFollowsTheMaximumAndTicksDamageOverTime)
{
    cTestPlayer* p = Make();
    p->hp = p->vitality = p->maxHp = 1000;
    p->regenDelay = 1000.0f;
    p->timeScale = 1.0f;
    // Difficulty 2 with five units: (0 x 5 + 5) x 400.
    p->PreUpdate();
    EXPECT_EQ(p->maxHp, 2000);
    EXPECT_EQ(p->hp, 2000);
    EXPECT_EQ(p->vitality, 2000);
    gGameProgress.vitalityUnits = 3;
    p->PreUpdate();
    EXPECT_EQ(p->maxHp, 1200);
    EXPECT_EQ(p->hp, 1200);
    EXPECT_EQ(p->vitality, 1200);
    // A channel-3 tick of 100 that empties vitality starts the death at once.
    p->hp = p->vitality = 100;
    p->dotSource[2] = 1;
    p->dotTimer[2] = 0.5f;
    p->PreUpdate();
    EXPECT_EQ(p->vitality, 0);
    EXPECT_EQ(p->hp, 0);
    EXPECT_TRUE(p->IsAction(0, pl0000::kActionDeath));
    // One that leaves the player alive starts the heavy hit and restarts at 60.
    p->hp = p->vitality = 500;
    p->dotTimer[2] = 0.5f;
    p->SetAction(0, 0, 0, 0);
    p->PreUpdate();
    EXPECT_EQ(p->vitality, 400);
    EXPECT_EQ(p->hp, 500);  // the shown word lags one hit behind
    EXPECT_TRUE(p->IsAction(0, pl0000::kActionHitHeavy));
    EXPECT_EQ(p->dotTimer[2], 60.0f);
}

} // namespace

namespace {

// The lock-on button held in this frame's pad copy makes the end of an
// action prefer the stance; the game's pad cut drops it.
TEST_F(PlayerTest, TheLockButtonOfThePadCopyChoosesTheStance)
{
    cTestPlayer* p = Make();
    p->hp = p->vitality = p->maxHp = 1000;
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    ASSERT_NE(lock, 0u);
    struct cCase {
        std::uint32_t down;
        std::uint32_t word2;
        int action;
    };
    const cCase cases[] = {{lock, 0, 1}, {0, 0, 0}, {lock, 0x100, 0}};
    for (const cCase& c : cases) {
        gPadCombined = Hw::cPadState{};
        gPadCombined.down = c.down;
        GameFlags::Store(2, c.word2);
        p->SetAction(0, 30, 0, 0);
        p->Update();
        EXPECT_TRUE(p->IsAction(0, c.action)) << c.down << " " << c.word2;
    }
    GameFlags::Store(2, 0);
    gPadCombined = Hw::cPadState{};
}

} // namespace

namespace {

TEST_F(PlayerTest, AMenuStopsThePlayerOnlyWhenItsActionIsUnchanged)
{
    struct cCase {
        std::uint32_t mode;
        int actionAtClose;
        bool stopped;
    };
    const cCase cases[] = {{0, 40, true}, {0, 41, false}, {1, 40, false}};
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        p->SetAction(c.mode, 40, 2, 0);
        p->SaveActionState();
        p->SetAction(c.mode, c.actionAtClose, 3, 0);
        p->StopIfActionUnchanged();
        EXPECT_EQ(p->IsAction(0, 0), c.stopped) << c.mode << " " << c.actionAtClose;
        EXPECT_EQ(p->IsHeldByCommand(), c.stopped ? 1 : 0);
    }
}

} // namespace
