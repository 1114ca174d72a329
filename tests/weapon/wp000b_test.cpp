// The weapon of code 3: its motion table's timer, afterimage and mesh-form
// words, the blend weights, the held bones, the pose history inside the
// object and the two afterimages that show it 4 and 8 frames late.

#include "WeaponWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "weapon/wp000b.h"

#include <gtest/gtest.h>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Bone 1 is the one whose x the moving motion changes, and the afterimage test reads it back.
constexpr int kBones = 36, kMovingBone = 1;

// A motion of `frames` frames; moving ones slide bone 1 along x a frame at
// a time.
fixtures::Bytes Motion(int frames, bool loop, bool moving)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? 1 : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    std::vector<float> xs;
    // A moving curve runs 0, 0.1, 0.2 and so on. Each frame has its own value, so a late pose can
    // be matched to the frame it came from.
    for (int f = 0; f < frames; ++f)
        xs.push_back(moving ? 0.1f * static_cast<float>(f) : 0.0f);
    spec.curves.push_back(fixtures::MotFloatCurve(kMovingBone, 0, xs));
    return fixtures::WriteMot(spec);
}

// Both the weapon and its afterimages use this model, so a bone index taken from one is good for
// the other. Ten meshes are needed because the mesh-form test reads up to mesh 9.
fixtures::Bytes Model()
{
    std::vector<demodata::cWeaponMesh> meshes;
    for (int m = 0; m < 10; ++m)
        meshes.push_back({m % kBones, {}});
    return demodata::WeaponPiecesModel(kBones, meshes);
}

// Loads the weapon and then one set pack that holds its motions and the afterimages' model.
// Creating the weapon also creates its two wp000c objects, which the tests step by hand.
struct Wp000bTest : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        // The application flags are global and outlive the weapon. They are cleared here and again
        // in TearDown because one test sets a bit that hides the afterimages.
        GameFlags::ClearBits(cPlayerWeapon::kAppWord, 0xffffffffu);
        ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{"wp000b.wmb", "wmb", Model()},
                                                  {"wp000b.wtb", "wtb", demodata::TextureImage()},
                                                  {"wp000b.eff", "eff", weapon_world::TestBank()}}),
                              "wp000b.dat"));
        // The lengths matter: 000 loops, and 20b is the one moving motion, with 40 frames. The
        // afterimage tests need that movement, and the loop that waits for a motion end is sized
        // to cover it.
        std::vector<fixtures::DatMember> set = {{"wp000b_000.mot", "mot", Motion(30, true, false)},
                                                {"wp000b_001.mot", "mot", Motion(6, false, false)},
                                                {"wp000b_20b.mot", "mot", Motion(40, false, true)},
                                                {"wp000b_20c.mot", "mot", Motion(5, false, false)},
                                                {"wp000c.wmb", "wmb", Model()},
                                                {"wp000c.wtb", "wtb", demodata::TextureImage()}};
        for (const char* n : {"204", "210", "211", "212"})
            set.push_back({std::string("wp000b_") + n + ".mot", "mot", Motion(30, false, false)});
        ASSERT_TRUE(w.AddPack(fixtures::BuildDat(set), "wp00ab.dat"));
    }
    void TearDown() override { GameFlags::ClearBits(cPlayerWeapon::kAppWord, 0xffffffffu); }
    wp000b* Weapon()
    {
        auto* weapon = dynamic_cast<wp000b*>(w.Piece(Wp(0x0b), 0, 12));
        EXPECT_NE(weapon, nullptr);
        return weapon;
    }
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
    // Gives null when the handle no longer has an object or the object is of another class, so
    // callers check it before use.
    static wp000c* Image(wp000b& weapon, int n) { return dynamic_cast<wp000c*>(weapon.afterimages[n].Get()); }
    static bool Shown(wp000b& weapon, int mesh)
    {
        return (weapon.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(Wp000bTest, ThePoseHistoryFitsTheObjectBlock)
{
    // The pose history is a member of the weapon, so it counts in sizeof. If the class block were
    // smaller than the object, the history would run past its end.
    EXPECT_GE(ObjClassBlockSize(ObjClasses::wp000b), sizeof(wp000b));
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gunKind, 4);
    EXPECT_EQ(weapon->pinned, 1u);
    // Read before the test has stepped a frame: slot 9 already has 1 in its matrix, so an old slot
    // gives a usable pose before the history has filled.
    EXPECT_FLOAT_EQ(weapon->poses[9][69]._11, 1.0f);
    ASSERT_NE(Image(*weapon, 0), nullptr);
    ASSERT_NE(Image(*weapon, 1), nullptr);
    EXPECT_EQ(Image(*weapon, 0)->delay, 4u);
    EXPECT_EQ(Image(*weapon, 1)->delay, 8u);
}

TEST_F(Wp000bTest, TheFirstClothMeasuresItsScaleOnBone23)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->Cloth(0), nullptr);
    EXPECT_EQ(weapon->Cloth(0)->scaleBone, 23u);
    EXPECT_EQ(weapon->Cloth(0)->sphereScaleBone, 23u);
    EXPECT_EQ(weapon->Cloth(0)->scaleAxis, 2u);
    // The second cloth keeps 0, so the setting belongs to the first cloth alone.
    EXPECT_EQ(weapon->Cloth(1)->scaleBone, 0u);
}

// 33 is the last held bone and 34 the first free one, so both sides of the upper limit are
// checked.
TEST_F(Wp000bTest, Code0HoldsBones23To33AndAnyOtherCodeLetsThemGo)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    weapon->SetMotion(0);
    EXPECT_NE(weapon->GetBone(23)->flags & wp000b::kHeldBone, 0u);
    EXPECT_NE(weapon->GetBone(33)->flags & wp000b::kHeldBone, 0u);
    EXPECT_EQ(weapon->GetBone(34)->flags & wp000b::kHeldBone, 0u);
    weapon->SetMotion(1);
    EXPECT_EQ(weapon->pinned, 0u);
    EXPECT_EQ(weapon->GetBone(23)->flags & wp000b::kHeldBone, 0u);
    // Code 1 also sets an afterimage time of 60, unlike codes 7 and 8 in the next test.
    EXPECT_FLOAT_EQ(weapon->afterimageTimer, 60.0f);
}

// The 999 is far longer than the motions in the pack, so it is the motion's end that switches the
// afterimages off, not the timer running out.
TEST_F(Wp000bTest, Codes7And8KeepTheAfterimagesUntilTheirMotionEnds)
{
    for (int code : {7, 8}) {
        wp000b* weapon = Weapon();
        ASSERT_NE(weapon, nullptr);
        weapon->SetMotion(code);
        EXPECT_FLOAT_EQ(weapon->afterimageTimer, 999.0f);
        for (int f = 0; f < 3; ++f) {
            // Holding autoReturn at 0 keeps the weapon on this code, so no return to neutral comes
            // between the motion's end and the checks.
            weapon->autoReturn = 0;
            Frame(*weapon);
        }
        EXPECT_EQ(weapon->afterimageFlag, 1u) << code;
        // Three frames have run already. Up to 40 more cover the longest motion of the pack, and
        // the limit stops the loop if motionEnded is never raised.
        for (int f = 0; f < 40 && weapon->motionEnded == 0; ++f) {
            weapon->autoReturn = 0;
            Frame(*weapon);
        }
        EXPECT_EQ(weapon->afterimageFlag, 0u) << code;
        EXPECT_FLOAT_EQ(weapon->afterimageTimer, 0.0f) << code;
        w.DestroyMade();
    }
}

TEST_F(Wp000bTest, MeshFormsShowMeshes8And9UntilTheNextCode)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // Each pair is a code and the one mesh of 0, 8 and 9 that must show. Code 1 comes last to
    // prove that mesh 0 returns once a plain code follows a mesh form.
    const std::pair<int, int> cases[] = {{22, 8}, {24, 9}, {25, 9}, {26, 9}, {1, 0}};
    for (auto [code, mesh] : cases) {
        weapon->SetMotion(code);
        Frame(*weapon);
        for (int m : {0, 8, 9})
            EXPECT_EQ(Shown(*weapon, m), m == mesh) << "code " << code << " mesh " << m;
        EXPECT_FALSE(Shown(*weapon, 7));
    }
    // workH hides mesh 0 as well, which would otherwise show under code 1.
    weapon->workH = 1;
    Frame(*weapon);
    EXPECT_FALSE(Shown(*weapon, 0));
}

TEST_F(Wp000bTest, TheBlendWordGoesToOneOfTheTwoWeightRecords)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // The sign picks the record and the size is capped at 1: -3.0 gives 0 to the first record and
    // 1 to the second, while 0.25 gives 0.25 to the first and 0 to the second.
    const std::pair<float, std::pair<float, float>> cases[] = {
        {-0.5f, {0.0f, 0.5f}}, {0.25f, {0.25f, 0.0f}}, {-3.0f, {0.0f, 1.0f}}, {2.0f, {1.0f, 0.0f}}};
    for (auto [blend, expected] : cases) {
        // Both records start at 9, a value no case expects, so a record the weapon failed to write
        // would be noticed. The weight is element 1.
        float first[2] = {9.0f, 9.0f}, second[2] = {9.0f, 9.0f};
        weapon->weightRecords[0] = first;
        weapon->weightRecords[1] = second;
        weapon->workC = blend;
        Frame(*weapon);
        EXPECT_FLOAT_EQ(first[1], expected.first) << blend;
        EXPECT_FLOAT_EQ(second[1], expected.second) << blend;
    }
    // The records were locals of the loop and are gone by now. SetMotion has to drop the pointers,
    // or the Frame below would write through them.
    weapon->SetMotion(1);
    EXPECT_EQ(weapon->weightRecords[0], nullptr);
    Frame(*weapon);
}

// Records bone 1's x per frame and compares each afterimage with the value from 4 or 8 frames
// earlier, then switches the afterimages off and on.
TEST_F(Wp000bTest, TheAfterimagesLag4And8FramesAndFadeInOnce)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    wp000c* images[2] = {Image(*weapon, 0), Image(*weapon, 1)};
    ASSERT_NE(images[0], nullptr);
    ASSERT_NE(images[1], nullptr);
    weapon->SetMotion(7);
    std::vector<float> xs;
    const int index = weapon->GetBoneIndex(kMovingBone);
    for (int f = 0; f < 14; ++f) {
        weapon->autoReturn = 0;
        // The weapon steps before its afterimages, since they read the pose it stores in this
        // frame. The other order would make each lag one frame longer than expected.
        Frame(*weapon);
        xs.push_back(weapon->GetBoneAt(index)->world._41);
        for (wp000c* image : images)
            Frame(*image);
        // Before frame 8 there is no xs[f - 8] to compare with. At f = 8 the first image must show
        // xs[4] and the second xs[0].
        if (f >= 8) {
            EXPECT_FLOAT_EQ(images[0]->GetBoneAt(index)->world._41, xs[f - 4]) << f;
            EXPECT_FLOAT_EQ(images[1]->GetBoneAt(index)->world._41, xs[f - 8]) << f;
        }
    }
    // Guards the lag checks: with a bone that stood still, they would pass for whatever delay.
    EXPECT_NE(xs[13], xs[9]);
    EXPECT_EQ(images[0]->IsActive(), 1);
    EXPECT_FLOAT_EQ(images[0]->alpha, 0.6f);
    EXPECT_FLOAT_EQ(images[1]->alpha, 0.3f);
    // Off, then on again: no second fade-in.
    weapon->SetMotion(1);
    weapon->autoReturn = 0;
    Frame(*weapon);
    Frame(*images[0]);
    EXPECT_EQ(images[0]->IsActive(), 0);
    weapon->SetMotion(7);
    weapon->autoReturn = 0;
    Frame(*weapon);
    Frame(*images[0]);
    EXPECT_EQ(images[0]->IsActive(), 1);
    // One frame after coming back the alpha is already 0.6, so the fade-in did not start over.
    EXPECT_FLOAT_EQ(images[0]->alpha, 0.6f);
    // Bits 30 and 31 of word 2 keep them hidden.
    GameFlags::SetBits(cPlayerWeapon::kAppWord, 0x40000000u);
    Frame(*images[0]);
    EXPECT_EQ(images[0]->IsActive(), 0);
}

TEST_F(Wp000bTest, ADelayOf10OrMoreShowsNothingAndTheSetterCapsAt60)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    wp000c* image = Image(*weapon, 0);
    ASSERT_NE(image, nullptr);
    // Code 7 keeps the afterimages switched on, so in the cases below the delay alone decides
    // whether the image shows.
    weapon->SetMotion(7);
    Frame(*weapon);
    // 9 is the longest delay that shows and 10 the first that does not; 75 tests the cap. The
    // final 0 shows that a delay too long hides the image without retiring it.
    const std::pair<std::uint32_t, int> cases[] = {{9, 1}, {10, 0}, {59, 0}, {75, 0}, {0, 1}};
    for (auto [delay, shows] : cases) {
        image->SetDelay(delay, 0.5f);
        EXPECT_LE(image->delay, wp000c::kMaxDelay);
        Frame(*image);
        EXPECT_EQ(image->IsActive(), shows) << delay;
    }
    EXPECT_EQ(weapon->PoseAgo(10), nullptr);
}

TEST_F(Wp000bTest, AnAfterimageWithoutItsModelRetiresAndForgetsItsOwner)
{
    wp000b* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // Made on its own instead of by the weapon, so that SetUp can be called without a model. It
    // returns 0, and the image must let go of the owner it was handed.
    auto* image = dynamic_cast<wp000c*>(cPlayerWeapon::CreateChild(Wp(0x0c)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SetUp(weapon, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(image->owner.Get(), nullptr);
    EXPECT_TRUE(image->IsRetired());
}

} // namespace
