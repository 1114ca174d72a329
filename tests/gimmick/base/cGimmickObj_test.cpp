// The gimmick base's three actions, its poses and its start and end calls,
// and the catalogue's refusal of a gimmick base made before it is
// installed.

#include "GimmickFixture.h"

#include "gimmick/base/cGimmickObj.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/cObjList.h"

#include <string>

namespace {

constexpr std::uint32_t kGm0300 = 0x50300;

// Counts the start and end calls.
class cCountingGimmick : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    void OnOperateBegin() override { ++begins; }
    void OnOperateEnd() override { ++ends; }
    int begins = 0;
    int ends = 0;
};

struct GimmickBase : GimmickFixture {
    // A counting gm0300 with a motion of `frames` frames (none for 0).
    cCountingGimmick* MakeCounting(int frames)
    {
        // This has to come before Make, so that the object built for the gm0300 row is a counting
        // one and its start and end calls can be read back.
        MakeBaseAs<cCountingGimmick>(ObjBase::RoomMotionObj);
        auto* g = Make<cCountingGimmick>(kGm0300);
        if (g == nullptr)
            return nullptr;
        GiveModel(*g, frames);
        // A model setup that does not return 1 gives null just as a failed Make does, so the one
        // null check in each test covers both.
        return g->GimmickInitModel() == 1 ? g : nullptr;
    }
};

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". The needle must not be empty, or every position would count as a hit.
int Count(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

TEST_F(GimmickBase, ABaseMadeBeforeItsInstallIsRefusedAndLoggedOnce)
{
    ObjBaseSetMake(ObjBase::RoomMotionObj, nullptr, nullptr);
    {
        // The capture lives only in this block, so the Make after the install is not part of the
        // text examined.
        Hw::cDebugCapture log;
        EXPECT_EQ(Make(kGm0300), nullptr);
        // A second id on the same missing base shows that the refusal is logged once for the base,
        // not once for each gimmick. The one message names the first id asked for.
        EXPECT_EQ(Make(0x50306), nullptr);
        EXPECT_EQ(Count(log.Text(), "not made"), 1) << log.Text();
        EXPECT_TRUE(log.Contains("gm0300")) << log.Text();
    }
    InstallGimmickBaseMakes();
    EXPECT_NE(Make<cGimmickObj>(kGm0300), nullptr);
}

TEST_F(GimmickBase, AnOperationCallsItsStartAndEndOnceAndEndsInActionTwoStepZero)
{
    cCountingGimmick* g = MakeCounting(5);
    ASSERT_NE(g, nullptr);
    g->StartOperate();
    g->Update();
    EXPECT_EQ(g->begins, 1);
    EXPECT_EQ(g->action, cGimmickObj::kActionOperate);
    // Starts at 1 because the Update above has already run the first frame of the operation.
    int frames = 1;
    // The limit of 20 turns an operation that never ends into a failed check below instead of a
    // hang.
    while (g->action == cGimmickObj::kActionOperate && frames < 20) {
        EXPECT_EQ(g->ends, 0);
        g->Update();
        ++frames;
    }
    EXPECT_EQ(g->action, cGimmickObj::kActionDone);
    EXPECT_EQ(g->step, 0);
    // One frame of slack either side of the 5-frame motion: the length matters here, not the exact
    // frame of the change.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    for (int i = 0; i < 3; ++i)
        g->Update();
    EXPECT_EQ(g->begins, 1);
    EXPECT_EQ(g->ends, 1);
}

TEST_F(GimmickBase, AnInactiveGimmickStillRunsItsUpdateInTheObjectPhase)
{
    // Deactivate only hides it: the update phase skips retired and disabled
    // objects, not inactive ones.
    for (int w : {2, 6})
        GameFlags::Store(w, 0);
    // With no motion the whole operation fits in one update, so the single RunUpdate below is
    // enough to see both calls.
    cCountingGimmick* g = MakeCounting(0);
    ASSERT_NE(g, nullptr);
    g->Deactivate();
    ASSERT_EQ(g->IsActive(), 0);
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1u << 20), 1);
    cObjListEnv env;
    env.workerCount = [] { return 1; };
    cObjMainList list;
    list.SetEnv(&env);
    ASSERT_EQ(list.Init(8, &heap, 0), 1);
    cObjList::cNode* node = list.Insert(g, false);
    g->StartOperate();
    list.RunUpdate();
    EXPECT_EQ(g->begins, 1);
    EXPECT_EQ(g->action, cGimmickObj::kActionDone);
    EXPECT_EQ(g->ends, 1);
    // The teardown runs in reverse order of the setup: the node leaves the list, the list shuts
    // down, and only then does the heap it was initialised with go.
    list.Unlink(node);
    list.Shutdown();
    heap.Destroy();
}

TEST_F(GimmickBase, WithoutAMotionTheOperationEndsInItsFirstFrame)
{
    cCountingGimmick* g = MakeCounting(0);
    ASSERT_NE(g, nullptr);
    g->StartOperate();
    g->Update();
    EXPECT_EQ(g->action, cGimmickObj::kActionDone);
    EXPECT_EQ(g->step, 0);
    EXPECT_EQ(g->begins, 1);
    EXPECT_EQ(g->ends, 1);
}

TEST_F(GimmickBase, KeepOperatingNeverEnds)
{
    // With a motion the body stays in step 1; without one it stays in step
    // 0 and makes the start call again every frame.
    struct cCase {
        int frames;
        int step;
        int begins;
    };
    for (const cCase c : {cCase{5, 1, 1}, cCase{0, 0, 12}}) {
        cCountingGimmick* g = MakeCounting(c.frames);
        ASSERT_NE(g, nullptr);
        g->GimmickFlags = cGimmickObj::KeepOperating;
        g->StartOperate();
        // Twelve updates outlast the 5-frame motion more than twice. Without a motion they give
        // exactly twelve start calls, so StartOperate makes none itself.
        for (int i = 0; i < 12; ++i)
            g->Update();
        EXPECT_EQ(g->action, cGimmickObj::kActionOperate) << c.frames;
        EXPECT_EQ(g->step, c.step) << c.frames;
        EXPECT_EQ(g->begins, c.begins) << c.frames;
        EXPECT_EQ(g->ends, 0) << c.frames;
    }
}

TEST_F(GimmickBase, SetToEndKeepsTheActionAndALaterStartReplaysFromTheFirstFrame)
{
    cCountingGimmick* g = MakeCounting(5);
    ASSERT_NE(g, nullptr);
    g->SetToEnd();
    const float end = g->motion.GetFrame();
    EXPECT_GT(end, 3.0f);
    for (int i = 0; i < 3; ++i)
        g->Update();
    EXPECT_EQ(g->action, cGimmickObj::kActionIdle);
    // Exact equality is intended: the idle updates must not advance the motion at all.
    EXPECT_EQ(g->motion.GetFrame(), end);
    g->StartOperate();
    g->Update();
    EXPECT_EQ(g->action, cGimmickObj::kActionOperate);
    EXPECT_LE(g->motion.GetFrame(), 1.0f);
    EXPECT_EQ(g->begins, 1);
}

TEST_F(GimmickBase, ResetToStartMidOperationStopsTheBody)
{
    cCountingGimmick* g = MakeCounting(5);
    ASSERT_NE(g, nullptr);
    g->StartOperate();
    g->Update();
    g->Update();
    g->ResetToStart();
    EXPECT_EQ(g->action, cGimmickObj::kActionIdle);
    EXPECT_EQ(g->step, 0);
    // The first frame, stepped once to pose the model; the idle body holds it.
    const float start = g->motion.GetFrame();
    EXPECT_LE(start, 1.0f);
    // Eight updates are more than the motion has frames, so a body still running would have
    // reached its end call by now.
    for (int i = 0; i < 8; ++i)
        g->Update();
    EXPECT_EQ(g->action, cGimmickObj::kActionIdle);
    EXPECT_EQ(g->motion.GetFrame(), start);
    EXPECT_EQ(g->begins, 1);
    // A reset drops the operation without the end call, so a start call is not always paired with
    // an end.
    EXPECT_EQ(g->ends, 0);
}

TEST_F(GimmickBase, StepTwoEndsAtOnceAndActionsAboveTwoRunNothing)
{
    cCountingGimmick* g = MakeCounting(5);
    ASSERT_NE(g, nullptr);
    // Entering at the end step skips step 0, where the start call is made, hence no begins but one
    // end.
    g->SetAction(cObj::kModeNormal, cGimmickObj::kActionOperate, cGimmickObj::kStepEnd, 0);
    g->Update();
    EXPECT_EQ(g->action, cGimmickObj::kActionDone);
    EXPECT_EQ(g->step, 0);
    EXPECT_EQ(g->begins, 0);
    EXPECT_EQ(g->ends, 1);

    g->SetAction(cObj::kModeNormal, 3, 0, 0);
    for (int i = 0; i < 3; ++i)
        g->Update();
    EXPECT_EQ(g->action, 3);
    EXPECT_EQ(g->step, 0);
    // Still the one end from the first half of the test, as the same object is reused.
    EXPECT_EQ(g->ends, 1);
}

} // namespace
