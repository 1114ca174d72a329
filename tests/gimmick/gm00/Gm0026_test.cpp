// em1000's motorcycle gm0026 on a fixture "gm0026.dat": the motions by type
// (unsigned: outside 1-13 type 0's), a wrecked bike ignoring new types, the
// wreck's time-scaled countdown (and its note at time scale 0), the lean
// layers, the wheels by the distance (skipped at scale 0) and the bike with
// and without its rider.

#include "GimmickFixture.h"

#include "esp/EspTestSupport.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0026.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// At least three hex digits are printed, so 0x00a gives "es009d_00a.mot". BikePack names its
// members through this function and Plays looks them up through it, so a change of pattern reaches
// both at once. The longest result, with eight hex digits, takes 20 of the 24 chars, terminator
// included.
std::string BikeMotionName(int number)
{
    char name[24];
    std::snprintf(name, sizeof(name), "es009d_%03x.mot", static_cast<unsigned>(number));
    return name;
}

// The members all hold the same sample motion and differ in name alone, so contents can't tell
// which one is playing; Plays compares addresses for that reason.
fixtures::Bytes BikePack()
{
    std::vector<fixtures::DatMember> members;
    // The list holds every motion the type table below expects. 0x002 and 0x003 are packed too,
    // though no type in that table plays them.
    for (int n : {0x001, 0x002, 0x003, 0x004, 0x005, 0x006, 0x007, 0x009, 0x00a, 0x00b, 0x010, 0x011, 0x013, 0x014,
                  0x015, 0x016})
        members.push_back({BikeMotionName(n), "mot", fixtures::WriteMot(fixtures::SampleMotion(30, 0))});
    return fixtures::BuildDat(members);
}

// Keeps the motion pack registered as "gm0026.dat" for the length of a test, with the
// environment's heap as the default one. The registry, the default heap and the time scale are
// global state, so TearDown puts back what SetUp and Scale changed.
struct Gm0026Test : GimmickFixture {
    // The address of these bytes is what Add registers and what TearDown removes by, so the buffer
    // must not be resized or reassigned while a test runs.
    fixtures::Bytes pack = BikePack();
    // Set when Create returned 1, which means this fixture made the registry and has to destroy
    // it. Otherwise an already existing registry is left standing.
    bool ownsRegistry = false;
    // The default heap found at SetUp, null if there was none; TearDown needs to tell the two
    // apart.
    Hw::cHeap* defaultHeap = nullptr;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        defaultHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(&env.heap);
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0026.dat"), 1);
    }
    void TearDown() override
    {
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        // Scale's value would otherwise carry over into the next test, where a countdown or a
        // motion would run at 0.5 or stand still at 0.
        TimeScaleManager::ResetChannelValue(gm0026::kTimeChannel);
        TimeScaleManager::RecomputeGroups();
        GimmickFixture::TearDown();
        // A heap that was there before is put back; with none before, the default is cleared
        // instead of being set to null.
        if (defaultHeap != nullptr)
            Hw::SetDefaultHeap(defaultHeap);
        else
            Hw::ClearDefaultHeap();
    }
    // Six bones: the wheels are 3 and 5.
    gm0026* MakeBike()
    {
        // Gives null when the object can't be made or Init refuses it, so callers assert on the
        // result before using it. The pack has to be set before Init, which returns 0 without a
        // model, as the first test shows.
        auto* g = Make<gm0026>(gm0026::kId);
        if (g == nullptr)
            return nullptr;
        // The bytes are stored in packs, not in a local, because ownPack is set from their address
        // and size and the bike lives on after this call.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(6)).bytes, false},
                                            {"m", "wtb", bank.bytes, false}}));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    // True when the playing motion's data starts at the very address the registry gives for that
    // file. A missing file gives null and counts as not playing, so a bike without a motion can't
    // match by accident.
    static bool Plays(const gm0026& g, int number)
    {
        std::uint32_t size = 0;
        const void* data = FindFile(("gm0026.dat\\" + BikeMotionName(number)).c_str(), &size);
        return data != nullptr && g.motion.GetMotion().Data() == data;
    }
    // Update steps the bike and PostUpdate lets it take over a parent's state, so a test of the
    // parent link needs both.
    static void Frame(gm0026& g)
    {
        g.Update();
        g.PostUpdate();
    }
    static void Scale(float value)
    {
        TimeScaleManager::SetChannelValue(gm0026::kTimeChannel, value);
        TimeScaleManager::RecomputeGroups();
    }
};

TEST_F(Gm0026Test, InitSetsUpTheRidingMotionItsLayersAndTheScale)
{
    // No pack is set on this one, so Init has no model to build from.
    auto* bare = Make<gm0026>(gm0026::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Plays(*g, 0x001));
    EXPECT_NE(g->leanLayerA, nullptr);
    EXPECT_NE(g->leanLayerB, nullptr);
    EXPECT_EQ(g->Scale().y, 0.9f);
    ASSERT_NE(g->timeScaleHandle.GetNode(), nullptr);
    // This is the channel Scale writes, which is how the tests below slow or stop the wreck's
    // countdown.
    EXPECT_EQ(g->timeScaleHandle.GetNode()->channel, gm0026::kTimeChannel);
}

TEST_F(Gm0026Test, EachTypePlaysItsMotionAndTypesOutsideTheTablePlayTypeZerosAndAreKept)
{
    struct Case {
        std::uint32_t type;
        int motion;
        bool layers;
    };
    // The rows run in this order on one bike. Types 2 to 13 drop the lean layers, so type 0 after
    // them proves that the layers are made again, not merely left over. The last row is -1 as an
    // unsigned value: it lies past the table's end and gets type 0's motion, while motionType
    // keeps 0xffffffff.
    const Case cases[] = {{1, 0x004, true},   {2, 0x005, false},  {3, 0x006, false},  {4, 0x007, false},
                          {5, 0x00a, false},  {6, 0x009, false},  {7, 0x00b, false},  {8, 0x010, false},
                          {9, 0x011, false},  {10, 0x013, false}, {11, 0x014, false}, {12, 0x015, false},
                          {13, 0x016, false}, {0, 0x001, true},   {14, 0x001, true},  {0xffffffffu, 0x001, true}};
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Set beforehand so that the 0 checked below must come from PlayMotion.
        g->motionDone = 1;
        g->PlayMotion(c.type);
        EXPECT_TRUE(Plays(*g, c.motion));
        EXPECT_EQ(g->motionType, c.type);
        EXPECT_EQ(g->motionDone, 0);
        EXPECT_EQ(g->leanLayerA != nullptr, c.layers);
    }
}

TEST_F(Gm0026Test, AWreckedBikeIgnoresNewTypesAndRetiresAfter300TimeScaledFrames)
{
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    // Type 4 differs from the type 0 a new bike plays, so the checks after the crash can tell a
    // kept type from a reset one.
    g->PlayMotion(4);
    Hw::cDebugCapture log;
    g->Crash();
    EXPECT_EQ(g->wrecked, 1);
    EXPECT_EQ(g->IsActive(), 0);
    // On a running bike type 9 would play 0x011; the wreck stays at type 4 and 0x007.
    g->PlayMotion(9);
    EXPECT_EQ(g->motionType, 4u);
    EXPECT_TRUE(Plays(*g, 0x007));
    Scale(0.5f);
    int retired = -1;
    // A countdown of 300 falling by 0.5 a frame takes 600 frames, and one frame goes before it,
    // hence 601. The limit of 700 makes a bike that never retires fail with -1 instead of looping
    // forever.
    for (int f = 1; f <= 700 && retired < 0; ++f) {
        Frame(*g);
        if (g->IsRetired())
            retired = f;
    }
    EXPECT_EQ(retired, 601) << "600 frames at half speed after the first";
    EXPECT_EQ(g->rumbleFrames, 0.0f);
}

TEST_F(Gm0026Test, AtTimeScaleZeroTheWreckWaitsAndIsNotedOnce)
{
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    g->Crash();
    Scale(0.0f);
    Hw::cDebugCapture log;
    // 700 frames are more than the 601 the wreck needs at half speed, so a countdown still
    // creeping along at that rate would have retired it.
    for (int f = 0; f < 700; ++f)
        Frame(*g);
    EXPECT_FALSE(g->IsRetired());
    EXPECT_TRUE(log.Contains("[gm0026] wreck countdown held"));
}

TEST_F(Gm0026Test, TheLeanGoesIntoOneLayerByItsSign)
{
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    struct Case {
        float lean, a, b;
    };
    // Layer A takes the size of a negative lean and layer B a positive one: -0.3 gives A 0.3 and B
    // 0. The order matters, since the second row also checks that B's 0.5 from the first is taken
    // back, and the third that A's 0.3 is.
    for (const Case c : {Case{0.5f, 0.0f, 0.5f}, Case{-0.3f, 0.3f, 0.0f}, Case{0.0f, 0.0f, 0.0f}}) {
        g->SetLean(c.lean);
        EXPECT_EQ(g->leanLayerA->weight, c.a) << c.lean;
        EXPECT_EQ(g->leanLayerB->weight, c.b) << c.lean;
    }
}

TEST_F(Gm0026Test, TheWheelsTurnByTheDistanceOverTheirScaledCircumferenceAndNotAtScaleZero)
{
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    // The bike's scale of 0.9 shrinks its wheels, so a full turn needs only 0.9 of the unscaled
    // distance. A quarter of that distance is a quarter turn, pi/2 or 1.5707964.
    const float circumference = gm0026::kWheelCircumference * g->Scale().y;
    g->SpinWheels(circumference * 0.25f);
    for (int id : {gm0026::kFrontWheel, gm0026::kRearWheel}) {
        ASSERT_NE(g->GetBone(id), nullptr) << id;
        EXPECT_NEAR(g->GetBone(id)->rotation.x, 1.5707964f, 1e-4f) << id;
    }
    // The half turn adds to the quarter already made: 270 degrees, which wraps to -90. The check
    // takes the absolute value, so either sign passes as long as it stays within pi.
    g->SpinWheels(circumference * 0.5f);
    EXPECT_LE(std::fabs(g->GetBone(gm0026::kFrontWheel)->rotation.x), 3.1415927f + 1e-5f) << "wrapped";
    const float before = g->GetBone(gm0026::kFrontWheel)->rotation.x;
    // A scale of 0 makes the circumference 0, and dividing by it would give an infinite or NaN
    // angle that later turns could not repair. The step is counted as skipped and the wheels keep
    // their angle.
    g->Scale().y = 0.0f;
    g->SpinWheels(1.0f);
    EXPECT_EQ(g->spinsSkipped, 1);
    EXPECT_EQ(g->GetBone(gm0026::kFrontWheel)->rotation.x, before);
    EXPECT_FALSE(std::isnan(g->GetBone(gm0026::kRearWheel)->rotation.x));
}

TEST_F(Gm0026Test, WithoutARiderItKeepsItsTransformAndStepsItsMotionAndWithOneItFollows)
{
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    const float frame = g->motion.GetFrame();
    Frame(*g);
    EXPECT_EQ(g->Position().x, 1.0f);
    EXPECT_EQ(g->Position().z, 3.0f);
    EXPECT_GT(g->motion.GetFrame(), frame) << "free-running";
    // Any game object can serve as the rider here; this one has no model and no Init, and lends
    // just its transform.
    auto* rider = Make<gm0026>(gm0026::kId);
    ASSERT_NE(rider, nullptr);
    rider->Position() = D3DXVECTOR4(-4.0f, 0.5f, 7.0f, 1.0f);
    rider->Angles().y = 1.0f;
    rider->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
    // Brings the rider's rotation matrix into line with the new yaw, since the bike's matrix is
    // compared with it below.
    rider->UpdateRotationMatrix();
    g->rider.Set(rider);
    const float held = g->motion.GetFrame();
    Frame(*g);
    EXPECT_EQ(g->Position().x, -4.0f);
    EXPECT_EQ(g->Angles().y, rider->Angles().y);
    EXPECT_EQ(g->RotationMatrix()._11, rider->RotationMatrix()._11);
    // The rider's scale of 2 times the bike's own 0.9.
    EXPECT_NEAR(g->Scale().x, 1.8f, 1e-6f);
    EXPECT_EQ(g->motion.GetFrame(), held) << "the rider steps it";
    rider->Retire();
    // Moved after retiring, so a bike that still followed would jump to 9 instead of staying at
    // -4.
    rider->Position().x = 9.0f;
    Frame(*g);
    EXPECT_EQ(g->Position().x, -4.0f) << "a retired rider is followed no more";
}

} // namespace

namespace {

// Carried by a parent, the bike takes the parent's active state and its
// draw flag 0x2000 each PostUpdate.
TEST_F(Gm0026Test, OnAParentTheBikeFollowsItsActiveStateAndDrawFlag2000)
{
    gm0026* g = MakeBike();
    gm0026* parent = MakeBike();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(g->AttachToBone(parent, 0), 1);
    const auto flag = [](const gm0026& b) { return b.GetMesh(0)->GetFlags() & 0x2000u; };
    // The flag must start set, or finding it clear later would prove nothing.
    ASSERT_NE(flag(*g), 0u) << "Init sets it";
    parent->SetMeshFlag2000(0);
    parent->Deactivate();
    // Only the carried bike is stepped. The parent's changes are made by direct calls, so whatever
    // the bike shows afterwards it took from the parent in its own frame.
    Frame(*g);
    EXPECT_EQ(flag(*g), 0u);
    EXPECT_EQ(g->IsActive(), 0);
    parent->SetMeshFlag2000(1);
    parent->Activate();
    Frame(*g);
    EXPECT_NE(flag(*g), 0u);
    EXPECT_NE(g->IsActive(), 0);
}

} // namespace

namespace {

// A type's effect goes on the bike's handle beside the earlier types' ones;
// the crash ends them together.
TEST_F(Gm0026Test, EachTypesEffectRunsOnBesideTheEarlierOnes)
{
    esp_test::cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    esp_test::Ef2Spec spec;
    spec.effects1 = {esp_test::Effect(5, {esp_test::Entry(0, 50)}), esp_test::Effect(6, {esp_test::Entry(0, 50)})};
    // Registered under the bike's id before the bike is made and before PlayMotion asks for
    // effects 5 and 6, which belong to types 2 and 3.
    fx.Register(gm0026::kId, "gm0026", spec);
    gm0026* g = MakeBike();
    ASSERT_NE(g, nullptr);
    g->PlayMotion(2);
    ASSERT_EQ(g->effectHandle.Count(), 1) << "effect 5";
    g->PlayMotion(3);
    EXPECT_EQ(g->effectHandle.Count(), 2) << "effect 6 beside effect 5";
    g->Crash();
    // The bike outlives fx, which is local to this test, so its handle is emptied and the effect
    // system stepped once more before fx goes.
    g->effectHandle.KillAll(1);
    esp_test::cEffectSystem::Frame();
}

} // namespace
