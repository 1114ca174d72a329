// The actor unit inside a Module: binding, spawning and restoring by the
// event's kind and option bits, the cut drive (show and hide, root
// placement, teleport resets, loop frames, motion patches, colour curves,
// the type-5 turn) and the requests by actor number.

#include "ActorFixture.h"

#include "event/units/EventActorIds.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "event/EventWrappers.h"

#include <algorithm>

using namespace actortest;
using namespace eventtest;

namespace {

fixtures::EventSpec OneCut(std::uint16_t length, std::vector<fixtures::EventActorSpec> actors)
{
    fixtures::EventSpec spec = CutsOfLength({length});
    spec.hasActors = true;
    spec.actors = std::move(actors);
    return spec;
}

TEST_F(ActorTest, AForegroundEventWithoutThePlayerActorDisablesItUntilTheEnd)
{
    cActorProbe* bystander = Make(kOther);
    Play(OneCut(10, {Actor(kProp)}));
    EXPECT_TRUE(player->Disabled());
    EXPECT_TRUE(bystander->Disabled());
    EXPECT_NE(module.Obj().GetFlags() & ObjUnit::kPlayerDisabled, 0u);
    PlayToEnd();
    EXPECT_FALSE(player->Disabled());
    EXPECT_FALSE(bystander->Disabled());
}

TEST_F(ActorTest, ABackgroundEventLeavesTheObjectsAndThePlayerAlone)
{
    cActorProbe* bystander = Make(kOther);
    player->Position() = D3DXVECTOR4(3, 0, 4, 1);
    Play(OneCut(10, {Actor(0x10000)}), 0, 1, true);
    EXPECT_FALSE(player->Disabled());
    EXPECT_FALSE(bystander->Disabled());
    const EventActor& a = ActorOf(module, 0);
    EXPECT_NE(a.flags & EventActor::kLeftAlone, 0u);
    EXPECT_EQ(player->begins, 0); // no event notice in the background
    EXPECT_FALSE(player->IsMode(cObj::kModeEvent));
    player->Position() = D3DXVECTOR4(9, 0, 9, 1);
    PlayToEnd();
    EXPECT_TRUE(services.warps.empty()); // never moved back
    EXPECT_EQ(player->Position().x, 9.0f);
}

TEST_F(ActorTest, BindingReadsTheRecordAndSpawnsWhatIsMissing)
{
    fixtures::EventActorSpec prop = Actor(kProp, 2);
    prop.scale = 0.0f;
    Play(OneCut(10, {Actor(0x10000), prop}));
    ASSERT_EQ(module.Obj().GetActorCount(), 2);
    const EventActor& p = ActorOf(module, 0);
    EXPECT_EQ(p.GetObject(), player);
    EXPECT_EQ(player->begins, 1);
    EXPECT_TRUE(player->IsMode(cObj::kModeEvent));
    EXPECT_NE(player->flags.load() & EventActorIds::kObjInEvent, 0u);
    const EventActor& s = ActorOf(module, 1);
    EXPECT_EQ(s.scale, 1.0f); // 0.0 reads as 1.0
    EXPECT_EQ(s.subIndex, 2);
    ASSERT_NE(s.GetObject(), nullptr);
    EXPECT_NE(s.flags & EventActor::kSpawned, 0u);
    cGameObj* spawned = s.GetObject();
    EXPECT_EQ(module.FindActor(kProp, 2), spawned);
    PlayToEnd();
    EXPECT_TRUE(spawned->IsRetired()); // spawned for the event, retired after it
    EXPECT_EQ(player->ends, 1);
    EXPECT_EQ(player->releases, 1);
    EXPECT_FALSE(player->IsMode(cObj::kModeEvent));
    EXPECT_EQ(player->flags.load() & EventActorIds::kObjInEvent, 0u);
}

TEST_F(ActorTest, ARetiredObjectReadsAsNoActor)
{
    Play(OneCut(30, {Actor(kProp)}));
    cGameObj* o = ActorOf(module, 0).GetObject();
    ASSERT_NE(o, nullptr);
    o->Retire();
    EXPECT_EQ(module.FindActor(kProp, 0), nullptr);
    Frame();
    EXPECT_EQ(ActorOf(module, 0).GetObject(), nullptr);
    PlayToEnd();
}

TEST_F(ActorTest, ReplacementAndSubstitutionRows)
{
    // Event 2 keeps em0000 index 0 with spawn words 4 and 4; event 0x61
    // gives em0200 index 0 as em020d.
    struct Case {
        int event;
        std::int32_t id;
        std::int32_t objectId;
        int wordA;
    };
    for (const Case& c : {Case{2, 0x20000, 0x20000, 4}, Case{0x61, 0x20200, 0x2020d, 0}, Case{1, 0x20200, 0x20200, 0}}) {
        SCOPED_TRACE(c.event);
        Play(OneCut(10, {Actor(c.id)}), 0, c.event);
        const EventActor& a = ActorOf(module, 0);
        EXPECT_EQ(a.dataId, c.id);
        EXPECT_EQ(a.objectId, c.objectId);
        EXPECT_EQ(a.spawnWordA, c.wordA);
        module.Stop();
    }
    // The default substitution list binds 0x10011 to the player's costume
    // part (a part of actor 0x10000).
    cActorProbe* part = Make(kOther);
    services.part = part;
    Play(OneCut(10, {Actor(0x10000), Actor(0x10011)}));
    EXPECT_EQ(ActorOf(module, 1).GetObject(), part);
    EXPECT_EQ(services.lastMember, kMemberCostumePart);
    EXPECT_EQ(ActorOf(module, 1).flags & EventActor::kSpawned, 0u);
}

// The player given back at End by the option bits 0x1, 0x2, 0x4 and 0x20.
TEST_F(ActorTest, RestoreByOptionBits)
{
    struct Case {
        std::uint32_t options;
        std::size_t warps;
        float x; // where the player ends
    };
    const Case cases[] = {
        {0x0, 1, 1.0f},  // back to where it stood
        {0x1, 1, 7.0f},  // stays where the event left it
        {0x2, 0, 7.0f},  // not touched
        {0x4, 1, 1.0f},  // the camera is left; the player as without it
        {0x21, 1, 7.0f}, // stays, bone 0's yaw folded in (none here)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        services.warps.clear();
        player->Position() = D3DXVECTOR4(1, 0, 0, 1);
        fixtures::EventSpec spec = OneCut(10, {Actor(0x10000)});
        spec.settings.options = c.options;
        spec.actors[0].cuts = {{Take(RootMotion(10, 7.0f, 0.0f))}};
        CameraManager::MainCamera().SetControlMode(cCamera::kModeFollow);
        Play(spec);
        EXPECT_EQ(player->Position().x, 7.0f); // the cut motion places it
        PlayToEnd();
        EXPECT_EQ(services.warps.size(), c.warps);
        EXPECT_EQ(player->Position().x, c.x);
        module.Stop();
    }
}

TEST_F(ActorTest, AnActorWithoutATakeIsHiddenAndShownWithOneTeleportReset)
{
    fixtures::EventSpec spec = CutsOfLength({10, 10});
    spec.hasActors = true;
    spec.actors = {Actor(kProp)};
    spec.actors[0].cuts = {{}, {Take(RootMotion(20, 2.0f, 3.0f))}};
    Play(spec);
    module.PostObjectUnits();
    module.LateUpdateUnits();
    auto* prop = static_cast<cActorProbe*>(ActorOf(module, 0).GetObject());
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->Disabled()); // nothing to do in cut 0
    EXPECT_NE(ActorOf(module, 0).flags & EventActor::kIdle, 0u);
    const int startHides = prop->hides; // the very start resets once
    EXPECT_EQ(startHides, 1);
    PlayTo(0, 9.0f);
    EXPECT_EQ(prop->hides, startHides);
    PlayTo(1, 0.0f);
    EXPECT_FALSE(prop->Disabled());
    EXPECT_EQ(prop->hides, startHides + 1);
    EXPECT_EQ(prop->Position().x, 2.0f);
    EXPECT_EQ(prop->Position().z, 3.0f);
    PlayTo(1, 5.0f);
    EXPECT_EQ(prop->hides, startHides + 1);
}

TEST_F(ActorTest, AHeldActorHiddenByItsCutStaysHidden)
{
    fixtures::EventSpec spec = CutsOfLength({10, 10});
    spec.hasActors = true;
    spec.actors = {Actor(kProp)};
    spec.actors[0].cuts = {{Take(RootMotion(20, 0, 0))}, {}};
    Play(spec);
    auto* prop = static_cast<cActorProbe*>(ActorOf(module, 0).GetObject());
    ASSERT_FALSE(prop->Disabled());
    module.Obj().SetActorHeld(0, 1);
    EXPECT_TRUE(prop->Disabled());
    PlayTo(1, 1.0f); // the cut hides it too
    module.Obj().SetActorHeld(0, 0);
    EXPECT_TRUE(prop->Disabled());
    EXPECT_EQ(ActorOf(module, 0).flags & EventActor::kHeld, 0u);
}

TEST_F(ActorTest, AMotionOfNoFramesInALoopCutPlaysUnwrapped)
{
    fixtures::EventSpec spec = OneCut(30, {Actor(kProp)});
    spec.actors[0].cuts = {{Take(Motion(0), 0x2)}};
    Play(spec);
    PlayTo(0, 12.0f);
    const EventBlock b = data.GetActorTable()->GetCutMotion(0, 0, 0);
    const MotFile m = MotFile::Make(b.data, b.size);
    EXPECT_EQ(ActorOf(module, 0).GetCutFrame(m), 12.0f);
    fixtures::EventSpec looped = OneCut(30, {Actor(kProp)});
    looped.actors[0].cuts = {{Take(Motion(5), 0x2)}};
    module.Stop();
    Play(looped);
    PlayTo(0, 12.0f);
    const EventBlock l = data.GetActorTable()->GetCutMotion(0, 0, 0);
    EXPECT_EQ(ActorOf(module, 0).GetCutFrame(MotFile::Make(l.data, l.size)), 2.0f);
}

// The es007f bone move patches the curves in the block once, however often
// a cut is entered and whichever actor or Module plays it; the block read
// again is patched afresh.
TEST_F(ActorTest, MotionPatchesAreMadeOncePerMotion)
{
    fixtures::MotSpec spec;
    spec.frameCount = 10;
    spec.curves = {fixtures::MotConstCurve(-1, 0, 1.0f), fixtures::MotConstCurve(7, 0, 2.0f),
                   fixtures::MotConstCurve(15, 0, 3.0f)};
    Bytes motion = fixtures::WriteMot(spec);
    // What follows the motion in its block is not its own: 12 bytes that
    // read as a curve of bone 3.
    const std::size_t own = motion.size();
    motion.insert(motion.end(), {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Bytes original = motion;
    const MotFile m = MotFile::Make(motion.data(), motion.size());
    Play(OneCut(10, {Actor(kProp)}));
    auto patch = [&](EventActor& a) {
        a.dataId = EventActorIds::kPivotData;
        a.objectId = EventActorIds::kPivotObject;
        a.PatchCutMotion(m);
    };
    patch(ActorOf(module, 0));
    ASSERT_EQ(MotCurveBone(m.Record(0)), -1);
    EXPECT_EQ(MotCurveChannel(m.Record(1)), 14); // bone 7: not evaluated
    EXPECT_EQ(MotCurveBone(m.Record(2)), 7);     // bone 15 moved to 7
    EXPECT_TRUE(std::equal(motion.begin() + own, motion.end(), original.begin() + own)) << "past the end record";
    const Bytes once = motion;
    patch(ActorOf(module, 0)); // the cut entered again
    Module second;
    second.Attach(&eventPlayer);
    patch(second.Obj().Actor(0)); // another Module on the slot
    EXPECT_EQ(motion, once);
    MotionPatchTable::ForgetRange(motion.data(), motion.size());
    motion = original;
    patch(ActorOf(module, 0));
    EXPECT_EQ(motion, once);
}

TEST_F(ActorTest, AJumpBackDoesNotPatchThePlayerMotionAgain)
{
    services.costume = 5; // bone 149 is not evaluated
    fixtures::MotSpec mot;
    mot.frameCount = 10;
    mot.curves = {fixtures::MotConstCurve(149, 3, 1.0f)};
    fixtures::EventSpec spec = CutsOfLength({10, 10});
    spec.hasActors = true;
    spec.actors = {Actor(0x10000)};
    spec.actors[0].cuts = {{Take(fixtures::WriteMot(mot))}, {Take(Motion(10))}};
    Play(spec);
    const EventBlock b = data.GetActorTable()->GetCutMotion(0, 0, 0);
    const MotFile m = MotFile::Make(b.data, b.size);
    EXPECT_EQ(MotCurveChannel(m.Record(0)), 14);
    EXPECT_EQ(MotionPatchTable::IsPatched(m.Data()), 1);
    const_cast<std::uint8_t*>(m.Record(0))[2] = 5; // a second patch would show
    PlayTo(1, 2.0f);
    module.Env().RequestJumpToCut(0);
    Frame();
    Frame();
    EXPECT_EQ(module.Env().GetCut(), 0);
    EXPECT_EQ(MotCurveChannel(m.Record(0)), 5);
}

TEST_F(ActorTest, ATypeFiveCutTurnsThePlayerAtFrameZero)
{
    fixtures::EventSpec spec = CutsOfLength({10});
    fixtures::EventCameraEntry orbit;
    orbit.type = 5;
    orbit.length = 10;
    orbit.points = {0, 0, 5};
    spec.cutSet.cells[0][0] = {orbit};
    spec.hasActors = true;
    spec.actors = {Actor(0x10000)};
    player->Position() = D3DXVECTOR4(0, 0, 0, 1);
    player->centre = D3DXVECTOR4(0, 0, 0, 1);
    Play(spec);
    ASSERT_EQ(services.warps.size(), 1u);
    EXPECT_EQ(services.warps[0].angles.y, data.GetCutSet()->GetYawToCutPoint(0));
    EXPECT_NE(module.Obj().GetFlags() & ObjUnit::kHandWeaponsOff, 0u);
    PlayTo(0, 4.0f);
    EXPECT_EQ(services.warps.size(), 1u); // only at frame 0
}

TEST_F(ActorTest, RequestsByActorNumber)
{
    cActorProbe* held = Make(kOther);
    services.part = held;
    Play(OneCut(10, {Actor(kProp)}));
    ObjUnit& obj = module.Obj();
    for (int part : {0x30109, 0x30150}) {
        services.lastMember = -1;
        EXPECT_EQ(obj.GetActorPart(part, 0, 0), held);
        EXPECT_EQ(services.lastMember, kMemberHeldWeapon);
    }
    EXPECT_EQ(obj.GetActorPart(0x12345, 0, 0), nullptr);
    // Bad actor numbers: neutral answers.
    EXPECT_EQ(obj.GetActorObject(1), nullptr);
    EXPECT_EQ(obj.GetActorObject(-1), nullptr);
    EXPECT_EQ(obj.GetActorFrame(5), -1.0f);
    EXPECT_EQ(obj.IsActorMotionMissing(64), -1);
    obj.SetActorHeld(7, 1); // nothing happens
    EXPECT_EQ(obj.FindActor(kProp, 1), nullptr);
}

// The wrapper's placement of every record is the bound actors' saved
// placement, where a move record of position mode 5 puts them back.
TEST_F(ActorTest, ModulePositionsAreTheActorsSavedPlacements)
{
    Play(OneCut(30, {Actor(kProp), Actor(kOther)}));
    const float at[4] = {1.0f, 2.0f, 3.0f, 1.0f};
    SetEventModulePositions(module, at);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(ActorOf(module, n).savedPosition, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
    module.Obj().RestoreActorPlacement(1);
    EXPECT_EQ(ActorOf(module, 1).GetObject()->Position().y, 2.0f);
}

TEST_F(ActorTest, ClothResetsReachTheActorsCloth)
{
    cCloth cloth;
    services.cloth = &cloth;
    services.clothParts = 20;
    Play(OneCut(10, {Actor(kProp), Actor(0x10000)}));
    ObjUnit& obj = module.Obj();
    cloth.followStrength = 0.5f;
    cloth.forceLinks = 3;
    obj.RequestClothReset(0, ObjUnit::kClothFollow | ObjUnit::kClothLink);
    EXPECT_NE(ActorOf(module, 0).GetObject()->flags.load() & EventActorIds::kObjClothFollow, 0u);
    EXPECT_EQ(cloth.followStrength, 0.5f); // pending until applied
    obj.ApplyClothReset(0);
    EXPECT_EQ(cloth.followStrength, 0.0f); // any type other than the player's and its part
    EXPECT_EQ(cloth.forceLinks, 0u);
    EXPECT_EQ(ActorOf(module, 0).clothRequests, 0u);
    // The player's parts 10-13 follow at 0.002; a request made late is
    // carried out at the release.
    services.clothParts = 11;
    obj.RequestClothReset(1, ObjUnit::kClothFollow);
    PlayToEnd();
    EXPECT_FLOAT_EQ(cloth.followStrength, 0.002f);
}

TEST_F(ActorTest, ASoftEventSpawnsAtItsScaleAndRetiresWhatItSpawned)
{
    fixtures::EventActorSpec spawned = Actor(kProp);
    spawned.type = 3; // lookup kind: spawned
    spawned.scale = 2.0f;
    fixtures::EventActorSpec missing = Actor(kOther);
    missing.type = 2; // a part of an owner the event does not have
    missing.ownerId = 0x12345;
    fixtures::EventSpec spec = OneCut(10, {Actor(0x10000), spawned, missing});
    Play(spec, 1, 0);
    EXPECT_EQ(ActorOf(module, 0).GetObject(), player);
    cGameObj* o = ActorOf(module, 1).GetObject();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Scale().x, 2.0f);
    EXPECT_EQ(ActorOf(module, 2).GetObject(), nullptr);
    EXPECT_FALSE(player->IsMode(cObj::kModeEvent)); // a soft event borrows the player as it is
    PlayToEnd();
    EXPECT_TRUE(o->IsRetired());
    EXPECT_FALSE(player->Disabled());
}

// Objects with a model: three meshes and bones 0-2.
class ActorColourTest : public ActorTest {
protected:
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;

    void SetUp() override
    {
        ActorTest::SetUp();
        fixtures::WmbModel m = model_test::BoneChainModel({0, 1, 2}, 1);
        m.meshes.push_back(m.meshes[0]);
        m.meshes.push_back(m.meshes[0]);
        wmb = fixtures::WriteWmb(m);
    }
    cActorProbe* Meshed()
    {
        cActorProbe* p = Make(kOther);
        p->buildContext = &ObjManager::BuildContext();
        EXPECT_NE(p->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 0);
        return p;
    }
};

// Option 0x40 turns the default meshes of a soft event's actors on (0x10
// and 0x20 of every mesh); the release gives the meshes back as they were.
TEST_F(ActorColourTest, DefaultMeshesOfASoftEventByOption40)
{
    cActorProbe* p = Meshed();
    SceneManager::SetPlayerObject(p);
    for (int i = 0; i < 3; ++i)
        p->GetMesh(i)->SetFlags(0x30, 0);
    p->GetMesh(1)->SetFlags(0x10, 1);
    for (std::uint32_t options : {0x0u, 0x40u}) {
        SCOPED_TRACE(options);
        fixtures::EventSpec spec = OneCut(10, {Actor(0x10000)});
        spec.settings.options = options;
        Play(spec, 1, 0);
        const std::uint32_t on = options != 0 ? 0x30u : 0u;
        EXPECT_EQ(p->GetMesh(0)->GetFlags() & 0x30u, on);
        EXPECT_EQ(p->GetMesh(2)->GetFlags() & 0x30u, on);
        PlayToEnd();
        EXPECT_EQ(p->GetMesh(0)->GetFlags() & 0x30u, 0u);
        EXPECT_EQ(p->GetMesh(1)->GetFlags() & 0x30u, 0x10u);
        module.Stop();
    }
}

// Options 0x1 with 0x20: the player stays, bone 0's yaw folded into its own.
TEST_F(ActorColourTest, TheStayingPlayerTakesBoneZerosYaw)
{
    cActorProbe* p = Meshed();
    SceneManager::SetPlayerObject(p);
    fixtures::EventSpec spec = OneCut(10, {Actor(0x10000)});
    spec.settings.options = 0x21;
    Play(spec);
    p->Angles().y = 0.25f;
    p->GetBone(0)->rotation.y = 0.5f;
    PlayToEnd();
    ASSERT_EQ(services.warps.size(), 1u);
    EXPECT_FLOAT_EQ(services.warps[0].angles.y, 0.75f);
    EXPECT_EQ(p->GetBone(0)->rotation.y, 0.0f);
}

// A colour set of per-mesh records leaves the other meshes white; leading
// bone -1 records colour every mesh first.
TEST_F(ActorColourTest, ColourCurvesActPerMesh)
{
    cActorProbe* p = Meshed();
    ASSERT_EQ(p->GetMeshCount(), 3);
    // No spawn: the substitution list has no row for kOther, so bind a
    // placed probe through the player slot instead.
    SceneManager::SetPlayerObject(p);
    fixtures::MotSpec colours;
    colours.frameCount = 10;
    colours.curves = {fixtures::MotConstCurve(1, 0, 0.0f), fixtures::MotConstCurve(9, 1, 0.0f)};
    fixtures::EventSpec spec = OneCut(10, {Actor(0x10000)});
    spec.actors[0].cuts = {{Take(Motion(10), 0, fixtures::WriteMot(colours))}};
    Play(spec);
    module.LateUpdateUnits();
    EXPECT_EQ(p->GetMesh(0)->GetColorPacked(), 0xffffffffu);
    EXPECT_EQ(p->GetMesh(1)->GetColorPacked(), 0xff00ffffu); // red off
    EXPECT_EQ(p->GetMesh(2)->GetColorPacked(), 0xffffffffu); // mesh 9 is not there
    module.Stop();
    fixtures::MotSpec all;
    all.frameCount = 10;
    all.curves = {fixtures::MotConstCurve(-1, 7, 0.5f), fixtures::MotConstCurve(2, 2, 0.0f)};
    spec.actors[0].cuts = {{Take(Motion(10), 0, fixtures::WriteMot(all))}};
    Play(spec);
    module.LateUpdateUnits();
    EXPECT_EQ(p->GetMesh(0)->GetColorPacked(), 0x7fffffffu);
    EXPECT_EQ(p->GetMesh(2)->GetColorPacked(), 0x7fffff00u);
    PlayToEnd();
    EXPECT_EQ(p->GetMesh(2)->GetColorPacked(), 0xffffffffu); // given back white
}

} // namespace
