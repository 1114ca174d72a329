// The cloth props: es012e without its child, es012e's forwarding to its
// child, es012f's stretch stages and scroll, its cloth-enabled word, and
// EventHide's cloth resets.

#include "ScenePropFixture.h"

#include "model/cCloth.h"
#include "prop/scene/SceneClothProps.h"

namespace sceneprop_test {

namespace {

// Drives es012f through its load and its cloth updates directly, without Init, so a test can place
// its bones and watch a single stretch state, stretch[0].
struct ClothPropTest : ScenePropFixture {
    // An es012f with part 0's bones (7, 11, 17, 21) and meshes 0-13.
    es012f* MakeSleeve()
    {
        // Must precede Make, since the model is made with these bones. It also replaces any list
        // set earlier, so a parent that needs other bones has to be made first.
        extraBones = {7, 11, 17, 21};
        auto* f = Make<es012f>(0xb012f);
        if (f == nullptr)
            return nullptr;
        GiveMeshes(*f, 14);
        if (f->LoadOwnModel() == 0)
            return nullptr;
        // Gives the bones their world matrices, from which Stretch copies.
        f->UpdateMatrices();
        // At 1.0 one update counts as one whole frame, so the expected scroll per update equals
        // the speed.
        f->timeScale = 1.0f;
        return f;
    }
    // Part 0's stretch: bone 21 that far from bone 11.
    static void Stretch(es012f& f, float d)
    {
        // Copying the whole matrix first makes the two bones coincide. The offset along x is then
        // the full distance, whatever the pose.
        f.GetBone(21)->world = f.GetBone(11)->world;
        f.GetBone(21)->world._41 += d;
    }
};

} // namespace

TEST_F(ClothPropTest, Es012eWithoutItsChildRunsAndForwardsNothing)
{
    auto* e = MakeReady<es012e>(0xb012e, 12);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetMesh(8)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NE(e->GetMesh(10)->GetFlags() & cModelMesh::kShown, 0u);
    e->CreateChildren(); // the manager makes none here
    EXPECT_EQ(e->Child(), nullptr);
    // From here to Release, each call is one that es012e would pass on to its child. With Child()
    // null it must do its own part and skip the rest.
    e->PostUpdate();
    e->UpdateCloth();
    e->SetMeshFloatPair(0.5f, 0.5f);
    e->SetSortKeyForced(3);
    e->Disable();
    EXPECT_NE(e->flags.load() & cObj::kFlagDisabled, 0u);
    e->Enable();
    e->EventHide();
    e->Release();
}

TEST_F(ClothPropTest, Es012ePassesItsCommandsToItsChild)
{
    // Bone 6 is for es012e only. MakeSleeve sets its own list afterwards, so the parent is made
    // first.
    extraBones = {6};
    auto* e = MakeReady<es012e>(0xb012e, 12);
    es012f* f = MakeSleeve();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(f, nullptr);
    e->TakeChild(f);
    EXPECT_EQ(f->GetAttachParent(), e);
    e->Disable();
    EXPECT_NE(f->flags.load() & cObj::kFlagDisabled, 0u);
    e->Enable();
    EXPECT_EQ(f->flags.load() & cObj::kFlagDisabled, 0u);
    e->SetMeshFloatPair(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(f->GetMesh(0)->DrawState()->floatPair[0], 0.25f);
    // EventHide resets the cloths of both.
    e->EventHide();
    // The two props have different cloth counts, five for the parent and six for the child, hence
    // two loops.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e->Cloth(i)->resetRequest, 1u) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->Cloth(i)->resetRequest, 1u) << i;
    e->Release();
    EXPECT_TRUE(f->IsRetired());
    EXPECT_EQ(e->Child(), nullptr);
}

TEST_F(ClothPropTest, TheStretchStageStepsEveryThreeFramesUpToThreeAndBack)
{
    es012f* f = MakeSleeve();
    ASSERT_NE(f, nullptr);
    Stretch(*f, 0.5f);
    std::vector<int> stages;
    for (int frame = 0; frame < 12; ++frame) {
        f->UpdateCloth();
        stages.push_back(f->stretch[0].stage);
    }
    // Starting lastChange at -10 lets a change in frame 0 pass the gap check, since 0 - (-10) is
    // 10. Every later change is measured from the one before it.
    int changes = 0, last = 0, lastChange = -10;
    for (int i = 0; i < 12; ++i) {
        if (stages[static_cast<std::size_t>(i)] != last) {
            EXPECT_GE(i - lastChange, 3) << "at most one change in 3 frames";
            lastChange = i;
            ++changes;
        }
        last = stages[static_cast<std::size_t>(i)];
        EXPECT_LE(last, 3);
    }
    EXPECT_EQ(last, 3);
    // Together with the end at 3 and the gap check, this rules out a skipped stage and a stage
    // that flickers back and forth.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(f->GetMesh(0)->DrawState()->alternateTextures, f->Bank(2)) << "bank C at stage 3";
    EXPECT_EQ(f->GetMesh(7)->DrawState()->alternateTextures, f->Bank(2));
    // Stretch over: back to 0 within 9 frames, its own textures again.
    Stretch(*f, 0.1f);
    int frames = 0;
    while (f->stretch[0].stage > 0 && frames < 20) {
        f->UpdateCloth();
        ++frames;
    }
    // Three stages down at three frames each make nine. The limit of 20 in the loop only keeps a
    // stuck stage from hanging the test.
    EXPECT_LE(frames, 9);
    EXPECT_EQ(f->stretch[0].stage, 0);
    EXPECT_EQ(f->GetMesh(0)->DrawState()->alternateTextures, nullptr);
}

TEST_F(ClothPropTest, TheScrollFollowsTheStretchAndTheClothWordStopsBoth)
{
    es012f* f = MakeSleeve();
    ASSERT_NE(f, nullptr);
    struct cCase {
        float distance;
        float speed;
    };
    // The points fit 0.2 * (distance - 0.05), held between 0 and 0.08. A distance of 0.25 gives
    // 0.04 and 0.45 gives 0.08, while 2.0 would give 0.39 and is cut to 0.08.
    for (const cCase c : {cCase{0.05f, 0.0f}, cCase{0.25f, 0.04f}, cCase{0.45f, 0.08f}, cCase{2.0f, 0.08f}}) {
        Stretch(*f, c.distance);
        // Read before the update, because the scroll carries over from one case to the next.
        const float u = f->stretch[0].uv[0];
        f->UpdateCloth();
        EXPECT_NEAR(f->stretch[0].speed, c.speed, 1e-5f) << c.distance;
        // Subtracting the floor keeps the scroll within 0 to 1: 0.98 plus 0.08 is 1.06 and wraps
        // to 0.06.
        EXPECT_NEAR(f->GetMesh(0)->GetUvScroll()[0], u + c.speed - std::floor(u + c.speed), 1e-5f);
    }
    // The bones are still 2.0 apart from the last case, so an update that ran would scroll by
    // another 0.08. An unchanged uv therefore means it was skipped.
    f->clothEnabled = 0;
    const SceneStretchState before = f->stretch[0];
    f->UpdateCloth();
    EXPECT_EQ(f->stretch[0].stage, before.stage);
    EXPECT_FLOAT_EQ(f->stretch[0].uv[0], before.uv[0]);
}

TEST_F(ClothPropTest, EventHideRequestsAResetOfEveryCloth)
{
    // A prop with six cloths and one with a single cloth, so the reset has to go by each prop's
    // own count.
    auto* d = MakeReady<es013d>(0xb013d, 2);
    auto* one = MakeReady<es0163>(0xb0163, 2);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(d->ClothCount(), 6);
    EXPECT_EQ(one->ClothCount(), 1);
    d->EventHide();
    one->EventHide();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d->Cloth(i)->resetRequest, 1u) << i;
    EXPECT_EQ(one->Cloth(0)->resetRequest, 1u);
    EXPECT_EQ(d->GetDrawLayer(), 7);
}

} // namespace sceneprop_test
