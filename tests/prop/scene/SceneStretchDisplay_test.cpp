// The stretch-textured display es0112: its levels by frame, its banks in
// reverse order, its scroll by the stretch, a row without its bones kept,
// and es0111's blend mode.

#include "ScenePropFixture.h"

#include "hw/app/GameFlags.h"
#include "prop/scene/SceneStretchDisplay.h"

namespace sceneprop_test {

namespace {

struct StretchDisplayTest : ScenePropFixture {
    es0112* MakeDisplay()
    {
        // Set before GiveMeshes, which reads the list. These bones serve the first row only; the
        // others are left without theirs.
        extraBones = {7, 11, 17, 21};
        auto* d = Make<es0112>(es0112::kId);
        if (d == nullptr)
            return nullptr;
        GiveMeshes(*d, 14);
        if (d->LoadOwnModel() == 0)
            return nullptr;
        // The model is loaded directly and not through Init, so the bone matrices are worked out
        // here before Pull copies one of them.
        d->UpdateMatrices();
        d->timeScale = 1.0f;
        return d;
    }
    // Puts bone 21 at the given distance from bone 11 along x. The matrix is copied first, so
    // distances do not add up: a pull of 0.5 followed by one of 0.1 leaves 0.1.
    static void Pull(es0112& d, float distance)
    {
        d.GetBone(21)->world = d.GetBone(11)->world;
        d.GetBone(21)->world._41 += distance;
    }
};

} // namespace

TEST_F(StretchDisplayTest, LevelOneInTheFirstFrameLevelThreeInTheSeventhAndBackDownTheSameWay)
{
    es0112* d = MakeDisplay();
    ASSERT_NE(d, nullptr);
    Pull(*d, 0.5f);
    // The stage after each update: 1 at once, then one higher every third frame, so 2 in the
    // fourth and 3 in the seventh, where it holds.
    const int up[8] = {1, 1, 1, 2, 2, 2, 3, 3};
    for (int frame = 0; frame < 8; ++frame) {
        d->UpdateStretch();
        EXPECT_EQ(d->stretch[0].stage, up[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(d->GetMesh(0)->DrawState()->alternateTextures, d->Bank(0)) << "level 3: bank A";
    Pull(*d, 0.1f);
    // The first update after the pull is eased already drops to 2; 1 follows in the fourth frame
    // and 0 in the seventh.
    const int down[7] = {2, 2, 2, 1, 1, 1, 0};
    for (int frame = 0; frame < 7; ++frame) {
        d->UpdateStretch();
        EXPECT_EQ(d->stretch[0].stage, down[frame]) << "frame " << frame + 1;
        if (d->stretch[0].stage == 1) {
            EXPECT_EQ(d->GetMesh(7)->DrawState()->alternateTextures, d->Bank(2)) << "level 1: bank C";
        }
    }
    // At stage 0 the mesh goes back to having no alternate texture.
    EXPECT_EQ(d->GetMesh(0)->DrawState()->alternateTextures, nullptr);
}

TEST_F(StretchDisplayTest, TheScrollStartsPastTheRestLengthAndTopsAtTheFullRate)
{
    es0112* d = MakeDisplay();
    ASSERT_NE(d, nullptr);
    for (const float distance : {0.0f, 0.05f}) {
        Pull(*d, distance);
        d->UpdateStretch();
        // (0.05 measured between two bone matrices: within rounding)
        EXPECT_NEAR(d->stretch[0].speed, 0.0f, 1e-6f) << distance;
        EXPECT_NEAR(d->stretch[0].uv[0], 0.0f, 1e-6f);
    }
    // This is 0.40 beyond the 0.05 that still gave no scroll.
    Pull(*d, 0.45f);
    d->UpdateStretch();
    EXPECT_NEAR(d->stretch[0].speed, 0.08f, 1e-6f);
    // The pause bit holds the post-update.
    GameFlags::SetBits(6, es0112::kPauseBit);
    // Taken while the speed is 0.08 and not zero, so a post-update that ignored the pause bit
    // would be expected to move it.
    const float u = d->stretch[0].uv[0];
    d->PostUpdate();
    EXPECT_FLOAT_EQ(d->stretch[0].uv[0], u);
    GameFlags::ClearBits(6, es0112::kPauseBit);
    // Rows 1-6 have no bones here: their state stays.
    for (int r = 1; r < es0112::kParts; ++r)
        EXPECT_EQ(d->stretch[r].stage, 0) << r;
}

TEST_F(StretchDisplayTest, Es0111DrawsInBlendModeOneAndOtherIdsOfEs0112Fail)
{
    auto* e = MakeReady<es0111>(0xb0111, 3);
    ASSERT_NE(e, nullptr);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(e->GetMesh(m)->DrawState()->blendMode, 1) << m;
    auto* wrong = Make<es0112>(es0112::kId);
    ASSERT_NE(wrong, nullptr);
    // The factory chooses the class by id, so the object is made under the right id and given
    // another one before Init reads it.
    wrong->objId = 0xb0113;
    EXPECT_EQ(wrong->Init(), 0);
}

} // namespace sceneprop_test
