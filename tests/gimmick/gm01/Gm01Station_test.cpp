// The station's machines: the ridden machine gm0140 (its timed prompt, its
// texture switch, the player's attach on its switch, its part's collision
// levels), the crank gm017c, the handle sockets gm011c and gm012d, the
// flag-driven machine gm018c and the usable object gm018d.

#include "SmallGimmickWorld.h"
#include "SoundLog.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCamera.h"
#include "file/FileRegistry.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/gm01/gm011c.h"
#include "gimmick/gm01/gm0140.h"
#include "gimmick/gm01/gm017c.h"
#include "gimmick/gm01/gm018c.h"
#include "gimmick/gm01/gm018d.h"
#include "hit/ColGroupSets.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/cModelMesh.h"
#include "obj/MachinePartCommands.h"
#include "obj/ObjActionTable.h"
#include "obj/PlayerMachineRequest.h"
#include "obj/RoomContext.h"
#include "prop/break/BreakMultiPart.h"
#include "prop/break/BreakObjData.h"
#include "prop/break/BreakNames.h"
#include "prop/break/BreakMakes.h"
#include "hit/ColMeshManager.h"
#include "scene/SceneFlagStore.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <vector>

namespace {

// The test's machine (made outside the object manager, so its serial is
// found by no lookup).
cRoomObj* gMachine = nullptr;

// The stand-in player that takes the machine's requests as its update
// starts, as the player does.
class cRiddenPlayer : public cGimmickTestPlayer {
public:
    // Replaces the player's update with a drain of its command queue. Requests reach the rider
    // only when a test calls Frame(rider), which lets the tests tell what is queued from what has
    // been taken. Commands other than kPlayerMachineRequest are dropped without a trace.
    void Update() override
    {
        ObjCommandQueue::Drain(
            *this,
            [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
                auto& p = static_cast<cRiddenPlayer&>(target);
                if (c.command == kPlayerMachineRequest) {
                    // Apply looks up the sender by its serial. The lookup passed here ignores the
                    // serial and returns gMachine, so gMachine must point at the machine under
                    // test.
                    PlayerMachineRequest::Apply(p, p, c.value, [](std::uint32_t) { return gMachine; });
                    p.taken.push_back(PlayerMachineRequest::KindOf(c.value));
                }
            },
            nullptr);
    }
    // The kinds of the requests in the order they were applied, one entry for each request, so a
    // repeated kind appears more than once.
    std::vector<int> taken;
};

struct Gm01StationTest : SmallGimmickTest {
    // True only when this fixture created the registry. TearDown then destroys it, and leaves
    // alone one that was there before.
    bool ownsRegistry = false;
    // The registry is given the address of these bytes and TearDown removes each pack by the same
    // address, so the buffers have to live until then.
    std::vector<fixtures::Bytes> registered;
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    }
    void TearDown() override
    {
        // Their collision meshes go with them before they are freed.
        for (cObj* o : objects)
            o->Retire();
        // The order matters: Retire marks the objects, Prune drops the collision meshes of retired
        // owners, and only then does Destroy free the objects.
        ColMeshManager::Prune();
        for (cObj* o : objects)
            o->Destroy(true);
        // Leaves no pointers to destroyed objects in the list for the base TearDown. The packs are
        // removed after this, once no object that read from them is left.
        objects.clear();
        for (const fixtures::Bytes& b : registered)
            FileRegistry::Remove(b.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        gGameProgress.difficulty = 0;
        // These are the two block bits that the crank and socket tests set. They are cleared here
        // as well, since a test that stops at a failed ASSERT does not reach its own clearing.
        GameFlags::ClearBits(2, 0x80000000u);
        GameFlags::ClearBits(6, 0x4000000u);
        StationGimmicks::Reset();
        SmallGimmickTest::TearDown();
    }
    // Tests call this before they make the object whose pack it is, so that the object finds its
    // motions under the pack's name.
    void Register(const char* name, std::vector<fixtures::DatMember> members)
    {
        registered.push_back(fixtures::BuildDat(members));
        fixtures::Bytes& b = registered.back();
        ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), name), 1);
    }
    static fixtures::DatMember Motion(const char* name, int frames)
    {
        // One curve that rises by 0.01 a frame, so 30 frames run from 0 to 0.29. The tests depend
        // on the motion's length and not on the pose it gives.
        std::vector<float> y(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f)
            y[static_cast<std::size_t>(f)] = static_cast<float>(f) * 0.01f;
        fixtures::MotSpec mot;
        mot.frameCount = frames;
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, y));
        return {name, "mot", fixtures::WriteMot(mot), false};
    }
};

// ---- gm0140

struct Gm0140StationTest : Gm01StationTest {
    cRiddenPlayer rider;
    void SetUp() override
    {
        Gm01StationTest::SetUp();
        rider.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        // The rider takes the place of the base fixture's player, so the machine's requests go to
        // an object that records them.
        gPlayer = &rider;
    }
    void TearDown() override
    {
        // The rider is a member of this fixture, so the global pointer to it must not outlive the
        // test.
        gPlayer = nullptr;
        gMachine = nullptr;
        // A lost ride disables the player's kind in the object manager. That is global state, and
        // it would carry over to later tests.
        ObjManager::SetKindDisabled(PlayerMachineRequest::kPlayerKind, 0);
        Gm01StationTest::TearDown();
    }
    gm0140* Machine()
    {
        // The two names give mesh 0 as _T00_ and mesh 1 as _T01_, the indices that the mesh checks
        // below rely on. The result may be null, so each caller asserts it.
        gm0140* g = MakeSmall<gm0140>(gm0140::kId, "_T01_", true, {}, "_T00_");
        gMachine = g;
        return g;
    }
    // The prompt started as the room's call does, to the frame before its
    // timeout.
    void RunPromptTo(gm0140& g, int frames)
    {
        g.StartPrompt();
        for (int i = 0; i < frames; ++i)
            Frame(g);
    }
};

TEST_F(Gm0140StationTest, UnansweredOnTheEasiestDifficultyThePromptCountsAsAnsweredAfter110Frames)
{
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    gGameProgress.difficulty = 0;
    // Stops one frame short of the timeout, so that the next Frame alone must bring about the
    // change from prompt to ride.
    RunPromptTo(*g, 109);
    EXPECT_EQ(g->action, gm0140::kPrompt);
    EXPECT_EQ(g->success, 0);
    EXPECT_EQ(g->promptRequests, 109) << "the prompt is asked every frame it runs";
    Frame(*g);
    EXPECT_EQ(g->success, 1);
    EXPECT_EQ(g->answered, 1);
    EXPECT_EQ(g->action, gm0140::kRidden);
    EXPECT_TRUE(g->IsMode(cObj::kModeEvent));
    // The prompt's requests have waited in the queue until now; this single update takes them all.
    Frame(rider);
    EXPECT_EQ(rider.promptWord, 1) << "the prompt word was set while the timer ran";
}

TEST_F(Gm0140StationTest, UnansweredOnAnotherDifficultyTheRideIsLostThePlayerFallsAndTheMachineFinishes)
{
    // Motion 006 is the one the lost machine plays, and its 30 frames set how long the machine
    // takes to finish.
    Register("gm0140.dat", {Motion("gm0140_006.mot", 30)});
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    gGameProgress.difficulty = 2;
    // 110 frames include the one in which the prompt times out. At difficulty 2 that frame leads
    // to kLost instead of the ride, and the machine does not enter event mode.
    RunPromptTo(*g, 110);
    EXPECT_EQ(g->success, 0);
    EXPECT_EQ(g->action, gm0140::kLost);
    EXPECT_FALSE(g->IsMode(cObj::kModeEvent));
    Frame(*g);
    EXPECT_EQ(rider.taken.size(), 0u) << "nothing written into the player from the machine's worker";
    Frame(rider);
    using namespace PlayerMachineRequest;
    // Looks for the kind anywhere in the list, so neither the order of the requests nor repeated
    // ones matter to these checks.
    const auto has = [&](int kind) { return std::find(rider.taken.begin(), rider.taken.end(), kind) != rider.taken.end(); };
    EXPECT_TRUE(has(kDisableKind));
    EXPECT_TRUE(has(kFall));
    EXPECT_TRUE(has(kPromptOff));
    EXPECT_EQ(rider.promptWord, 0);
    EXPECT_TRUE(rider.IsMode(cObj::kModeEvent)) << "the fall runs in event mode";
    EXPECT_EQ(rider.action, 2);
    int frames = 0;
    // The limit of 100 ends the loop if the machine never finishes, and the check after it then
    // fails instead of the test hanging.
    while (g->finished == 0 && frames < 100) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(g->finished, 1);
    EXPECT_NEAR(frames, 30, 1) << "at motion 006's end";
    EXPECT_EQ(StationGimmicks::IsBridgeLost(g), 1);
    EXPECT_EQ(StationGimmicks::Has(g, StationGimmicks::kHoldEnded), 1) << "the room's word shows it";
}

TEST_F(Gm0140StationTest, TheLostRideDisablesThePlayersKindOnlyTogetherWithItsFall)
{
    Register("gm0140.dat", {Motion("gm0140_006.mot", 30)});
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    gGameProgress.difficulty = 2;
    // Stops one frame before the timeout, so the first pass of the loop below is the frame in
    // which the ride is lost.
    RunPromptTo(*g, 109);
    using namespace PlayerMachineRequest;
    const auto has = [&](int kind) { return std::find(rider.taken.begin(), rider.taken.end(), kind) != rider.taken.end(); };
    // The object manager runs no disabled player: once it took the
    // disable, it takes nothing more.
    for (int i = 0; i < 4; ++i) {
        Frame(*g);
        // Stands for the object manager: after the update in which the rider takes the disable, it
        // gets no further one. A fall queued a frame later than the disable would therefore never
        // arrive, and the machine has to send both for the same update.
        if (!has(kDisableKind)) {
            Frame(rider);
        }
    }
    EXPECT_EQ(g->action, gm0140::kLost);
    EXPECT_TRUE(has(kDisableKind));
    EXPECT_TRUE(has(kFall)) << "the fall arrives with the disable";
    EXPECT_EQ(rider.action, 2);
    EXPECT_EQ(rider.promptWord, 0);
}

TEST_F(Gm0140StationTest, TheAnswerIsTakenOnTheMachinesUpdateAndASecondOneDoesNothing)
{
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    gGameProgress.difficulty = 1;
    RunPromptTo(*g, 20);
    // The answer goes through the command queue, so the success flag and the action change when
    // the machine next updates and not inside this call.
    g->QueueAnswer();
    EXPECT_EQ(g->success, 0) << "queued: the prompt manager's call writes nothing";
    Frame(*g);
    EXPECT_EQ(g->success, 1);
    EXPECT_EQ(g->action, gm0140::kRidden);
    EXPECT_TRUE(g->IsMode(cObj::kModeEvent));

    // The same prompt again: the success flag stands, so nothing happens.
    g->SetAction(cObj::kModeNormal, gm0140::kPrompt, 3, 0);
    // A timer of 50 is far from the timeout at 110, so the one frame below cannot end the prompt
    // by itself. The prompt could only end through one of the two queued answers, and neither may
    // have an effect.
    g->promptTimer = 50.0f;
    g->QueueAnswer();
    g->QueueAnswer();
    Frame(*g);
    EXPECT_EQ(g->action, gm0140::kPrompt);
    EXPECT_FALSE(g->IsMode(cObj::kModeEvent));
    // The rider is never updated in this test, so the queue may still hold requests from the
    // prompt. The count is compared with itself before the call rather than with 0.
    const int pending = ObjCommandQueue::Pending();
    gm0140::OnPromptAnswer(0x0fffffffu);
    EXPECT_EQ(ObjCommandQueue::Pending(), pending) << "no machine of that serial: nothing queued";
}

TEST_F(Gm0140StationTest, TheTextureBankSwitchesOnceOnTheFrameMotion000PassesFrame80)
{
    // The motion's 120 frames reach well past frame 80, and the pack holds the second texture bank
    // that the machine switches to.
    Register("gm0140.dat", {Motion("gm0140_000.mot", 120), {"gm0140texB.wtb", "wtb", bank.bytes, false}});
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    g->StartAction1();
    int switchedAt = -1;
    // 119 passes keep the test within one run of the 120-frame motion, so a second switch cannot
    // be excused by a second run.
    for (int i = 0; i < 119; ++i) {
        const int before = g->textureSwitches;
        // The frame the motion's last step reached, and the one before.
        const float from = g->motion.GetPrevFrame(), to = g->motion.GetFrame();
        Frame(*g);
        // The machine compares the frames of the motion's last step when its update begins, so the
        // values read before Frame are the ones that decided the switch: the earlier lies below
        // frame 80 and the later at or beyond it.
        if (g->textureSwitches != before) {
            EXPECT_EQ(switchedAt, -1) << "once";
            switchedAt = i;
            EXPECT_LT(from, gm0140::kTextureFrame);
            EXPECT_GE(to, gm0140::kTextureFrame);
        }
    }
    EXPECT_EQ(g->textureSwitches, 1);
    EXPECT_NE(switchedAt, -1);
}

TEST_F(Gm0140StationTest, Signals5And6AttachAndLetGoOfThePlayerOnItsNextUpdate)
{
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    // A place away from the attach point, so that the jump to (1, 0.7, 0) shows, and so does the
    // moment it happens: on the rider's update, not in SetSwitch.
    rider.Position() = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 1.0f);
    g->SetSwitch(5);
    EXPECT_EQ(rider.IsAttached(), 0) << "queued";
    EXPECT_FLOAT_EQ(rider.Position().x, 5.0f);
    Frame(rider);
    EXPECT_EQ(rider.IsAttached(), 1);
    EXPECT_FLOAT_EQ(rider.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(rider.Position().y, 0.7f);
    EXPECT_FLOAT_EQ(rider.Position().z, 0.0f);
    // The previous position moves along with the position, so the attach does not look like a
    // movement from 5 down to 0.7 in one frame.
    EXPECT_FLOAT_EQ(rider.previousPosition.y, 0.7f);
    // The centre is set apart from the attached position, because letting go must place the player
    // at the centre: z goes from 0 to 4.
    rider.centre = D3DXVECTOR4(2.0f, 3.0f, 4.0f, 1.0f);
    g->SetSwitch(6);
    EXPECT_EQ(rider.IsAttached(), 1);
    Frame(rider);
    EXPECT_EQ(rider.IsAttached(), 0);
    EXPECT_FLOAT_EQ(rider.Position().z, 4.0f) << "let go at its centre";
    g->SetSwitch(2);
    g->SetSwitch(-1);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "other values do nothing";
    // Signals 0 and 1 concern the machine itself, so they change its action at once with nothing
    // queued for the player.
    g->SetSwitch(0);
    EXPECT_EQ(g->action, gm0140::kSaved);
    g->SetSwitch(1);
    EXPECT_EQ(g->action, gm0140::kLost);
}

TEST_F(Gm0140StationTest, TheEnemysQueuedWorkSetsItsActionsAndTheRoomsWordsMapOntoTheMachine)
{
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    Hw::cDebugCapture log;
    // The command 0x70760 carries an action number as its value. It waits in the queue and is
    // applied by the machine's next update.
    ObjCommandQueue::Push(g, 0x70760, gm0140::kLoop);
    EXPECT_EQ(g->action, 0);
    Frame(*g);
    EXPECT_EQ(g->action, gm0140::kLoop);
    EXPECT_TRUE(log.Contains("[gm0140] action 3")) << log.Text();
    // The command 0x70761 with the value 1 swaps the two covers: mesh 0 goes off and mesh 1 comes
    // on.
    ObjCommandQueue::Push(g, 0x70761, 1);
    Frame(*g);
    EXPECT_EQ((g->GetMesh(0)->GetFlags() & cModelMesh::kShown) != 0, false) << "_T00_ off";
    EXPECT_EQ((g->GetMesh(1)->GetFlags() & cModelMesh::kShown) != 0, true) << "_T01_ on";

    StationGimmicks::Drop(g);
    // Drop acts at once, with no frame in between, and enters the prompt at step 2 rather than at
    // its start.
    EXPECT_EQ(g->action, gm0140::kPrompt);
    EXPECT_EQ(g->step, 3 - 1) << "the prompt's step 2";
    EXPECT_EQ(StationGimmicks::Has(g, StationGimmicks::kHoldEnded), 0);
    // Written directly to show that the room's kHoldEnded word is read from this field and has no
    // store of its own.
    g->finished = 1;
    EXPECT_EQ(StationGimmicks::Has(g, StationGimmicks::kHoldEnded), 1);
}

// The room's operations by role reach the machine's own: its hook for the
// intact state, its start and end poses for in place and thrown, the
// answered state for the settle, the part's stage setter for the break, and
// its cue is the end of its stopped motion (cleared by the room).
TEST_F(Gm0140StationTest, TheRoomsOperationsByRoleAreTheMachinesOwn)
{
    Register("gm0140.dat", {Motion("gm0140_003.mot", 10)});
    // Has to come before any bm0024 is made, as the break checks at the end of this test need one.
    InstallBreakMakes();
    using namespace StationGimmicks;
    const auto shown = [](gm0140& g, int mesh) { return (g.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; };
    // One operation of the room: `before` puts the machine into a state where `after` is false,
    // `call` is the operation, and `after` tells whether it took effect. The members are plain
    // function pointers, so the lambdas in the table cannot capture `shown` and read the mesh
    // flags themselves.
    struct Case {
        const char* role;
        void (*before)(gm0140&);
        void (*call)(cObj*);
        bool (*after)(gm0140&);
    };
    static const Case cases[] = {
        {"intact: active, shown",
         [](gm0140& g) {
             g.Deactivate();
             g.HideMeshesByName("_T00_");
         },
         &SetIntact,
         [](gm0140& g) {
             return g.IsActive() && (g.GetMesh(0)->GetFlags() & cModelMesh::kShown) != 0;
         }},
        {"in place: action 0", [](gm0140& g) { g.StartAction3(); }, &SetInPlace,
         [](gm0140& g) { return g.action == 0; }},
        {"thrown: the end pose", [](gm0140& g) { g.ShowAllMeshes(); }, &SetThrown,
         [](gm0140& g) {
             return (g.GetMesh(0)->GetFlags() & cModelMesh::kShown) == 0 &&
                    (g.GetMesh(1)->GetFlags() & cModelMesh::kShown) == 0;
         }},
        {"settle: answered, motion flag 0x10", [](gm0140&) {}, &Settle,
         [](gm0140& g) { return g.answered == 1 && (g.motion.GetPlayFlags() & gm0140::kMotionFlag) != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        gm0140* g = Machine();
        ASSERT_NE(g, nullptr);
        c.before(*g);
        // Without this check a case could pass although its call did nothing, because the machine
        // already met the condition.
        EXPECT_FALSE(c.after(*g));
        c.call(g);
        EXPECT_TRUE(c.after(*g));
    }

    // The break: the part's stage setter, the machine's own meshes kept.
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    auto* part = MakeSmall<bm0024>(gm0140::kBm0024, "other", true);
    ASSERT_NE(part, nullptr);
    g->part.Set(part);
    g->ShowAllMeshes();
    BreakAttached(g);
    // BreakAttached only queues the stage change; the part carries it out in its own update.
    part->Update();
    EXPECT_EQ(part->GetPart(0)->stage, part->GetPart(0)->stageCount);
    EXPECT_TRUE(shown(*g, 0)) << "_T00_ stays: the cover's break is the enemy's";

    // The cue: action 5's motion ended.
    g->StartAction5();
    int frames = 0;
    while (Has(g, kCue) == 0 && frames < 30) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(g->motionDone, 1);
    EXPECT_EQ(Has(g, kCue), 1);
    EXPECT_NEAR(frames, 10, 1);
    // The cue and motionDone are the same state seen from two sides: the motion's end sets it, and
    // clearing the cue through the room's interface resets the machine's field.
    Clear(g, kCue);
    EXPECT_EQ(Has(g, kCue), 0) << "the room clears the cue";
    EXPECT_EQ(g->motionDone, 0);
}

// The room's part command forwards (-1, -1) to the part's start, which a
// breakable takes as its stage setter: on the part's next Update every part
// of it stands at its last stage, the first too (no hit ever breaks it, so
// a forced break would leave it whole).
TEST_F(Gm0140StationTest, ThePartCommandPutsEveryPartOfThePartAtItsLastStageOnItsNextUpdate)
{
    InstallBreakMakes();
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    // The part is optional. With none set the command must simply return.
    g->PartCommand();
    EXPECT_EQ(g->Part(), nullptr) << "without a part nothing is asked";
    auto* part = MakeSmall<bm0024>(gm0140::kBm0024, "other", true);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->partCount, 15);
    g->part.Set(part);
    g->PartCommand();
    // Parts 0 and 5 still stand at stage 0 after the command, which shows that it did not write
    // into the part from the machine's side.
    EXPECT_EQ(part->GetPart(0)->stage, 0) << "queued for the part, not written";
    EXPECT_EQ(part->GetPart(5)->stage, 0);
    part->Update();
    for (int i = 0; i < part->partCount; ++i) {
        SCOPED_TRACE(i);
        const BreakObjData* p = part->GetPart(i);
        // Being at the last stage means three things together: the stage equals the part's own
        // stage count, no hp is left and the state is the last stage's wait. Stage counts may
        // differ between parts, so each is compared with its own.
        EXPECT_EQ(p->stage, p->stageCount);
        EXPECT_EQ(p->hp, 0);
        EXPECT_EQ(p->state, BreakObjData::kLastStageWait);
    }
}

// Actions 1 and 3 ask the camera in every frame to follow up the player the
// machine carries (the direct view's follow point above the player, for the
// camera's next frame); its other actions do not.
TEST_F(Gm0140StationTest, TheRideAndTheLoopAskTheCameraToFollowThePlayerEveryFrame)
{
    gm0140* g = Machine();
    ASSERT_NE(g, nullptr);
    rider.Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
    // The player is turned, yet the point expected at the end has the same x and z as its
    // position, so the follow point lies straight above it whatever way it faces.
    rider.Angles().y = 0.5f;
    rider.UpdateMatrices(); // the camera reads the player's root node
    // Drops requests left from earlier, which would otherwise be counted for the first action.
    CameraObjectRequests::Reset();
    const struct {
        int action;
        bool follows;
    } cases[] = {{gm0140::kRidden, true},
                 {gm0140::kLoop, true},
                 {gm0140::kFinished, false},
                 {gm0140::kStopped, false},
                 {gm0140::kIdle, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        g->SetAction(cObj::kModeNormal, c.action, 0, 0);
        for (int frame = 0; frame < 3; ++frame) {
            Frame(*g);
            // Taking the words also empties them. A request therefore shows up only if the machine
            // made it again in this very frame, and kFinished after kLoop starts with none left
            // over.
            const std::uint32_t words = CameraObjectRequests::TakeWords();
            EXPECT_EQ((words & CameraObjectRequests::kFollowPlayer) != 0, c.follows) << frame;
        }
    }
    // The main camera takes it as its follow point above the player.
    cCamera& camera = CameraManager::MainCamera();
    g->SetAction(cObj::kModeNormal, gm0140::kLoop, 0, 0);
    Frame(*g);
    camera.direct.followPoint = 0;
    // Nobody has taken the words since the last Frame, so the camera finds the request here. Its
    // point is the player's position raised by the view's smoothed height: y is 4 + smoothed[0].
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.direct.followPoint, 1);
    EXPECT_NEAR(camera.direct.point.x, 3.0f, 1e-5f);
    EXPECT_NEAR(camera.direct.point.y, 4.0f + camera.direct.smoothed[0], 1e-5f);
    EXPECT_NEAR(camera.direct.point.z, 5.0f, 1e-5f);
    // The main camera is shared by the whole program, so the follow point is switched off again.
    camera.direct.followPoint = 0;
    CameraObjectRequests::Reset();
}

TEST_F(Gm0140StationTest, ThePartsCollisionLevelsGiveTheirFourAttributeSets)
{
    InstallBreakMakes();
    auto* part = MakeSmall<bm0024>(gm0140::kBm0024, "other", false);
    ASSERT_NE(part, nullptr);
    // The part was made without Init, so its model and its collision are loaded by hand here, in
    // that order. The levels work on the hit mesh, which must exist before one is called.
    ASSERT_EQ(part->LoadOwnModel(), 1);
    part->SetHitMesh(part->CreateCollisionFromPack(0, -1, 1));
    ASSERT_NE(part->GetHitMesh(), nullptr);
    using Level = void (*)(bm0024&);
    const struct {
        Level level;
        // The levels build on one another: level 1 turns on bit 11, level 2 adds bit 12 and level
        // 3 adds bit 13.
        bool b11, b12, b13;
    } rows[] = {{&bm0024Ops::SetColLevel0, false, false, false},
                {&bm0024Ops::SetColLevel1, true, false, false},
                {&bm0024Ops::SetColLevel2, true, true, false},
                {&bm0024Ops::SetColLevel3, true, true, true}};
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(n++);
        // Bit 0 is turned on before each level, so that finding it off afterwards is the level's
        // doing.
        part->GetHitMesh()->SetAttrBitChain(0);
        r.level(*part);
        const ColGroupSet& set = part->GetHitMesh()->GroupSet();
        EXPECT_FALSE(set.OwnEnabled(0)) << "bit 0 cleared by every level";
        EXPECT_EQ(set.OwnEnabled(11), r.b11);
        EXPECT_EQ(set.OwnEnabled(12), r.b12);
        EXPECT_EQ(set.OwnEnabled(13), r.b13);
    }
}

// ---- gm017c

struct Gm017cStationTest : Gm01StationTest {
    gm017c* Crank()
    {
        auto* c = MakeSmall<gm017c>(gm017c::kId);
        return c;
    }
};

TEST_F(Gm017cStationTest, TheTurnPlaysItsCueOnceAtFrame56AndTheWheelReachesPi450FramesAfterAtAnyTimeScale)
{
    Register("gm017c.dat", {Motion("gm017c_001.mot", 100)});
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // Setting the channel's scale is not enough: RecomputeGroups has to follow before it takes
        // effect. The same pair of calls undoes it at the end of each pass.
        TimeScaleManager::SetChannelScale(gm017c::kTimeChannel, scale);
        TimeScaleManager::RecomputeGroups();
        // A new log for each scale, so the expected count of one sound is that of this pass alone.
        effectobj_test::cSoundLog sounds;
        gm017c* c = Crank();
        ASSERT_NE(c, nullptr);
        c->Position() = D3DXVECTOR4(40.0f, 0.0f, -25.0f, 1.0f);
        Frame(*c);
        c->FieldStart();
        ASSERT_EQ(c->action, gm017c::kTurn);
        EXPECT_EQ(c->IsStarted(), 1);
        int frames = 0;
        // 400 leaves room for the 100-frame motion at half speed, about 200 frames, and still ends
        // the loop if the turn never does.
        while (c->action == gm017c::kTurn && frames < 400) {
            Frame(*c);
            ++frames;
        }
        EXPECT_EQ(c->turnCues, 1);
        ASSERT_EQ(sounds.plays.size(), 1u);
        EXPECT_EQ(sounds.plays[0].bank, "gm017c");
        EXPECT_EQ(sounds.plays[0].cue, 0);
        EXPECT_EQ(sounds.plays[0].object, c) << "played on the crank, not at the world's origin";
        EXPECT_EQ(c->turnedPulse, 1u) << "at the motion's end";
        int after = 0;
        // The wheel advances by a fixed step for each update and takes no notice of the time
        // scale, so the same count is expected at 1.0 and at 0.5.
        while (c->wheelAngle < gm017c::kPi && after < 1000) {
            Frame(*c);
            ++after;
            if (after > 1) {
                EXPECT_EQ(c->turnedPulse, 1u);
            }
        }
        EXPECT_NEAR(after, 451, 1) << "the turned state's first frame, then 450 of 0.8 degrees";
        Frame(*c);
        EXPECT_FLOAT_EQ(c->wheelAngle, gm017c::kPi) << "and stays";
        TimeScaleManager::ResetChannelValue(gm017c::kTimeChannel);
        TimeScaleManager::RecomputeGroups();
    }
}

TEST_F(Gm017cStationTest, TheCrankTakesCollisionFileZeroOfItsPack)
{
    gm017c* c = Crank();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->GetHitMesh(), nullptr) << "the player stands against the crank";
}

TEST_F(Gm017cStationTest, TheCrankOffersOnlyWhileWaitingAndSetTurnedSkipsTheMotion)
{
    gm017c* c = Crank();
    ASSERT_NE(c, nullptr);
    Frame(*c);
    Frame(*c);
    // Two frames give one offer: the first frame only runs step 0 of the waiting state, and the
    // second makes the offer.
    EXPECT_EQ(player.fieldOffers, 1) << "step 0, then the offer";
    EXPECT_EQ(player.lastFieldAction, 369);
    // Each bit is tried alone and cleared before the next one, so either of them must be enough to
    // hold back the offer.
    for (auto [word, bit] : {std::pair{2, 0x80000000u}, std::pair{6, 0x4000000u}}) {
        GameFlags::SetBits(word, bit);
        Frame(*c);
        GameFlags::ClearBits(word, bit);
    }
    EXPECT_EQ(player.fieldOffers, 1) << "the game's block bits stop it";
    // Sets the wheel straight to its end angle. The next frame raises the turned pulse while the
    // action remains kWait, so neither the motion nor its cue is played.
    c->SetTurned();
    EXPECT_EQ(c->endAtPi, 1u);
    EXPECT_FLOAT_EQ(c->wheelAngle, gm017c::kPi);
    Frame(*c);
    EXPECT_EQ(c->action, gm017c::kWait);
    EXPECT_EQ(c->turnedPulse, 1u);
    EXPECT_EQ(c->turnCues, 0) << "no motion";
    EXPECT_EQ(player.fieldOffers, 1) << "turned: no offer";
    EXPECT_EQ(c->IsStarted(), 1);
    // Actions beyond the table have no handler to run. The value has to stay as it was set, since
    // nothing moves it back into range.
    c->action = 2;
    Hw::cDebugCapture log;
    ObjActionTable<gm017c, gm017c::kActionCount, eActionGuard::kNoGuard>::ResetReports();
    Frame(*c);
    c->action = -1;
    Frame(*c);
    EXPECT_EQ(c->action, -1) << "no clamp";
}

// ---- gm011c and gm012d

TEST_F(Gm01StationTest, TheLiftStandsSevenTimesTOver90AboveHomeWhileItMoves)
{
    auto* made = MakeSmall<gm011c>(gm011c::kId, "other", false);
    ASSERT_NE(made, nullptr);
    // Placed before Init, so that Init takes y = 2 as the home height from which the lift is
    // measured.
    made->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    ASSERT_EQ(made->Init(), 1);
    made->SetAction(cObj::kModeNormal, gm011c::kRaising, 0, 0);
    Frame(*made);
    EXPECT_FLOAT_EQ(made->Position().y, 2.0f) << "t 0";
    // Height is home + 7 * t / 90: t = 30 gives 2 + 2.333 = 4.333 and t = 45 gives 5.5. At t = 89
    // the lift is still raising, and the next frame brings it to 9 and into kUp.
    for (int t : {1, 30, 45, 89}) {
        while (made->liftTimer < static_cast<float>(t))
            Frame(*made);
        SCOPED_TRACE(t);
        EXPECT_NEAR(made->Position().y, 2.0f + 7.0f * static_cast<float>(t) / 90.0f, 1e-4f);
        EXPECT_EQ(made->action, gm011c::kRaising);
    }
    Frame(*made);
    EXPECT_EQ(made->action, gm011c::kUp) << "at 90";
    EXPECT_NEAR(made->Position().y, 9.0f, 1e-4f);
    made->SetAction(cObj::kModeNormal, gm011c::kLowering, 0, 0);
    // The first frame of the lowering stands at t = 0, like that of the raising, so the 45 frames
    // after it lead to t = 45 and half the way down, 5.5.
    Frame(*made);
    for (int i = 0; i < 45; ++i)
        Frame(*made);
    EXPECT_NEAR(made->Position().y, 2.0f + 7.0f * 45.0f / 90.0f, 1e-4f);
    for (int i = 0; i < 45; ++i)
        Frame(*made);
    EXPECT_EQ(made->action, gm011c::kDown);
    EXPECT_FLOAT_EQ(made->Position().y, 2.0f);

    // Outside its five actions nothing runs (no clamp), reported once.
    ObjActionTable<gm011c, gm011c::kActionCount, eActionGuard::kNoGuard>::ResetReports();
    Hw::cDebugCapture log;
    // Neither the home height 2 nor the upper one 9, so any of the lift's states that ran would
    // overwrite it.
    made->Position().y = 5.0f;
    for (int a : {5, -1}) {
        made->SetAction(cObj::kModeNormal, a, 0, 0);
        Frame(*made);
        EXPECT_EQ(made->action, a);
        EXPECT_FLOAT_EQ(made->Position().y, 5.0f);
    }
    // Two different values, 5 and -1, give one line in the log: the report is made once for the
    // table and not once for each value.
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "outside the 5 actions"), 1) << log.Text();
}

TEST_F(Gm01StationTest, TheSocketsOfferTheHandleOnlyEmptyAndTheLiftOnlyUntilTaken)
{
    auto* lift = MakeSmall<gm011c>(gm011c::kId);
    auto* crank = MakeSmall<gm012d>(gm012d::kId);
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(crank, nullptr);
    Frame(*lift);
    Frame(*crank);
    // One offer from each of the two sockets. The count runs on through the test, so a 2 further
    // down means that no new offer was made.
    EXPECT_EQ(player.socketOffers, 2);
    lift->holdState[cHolderObj::kTaken] = 1;
    Frame(*lift);
    EXPECT_EQ(player.socketOffers, 2) << "taken: no prompt";
    auto* held = MakeSmall<gm011c>(gm011c::kId);
    ASSERT_NE(held, nullptr);
    // Another lift stands in for the handle: what matters to the socket is that it holds an
    // object.
    crank->heldObject.Set(held);
    Frame(*crank);
    EXPECT_EQ(player.socketOffers, 2) << "holding: no prompt";
    EXPECT_EQ(crank->IsFinished(), 1);
    // Emptied again, so the block bit is the only thing left that can hold back the offer in the
    // next frame.
    crank->heldObject.Set(nullptr);
    GameFlags::SetBits(2, 0x80000000u);
    Frame(*crank);
    EXPECT_EQ(player.socketOffers, 2) << "the game's block bit";
    GameFlags::ClearBits(2, 0x80000000u);

    EXPECT_EQ(StationGimmicks::IsKeySet(crank), 0);
    // Seating the handle takes a frame: the crank turns the attached state into handleSeated in
    // its update, and the room reads the result from there.
    crank->holdState[cHolderObj::kAttached] = 1;
    Frame(*crank);
    EXPECT_EQ(crank->handleSeated, 1);
    EXPECT_EQ(StationGimmicks::IsKeySet(crank), 1) << "the room reads the crank's word";
}

TEST_F(Gm01StationTest, TheCrankShakesThePadOnFrames61To209OfItsTurnOnly)
{
    Register("gm012d.dat", {Motion("gm012d_000.mot", 240)});
    auto* crank = MakeSmall<gm012d>(gm012d::kId);
    ASSERT_NE(crank, nullptr);
    Frame(*crank);
    crank->SetAction(cObj::kModeNormal, gm012d::kTurn, 0, 0);
    int first = -1, last = -1, count = 0, frames = 0;
    while (crank->action == gm012d::kTurn && frames < 400) {
        Frame(*crank);
        ++frames;
        // The shake flag is read after the update, together with the motion frame which that
        // update reached.
        if (crank->shaking != 0) {
            const int f = static_cast<int>(crank->motion.GetFrame());
            first = first < 0 ? f : first;
            last = f;
            ++count;
        }
    }
    EXPECT_EQ(first, 61);
    EXPECT_EQ(last, 209);
    // 209 - 61 + 1 = 149, so the shake has no gap between its first and last frame.
    EXPECT_EQ(count, 149);
    EXPECT_EQ(crank->action, gm012d::kTurned);
    crank->SetAction(cObj::kModeNormal, 3, 0, 0);
    Frame(*crank);
    // The crank differs here from the lift: an action above its range is sent back to idle instead
    // of being left to stand.
    EXPECT_EQ(crank->action, gm012d::kIdle) << "above 2 goes to 0";
}

// ---- gm018c

struct Gm018cStationTest : Gm01StationTest {
    // The room's pack refers to these bytes, so they are kept in the fixture for as long as the
    // room is loaded.
    fixtures::Bytes roomPack;
    void SetUp() override
    {
        Gm01StationTest::SetUp();
        fixtures::RoomPackSpec spec;
        spec.room = gm018c::kRoom;
        std::vector<fixtures::ScaArea> areas;
        // One trigger area for each of the machine's two flags, at x = 10 * flag. The areas lie
        // apart, so a position inside one turns on that flag alone.
        for (int f : {gm018c::kFlagA, gm018c::kFlagB})
            areas.push_back({static_cast<std::uint16_t>(f), static_cast<std::uint16_t>(f), 0,
                             fixtures::TriggerCylinder(D3DXVECTOR3(10.0f * f, 0, 0), 2, -10, 10)});
        spec.others = {fixtures::RoomMember(gm018c::kRoom, "sca", fixtures::BuildSca(areas))};
        roomPack = fixtures::BuildRoomPack(spec);
        SceneFlagStore::Init(&env.heap);
        cRoomContext context;
        context.roomId = gm018c::kRoom;
        context.pack = cDatPack(roomPack.data(), static_cast<std::uint32_t>(roomPack.size()));
        SceneFlagStore::LoadRoom(context);
        // Starts with both flags clear, which the wait checked at the start of a test depends on.
        At(-1);
    }
    void TearDown() override
    {
        SceneFlagStore::ReleaseRoom(gm018c::kRoom);
        Gm01StationTest::TearDown();
    }
    // Moves the tested position into the flag's area, or for a negative flag to x = -500, outside
    // both. Each call replaces the position before it, so At(kFlagB) also leaves the area of flag
    // A.
    static void At(int flag) { SceneFlagStore::UpdateAt(D3DXVECTOR3(flag < 0 ? -500.0f : 10.0f * flag, 0, 0)); }
};

TEST_F(Gm018cStationTest, TheMachineSoundsAtFrame60OfCycles159AndStopsInItsPoseWhenBothFlagsClear)
{
    Register("gm018c.dat", {Motion("gm018c_000.mot", 100)});
    auto* g = MakeSmall<gm018c>(gm018c::kId);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(g->action, gm018c::kWait);
    At(gm018c::kFlagA);
    ASSERT_EQ(gm018c::FlagsOn(), 1);
    Frame(*g);
    EXPECT_EQ(g->action, gm018c::kRun);
    std::vector<int> soundCycles;
    for (int cycle = 1; cycle <= 9; ++cycle)
        for (int i = 0; i < 100; ++i) {
            // The cycles are counted from the frame after the start, so they are slightly shifted
            // against the motion. The sound at frame 60 is far enough from either end for the
            // cycle number to come out right. It is heard in every fourth cycle: 1, 5 and 9.
            const int before = g->soundsPlayed;
            Frame(*g);
            if (g->soundsPlayed != before)
                soundCycles.push_back(cycle);
        }
    EXPECT_EQ(soundCycles, (std::vector<int>{1, 5, 9}));
    At(gm018c::kFlagB);
    Frame(*g);
    EXPECT_EQ(g->action, gm018c::kRun) << "either flag runs it";
    // The frame that finds both flags clear still advances the motion once before the machine
    // waits, so `stopped` lies beyond `frame`. From the next frame on the pose is held.
    At(-1);
    const float frame = g->motion.GetFrame();
    Frame(*g);
    EXPECT_EQ(g->action, gm018c::kWait) << "in the frame both clear";
    const float stopped = g->motion.GetFrame();
    EXPECT_GT(stopped, frame);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), stopped) << "holding its pose";
}

TEST_F(Gm018cStationTest, ActionsOutsideItsTwoRunNothingAndAreReportedOnce)
{
    auto* g = MakeSmall<gm018c>(gm018c::kId);
    ASSERT_NE(g, nullptr);
    ObjActionTable<gm018c, gm018c::kActionCount, eActionGuard::kNoGuard>::ResetReports();
    Hw::cDebugCapture log;
    for (int a : {2, -1, 2}) {
        g->action = a;
        // With flag A on, a machine in its waiting state would go over to running. An unchanged
        // action therefore shows that no state ran at all.
        At(gm018c::kFlagA);
        Frame(*g);
        EXPECT_EQ(g->action, a);
    }
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "outside the 2 actions"), 1) << log.Text();
}

// ---- gm018d

struct Gm018dStationTest : Gm01StationTest {
    void SetUp() override
    {
        Gm01StationTest::SetUp();
        // This object is made with Make, so its model and textures come from its own named pack,
        // beside the three motions it uses.
        Register("gm018d.dat", {{"gm018d.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes, false},
                                {"gm018d.wtb", "wtb", bank.bytes, false},
                                Motion("gm018d_000.mot", 40),
                                Motion("gm018d_001.mot", 40),
                                Motion("gm018d_002.mot", 40)});
    }
    gm018d* Object()
    {
        auto* g = Make<gm018d>(gm018d::kId);
        if (g == nullptr)
            return nullptr;
        g->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // A failed Init is returned as null, so the callers need just one check. The position is
        // set before Init.
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Gm018dStationTest, ItOffersAt34UnitsOnItsLevelButNotAt36NorPoint3HigherOrLower)
{
    gm018d* g = Object();
    ASSERT_NE(g, nullptr);
    const struct {
        float x, y;
        int offers;
    } rows[] = {{3.4f, 0.0f, 1}, {3.6f, 0.0f, 0}, {3.4f, 0.3f, 0}, {3.4f, -0.3f, 0}, {0.0f, 0.2f, 1}};
    // The rows bracket two limits: the reach lies between 3.4 and 3.6, and the allowed height
    // difference between 0.2 and 0.3, tested both above and below.
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.x << ", " << r.y);
        player.Position() = D3DXVECTOR4(r.x, r.y, 0.0f, 1.0f);
        // The player adds up the offers over all rows, so each row counts just the ones it added.
        const int before = player.machineOffers;
        Frame(*g);
        EXPECT_EQ(player.machineOffers - before, r.offers);
    }
}

TEST_F(Gm018dStationTest, A500HitWhileWaitingLeavesOnePointAndATenFrameShakeAndHitsInHitStopAreNotTaken)
{
    gm018d* g = Object();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ASSERT_NE(g->Volume(), nullptr);
    Strike(*g, g->Volume(), 1, 500);
    // A hit far above the object's hp leaves 1 point and keeps it idle, so hits alone never use it
    // up.
    EXPECT_EQ(g->hp, 1);
    EXPECT_EQ(g->action, gm018d::kIdle);
    EXPECT_FLOAT_EQ(g->shakeCounter, gm018d::kShakeFrames - 1.0f) << "10, one step taken";
    // After the strike 9 shake frames are left, so 12 are enough to bring the counter to 0, where
    // it has to stop.
    for (int i = 0; i < 12; ++i)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->shakeCounter, 0.0f);
    // With a hit stop running, the same strike must not start the shake again: the counter stays
    // at the 0 it has just reached.
    g->hitStopLength = 5.0f;
    Strike(*g, g->Volume(), 1, 500);
    EXPECT_FLOAT_EQ(g->shakeCounter, 0.0f) << "in hit stop: not taken";
}

TEST_F(Gm018dStationTest, WithoutAPlayerTheUseActionsGoToSpentAtOnceAndWithOneTheyLastWhileItUsesIt)
{
    gm018d* g = Object();
    ASSERT_NE(g, nullptr);
    player.usedObject = g;
    // Entering a use empties the hp and turns off the sub collision at once, before any frame has
    // run.
    g->EnterPairedAction(gm018d::kUseA, 0);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->subCollisionOff, 1);
    Frame(*g);
    EXPECT_EQ(g->action, gm018d::kUseA) << "the player uses it";
    g->EnterPairedAction(gm018d::kUseB, 0);
    Frame(*g);
    EXPECT_EQ(g->action, gm018d::kUseB);
    // usedObject still points at the object, so what ends the use is the missing player and not a
    // change in what it uses.
    gPlayer = nullptr;
    Frame(*g);
    EXPECT_EQ(g->action, gm018d::kSpent) << "no player";
    gPlayer = &player;
    gm018d* other = Object();
    ASSERT_NE(other, nullptr);
    // The player is taken away again only after the second object has been made and initialised
    // with it present.
    gPlayer = nullptr;
    other->StartUse();
    Frame(*other);
    EXPECT_EQ(other->action, gm018d::kSpent);
    // The first frame without a player leads to kSpent and the second hides the object. It is then
    // inactive but not retired.
    Frame(*other);
    EXPECT_EQ(other->IsActive(), 0) << "hides at once";
    EXPECT_FALSE(other->IsRetired());
    gPlayer = &player;
}

} // namespace
