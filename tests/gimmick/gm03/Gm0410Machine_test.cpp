// The room-400 machine gm0410: Init's collision parts, the sway after
// 1000 frames (and on values that are not finite), StartTurn once, the
// wheel StopWheel addresses, the event commands through the switch, the
// rise's steps from the root tracks, the turn's cue once at frame 50 and
// its end in the settle, the wheels flung within 25/15/10 units, the
// children disabled together and retired once by Release, each made child
// on its bone with its record; failed children are skipped and logged once.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm04/gm0410.h"
#include "gimmick/gm04/gm0411.h"
#include "gimmick/gm05/gm0621.h"
#include "hit/cHitScr.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// A large machine is built on a generated pack and stepped mostly through PreUpdate, which
// advances its sway, rise, turn and settle and flings nearby wheels. Most tests hang hand-made
// wheels and sources into its child slots, so that each behaviour can be tried without the
// children's packs. A second fixture loads those packs and lets CreateChildren fill the slots
// itself. The child slots are references that read as null after Release.
constexpr int kGm0410Bones = 81, kGm0410Frames = 120;
// Values of the root's height and turn tracks. Spread over the 60 frames of the rise they give 12
// / 60 = 0.2 units and 0.6 / 60 = 0.01 radians a frame.
constexpr float kRootY = 12.0f, kRootTurn = 0.6f;

struct Gm0410MachineTest : SmallGimmickTest {
    // Set only if this fixture's Create succeeded, so that TearDown does not destroy a registry it
    // did not make.
    bool ownsRegistry = false;
    // Holds the pack's bytes for as long as they are registered. The same data pointer is used to
    // remove them, so the buffer must not be changed or resized in between.
    fixtures::Bytes machinePack;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        fixtures::cGimmickPackSpec spec("gm0410", kGm0410Bones);
        spec.motions = {0, 1, 2, 3};
        spec.frames = kGm0410Frames;
        // Six constant tracks on the root, written as bone -1: 0 to 2 are its position and 3 to 5
        // its rotation, each as x, y, z. Only the two y tracks are not zero, so the rise should
        // change just height and turn about y.
        spec.curves = {fixtures::MotConstCurve(-1, 0, 0.0f), fixtures::MotConstCurve(-1, 1, kRootY),
                       fixtures::MotConstCurve(-1, 2, 0.0f), fixtures::MotConstCurve(-1, 3, 0.0f),
                       fixtures::MotConstCurve(-1, 4, kRootTurn), fixtures::MotConstCurve(-1, 5, 0.0f)};
        machinePack = fixtures::GimmickPack(spec);
        ASSERT_EQ(FileRegistry::Add(machinePack.data(), static_cast<std::uint32_t>(machinePack.size()), "gm0410.dat"),
                  1);
    }
    void TearDown() override
    {
        // The pack leaves the registry before the registry itself may be destroyed, and while its
        // bytes still exist.
        FileRegistry::Remove(machinePack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        gm0411::SetPartEffectHook(nullptr);
        SmallGimmickTest::TearDown();
    }
    // Unlike the platform and block helpers, this passes true, so the machine comes back already
    // initialised. It gets the same 81 bones as the pack.
    gm0410* Machine() { return MakeSmall<gm0410>(gm0410::kId, "other", true, {}, "after", kGm0410Bones); }
    // The wheel is offset from the player along x alone, so the distance given is exactly the
    // distance between them.
    gm0411* WheelAt(std::uint32_t id, float distance)
    {
        gm0411* w = MakeSmall<gm0411>(id);
        if (w != nullptr)
            w->centre = D3DXVECTOR4(player.centre.x + distance, player.centre.y, player.centre.z, 1.0f);
        return w;
    }
};

TEST_F(Gm0410MachineTest, InitSwitchesItsCollisionPartsByTheTable)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetHitMesh(), nullptr);
    for (int part = 70; part <= 79; ++part) {
        const bool on = part == 70 || part == 72 || part == 74 || part == 75 || part == 79;
        EXPECT_EQ(g->GetHitMesh()->GroupSet().OwnEnabled(part), on) << part;
    }
    EXPECT_TRUE(g->GetHitMesh()->TestFlags(64));
    EXPECT_EQ(g->action, gm0410::kActionIdle);
    // The main parts go off as a group, and part 75, which Init left on, is not one of them and
    // must stay on.
    g->SetMainCollision(0);
    for (int part : gm0410::kMainParts) {
        EXPECT_FALSE(g->GetHitMesh()->GroupSet().OwnEnabled(part)) << part;
    }
    EXPECT_TRUE(g->GetHitMesh()->GroupSet().OwnEnabled(75));
}

TEST_F(Gm0410MachineTest, TheSwayAfterAThousandFramesIsMinus120Degrees)
{
    const float inf = std::numeric_limits<float>::infinity();
    // An angle that is not finite cannot be wrapped back into range, so it starts again at 0. Very
    // large finite angles are wrapped instead and must end within one full turn.
    for (float bad : {inf, -inf, std::nanf("")}) {
        EXPECT_EQ(gm0410::NextSwayAngle(bad), 0.0f) << bad;
    }
    EXPECT_LE(gm0410::NextSwayAngle(1e30f), 360.0f);
    EXPECT_GE(gm0410::NextSwayAngle(-1e30f), -360.0f);
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 1000; ++i)
        g->PreUpdate();
    EXPECT_NEAR(g->swayAngle, -120.0f, 0.01f);
    // The sway is the sine of the angle, turned into radians, times the amplitude. At -120 degrees
    // that is about -0.866 of it, written to the z rotation.
    EXPECT_NEAR(g->Angles().z, std::sin(-120.0f * 0.017453292f) * gm0410::kSwayAmplitude, 1e-4f);
    // Pausing freezes the angle where it is; it does not return to 0.
    g->SetSwayPaused(1);
    const float a = g->swayAngle;
    g->PreUpdate();
    EXPECT_EQ(g->swayAngle, a);
}

TEST_F(Gm0410MachineTest, EventCommandsReachItThroughTheSwitch)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    // Called through the base class on purpose, since an event knows the machine only as a game
    // object. Values 1 and 0 set and clear a collision flag, and 2 resets the sway and the
    // rotation.
    cGameObj& events = *g;
    events.SetSwitch(1);
    EXPECT_TRUE(g->GetHitMesh()->TestFlags(2));
    events.SetSwitch(0);
    EXPECT_FALSE(g->GetHitMesh()->TestFlags(2));
    // Ten frames of sway and a turned y make sure there is something for the reset to clear.
    for (int i = 0; i < 10; ++i)
        g->PreUpdate();
    g->Angles().y = 0.5f;
    events.SetSwitch(2);
    EXPECT_EQ(g->swayAngle, 0.0f);
    EXPECT_EQ(g->Angles().y, 0.0f);
    EXPECT_EQ(g->Angles().z, 0.0f);
}

TEST_F(Gm0410MachineTest, StopWheelAddressesSetOneCappedAtTheFourth)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    std::vector<gm0411*> wheels;
    for (int i = 0; i < gm0410::kWheels11; ++i) {
        wheels.push_back(MakeSmall<gm0411>(gm0411::kId));
        ASSERT_NE(wheels.back(), nullptr);
        g->wheels11a[i].Set(wheels.back());
    }
    struct Case {
        int n, wheel;
    };
    // Any negative number stops no wheel, down to the smallest int, which is written as a
    // subtraction because its digits do not fit an int as one literal. 7 is capped to index 3, the
    // last of the four.
    for (const Case c : {Case{-1, -1}, Case{-2147483647 - 1, -1}, Case{7, 3}, Case{1, 1}}) {
        // All four wheels are set spinning again before each case, so a wheel stopped by the case
        // before cannot be mistaken for this one's.
        for (gm0411* w : wheels)
            w->SetAction(cObj::kModeNormal, gm0411::kActionSpinA, 0, 0);
        g->StopWheel(c.n);
        for (int i = 0; i < gm0410::kWheels11; ++i) {
            EXPECT_EQ(wheels[i]->action == gm0411::kActionStop, i == c.wheel) << c.n << " wheel " << i;
        }
    }
}

TEST_F(Gm0410MachineTest, StartTurnStartsOnceAndBindsMotion001)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->motion.GetMotion());
    g->StartTurn();
    EXPECT_EQ(g->action, gm0410::kActionTurn);
    EXPECT_TRUE(g->motion.GetMotion()) << "no motion bound: 001 starts";
    g->PreUpdate();
    const int step = g->step;
    // A second call during the turn must not begin it again, which would set the step back.
    g->StartTurn();
    EXPECT_EQ(g->step, step) << "already turning: nothing";
}

TEST_F(Gm0410MachineTest, TheRiseMovesByTheRootTracksOverSixtyFrames)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    const D3DXVECTOR4 start = g->Position();
    g->StartRise();
    // Keeps the sway from adding its own rotation while the rise is measured.
    g->SetSwayPaused(1);
    g->PreUpdate();
    EXPECT_NEAR(g->riseStepPosition.y, kRootY / 60.0f, 1e-5f);
    EXPECT_NEAR(g->riseStepRotation.y, kRootTurn / 60.0f, 1e-5f);
    // Starts at 1 because the PreUpdate above, which worked out the steps, was already the first
    // of the 60 frames.
    for (int i = 1; i < gm0410::kRiseFrames; ++i)
        g->PreUpdate();
    EXPECT_EQ(g->step, 2);
    EXPECT_NEAR(g->Position().y - start.y, kRootY, 1e-3f);
    EXPECT_NEAR(g->Angles().y, kRootTurn, 1e-4f);
    // StartRise leaves a rise under way alone, while ForceRise begins it again from step 0
    // whatever its state.
    g->StartRise();
    EXPECT_EQ(g->step, 2) << "StartRise while rising does nothing";
    g->ForceRise();
    EXPECT_EQ(g->step, 0);
}

TEST_F(Gm0410MachineTest, TheTurnCuesOnceAtFrame50AndEndsInTheSettle)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    gm0621* source = MakeSmall<gm0621>(gm0621::kId);
    ASSERT_NE(source, nullptr);
    g->soundSource.Set(source);
    std::vector<int> cues;
    // Keeps just the cues played on this test's source. The lambda refers to local variables, so
    // the saved observer has to be put back before they go out of scope.
    const SoundSeObserver saved = SoundSetSeObserver([&](const SoundSeCall& c) {
        if (c.kind == SoundSeCall::kPlayOnObject && c.object == source)
            cues.push_back(c.cue);
    });
    g->StartTurn();
    int frames = 0;
    bool halfBeforeCue = false;
    while (g->action == gm0410::kActionTurn && frames < 400) {
        g->PreUpdate();
        ++frames;
        // Remembers whether the flag for frame 100 was ever set while no cue had yet been heard,
        // which would mean that the cue of frame 50 came too late.
        halfBeforeCue = halfBeforeCue || (g->passedFrame100 != 0 && cues.empty());
    }
    EXPECT_EQ(g->action, gm0410::kActionSettleA);
    EXPECT_FALSE(halfBeforeCue);
    EXPECT_EQ(g->IsTurnPastHalf(), 1);
    ASSERT_GE(cues.size(), 1u);
    EXPECT_EQ(cues[0], 0);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), 0), 1) << "the frame-50 cue plays once";
    // This frame is the first of the settle and plays its cue, so it must run before the observer
    // is restored.
    g->PreUpdate();
    SoundSetSeObserver(saved);
    EXPECT_EQ(g->IsSettling(), 1);
    EXPECT_EQ(cues.back(), 1) << "the settle plays cue 1";
}

TEST_F(Gm0410MachineTest, WheelsNearThePlayerAreFlungWithinTheirReach)
{
    struct Case {
        int action;
        float d12, d13;
        bool fling12, fling13;
    };
    // A gm0412 wheel is flung at 24 but not at 26. For a gm0413 wheel the reach depends on the
    // action: 14 is near enough during the rise, yet 11 is too far during the turn. In the idle
    // action nothing is flung, even at a distance of 1.
    for (const Case c : {Case{gm0410::kActionRise, 24.0f, 14.0f, true, true},
                         Case{gm0410::kActionRise, 26.0f, 16.0f, false, false},
                         Case{gm0410::kActionTurn, 24.0f, 11.0f, true, false},
                         Case{gm0410::kActionSettleA, 20.0f, 9.0f, true, true},
                         Case{gm0410::kActionIdle, 1.0f, 1.0f, false, false}}) {
        gm0410* g = Machine();
        ASSERT_NE(g, nullptr);
        gm0411* w12 = WheelAt(gm0411::kIdGm0412, c.d12);
        gm0411* w13 = WheelAt(gm0411::kIdGm0413, c.d13);
        ASSERT_NE(w12, nullptr);
        ASSERT_NE(w13, nullptr);
        g->wheels12[0].Set(w12);
        g->wheels13[0].Set(w13);
        // The action is set directly, so one PreUpdate is enough to judge the reach without
        // playing the earlier phases.
        g->SetAction(cObj::kModeNormal, c.action, 0, 0);
        g->PreUpdate();
        EXPECT_EQ(w12->action == gm0411::kActionFling, c.fling12) << c.action << " " << c.d12;
        EXPECT_EQ(w13->action == gm0411::kActionFling, c.fling13) << c.action << " " << c.d13;
    }
}

TEST_F(Gm0410MachineTest, ChildrenAreDisabledTogetherAndRetiredOnceByRelease)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    gm0411* wheel = MakeSmall<gm0411>(gm0411::kIdGm0412);
    gm0411* wheel11 = MakeSmall<gm0411>(gm0411::kId);
    gm0621* source = MakeSmall<gm0621>(gm0621::kId);
    gm0411* controller = MakeSmall<gm0411>(gm0411::kId);
    ASSERT_TRUE(wheel != nullptr && wheel11 != nullptr && source != nullptr && controller != nullptr);
    // Slots in the middle of the rows are used and the others stay empty, so the calls below must
    // pass over empty references as well.
    g->wheels12[5].Set(wheel);
    g->wheels11b[3].Set(wheel11);
    g->soundSource.Set(source);
    g->controller.Set(controller);
    g->StopAll();
    for (cObj* o : std::initializer_list<cObj*>{g, wheel, wheel11, source}) {
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    }
    EXPECT_EQ(controller->flags.load() & cObj::kFlagDisabled, 0u) << "the controller stays enabled";
    // The argument becomes the state of the disabled flag: 0 clears it and lets the children run
    // again.
    g->SetChildrenEnabled(0);
    EXPECT_EQ(wheel->flags.load() & cObj::kFlagDisabled, 0u);
    // Release takes the controller too, though StopAll passed it by. Afterwards the children are
    // both retired and inactive.
    g->Release();
    for (cObj* o : std::initializer_list<cObj*>{wheel, wheel11, source, controller}) {
        EXPECT_TRUE(o->IsRetired());
        EXPECT_EQ(o->IsActive(), 0);
    }
    EXPECT_EQ(g->wheels12[5].Get(), nullptr);
    EXPECT_EQ(g->controller.Get(), nullptr);
}

// The children's packs as the object file manager loads them.
struct Gm0410ChildrenTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    static constexpr std::uint32_t kIds[] = {gm0410::kId,       gm0410::kIdGm0411, gm0410::kIdGm0412,
                                             gm0410::kIdGm0413, gm0410::kIdGm0414, gm0410::kIdGm0417,
                                             gm0410::kIdGm0418, gm0410::kIdGm0419, gm0410::kIdGm041a,
                                             gm0410::kIdGm041b, gm0410::kIdGm0621};
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        std::vector<test::cObjectPackFiles::cOwnPack> own;
        char tag[8];
        for (std::uint32_t id : kIds) {
            // The low 16 bits of the id give the pack's name, so an id such as 0x50304 becomes
            // gm0304. The mask keeps it to four digits, which with the terminator fit the eight
            // characters of tag.
            std::snprintf(tag, sizeof tag, "gm%04x", id & 0xFFFFu);
            // The machine needs its full skeleton because children hang on bones up to 16; the
            // children themselves manage with two.
            const int bones = id == gm0410::kId ? kGm0410Bones : 2;
            own.push_back({id, fixtures::GimmickPack(fixtures::cGimmickPackSpec(tag, bones))});
        }
        ASSERT_TRUE(packs.Start(kIds, own));
    }
    void TearDown() override
    {
        // Runs before the base TearDown, since the packs use its heap. The controller is in this
        // list though it is not in kIds: it is an object to be stopped, but it has no pack.
        packs.StopAfterObjects({gm0410::kId, gm0410::kIdGm0411, gm0410::kIdGm0412, gm0410::kIdGm0413,
                                gm0410::kIdGm0414, gm0410::kIdGm0417, gm0410::kIdGm0418, gm0410::kIdGm0419,
                                gm0410::kIdGm041a, gm0410::kIdGm041b, gm0410::kIdGm0621, gm0410::kIdController},
                               &env.heap);
        SmallGimmickTest::TearDown();
    }
};

// Each child of its row on its bone (none for gm0419), with the record's
// variant and parameter, the wheels' speed and child index; Release takes
// them all.
TEST_F(Gm0410ChildrenTest, EveryChildHangsOnItsBoneWithItsRecord)
{
    ObjSpawnInfo spawn;
    gm0410* g = ObjLiveAs<gm0410>(ObjManager::Create(gm0410::kId, &spawn, -1));
    ASSERT_NE(g, nullptr);
    g->CreateChildren();
    struct Case {
        cObjRef* slot;
        int bone;
        std::int32_t variant;
        std::uint32_t wordA;
        float speed;
    };
    std::vector<Case> cases;
    // The wheels start at bone 1, and the one at index 2, so on bone 3, is the only one of this
    // row with parameter 1.
    for (int i = 0; i < gm0410::kWheels12; ++i)
        cases.push_back({&g->wheels12[i], 1 + i, 0, i == 2 ? 1u : 0u, 1.5f});
    for (int i = 0; i < gm0410::kWheels13; ++i)
        cases.push_back({&g->wheels13[i], 7 + i, 1, 0, 1.5f});
    for (int i = 0; i < gm0410::kWheels11; ++i) {
        // The two rows of gm0411 wheels share their bones: index 0 of both hangs on bone 11 and
        // index 3 of both on bone 14. The cloths follow on 15 and 16.
        cases.push_back({&g->wheels11a[i], 11 + i, 2, 0, 1.0f});
        cases.push_back({&g->wheels11b[i], 11 + i, 2, 0, 1.0f});
    }
    for (cObjRef* r : {&g->part17, &g->part14, &g->shellCollision, &g->bridge})
        cases.push_back({r, 0, 0, 0, 0.0f});
    cases.push_back({&g->clothA, 15, 0, 0, 0.0f});
    cases.push_back({&g->clothB, 16, 0, 1, 0.0f});
    // Here -1 is this test's mark for a child that must have no attach parent; the bone check is
    // then left out.
    cases.push_back({&g->shell, -1, 0, 0, 0.0f});
    for (const Case& c : cases) {
        auto* child = static_cast<cGameObj*>(c.slot->Get());
        ASSERT_NE(child, nullptr) << "bone " << c.bone;
        EXPECT_EQ(child->GetAttachParent(), c.bone >= 0 ? g : nullptr) << std::hex << child->objId;
        if (c.bone >= 0) {
            EXPECT_EQ(child->attachBone, c.bone) << std::hex << child->objId;
        }
        EXPECT_EQ(child->variant, c.variant) << std::hex << child->objId << " bone " << std::dec << c.bone;
        EXPECT_EQ(child->spawnWordA, c.wordA) << std::hex << child->objId << " bone " << std::dec << c.bone;
        // The cast gives null for children of other classes, so speed and index are compared for
        // wheels alone. The child index is the bone number, not the place in the row.
        if (gm0411* w = ObjLiveAs<gm0411>(child)) {
            EXPECT_EQ(w->speed, c.speed) << "bone " << c.bone;
            EXPECT_EQ(w->childIndex, c.bone);
        }
    }
    ASSERT_NE(g->soundSource.Get(), nullptr);
    // The sound source and the controller stand outside the table, because they are not compared
    // for bone or parameter.
    EXPECT_EQ(g->soundSource.Get()->variant, 76);
    EXPECT_NE(g->controller.Get(), nullptr);
    g->Release();
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot->Get(), nullptr);
    }
}

TEST_F(Gm0410MachineTest, ChildrenThatCannotBeMadeAreSkippedAndLoggedOnce)
{
    gm0410* g = Machine();
    ASSERT_NE(g, nullptr);
    small_gimmick::cDebugLines lines;
    // This fixture registers the machine's pack alone, so the children that need a pack of their
    // own cannot be made.
    g->CreateChildren();
    // Set even though most children failed: it records that the creation was run, not that it
    // succeeded.
    EXPECT_EQ(g->childrenCreated, 1);
    EXPECT_EQ(lines.Count("[gm0410] child"), 1);
    cObj* controller = g->controller.Get();
    ASSERT_NE(controller, nullptr) << "the controller needs no pack";
    EXPECT_EQ(g->wheels12[0].Get(), nullptr);
    g->Angles().y = 0.25f;
    g->SetDrawLayer(9);
    // One PreUpdate hands the machine's rotation and draw layer on to the controller, and must
    // also cope with the slots left empty.
    g->PreUpdate();
    EXPECT_FLOAT_EQ(controller->Angles().y, 0.25f) << "it takes the machine's rotation";
    EXPECT_EQ(controller->GetDrawLayer(), 9) << "and its draw layer";
    // Release works on the partly filled machine as well: it retires the controller and passes
    // over the empty slots.
    g->Release();
    EXPECT_TRUE(controller->IsRetired());
    EXPECT_EQ(g->controller.Get(), nullptr);
}

} // namespace
