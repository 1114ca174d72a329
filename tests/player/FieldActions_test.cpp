// The field actions on the fixture player against scripted gimmicks: the
// item use (366), the paired gimmick moves (367-373), the spins (374,
// 375), the gm0020 operation (385, 386) and the em0100 hold (387), each
// partner retired at every step, and a partner of another kind.

#include "PlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/cScriptedPartner.h"
#include "enemy/em0100.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/FieldGimmicks.h"
#include "gimmick/gm00/gm0020.h"
#include "gimmick/gm00/gm0021.h"
#include "gimmick/gm00/gm00c0.h"
#include "gimmick/gm01/gm018d.h"
#include "gimmick/cScriptedGimmick.h"
#include "gimmick/gm01/gm017c.h"
#include "gimmick/high/gm7f04.h"
#include "player/PlayerInputHooks.h"
#include "player/PlayerOffers.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapOs.h"
#include "model/MotQuery.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "prop/HandProp.h"
#include "scene/ItemInventory.h"

#include "scene/InputMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Radians in one degree; the spin speeds below are written in degrees a frame times this.
constexpr float kDeg = 0.0174532924f;
// Flags are numbered from the top bit down: FlagA(0) is 0x80000000 and FlagA(6) is 0x02000000. The
// number has to stay within 0 to 31, the width of the word.
constexpr std::uint32_t FlagA(int n) { return 0x80000000u >> n; }

// A motion of that many frames that stays in place.
fixtures::MotSpec StillMotion(int frames)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    // Dropping the curves of bone -1 leaves the motion in place, so positions change only by what
    // the actions do.
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

using cSeqs = std::map<std::string, fixtures::SeqSpec>;

// A pack of "pl0010_NNN.mot" members (frames each) with their "_0.seq".
fixtures::Bytes MotionPack(const std::vector<std::pair<const char*, int>>& motions, const cSeqs& seqs)
{
    // Motion 000, the idle, is put into each pack first; the motions asked for follow with their
    // own lengths.
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (const auto& [n, frames] : motions) {
        const std::string base = std::string("pl0010_") + n;
        // The sequences are looked up by the same number text as the motion, so one map can serve
        // several packs; a number without an entry gets a sequence without flags.
        const auto s = seqs.find(n);
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(StillMotion(frames))});
        members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(s != seqs.end() ? s->second : fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

fixtures::SeqSpec Window(float from, float to, int flag)
{
    fixtures::SeqSpec s;
    // Both ends count: Window(10, 12, 6) holds flag A6 for three frames and Window(20, 20, 6) for
    // one.
    s.flagWindows.push_back({from, to, FlagA(flag), 0u});
    return s;
}

// Each test builds a fresh world and player, places its partners, enters an action and steps it.
// Scripted gimmicks record the commands they get, with the frame, so the tests can check what was
// sent, how often and when.
struct FieldActionsTest : ::testing::Test {
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* p = nullptr;
    // The registered packs stay here as members for as long as the fixture lives, because the
    // registry is given pointers into them.
    fixtures::Bytes gm0020Pack, gm017cPack, em0100Pack, et0024Pack, gm018dPack;
    // Two lists with different jobs: Frame() steps what is in gimmicks, while placed holds all
    // objects that Clear() has to take out of the main list.
    std::vector<cScriptedGimmick*> gimmicks;
    std::vector<cObj*> placed;
    int frames = 0;

    void Build(const cSeqs& seqs = {}, bool gimmickPacks = true)
    {
        // Clearing first lets a test call Build() once per case: the objects and the world of the
        // case before are gone by the time the new ones are made.
        Clear();
        const fixtures::Bytes own =
            MotionPack({{"04c", 40}, {"04d", 40}, {"015", 40}, {"060", 20}, {"061", 20}, {"062", 20}, {"1c0", 60},
                        {"1c1", 20}, {"005", 40}, {"00b", 40}, {"063", 20}, {"064", 20}, {"065", 30}, {"066", 20},
                        {"070", 10}},
                       seqs);
        world = std::make_unique<player_test::cPlayerWorld>(player_test::cPlayerPacks().costume, own);
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        // Defaults for all tests: full hit points, normal speed, standing on the ground. A test
        // that needs the air sets groundFlag to 0 after this call.
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Leaving early keeps the gimmick packs unregistered, which is how one test gets actions
        // whose motions cannot be found.
        if (!gimmickPacks)
            return;
        gm0020Pack = MotionPack({{"550", 10}, {"551", 12}, {"552", 10}}, seqs);
        gm017cPack = MotionPack({{"03e", 20}}, seqs);
        em0100Pack = MotionPack({{"553", 20}, {"56f", 20}, {"56a", 20}}, seqs);
        ASSERT_EQ(FileRegistry::Add(gm0020Pack.data(), static_cast<std::uint32_t>(gm0020Pack.size()), "gm0020.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(gm017cPack.data(), static_cast<std::uint32_t>(gm017cPack.size()), "gm017c.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em0100Pack.data(), static_cast<std::uint32_t>(em0100Pack.size()), "em0100.dat"), 1);
        et0024Pack = MotionPack({{"00e", 20}, {"014", 20}, {"00f", 10}}, seqs);
        gm018dPack = MotionPack({{"06d", 10}, {"03f", 10}, {"06e", 20}, {"06f", 20}, {"874", 12}}, seqs);
        ASSERT_EQ(FileRegistry::Add(et0024Pack.data(), static_cast<std::uint32_t>(et0024Pack.size()), "et0024.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(gm018dPack.data(), static_cast<std::uint32_t>(gm018dPack.size()), "gm018d.dat"), 1);
    }
    void TearDown() override { Clear(); }
    // The objects placed leave the main list; the world goes.
    void Clear()
    {
        {
            // The inner block releases the list's lock before the world is torn down further on.
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            // Erase returns the node to go on with, so the loop reads n->next just for nodes it
            // keeps.
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(placed.begin(), placed.end(), cObjListBase::ObjOf(n)) != placed.end() ? list.Erase(n) : n->next;
        }
        placed.clear();
        gimmicks.clear();
        // The player belongs to the world, so the pointer is cleared before the world goes;
        // ForgetProps() relies on a null here.
        p = nullptr;
        world.reset();
        // The held word the operation raises stays with the game flags.
        GameFlags::ClearBits(2, 0x2000000u);
    }
    template <class T = cScriptedGimmick>
    T* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        auto* o = ObjNew<T>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // The centre follows the position, and the matrices are rebuilt before the insertion, so
        // the object is consistent once others can find it.
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        placed.push_back(o);
        // The branch is resolved at compile time, as a pointer to another class would not fit the
        // gimmicks list. Scripted partners are placed but not stepped by Frame().
        if constexpr (std::is_same_v<T, cScriptedGimmick>)
            gimmicks.push_back(o);
        return o;
    }
    // An object of the id as the factory makes it, placed.
    cGameObj* Make(std::uint32_t id, const D3DXVECTOR4& at)
    {
        // Returns null when the factory gives nothing or something that is not a cGameObj, so
        // callers assert the result before they use it.
        auto* o = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), id));
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // The id, the build context and this flag are set before Activate() runs, and the object
        // joins the main list last.
        o->flags.fetch_or(cObj::kFlagGameObj);
        o->Activate();
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        placed.push_back(o);
        return o;
    }
    void Frame(std::initializer_list<int> buttons = {})
    {
        // The pressed word is rebuilt each frame, so a button given to one call counts for that
        // frame alone.
        p->mPadInput.pressed = 0;
        for (int b : buttons)
            p->mPadInput.pressed |= cGameProgress::GetActionButtons(b);
        p->DispatchAction();
        // Gimmicks step after the player, so a command sent in this frame's dispatch reaches them
        // before their own step.
        for (cScriptedGimmick* g : gimmicks)
            g->Step();
        ++frames;
    }
    // Frames until the action is no longer `action` (at most `limit`).
    int RunOut(int action, int limit = 2000)
    {
        // Returns how many frames were run. A return equal to the limit means the action may still
        // be going, so callers check the action or the count afterwards.
        int n = 0;
        while (p->IsAction(0, action) && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    static int FrameOf(const cScriptedGimmick& g, const std::string& what)
    {
        // Finds the first command whose text matches exactly and gives its frame, or -1 when none
        // was recorded.
        for (const auto& c : g.commands)
            if (c.what == what)
                return c.frame;
        return -1;
    }
};

// ---- 366

TEST_F(FieldActionsTest, ItemUseSpendsOneUnitPerFlagFrameAndFallsInTheAir)
{
    struct cCase {
        const char* what;
        bool grounded;
        int motion;
        int used;
    };
    // 04c holds flag A6 for three frames, 04d for one.
    const cCase cases[] = {{"on the ground", true, 0x04c, 3}, {"in the air", false, 0x04d, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build({{"04c", Window(10.0f, 12.0f, 6)}, {"04d", Window(20.0f, 20.0f, 6)}});
        // Item 11 starts at 9, so the expected rests are 9 - 3 = 6 on the ground and 9 - 1 = 8 in
        // the air: one unit for each frame on which the flag stands.
        ItemSetShortcut(0, 11);
        ItemSetCount(11, 9);
        p->mItemActionSlot = 1;
        p->groundFlag = c.grounded ? 1 : 0;
        ASSERT_EQ(p->StartAction366(), 1);
        Frame();
        EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", c.motion));
        RunOut(366);
        EXPECT_EQ(ItemGetCount(11), 9 - c.used);
        // On the ground the item use must not lead into action 11; in the air it ends in the fall,
        // which is action 11 with parameter 2.
        if (c.grounded)
            EXPECT_NE(p->action, 11);
        else
            EXPECT_TRUE(p->IsAction(0, 11) && p->parameter == 2);
    }
}

// ---- 367

TEST_F(FieldActionsTest, SwitchUseBlendsOntoAnAttachedPartnerAndPairsAnUnattachedOne)
{
    Build();
    cScriptedGimmick* parent = Place(0x50100, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    cScriptedGimmick* attached = Place(0x50092, D3DXVECTOR4(3.0f, 1.0f, 2.0f, 1.0f));
    ASSERT_EQ(attached->AttachToBone(parent, -1), 1);
    // The position is given again after the attaching, and the matrices with it, because the
    // expected values below are read from this world matrix.
    attached->Position() = D3DXVECTOR4(3.0f, 1.0f, 2.0f, 1.0f);
    attached->UpdateMatrices();
    p->EnterAction367(attached);
    ASSERT_TRUE(p->IsAction(0, 367));
    Frame();
    // The computed transform: the root start pose taken off the partner.
    std::uint32_t size = 0;
    void* file = FindFile("pl0010.dat\\pl0010_015.mot", &size);
    const MotFile m = MotFile::Make(file, size);
    D3DXVECTOR3 t, r;
    // Bone 0x400 gives the offset t that the motion starts with from its origin.
    MotGetBoneStartPose(m, &t, &r, 0x400);
    const D3DXMATRIX& w = attached->Root().world;
    const D3DXVECTOR4& at = attached->Position();
    // The anchor is the partner's position less that offset turned by the partner's matrix. For an
    // unturned partner at (3, 1, 2) this comes to x = 3 - t.x and z = 2 - t.z.
    EXPECT_NEAR(p->anchorPosition.x, at.x - (t.x * w._11 + t.y * w._21 + t.z * w._31), 1e-4f);
    EXPECT_NEAR(p->anchorPosition.z, at.z - (t.x * w._13 + t.y * w._23 + t.z * w._33), 1e-4f);
    // The two starts differ in their blend step, 0.01 for the computed one and 0.025 for the
    // paired one, and in whether partner is set.
    EXPECT_FLOAT_EQ(p->blendStep, 0.01f);
    EXPECT_EQ(p->partner, nullptr) << "no paired partner on the computed blend";
    EXPECT_EQ(attached->Count("start"), 1);

    Build();
    cScriptedGimmick* loose = Place(0x50092, D3DXVECTOR4(3.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction367(loose);
    Frame();
    EXPECT_FLOAT_EQ(p->blendStep, 0.025f);
    EXPECT_EQ(p->partner, loose);
}

TEST_F(FieldActionsTest, SwitchUseFinishesOnceAtTheFlagOrAtTheEnd)
{
    struct cCase {
        const char* what;
        cSeqs seqs;
        int finishFrame; // -1: the last frame of the action
    };
    // The flag case stands from frame 12 to 16, so a finish sent on each flagged frame would be
    // counted five times; one is expected, on the first of them.
    const cCase cases[] = {{"early flag A6", {{"015", Window(12.0f, 16.0f, 6)}}, 12}, {"no flag", {}, -1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.seqs);
        gimmicks.clear();
        cScriptedGimmick* g = Place(0x50092, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        p->EnterAction367(g);
        const int n = RunOut(367);
        ASSERT_FALSE(p->IsAction(0, 367));
        EXPECT_EQ(g->Count("finish"), 1);
        // Frames are counted from 0, so an action that ran n frames had its last one at n - 1,
        // where the finish falls when no flag came earlier.
        EXPECT_EQ(FrameOf(*g, "finish"), c.finishFrame >= 0 ? c.finishFrame : n - 1);
        EXPECT_EQ(p->gimmickPartnerSwitch, nullptr);
    }
}

// ---- 368

TEST_F(FieldActionsTest, OperateSendsExactlyTwoCommandsAndFinishesAloneWithoutItsPartner)
{
    Build();
    cScriptedGimmick* g = Place(0x5005a, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction368(g);
    RunOut(368);
    // The count takes both commands together; the first has to be "action 1 0" and the other
    // "action 1 2".
    ASSERT_EQ(g->Count("action"), 2);
    EXPECT_EQ(g->commands[0].what, "action 1 0");
    EXPECT_EQ(g->Count("action 1 2"), 1);

    Build();
    gimmicks.clear();
    g = Place(0x5005a, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction368(g);
    // At step 3 both commands are out, so retiring the gimmick here tests the rest of the action
    // without its partner.
    while (p->step < 3)
        Frame();
    ASSERT_EQ(g->Count("action"), 2);
    g->Retire();
    // The two motions follow each other, so each sighting is kept while the action runs; both have
    // to turn up although the partner is gone.
    bool saw061 = false, saw062 = false;
    while (p->IsAction(0, 368)) {
        Frame();
        saw061 = saw061 || p->IsPlayingMotion("pl0010.dat", 0x061);
        saw062 = saw062 || p->IsPlayingMotion("pl0010.dat", 0x062);
    }
    EXPECT_TRUE(saw061 && saw062);
    EXPECT_EQ(p->gimmickPartnerOperate, nullptr);
    EXPECT_EQ(g->Count("action"), 2) << "nothing after the retirement";
}

TEST_F(FieldActionsTest, APartnerOfAnotherKindTakesNoCommandAndIsLoggedOnce)
{
    Build();
    // The operation sends two commands to a gimmick, yet with a partner of another kind the log
    // mark ends at 1 and the partner sees no call.
    auto* e = Place<cScriptedPartner>(0x20000, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction368(e);
    RunOut(368);
    EXPECT_TRUE(e->calls.empty());
    EXPECT_EQ(p->fieldCommandLogged, 1);
}

// ---- 370, 371

TEST_F(FieldActionsTest, TheDoorIsOpenedFromTheStandPointOnThePlayersSideFacingItsCentre)
{
    struct cCase {
        const char* what;
        float from;
        float stand;
        float yaw;
    };
    // From z = -4 the player stops at -1.5 and looks along +z with yaw 0; from z = 4 it stops at
    // 1.5 and looks back with yaw pi.
    const cCase cases[] = {{"behind", -4.0f, -1.5f, 0.0f}, {"in front", 4.0f, 1.5f, 3.14159265f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        cScriptedGimmick* door = Place(0x50030, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        // The start is 0.5 off to the side, so reaching x = 0 shows that the player was lined up
        // with the door.
        p->Position() = D3DXVECTOR4(0.5f, 0.0f, c.from, 1.0f);
        p->EnterAction370(door);
        // Steps 0 and 1 are the approach; the checks come on the first frame after it.
        while (p->IsAction(0, 370) && p->step <= 1)
            Frame();
        EXPECT_NEAR(p->Position().x, 0.0f, 0.01f);
        EXPECT_NEAR(p->Position().z, c.stand, 0.01f);
        // Wrapped because pi and -pi are the same heading and either may come out.
        EXPECT_NEAR(std::fabs(WrapAngle(p->Angles().y - c.yaw)), 0.0f, 0.01f);
    }
}

TEST_F(FieldActionsTest, TheDrawEndsOnTheFirstFrameWithinReachWhateverTheHeight)
{
    struct cCase {
        const char* what;
        D3DXVECTOR4 at;
    };
    // The reach is 1.5 on the ground plane. The second partner is 50 up but 1 away in z, so it is
    // within reach at once, while the first has to be approached from 10.
    const cCase cases[] = {{"level", {0.0f, 0.0f, 10.0f, 1.0f}}, {"far above", {0.0f, 50.0f, 1.0f, 1.0f}}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        cScriptedGimmick* g = Place(0x50100, c.at);
        p->EnterAction371(g);
        int n = 0;
        for (; n < 500 && p->IsAction(0, 371); ++n) {
            const D3DXVECTOR4& at = p->Position();
            // Uses squared distances, 2.25 being 1.5 squared, and leaves y out. It is taken before
            // the frame, since the action decides from where the player stood when the frame
            // began.
            const bool within = (c.at.x - at.x) * (c.at.x - at.x) + (c.at.z - at.z) * (c.at.z - at.z) < 2.25f;
            Frame();
            // Checked on each frame in both directions: ending a frame early fails just like
            // ending a frame late.
            EXPECT_EQ(p->IsAction(0, 371), !within) << "frame " << n;
        }
        EXPECT_TRUE(p->IsAction(0, 11) && p->parameter == 2);
        EXPECT_LT(n, 500);
    }
}

// ---- 369, 372

TEST_F(FieldActionsTest, PairedMovesFaceTheirPartnerAndEndByTheirOwnRule)
{
    struct cCase {
        int action;
        bool grounded;
        bool fall; // ends in the fall (action 11, parameter 2)
    };
    // 369 ends with EndAction(0) even in the air; 372 follows the ending rule.
    const cCase cases[] = {{369, false, false}, {372, false, true}, {372, true, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << (c.grounded ? " grounded" : " in the air"));
        Build();
        // The partner stands on the x axis, so a player at the origin who faces it has a yaw of a
        // quarter turn.
        cScriptedGimmick* g = Place(c.action == 369 ? 0x5017c : 0x50111, D3DXVECTOR4(4.0f, 0.0f, 0.0f, 1.0f));
        p->groundFlag = c.grounded ? 1 : 0;
        CameraManager::MainCamera().cameraHoldRequest = 0;
        if (c.action == 369)
            p->EnterAction369(g);
        else
            p->EnterAction372(g);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // Read before the first frame, so the command has to come from the entry and not from the
        // first step.
        EXPECT_EQ(g->Count(c.action == 369 ? "action 1 0" : "action 3 0"), 1) << "the entry's start command";
        Frame();
        EXPECT_EQ(p->partner, g) << "the paired start";
        EXPECT_EQ(CameraManager::MainCamera().cameraHoldRequest, c.action == 369 ? 1 : 0) << "the camera's hold";
        if (c.action == 372) {
            EXPECT_NEAR(p->Angles().y, 3.14159265f / 2.0f, 1e-4f) << "turned to face the partner at once";
        }
        const int n = RunOut(c.action);
        EXPECT_LT(n, 100);
        // Covers both endings: the fall must happen where the case expects it and must not happen
        // elsewhere, notably not for 369 in the air.
        EXPECT_EQ(p->IsAction(0, 11) && p->parameter == 2, c.fall);
    }
}

// ---- 373

TEST_F(FieldActionsTest, TheWaitStandsAboveItsPartnerAndTellsItWhenTheMotionEnds)
{
    Build();
    cScriptedGimmick* g = Place(0x50100, D3DXVECTOR4(2.0f, 1.0f, 3.0f, 1.0f));
    p->EnterAction373(g);
    ASSERT_TRUE(p->IsAction(0, 373));
    EXPECT_EQ(p->waitPartner, g);
    // The partner is at y = 1, so the player is set 6 above it, by the entry itself.
    EXPECT_FLOAT_EQ(p->Position().y, 7.0f);
    RunOut(373);
    EXPECT_EQ(g->Count("finished"), 1);
}

// ---- every partner retired at every step

TEST_F(FieldActionsTest, APartnerRetiredAtAnyStepLeavesItsSlotAndTakesNoMoreCommands)
{
    // Each row pairs the entry with the player's field that holds the partner, because the actions
    // keep it in different places; 371 and 372 share one.
    struct cCase {
        int action;
        std::function<void(pl0000*, cGameObj*)> enter;
        std::function<cObj*(pl0000*)> slot;
    };
    const cCase cases[] = {
        {367, [](pl0000* q, cGameObj* g) { q->EnterAction367(g); }, [](pl0000* q) { return q->gimmickPartnerSwitch; }},
        {368, [](pl0000* q, cGameObj* g) { q->EnterAction368(g); }, [](pl0000* q) { return q->gimmickPartnerOperate; }},
        {369, [](pl0000* q, cGameObj* g) { q->EnterAction369(g); }, [](pl0000* q) { return q->linkPartner; }},
        {370, [](pl0000* q, cGameObj* g) { q->EnterAction370(g); }, [](pl0000* q) { return q->doorPartner; }},
        {371, [](pl0000* q, cGameObj* g) { q->EnterAction371(g); }, [](pl0000* q) { return q->drawPartner; }},
        {372, [](pl0000* q, cGameObj* g) { q->EnterAction372(g); }, [](pl0000* q) { return q->drawPartner; }},
        {373, [](pl0000* q, cGameObj* g) { q->EnterAction373(g); }, [](pl0000* q) { return q->waitPartner; }},
        {374, [](pl0000* q, cGameObj* g) { q->EnterAction374(g); }, [](pl0000* q) { return q->poleObject; }},
        {385, [](pl0000* q, cGameObj* g) { q->EnterAction385(g); }, [](pl0000* q) { return q->operatePartner; }},
    };
    for (const cCase& c : cases) {
        // The frames at which each step is first seen, from a run without
        // retirement.
        Build();
        gimmicks.clear();
        c.enter(p, Place(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f)));
        std::vector<int> firstFrames;
        int lastStep = -1;
        // The trial run notes the frame at which each new step shows up, for instance 0 for the
        // entry's step, and stops after 120 frames at the latest.
        for (int f = 0; f < 120 && p->IsAction(0, c.action); ++f) {
            if (p->step != lastStep) {
                firstFrames.push_back(f);
                lastStep = p->step;
            }
            Frame();
        }
        for (int retireAt : firstFrames) {
            SCOPED_TRACE(::testing::Message() << "action " << c.action << " retired at frame " << retireAt);
            Build();
            gimmicks.clear();
            cScriptedGimmick* g = Place(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f));
            c.enter(p, g);
            // The run is repeated from a fresh world with the same setup, so after retireAt frames
            // the action has just reached the step that is wanted.
            for (int f = 0; f < retireAt && p->IsAction(0, c.action); ++f)
                Frame();
            g->Retire();
            // Counted after Retire(), so the three frames that follow must not add a command.
            const std::size_t sent = g->commands.size();
            for (int f = 0; f < 3; ++f)
                Frame();
            // Asks just that the slot no longer holds this gimmick; some actions may go on and use
            // the field in another way.
            EXPECT_NE(c.slot(p), g);
            EXPECT_EQ(g->commands.size(), sent);
        }
    }
}

// ---- 374

TEST_F(FieldActionsTest, ThePoleSpinSpeedsUpToItsClampAndSwapsItsEffectOnce)
{
    Build();
    cScriptedGimmick* pole = Place(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    p->EnterAction374(pole);
    ASSERT_TRUE(p->IsAction(0, 374));
    Frame();
    // The spin starts at -15 degrees a frame and gains 0.1 on the first frame, which makes -15.1
    // degrees or about -0.2635 radians.
    EXPECT_NEAR(p->actionWork.actFloat[0], -15.0f * kDeg + -0.1f * kDeg, 1e-6f);
    int swaps = 0, lastState = 0;
    float last = p->actionWork.actFloat[0];
    // At 0.1 degrees a frame the way from -15 to the clamp at -30 takes 150 frames, so 200 reach
    // it with room to spare.
    for (int f = 0; f < 200; ++f) {
        Frame();
        const float speed = p->actionWork.actFloat[0];
        // The spin is negative, so getting faster means a smaller number; the small allowance
        // covers rounding at the clamp.
        EXPECT_LE(speed, last + 1e-7f) << "steady acceleration";
        last = speed;
        // The effect's state is followed through actInt[2]. It may change once, at a speed beyond
        // -20 degrees a frame, and the attack size is 3 from then on.
        if (p->actionWork.actInt[2] != lastState) {
            ++swaps;
            lastState = p->actionWork.actInt[2];
            EXPECT_LT(speed, -20.0f * kDeg);
            EXPECT_FLOAT_EQ(p->mAttackRequest.size, 3.0f);
        }
    }
    EXPECT_FLOAT_EQ(last, -0.52359879f);
    EXPECT_EQ(swaps, 1);
    ASSERT_TRUE(p->IsAction(0, 374));
}

TEST_F(FieldActionsTest, APlantedSpinWithAStillStickDecaysBackToItsSlowestSpeed)
{
    Build();
    cScriptedGimmick* weapon = Place(0x30101, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    p->EnterAction374(weapon);
    // Parameter 1 marks the planted form; it is set by hand after the entry, so the first frame
    // already runs as that form.
    p->parameter = 1;
    Frame();
    // The spin is put at -25 degrees with no acceleration, which leaves the decay alone to act on
    // it.
    p->actionWork.actFloat[0] = -25.0f * kDeg;
    p->actionWork.actFloat[1] = 0.0f;
    float last = p->actionWork.actFloat[0];
    for (int f = 0; f < 60; ++f) {
        Frame();
        const float speed = p->actionWork.actFloat[0];
        // Each frame gives back 0.2 degrees, and std::min keeps the result from rising above -15.
        // The 10 degrees from -25 take 50 frames, so the last frames of the 60 rest on the limit.
        EXPECT_NEAR(speed, std::min(last + 0.2f * kDeg, -15.0f * kDeg), 1e-6f);
        last = speed;
    }
    EXPECT_FLOAT_EQ(last, -15.0f * kDeg);
}

TEST_F(FieldActionsTest, ALaunchPressWaitsOutTheGuardAndThenTurnsTowardTheCameraHeading)
{
    Build();
    cScriptedGimmick* pole = Place(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    // A running jump timer is put in first, so the 0 read after the first frame shows that the
    // spin cleared it.
    p->airJumpTimer = 10.0f;
    p->EnterAction374(pole);
    p->stick.mCameraYaw = 0.3f;
    p->kick8.stickGestureTimer = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(p->airJumpTimer, 0.0f) << "the spin clears the jump timer";
    // Presses in the first 30 frames do nothing; the 31st frame's launches.
    for (int f = 1; f < 30; ++f) {
        // The frame before the loop was the first, so these 29 presses fall on frames 2 to 30 and
        // the one after the loop on frame 31.
        Frame({0});
        ASSERT_TRUE(p->IsAction(0, 374)) << "frame " << f;
    }
    Frame({0});
    ASSERT_TRUE(p->IsAction(0, 11));
    EXPECT_EQ(p->parameter, 2);
    EXPECT_EQ(p->poleObject, nullptr);
    EXPECT_EQ(p->tiltedBodyFlag, 1);
    EXPECT_FLOAT_EQ(p->kick8.stickGestureTimer, 60.0f) << "the stick's gestures rest";
    EXPECT_GE(p->airInputDelay, 14.0f) << "the air action waits before taking attacks";
    EXPECT_LE(p->airInputDelay, 15.0f);
    // No target: the up axis along the camera heading's back axis.
    const float yaw = WrapAngle(0.3f + 3.14159265f) - 5.0f * kDeg;
    // The second row of the matrix is the up axis. A dot product above 0.99 allows about 8 degrees
    // between it and the expected direction.
    const D3DXMATRIX& r = p->RotationMatrix();
    const float dot = r._21 * -std::sin(yaw) + r._23 * -std::cos(yaw);
    EXPECT_GT(dot, 0.99f);
}

TEST_F(FieldActionsTest, TheAimMarkerSettlesOnTheNextPole)
{
    Build();
    cScriptedGimmick* pole = Place(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    // The camera looks along +z from behind: the next pole ahead along it.
    p->stick.mCameraYaw = 3.14159265f;
    // The next pole comes from the factory because its highlight is a field of the real class; the
    // pole being spun is scripted, so that a highlight sent to it would be counted.
    gm7f04* next = AsGm7f04(Make(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f)));
    ASSERT_NE(next, nullptr);
    // A bare object stands in for the marker child, which the aim asks.
    cObj* const child = p->targetMarker;
    auto* marker = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    p->targetMarker = marker;
    p->EnterAction374(pole);
    // The aim point gets 40 frames to arrive, and the checks allow it to be 0.05 off the pole at z
    // = 12 and height 2.5.
    for (int f = 0; f < 40; ++f)
        Frame();
    p->targetMarker = child;
    EXPECT_NEAR(p->wallMarkerRequest.point.z, 12.0f, 0.05f);
    EXPECT_NEAR(p->wallMarkerRequest.point.y, 2.5f, 0.05f);
    EXPECT_EQ(p->wallMarkerRequest.kind, 1);
    p->wallMarkerRequest.kind = -1;
    marker->Destroy(true);
    EXPECT_EQ(next->poleHighlight, 1);
    EXPECT_EQ(pole->Count("highlight"), 0);
}

// The pole offers its spin while the player stands in its column and its
// cool-down is out; the cool-down restarts every frame the pole is the
// player's, so a pole just let go offers again only 60 frames later.
TEST_F(FieldActionsTest, APoleOffersItsSpinInItsColumnAfterItsCoolDown)
{
    Build();
    // The pole's Update() is not handed a player, so the global one has to be the player of this
    // world.
    gPlayer = p;
    struct cHooks {
        // The hooks in force are copied before the constructor body changes them, and the
        // destructor puts them back when the test ends, also when an ASSERT leaves it early.
        cInputGameHooks saved = InputHooks();
        cHooks()
        {
            cInputGameHooks hooks = saved;
            PlayerFillInputHooks(hooks);
            SetInputGameHooks(hooks);
        }
        ~cHooks() { SetInputGameHooks(saved); }
    } playerHooks;
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    gm7f04* pole = AsGm7f04(Make(0x5011a, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f)));
    ASSERT_NE(pole, nullptr);
    // Runs one update of the pole on an empty prompt list and tells whether slot 0 holds the
    // spin's prompt. Each call is one frame of the cool-down, so the number of calls matters.
    auto offered = [&] {
        gActionPromptManager.Clear();
        // Standing idle: the frame's interaction window and neutral move.
        p->frame.mInteractWindow = p->frame.moves.mNeutralMove = 1;
        pole->Update();
        const ActionPromptManager::cSlot& s = gActionPromptManager.slots[0];
        // The answer is worked out before the list is cleared again, because s refers to the slot
        // itself.
        const bool made = s.conditionKind == 1 && s.promptKind == 83;
        gActionPromptManager.Clear();
        return made;
    };
    EXPECT_EQ(pole->InColumn(p->Position()), 1);
    EXPECT_TRUE(offered()) << "in the column";
    // The pole's axis is at z = 1, so z = 3.6 is 2.6 away from it.
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 3.6f, 1.0f);
    EXPECT_FALSE(offered()) << "2.6 from the axis";
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p->EnterAction374(pole);
    ASSERT_EQ(p->poleObject, pole);
    // This call also restarts the cool-down, since the pole is still the player's; the count
    // further down starts from here.
    EXPECT_FALSE(offered()) << "the player's pole";
    p->poleObject = nullptr;
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The cool-down of 60 counts out on the 60th frame, which offers.
    int quiet = 0;
    // Counts the calls that give no offer. With 59 of them, the offer comes on the 60th.
    while (!offered() && quiet < 100)
        ++quiet;
    EXPECT_EQ(quiet, 59);
}

// The crank gm017c offers its turn (prompt 116) while the player's centre
// lies in the 4 x 1 x 2.5 box in front of it and the player faces it within
// 60 degrees.
TEST_F(FieldActionsTest, TheCrankOffersItsTurnOnlyInItsBoxFacingItWithin60Degrees)
{
    Build();
    gPlayer = p;
    struct cHooks {
        cInputGameHooks saved = InputHooks();
        cHooks()
        {
            cInputGameHooks hooks = saved;
            PlayerFillInputHooks(hooks);
            SetInputGameHooks(hooks);
        }
        ~cHooks() { SetInputGameHooks(saved); }
    } playerHooks;
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    auto* crank = dynamic_cast<gm017c*>(Make(gm017c::kId, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)));
    ASSERT_NE(crank, nullptr);
    // The first update brings the crank to the step in which it waits to offer.
    crank->Update();
    ASSERT_EQ(crank->step, gm017c::kWaitOffer);
    constexpr float kPi = 3.14159265f;
    // The crank is at the origin and is faced with yaw pi. The first rows test the box: 2 to
    // either side, 0.5 up and from 0 to 2.5 in z, each with a point just beyond. The last three
    // test the angle: 60 degrees is 1.047, so 1.0 off still counts, while 1.1 off and the back
    // turned do not.
    const struct {
        float x, y, z, yaw;
        bool offered;
    } rows[] = {{0.0f, 0.0f, 1.0f, kPi, true},         {1.9f, 0.4f, 2.4f, kPi, true},
                {0.0f, 0.0f, 2.6f, kPi, false},        {2.1f, 0.0f, 1.0f, kPi, false},
                {0.0f, 0.6f, 1.0f, kPi, false},        {0.0f, 0.0f, -0.1f, kPi, false},
                {0.0f, 0.0f, 1.0f, kPi - 1.0f, true},  {0.0f, 0.0f, 1.0f, kPi - 1.1f, false},
                {0.0f, 0.0f, 1.0f, 0.0f, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.x << " " << r.y << " " << r.z << " yaw " << r.yaw);
        gActionPromptManager.Clear();
        // The box is tested against the centre, so it is moved along with the position.
        p->Position() = p->centre = D3DXVECTOR4(r.x, r.y, r.z, 1.0f);
        p->Angles().y = r.yaw;
        p->frame.mInteractWindow = p->frame.moves.mNeutralMove = 1;
        crank->Update();
        const ActionPromptManager::cSlot& s = gActionPromptManager.slots[0];
        EXPECT_EQ(s.conditionKind == 1 && s.promptKind == 116, r.offered);
        // An offer left in the list would be read again in the next row.
        gActionPromptManager.Clear();
    }
}

// ---- 375

TEST_F(FieldActionsTest, TheHandleSpinFlipsAfterFourOpposedFramesAndLetsGoAtZeroSpeed)
{
    Build();
    cScriptedGimmick* handle = Place(0x50323, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction375(handle);
    ASSERT_TRUE(p->IsAction(0, 375));
    // Runs the mount until step 3, the spin itself, where the stick starts to count.
    while (p->step < 3)
        Frame();
    ASSERT_EQ(p->actionWork.actInt[1], 0);
    // The last turn sense 1 against direction 0, the pad's stick pushed far.
    gInputModeWord.store(1);
    p->actionWork.actInt[2] = 1;
    p->stick.mStickMag2 = 700000.0f;
    p->stick.mStickRawYaw = 0.0f;
    // Three opposed frames leave the spin as it is; the fourth sends it to step 2, and one frame
    // later the direction is 1 with the other motion playing.
    for (int f = 0; f < 3; ++f) {
        Frame();
        ASSERT_EQ(p->step, 3) << f;
    }
    Frame();
    // The input mode is global, so it goes back to 0 as soon as the stick is no longer needed.
    gInputModeWord.store(0);
    EXPECT_EQ(p->step, 2);
    Frame();
    EXPECT_EQ(p->actionWork.actInt[1], 1);
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x00b));
    EXPECT_EQ(p->motion.GetPlayFlags() & 2u, 2u);

    // The spin time over with some speed: no more gain, 0.02 less a frame,
    // the let-go on the frame the speed reaches 0.
    p->stick.mStickMag2 = 0.0f;
    // Sets up the end of the spin by hand: actFloat[5] is the speed, now 0.1, and the other two
    // put the spin time past its end.
    p->actionWork.actFloat[2] = 0.5f;
    p->actionWork.actFloat[5] = 0.1f;
    p->actionWork.actFloat[1] = 10.0f;
    Frame();
    EXPECT_EQ(p->pairedHold.linkState, 1);
    float last = p->actionWork.actFloat[5];
    int n = 0;
    // At 0.02 a frame a speed of 0.1 is used up in about five frames, far below the limit of 50.
    while (p->step == 3 && n++ < 50) {
        Frame();
        // The difference is checked only while the spin goes on; for the frame that leaves step 3
        // it is the final speed of 0 that counts.
        if (p->step == 3) {
            EXPECT_NEAR(p->actionWork.actFloat[5], last - 0.02f, 1e-6f);
        }
        last = p->actionWork.actFloat[5];
    }
    EXPECT_FLOAT_EQ(last, 0.0f);
    EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x064));
}

TEST_F(FieldActionsTest, TheSpinsSteerWithThePadsStickOrTheSecondInputByTheInputMode)
{
    struct Case {
        int mode;
        float stickMag, altMag;
        // With mode 1 the pad's stick drives the spin and the second input is ignored; with mode 0
        // it is the other way round. Both sources are tried in both modes.
        bool drives;
    } const cases[] = {{1, 700000.0f, 0.0f, true}, {1, 0.0f, 700000.0f, false}, {0, 700000.0f, 0.0f, false},
                       {0, 0.0f, 700000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Build();
        cScriptedGimmick* weapon = Place(0x30101, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        // A used-up count is put in first, so the 0 after the first frame comes from the spin.
        p->airJumpCount = 2;
        p->EnterAction374(weapon);
        p->parameter = 1;
        Frame();
        EXPECT_EQ(p->airJumpCount, 0) << "the air rises start afresh";
        gInputModeWord.store(c.mode);
        p->stick.mStickMag2 = c.stickMag;
        p->stick.mAltInputMag2 = c.altMag;
        p->stick.mStickRawYaw = p->stick.mAltInputYaw = 0.0f;
        // The sector is cleared after the start, so a 1 means that this one frame took the input
        // as the front sector.
        p->actionWork.actInt[0] = 0;
        Frame();
        gInputModeWord.store(0);
        p->stick.mStickMag2 = p->stick.mAltInputMag2 = 0.0f;
        // A sector entered: the front one, and the spin's acceleration.
        EXPECT_EQ(p->actionWork.actInt[0], c.drives ? 1 : 0);
    }
}

TEST_F(FieldActionsTest, TheBarTakesTheSpinSpeedOnlyWhileSpinningAndNothingOnceRetired)
{
    Build();
    cScriptedGimmick* bar = Place(0x5053c, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // Started as its entry would, on a bar without bones.
    p->poleObject = bar;
    p->SetAction(0, 376, 0, 0);
    std::size_t n = 0;
    // n counts the frames up to the spin; the bar must have been given one drive value for each,
    // all of them 0.
    for (; p->step < 3; ++n)
        Frame();
    ASSERT_EQ(bar->drive.size(), n) << "one input a frame";
    for (float v : bar->drive)
        EXPECT_FLOAT_EQ(v, 0.0f) << "before the spin";
    // A circling pad stick: a new sector every frame drives the speed up.
    const float sectors[] = {0.0f, 1.6f, 3.1f, -1.6f};
    gInputModeWord.store(1);
    for (int f = 0; f < 20; ++f) {
        // The stick jumps about a quarter turn each frame, through 0, 1.6, 3.1 and -1.6, so each
        // frame enters a new sector and adds speed.
        p->stick.mStickMag2 = 700000.0f;
        p->stick.mStickRawYaw = sectors[f % 4];
        Frame();
    }
    gInputModeWord.store(0);
    ASSERT_EQ(p->step, 3);
    EXPECT_GT(p->actionWork.actFloat[5], 0.3f);
    // The last value the bar got is the speed at the end of the same frame, so it does not lag
    // behind by one.
    EXPECT_FLOAT_EQ(bar->drive.back(), p->actionWork.actFloat[5]);
    const std::size_t sent = bar->drive.size();
    bar->Retire();
    Frame();
    Frame();
    EXPECT_EQ(bar->drive.size(), sent);
    EXPECT_EQ(p->poleObject, nullptr);
}

// ---- 385, 386

TEST_F(FieldActionsTest, TheGm0020OperationRunsTenCyclesFewerWhenItBreaksAndLetsGoAtOnce)
{
    struct cCase {
        const char* what;
        int action;
        int hp;
        bool hitEachCycle;
        int letGoInCycle; // 0: never
        int cycles;
    };
    // An undisturbed operation runs ten cycles. With 30 hit points and a hit in each cycle it
    // breaks after three, which fits ten points a hit; 386 takes the same hits and still runs all
    // ten.
    const cCase cases[] = {
        {"no hits", 385, 1000, false, 0, 10},
        {"30 hp, a hit a cycle", 385, 30, true, 0, 3},
        {"386 takes no damage", 386, 30, true, 0, 10},
        {"let-go press", 385, 1000, false, 2, 2},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        gimmicks.clear();
        cScriptedGimmick* g = Place(0x50020, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        // These hit points are the gimmick's own; they are what the hits on the player use up in
        // 385.
        g->hp = g->maxHp = c.hp;
        if (c.action == 385)
            p->EnterAction385(g);
        else
            p->EnterAction386(g);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // A cycle starts where 551 was just played (its frame still 0).
        int cycles = 0;
        bool hitNext = false;
        for (int f = 0; f < 1000 && p->IsAction(0, c.action) && p->step < 4; ++f) {
            // The hit is put in on the frame after a cycle's start and taken back after that
            // frame, so each cycle gets one hit.
            if (hitNext)
                p->mSeqVolume[0].hit.store(1);
            // The press falls inside the chosen cycle, once its motion has passed frame 3, so
            // leaving at once keeps the count at 2.
            const bool press = c.letGoInCycle != 0 && cycles == c.letGoInCycle && p->step == 3 &&
                               p->motion.GetFrame() > 3.0f;
            Frame(press ? std::initializer_list<int>{0} : std::initializer_list<int>{});
            p->mSeqVolume[0].hit.store(0);
            // Each cycle plays 551 afresh, so the motion standing at frame 0 marks the start of
            // one.
            const bool started = p->IsPlayingMotion("gm0020.dat", 0x551) && p->motion.GetFrame() == 0.0f;
            cycles += started ? 1 : 0;
            hitNext = started && c.hitEachCycle;
        }
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ(p->step, 5);
        EXPECT_TRUE(p->IsPlayingMotion("gm0020.dat", 0x552));
        EXPECT_EQ(g->Count("action 2 0"), 1) << "the dismount";
        EXPECT_EQ(p->operatePartner, nullptr);
        RunOut(c.action);
        EXPECT_FALSE(p->IsAction(0, c.action));
    }
}

TEST_F(FieldActionsTest, TheCataloguesGm0020TakesTheMountMovesAndTheDismount)
{
    Build();
    auto* g = dynamic_cast<gm0020*>(Make(0x50020, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f)));
    ASSERT_NE(g, nullptr);
    p->EnterAction385(g);
    ASSERT_TRUE(p->IsAction(0, 385));
    EXPECT_EQ(g->action, 1) << "mounted";
    while (p->step < 3)
        Frame();
    Frame();
    // Commands to the rocket are queued, so they have to be taken here before engineRequest can be
    // read; with the stick at rest it stays 0.
    g->TakeCommands();
    EXPECT_EQ(g->engineRequest, 0);
    const D3DXVECTOR4 before = p->Position();
    // A push with yaw 0 points along +z, which is why the 0.1 of movement is looked for in z.
    p->stick.mStickMag2 = 200000.0f;
    p->stick.mStickYaw = 0.0f;
    Frame();
    g->TakeCommands();
    EXPECT_EQ(g->engineRequest, 1) << "queued by the player, taken at the rocket's update";
    EXPECT_NEAR(p->Position().z - before.z, 0.1f, 1e-4f) << "0.1 along the stick's yaw, kept by the blend";
    // The stick is released before the press, because the heading after the dismount depends on
    // it: without a push it comes from the camera.
    p->stick.mStickMag2 = 0.0f;
    p->stick.mCameraYaw = 0.4f;
    Frame({0});
    EXPECT_EQ(g->action, 2) << "dismounted";
    EXPECT_NEAR(WrapAngle(p->Angles().y - (p->cameraLocalYaw() - 3.14159265f / 2.0f)), 0.0f, 1e-5f)
        << "a released stick faces a quarter turn off the camera heading";
}

TEST_F(FieldActionsTest, MissingMotionsAreReportedAndTheActionsStillRunToTheirEnd)
{
    for (int action : {385, 387}) {
        SCOPED_TRACE(action);
        // The gimmick packs are not registered here, so the motions of these two actions cannot be
        // found.
        Build({}, false);
        cScriptedGimmick* g = Place(action == 385 ? 0x50020 : 0x5013a, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        // Opened before the entry, so a report made while entering is captured too.
        Hw::cDebugCapture log;
        if (action == 385)
            p->EnterAction385(g);
        else
            p->EnterAction387(g);
        ASSERT_TRUE(p->IsAction(0, action));
        // The limit is higher than the usual one, because without a motion to end a step the
        // actions have to come to an end by other means.
        RunOut(action, 3000);
        EXPECT_FALSE(p->IsAction(0, action));
        EXPECT_TRUE(log.Contains(action == 385 ? "gm0020.dat\\pl0010_550.mot is missing"
                                               : "em0100.dat\\pl0010_56f.mot is missing"))
            << log.Text();
    }
}

// ---- the ground snap of 385 and 386

TEST_F(FieldActionsTest, TheGroundSnapStandsThePlayerOnTheSurfaceAcrossBoneOnesProbe)
{
    struct cCase {
        const char* what;
        bool snapOn;
        bool floor;
        std::uint32_t surface;
        int result;
        int tilted;
    };
    // A tilted value of -1 means that the flag was not touched; the surface flag 0x400 is what
    // turns a level floor into a tilted stand.
    const cCase cases[] = {
        {"a level floor", true, true, 0u, 1, 0},
        {"a floor of flag 0x400", true, true, 0x400u, 1, 1},
        {"the scene's switch off", false, true, 0u, 0, -1},
        {"nothing in the probe", true, false, 0u, 0, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The probe starts from bone 1, so its world matrix has to be up to date for the position
        // set just before.
        p->UpdateMatrices();
        const cModelNode* bone = p->GetBone(1);
        ASSERT_NE(bone, nullptr);
        // A level floor across the middle of the probe.
        D3DXVECTOR3 from(bone->world._41, bone->world._42, bone->world._43), to;
        const D3DXVECTOR3 local(-0.7f, 1.1f, -0.2f);
        D3DXVec3TransformCoord(&to, &local, &bone->world);
        // If the probe were level it could not cross the floor laid at half its height, and the
        // case would prove nothing.
        ASSERT_GT(std::fabs(to.y - from.y), 0.1f) << "the probe must cross a level floor";
        const float height = 0.5f * (from.y + to.y);
        // The collision system gets a heap of 16 MiB that belongs to this case, so any earlier one
        // is shut down before it is started on the new heap.
        Hw::cHeapSystem heap;
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        // Declared outside the branch, so the registered block lives until the collision system is
        // shut down.
        fixtures::Bytes block;
        if (c.floor) {
            fixtures::ColBlockSpec spec;
            // The floor is 10 by 10 with the bone over its middle, wide enough for the probe's
            // small sideways run.
            fixtures::AddColFloorQuad(spec, D3DXVECTOR3(from.x - 5.0f, height, from.z - 5.0f), 10.0f, 10.0f, 255,
                                      c.surface);
            block = fixtures::BuildColBlock(spec);
            ASSERT_NE(ColMeshManager::Register(block.data(), block.size(), nullptr, 0), nullptr);
        }
        GameFlags::ClearBits(2, 0x100000u);
        if (c.snapOn)
            GameFlags::SetBits(2, 0x100000u);
        // Set to a value the snap does not write, so an untouched flag can be told from a cleared
        // one.
        p->tiltedBodyFlag = -1;
        const D3DXVECTOR4 before = p->Position();
        EXPECT_EQ(p->SnapToGroundAtBone1(), c.result);
        EXPECT_EQ(p->tiltedBodyFlag, c.tilted);
        if (c.result == 1) {
            EXPECT_NEAR(p->Position().y, height, 1e-3f);
            EXPECT_NEAR(p->anchorPosition.y, height, 1e-3f) << "the blend target moved with it";
        } else {
            EXPECT_EQ(p->Position(), before);
        }
        // The scene switch is global and the heap ends with this pass, so the flag is cleared and
        // the collision system shut down before the next case.
        GameFlags::ClearBits(2, 0x100000u);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
}

// ---- 387

TEST_F(FieldActionsTest, TheArenaHoldSetsDownAtItsPointAfter480ScaledFrames)
{
    struct cCase {
        float scale;
        int holdFrames;
    };
    // The hold counts scaled time: at speed 1 the 480 take 480 frames, at 0.5 they take 960.
    for (const cCase& c : {cCase{1.0f, 480}, cCase{0.5f, 960}}) {
        SCOPED_TRACE(c.scale);
        Build();
        cScriptedGimmick* g = Place(0x5013a, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        // The boss, slowed and turned away: the set-down gives it its speed
        // back, an upright rotation and a heading toward the player.
        auto* boss = Place<cScriptedPartner>(0x20100, D3DXVECTOR4(11.28f, 24.01f, -32.74f, 1.0f));
        boss->hp = 100;
        boss->timeScaleHandle.SetOwnScale(0.25f);
        D3DXMATRIX turned;
        D3DXMatrixRotationY(&turned, 1.0f);
        boss->SetRotationMatrix(turned);
        // The counter is shared by all cases, so the test compares it with the value from before
        // and not with 1.
        const int releases = em0100::releases;
        p->EnterAction387(g);
        ASSERT_TRUE(p->IsAction(0, 387));
        EXPECT_EQ(p->parameter, 1);
        // Set after the entry, so it is in force for all the frames that are counted.
        p->timeScale = c.scale;
        int held = 0;
        while (p->IsAction(0, 387) && p->step < 4 && held < 5000) {
            Frame();
            // Counts the frames that end in step 3, the hold itself, and leaves out the lead-in
            // and the set-down.
            held += p->step == 3 ? 1 : 0;
        }
        EXPECT_EQ(held, c.holdFrames);
        EXPECT_NEAR(p->Position().x, 11.28f, 1e-4f);
        EXPECT_NEAR(p->Position().y, 24.01f, 1e-4f);
        // The set-down point is 10 below the boss in z: -32.74 - 10 = -42.74.
        EXPECT_NEAR(p->Position().z, -42.74f, 1e-4f);
        EXPECT_NEAR(p->Angles().y, -3.14159265f / 2.0f, 1e-5f);
        EXPECT_EQ(em0100::releases, releases + 1);
        EXPECT_FLOAT_EQ(boss->timeScaleHandle.GetScale(), 1.0f);
        // The player is straight behind in z, so the heading is half a turn; the absolute value
        // accepts both pi and -pi.
        EXPECT_NEAR(std::fabs(boss->Angles().y), 3.14159265f, 1e-4f) << "facing the player behind it";
        const D3DXMATRIX& r = boss->RotationMatrix();
        // The boss was turned by 1 radian before, so 1 and 0 in the first row show that the
        // rotation was set upright again.
        EXPECT_FLOAT_EQ(r._11, 1.0f);
        EXPECT_FLOAT_EQ(r._13, 0.0f);
        RunOut(387);
        EXPECT_EQ(em0100::releases, releases + 1) << "once";
        boss->Retire();
        EXPECT_FALSE(p->IsAction(0, 387));
    }
}

// ---- 377-384: the hold, the pick-ups, the drop and the carries

struct CarryActionsTest : FieldActionsTest {
    // The two hand props are made by the factory and given to the player by hand; the tests watch
    // which slot an object ends up in.
    HandProp* propA = nullptr;
    HandProp* propB = nullptr;
    // The props are the test's: the player lets go of them before its world.
    void ForgetProps()
    {
        // The player is null before the first Build() and after Clear(), so it is checked first.
        if (p != nullptr)
            p->handPropA = p->handPropB = nullptr;
    }
    void TearDown() override
    {
        // Has to come before the base class's TearDown(), which clears p and with it the way to
        // the player's props.
        ForgetProps();
        FieldActionsTest::TearDown();
    }
    void BuildWithProps(const cSeqs& seqs = {})
    {
        // Build() starts by clearing the old world, so the old player has to let go of its props
        // before that.
        ForgetProps();
        Build(seqs);
        propA = AsHandProp(Make(et0062::kId, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)));
        propB = AsHandProp(Make(et0062::kId, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)));
        ASSERT_NE(propA, nullptr);
        ASSERT_NE(propB, nullptr);
        p->handPropA = propA;
        p->handPropB = propB;
    }
    void Push(bool pushed)
    {
        // This push is enough to walk and to steer; the spins and the counter use the larger
        // 700000 for a stick pushed far.
        p->stick.mStickMag2 = pushed ? 200000.0f : 0.0f;
        p->stick.mStickYaw = 0.0f;
    }
    // Raises or clears the hit mark of the first sequence volume, standing in for an attack that
    // landed.
    void Hit(bool hit) { p->mSeqVolume[0].hit.store(hit ? 1 : 0); }
};

TEST_F(CarryActionsTest, APickUpHandsItsObjectOverOnceIntoItsSlotWhereTheObjectLay)
{
    struct cCase {
        int action;
        int slot;
        const char* command; // the take command, null for the enemy's hook
    };
    // The three actions fill slots 0, 1 and 2 in turn. A gimmick is taken by a command, the enemy
    // by a call to its hook, which is why it has none here.
    const cCase cases[] = {{378, 0, "action 2 0"}, {379, 1, "action 1 0"}, {380, 2, nullptr}};
    const D3DXVECTOR4 at(2.0f, 0.0f, 3.0f, 1.0f);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        // Flag A6 stands for eleven frames.
        BuildWithProps({{"065", Window(5.0f, 15.0f, 6)}});
        cScriptedGimmick* g = nullptr;
        cScriptedPartner* e = nullptr;
        cGameObj* object = nullptr;
        if (c.command != nullptr)
            object = g = Place(0x50021, at);
        else
            object = e = Place<cScriptedPartner>(0x20000, at);
        // Hit points and a yaw are given so that the hand-over shows: the gimmick ends with 0, and
        // the prop takes the yaw of 0.7.
        object->hp = 50;
        object->Angles().y = 0.7f;
        if (c.action == 378)
            p->EnterAction378(object);
        else if (c.action == 379)
            p->EnterAction379(object);
        else
            p->EnterAction380(object);
        ASSERT_TRUE(p->IsAction(0, c.action));
        RunOut(c.action);
        if (g != nullptr) {
            // The flag stands for eleven frames, so a count of 1 shows that the object is handed
            // over on one of them and not again.
            EXPECT_EQ(g->Count(c.command), 1);
            EXPECT_EQ(g->Count("subcollision off"), 1);
            EXPECT_EQ(g->takenBy, propA);
            EXPECT_EQ(g->hp, 0);
        } else {
            EXPECT_EQ(std::count(e->calls.begin(), e->calls.end(), "OnPickedUp"), 1);
            EXPECT_EQ(e->pickedUpBy, propA);
        }
        EXPECT_EQ(propA->carry[c.slot].flag, 1);
        EXPECT_EQ(propA->carry[c.slot].object.Get(), object);
        EXPECT_EQ(propA->IsCarrying(), 1);
        // The prop goes to where the object lay, so the object does not jump when it starts to
        // follow the prop.
        EXPECT_FLOAT_EQ(propA->Position().x, at.x);
        EXPECT_FLOAT_EQ(propA->Angles().y, 0.7f);
    }
}

TEST_F(CarryActionsTest, APickUpWithoutAHandPropIsRefusedAndThePairSkipsAMissingSecondObject)
{
    Build();
    // This player was built without props, so the entry has nowhere to put the object and leaves
    // the action as it was.
    cScriptedGimmick* g = Place(0x50021, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction378(g);
    EXPECT_FALSE(p->IsAction(0, 378));

    BuildWithProps({{"065", Window(5.0f, 6.0f, 6)}});
    cScriptedGimmick* first = Place(0x50228, D3DXVECTOR4(1.0f, 0.0f, 1.0f, 1.0f));
    cScriptedGimmick* second = Place(0x50229, D3DXVECTOR4(-1.0f, 0.0f, 1.0f, 1.0f));
    // The pair is found through the first object: the entry is given just that one and reaches the
    // second by this link.
    first->partner = second;
    p->EnterAction382(first);
    ASSERT_TRUE(p->IsAction(0, 382));
    // Retired after the entry but before the flag at frame 5, so the loss falls between choosing
    // the pair and taking it.
    second->Retire();
    RunOut(382);
    EXPECT_EQ(first->Count("action 1 0"), 1);
    // The pair uses slot 4 of the first prop and slot 5 of the second; the first object is taken
    // as usual although its mate is gone.
    EXPECT_EQ(propA->carry[4].object.Get(), first);
    EXPECT_EQ(propB->carry[5].flag, 0) << "the retired second object is skipped";
    EXPECT_EQ(second->Count("action"), 0);
}

TEST_F(CarryActionsTest, TheDropStartsOnlyWhileAPropCarriesAndEmptiesBothProps)
{
    BuildWithProps();
    p->mPadInput.pressed = cGameProgress::GetActionButtons(2);
    EXPECT_EQ(p->CheckDropCarriedInput(), 0) << "both props empty";
    EXPECT_FALSE(p->IsAction(0, 381));
    cScriptedGimmick* g = Place(0x50021, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // Only the second prop carries something, so the drop must look at both of them.
    propB->TakeObject(g, 5);
    p->mPadInput.pressed = cGameProgress::GetActionButtons(2);
    EXPECT_EQ(p->CheckDropCarriedInput(), 1);
    ASSERT_TRUE(p->IsAction(0, 381));
    Frame();
    EXPECT_EQ(p->dropCarriedRequest, 1);
    // The action just raises the request. Frame() runs the action alone, so the step that empties
    // the props is called here by hand.
    p->DropHandPropsOnRequest();
    EXPECT_EQ(propB->IsCarrying(), 0);
    RunOut(381);
    EXPECT_FALSE(p->IsAction(0, 381));
}

TEST_F(CarryActionsTest, ARetiredCarriedObjectLeavesItsPropEmpty)
{
    BuildWithProps();
    cScriptedGimmick* g = Place(0x50021, D3DXVECTOR4(4.0f, 0.0f, 1.0f, 1.0f));
    // The slots run from 0 to 5, so 6 is refused; a null object is refused as well, and neither
    // leaves the prop carrying.
    EXPECT_EQ(propA->TakeObject(g, 6), 0) << "no seventh slot";
    EXPECT_EQ(propA->TakeObject(nullptr, 0), 0);
    ASSERT_EQ(propA->TakeObject(g, 3), 1);
    propA->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    propA->Update();
    EXPECT_FLOAT_EQ(g->Position().y, 2.0f) << "the carried object goes with its prop";
    // The object was at y = 2. The prop then moves to 9 and updates, so an object still at 2 shows
    // that the retired one was not written to.
    g->Retire();
    propA->Position() = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    propA->Update();
    EXPECT_EQ(propA->IsCarrying(), 0);
    EXPECT_EQ(propA->carry[3].object.Get(), nullptr);
    EXPECT_FLOAT_EQ(g->Position().y, 2.0f) << "nothing written through the retired object";
}

TEST_F(CarryActionsTest, ALetGoPressWithAPushedStickTakesTheRelease)
{
    struct cCase {
        int action;
        int idle;
        int release;
    };
    // The idle step is where a carry waits for input: 3 with the release at 7 for 377 and 383, and
    // 5 with the release at 9 for 384.
    for (const cCase& c : {cCase{377, 3, 7}, cCase{383, 3, 7}, cCase{384, 5, 9}}) {
        SCOPED_TRACE(c.action);
        BuildWithProps();
        cScriptedGimmick* g = Place(c.action == 383 ? 0x60024 : c.action == 384 ? 0x5018d : 0x50021,
                                    D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        if (c.action == 377)
            p->EnterAction377(g);
        else if (c.action == 383)
            p->EnterAction383(g);
        else
            p->EnterAction384(g);
        ASSERT_TRUE(p->IsAction(0, c.action));
        for (int n = 0; p->step != c.idle && n < 200; ++n)
            Frame();
        ASSERT_EQ(p->step, c.idle);
        // The press and the push come in the same frame, so this decides which of the two the idle
        // step looks at first.
        Push(true);
        Frame({0});
        EXPECT_EQ(p->step, c.release) << "the release, not the walk";
        if (c.action == 377) {
            EXPECT_EQ(g->Count("action 3 0"), 1);
            EXPECT_EQ(p->holdPartner, nullptr);
        } else if (c.action == 383) {
            EXPECT_EQ(g->action, 2) << "put down";
            EXPECT_EQ(p->overheadObject, nullptr);
        }
        // Without the press the pushed stick walks.
        BuildWithProps();
        // The counterpart, run with 377 in each pass: the same push without a press goes to the
        // walk at step 5 and back to 3 once released.
        g = Place(0x50021, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        p->EnterAction377(g);
        for (int n = 0; p->step != 3 && n < 200; ++n)
            Frame();
        Push(true);
        Frame();
        EXPECT_EQ(p->step, 5);
        Push(false);
        Frame();
        EXPECT_EQ(p->step, 3) << "a released stick goes back to the idle";
    }
}

TEST_F(CarryActionsTest, TheCarriesHoldTheHitStopOnlyWhileLifting)
{
    struct cCase {
        int action;
        int idle;
    };
    for (const cCase& c : {cCase{377, 3}, cCase{383, 3}, cCase{384, 5}}) {
        SCOPED_TRACE(c.action);
        BuildWithProps();
        cScriptedGimmick* g = Place(c.action == 383 ? 0x60024 : c.action == 384 ? 0x5018d : 0x50021,
                                    D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
        if (c.action == 377)
            p->EnterAction377(g);
        else if (c.action == 383)
            p->EnterAction383(g);
        else
            p->EnterAction384(g);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // The timer is put back to 0 before each frame under test, since it would otherwise keep a
        // value from the frame before and hide which frame wrote it.
        p->noDamageTimer = 0.0f;
        Frame();
        ASSERT_EQ(p->step, 1);
        EXPECT_FLOAT_EQ(p->noDamageTimer, 0.0f) << "the start frame";
        p->noDamageTimer = 0.0f;
        p->frame.mActionBusy = 0;
        Frame();
        // While lifting, the frame renews 2 on the timer and marks the player busy; the start
        // frame and the carry idle leave both at 0.
        EXPECT_FLOAT_EQ(p->noDamageTimer, 2.0f) << "the lift";
        EXPECT_EQ(p->frame.mActionBusy, 1);
        for (int n = 0; p->step != c.idle && n < 200; ++n)
            Frame();
        ASSERT_EQ(p->step, c.idle);
        p->noDamageTimer = 0.0f;
        p->frame.mActionBusy = 0;
        Frame();
        EXPECT_FLOAT_EQ(p->noDamageTimer, 0.0f) << "hits reach a carrying player";
        EXPECT_EQ(p->frame.mActionBusy, 0);
    }
}

// The hold's entry gives the gimmick its hold command once: its collision
// mesh off, its action 1, no hit points left.
TEST_F(CarryActionsTest, TheHoldsEntryGivesTheGimmickItsHoldCommandOnce)
{
    BuildWithProps();
    cScriptedGimmick* g = Place(0x50021, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // Hit points are given first, so the 0 after the entry is the hold's doing.
    g->hp = 5;
    p->EnterAction377(g);
    ASSERT_TRUE(p->IsAction(0, 377));
    EXPECT_EQ(p->holdPartner, g);
    EXPECT_EQ(g->Count("subcollision off"), 1);
    EXPECT_EQ(g->Count("action 1 0"), 1);
    EXPECT_EQ(g->hp, 0);
    for (int n = 0; p->step != 3 && n < 200; ++n)
        Frame();
    ASSERT_EQ(p->step, 3);
    // Counted again after the lift, so a command repeated on a later step would show.
    EXPECT_EQ(g->Count("action 1 0"), 1) << "given at the entry only";
    auto* car = dynamic_cast<gm0021*>(Make(0x50021, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f)));
    ASSERT_NE(car, nullptr);
    // The same entry is run on the factory's own gimmick, whose fields show the effect of the
    // commands that the scripted one just records.
    p->EnterAction377(car);
    EXPECT_EQ(car->action, 1);
    EXPECT_EQ(car->subCollisionOff, 1);
    EXPECT_EQ(car->hp, 0) << "the car offers nothing more while held";
    p->SetAction(0, 0, 0, 0);
}

TEST_F(CarryActionsTest, AThrowThatHitsNothingCarriesOnAndTheFirstHitReleasesIt)
{
    BuildWithProps();
    cScriptedGimmick* g = Place(0x5018d, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction384(g);
    ASSERT_TRUE(p->IsAction(0, 384));
    EXPECT_EQ(g->Count("action 1 0"), 1) << "lifted";
    // Waits for the carry idle; by then the object has had its second command and is attached.
    for (int n = 0; p->step != 5 && n < 200; ++n)
        Frame();
    ASSERT_EQ(p->step, 5);
    EXPECT_EQ(g->Count("action 2 0"), 1) << "carried";
    EXPECT_EQ(g->IsAttached(), 1);
    // The first throw is left without a hit: step 9 plays out, returns to step 5 and keeps the
    // object.
    Frame({0});
    ASSERT_EQ(p->step, 9);
    for (int n = 0; p->step == 9 && n < 200; ++n)
        Frame();
    EXPECT_EQ(p->step, 5) << "back to the carry idle";
    EXPECT_EQ(p->throwObject, g);
    EXPECT_EQ(g->Count("action 3"), 0);
    Frame({0});
    ASSERT_EQ(p->step, 9);
    // One frame of the second throw passes before the hit mark goes up, so the hit falls inside
    // the swing and not on its start.
    Frame();
    Hit(true);
    Frame();
    Hit(false);
    EXPECT_EQ(g->Count("action 3 0"), 1) << "thrown";
    EXPECT_EQ(p->throwObject, nullptr);
    // Cleared so that the 2 read next was written by the frame after the release.
    p->attackHitTimer = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(p->attackHitTimer, 2.0f);
    RunOut(384);
    EXPECT_FALSE(p->IsAction(0, 384));
    EXPECT_EQ(g->Count("action 3 0"), 1) << "released once";
}

TEST_F(CarryActionsTest, ACarriedObjectRetiredAtAnyStepEndsOrLeavesTheCarrySafely)
{
    for (int action : {383, 384}) {
        // Each step up to the release is tried: 7 for 383 and 9 for 384. A step that is not
        // reached within 300 frames is tested from wherever the action stands.
        for (int at = 0; at <= (action == 383 ? 7 : 9); ++at) {
            SCOPED_TRACE(::testing::Message() << action << " step " << at);
            BuildWithProps();
            cScriptedGimmick* g = Place(action == 383 ? 0x60024 : 0x5018d, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
            if (action == 383)
                p->EnterAction383(g);
            else
                p->EnterAction384(g);
            int n = 0;
            // The button is pressed in the idle step alone; without it the carry would wait there
            // and the later steps would not come.
            while (p->IsAction(0, action) && p->step < at && n++ < 300)
                Frame(p->step == (action == 383 ? 3 : 5) ? std::initializer_list<int>{0} : std::initializer_list<int>{});
            g->Retire();
            const int stepAtRetire = p->step;
            for (int i = 0; i < 3; ++i)
                Frame();
            // Before step 6, or 8 for 384, losing the object must end the action within three
            // frames. From there on the release may play to its end, which the run after this
            // checks.
            if (p->IsAction(0, action) && stepAtRetire < (action == 383 ? 6 : 8))
                ADD_FAILURE() << "still carrying a retired object";
            RunOut(action, 400);
            EXPECT_FALSE(p->IsAction(0, action));
        }
    }
}

TEST_F(CarryActionsTest, TheCataloguesCarriedGimmicksTakeTheirCommands)
{
    BuildWithProps({{"065", Window(5.0f, 6.0f, 6)}});
    auto* g = dynamic_cast<gm00c0*>(Make(0x500c0, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f)));
    ASSERT_NE(g, nullptr);
    // A second id has to give the same class from the factory.
    EXPECT_NE(dynamic_cast<gm0021*>(Make(0x50022, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f))), nullptr);
    g->hp = 5;
    p->EnterAction379(g);
    ASSERT_TRUE(p->IsAction(0, 379));
    // The hit points are gone at the entry already, before the flag at frame 5 hands the object
    // over.
    EXPECT_EQ(g->hp, 0);
    RunOut(379);
    EXPECT_EQ(g->action, 1) << "taken";
    EXPECT_EQ(g->subCollisionOff, 1);
    // The link is kept on both sides: the gimmick knows the prop, and slot 1 of the prop holds the
    // gimmick.
    EXPECT_EQ(g->holdingProp.Get(), propA);
    EXPECT_EQ(propA->carry[1].object.Get(), g);

    auto* thrown = dynamic_cast<gm018d*>(Make(0x5018d, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f)));
    ASSERT_NE(thrown, nullptr);
    p->EnterAction384(thrown);
    ASSERT_TRUE(p->IsAction(0, 384));
    for (int n = 0; p->step != 5 && n < 200; ++n)
        Frame();
    // Action 2 is the second of the commands, following the lift's action 1, and with it the
    // object is attached to the player.
    EXPECT_EQ(thrown->action, 2) << "carried";
    EXPECT_EQ(thrown->subCollisionOff, 1);
    EXPECT_EQ(thrown->IsAttached(), 1);
}

// ---- the traces

// The pick-up from an enemy (380), the carry over the head (383) and the
// track ride on a mount (388) through their main steps, as the log shows
// them.
TEST_F(CarryActionsTest, ThePickUpTheOverheadCarryAndTheTrackRideLeaveTheirTraces)
{
    BuildWithProps({{"065", Window(5.0f, 15.0f, 6)}});
    // Opened after the world is built, so the log holds only what the three actions write.
    Hw::cDebugCapture log;
    auto* enemy = Place<cScriptedPartner>(0x20000, D3DXVECTOR4(2.0f, 0.0f, 3.0f, 1.0f));
    p->EnterAction380(enemy);
    ASSERT_TRUE(p->IsAction(0, 380));
    RunOut(380);
    EXPECT_TRUE(log.Contains("[Player] pick-up 380: 0x20000 into hand prop slot 2")) << log.Text();

    cScriptedGimmick* g = Place(0x60024, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction383(g);
    ASSERT_TRUE(p->IsAction(0, 383));
    for (int n = 0; p->step != 3 && n < 200; ++n)
        Frame();
    ASSERT_EQ(p->step, 3);
    // One press in the carry idle starts putting the object down; without it the trace for the end
    // would not come.
    Frame({0});
    RunOut(383);
    EXPECT_TRUE(log.Contains("[Player] carry 383: lifts 0x60024 over the head")) << log.Text();
    EXPECT_TRUE(log.Contains("[Player] carry 383: puts 0x60024 down")) << log.Text();

    auto* mount = Place<cScriptedPartner>(0x20000, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    p->EnterAction388(mount);
    ASSERT_TRUE(p->IsAction(0, 388));
    // The ride begins once the mount start is through; up to 600 frames are allowed for it.
    for (int n = 0; p->step != 1 && n < 600; ++n)
        Frame();
    ASSERT_EQ(p->step, 1) << "the ride after the mount start";
    // Button 3 makes the mount jump, which is the second trace.
    Frame({3});
    // The hit step is entered directly. From 150 the mount is expected to keep 50, so the hit
    // costs it 100.
    mount->hp = 150;
    p->SetAction(0, 388, 10, 1);
    Frame();
    // With no hit points left the ride ends by itself; two frames are given for the loss to be
    // noticed and logged.
    mount->hp = 0;
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("[Player] track ride 388: mounts 0x20000")) << log.Text();
    EXPECT_TRUE(log.Contains("[Player] track ride 388: jumps (pose 1)")) << log.Text();
    EXPECT_TRUE(log.Contains("[Player] track ride 388: a hit leaves the mount 50")) << log.Text();
    EXPECT_TRUE(log.Contains("[Player] track ride 388: the mount is lost")) << log.Text();
    // The player leaves the ride before the fixture takes the mount out of the list.
    p->SetAction(0, 0, 0, 0);
}

} // namespace
