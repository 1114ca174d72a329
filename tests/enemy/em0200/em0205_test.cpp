// em0200's overlays: em0205's bone copy, sides, fade and own time scale;
// em0208's ignition by difficulty, its break views and poses; the boss's
// tear-off and core-phase skip reaching them through their queues.

#include "Em0200World.h"
#include "enemy/em0200/em0200Overlays.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace em0200test;

// A missing mesh reads as not shown, so a false answer alone does not prove that the mesh exists.
// The tests therefore also check meshes as shown at some point.
bool Shown(const cModel& m, int mesh)
{
    const cModelMesh* p = m.GetMesh(mesh);
    return p != nullptr && (p->GetFlags() & cModelMesh::kShown) != 0;
}

// Each test gets a fresh boss with one em0205 and one em0208 hung on it, so hidden meshes and
// fades do not carry over. The tests change the boss or a part, run that part's own update and
// compare the state before and after, because the boss's orders take effect only when the part
// updates.
class Em0200OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        overlay = AsEm0205(world.Make(em0205::kId, ObjSpawnInfo{}, false));
        pieces = AsEm0208(world.Make(em0208::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(pieces, nullptr);
        // The connection is made in both directions: the link gives each part its parent, and the
        // boss's own handles below give it the parts it sends orders to.
        overlay->link.Attach(boss, 0);
        pieces->link.Attach(boss, 0);
        boss->parts[em0200::kPartEm0205].Set(overlay);
        boss->em0208Part.Set(pieces);
    }
    // The difficulty is a global that outlives the fixture. Some tests set it between 0 and 4, so
    // it goes back to 2 even when a test stops at a failed ASSERT.
    void TearDown() override { gGameProgress.difficulty = 2; }

    cEm0200World world;
    em0200* boss = nullptr;
    em0205* overlay = nullptr;
    em0208* pieces = nullptr;
};

// ---- em0205

TEST_F(Em0200OverlayTest, Em0205CopiesTheBossBonesOfTheSameIdAndFollowsItsActivity)
{
    // Away from the origin, a bone left at its default place cannot pass for a copied one. The
    // boss's matrices are rebuilt before the overlay steps, so that it has the new place to copy.
    boss->Position() = D3DXVECTOR4(5.0f, 2.0f, -3.0f, 1.0f);
    boss->UpdateMatrices();
    cEm0200World::Step(*overlay);
    for (int id : {0, 7, 10, 32, 35, 83}) {
        const cModelNode* mine = overlay->GetBone(id);
        const cModelNode* its = boss->GetBone(id);
        ASSERT_NE(mine, nullptr) << id;
        ASSERT_NE(its, nullptr) << id;
        EXPECT_NEAR(mine->world._41, its->world._41, 1e-4f) << id;
        EXPECT_NEAR(mine->world._42, its->world._42, 1e-4f) << id;
        EXPECT_NEAR(mine->world._43, its->world._43, 1e-4f) << id;
    }
    // The overlay's activity is read only after its own step, both for switching off and for
    // coming back on.
    boss->Deactivate();
    cEm0200World::Step(*overlay);
    EXPECT_EQ(overlay->IsActive(), 0);
    boss->Activate();
    cEm0200World::Step(*overlay);
    EXPECT_EQ(overlay->IsActive(), 1);
}

TEST_F(Em0200OverlayTest, TearingAnArmOffHidesThatSideOfEm0205AtItsNextUpdate)
{
    // All four meshes start shown, which gives the later hidden checks their meaning. Arm A takes
    // the even meshes 0 and 2, arm B the odd ones 1 and 3.
    for (int mesh = 0; mesh < 4; ++mesh)
        EXPECT_TRUE(Shown(*overlay, mesh)) << mesh;
    boss->TearOffArmA();
    EXPECT_TRUE(Shown(*overlay, 0)) << "the boss writes em0205 only through its queue";
    cEm0200World::Step(*overlay);
    EXPECT_FALSE(Shown(*overlay, 0));
    EXPECT_FALSE(Shown(*overlay, 2));
    EXPECT_TRUE(Shown(*overlay, 1));
    EXPECT_TRUE(Shown(*overlay, 3));
    boss->TearOffArmB();
    cEm0200World::Step(*overlay);
    for (int mesh = 0; mesh < 4; ++mesh)
        EXPECT_FALSE(Shown(*overlay, mesh)) << mesh;
    // A hidden side stays hidden.
    cEm0200World::Step(*overlay);
    EXPECT_FALSE(Shown(*overlay, 2));
}

TEST(Em0205Fade, TheTargetBandsOfTheCameraDistanceAndTheCrossing)
{
    struct Case {
        float dP2, dB2, cosine, target;
    };
    // The distances are squared: 100 is 10 units and 196 is 14. In the fifth row the bone at 20
    // units is nearer than the player at 30, and a cosine of 0.71 is inside the cone, so it fades
    // to 0.3; 0.7 is already outside. In the last row the bone is farther than the player, so even
    // 0.99 leaves it opaque.
    const Case cases[] = {
        {400.0f, 99.0f, 0.0f, 0.0f},     // under 10 units: gone
        {400.0f, 100.0f, 0.0f, 0.3f},    // at 10: the near band
        {400.0f, 195.0f, 0.0f, 0.3f},    // under 14
        {400.0f, 196.0f, 0.0f, 1.0f},    // at 14: opaque
        {900.0f, 400.0f, 0.71f, 0.3f},   // between the camera and the player
        {900.0f, 400.0f, 0.7f, 1.0f},    // not within the cone
        {300.0f, 400.0f, 0.99f, 1.0f},   // behind the player
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(em0205::FadeTarget(c.dP2, c.dB2, c.cosine), c.target) << c.dP2 << " " << c.dB2;
}

TEST_F(Em0200OverlayTest, Em0205FadesByAtMostATenthAFrameAndIsOpaqueUnderTheEventWords)
{
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    // This step fills the overlay's bones from the boss. The camera is placed from that bone
    // matrix, so it has to come first.
    cEm0200World::Step(*overlay);
    const cModelNode* bone = overlay->GetBone(em0205::kFadeBones[0]);
    ASSERT_NE(bone, nullptr);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The eye 5 units from mesh 0's bone: its target 0, reached in ten steps.
    const D3DXVECTOR4 eye(bone->world._41, bone->world._42, bone->world._43 - 5.0f, 1.0f);
    camera->View().Set(eye, eye + D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    std::vector<float> seen;
    // UpdateFade is called directly, so bone and camera stay still between calls. Ten calls reach
    // 0 and the last two show that the alpha stays there.
    for (int f = 0; f < 12; ++f) {
        overlay->UpdateFade();
        seen.push_back(overlay->fadeAlpha[0]);
    }
    float before = 1.0f;
    for (float a : seen) {
        EXPECT_LE(before - a, 0.1f + 1e-5f);
        before = a;
    }
    // Index 8 is the ninth update: 1.0 less nine steps of 0.1 leaves 0.1.
    EXPECT_NEAR(seen[8], 0.1f, 1e-4f);
    EXPECT_NEAR(seen.back(), 0.0f, 1e-4f);
    EXPECT_NEAR(overlay->GetMesh(0)->GetAlpha(), 0.0f, 1e-4f);
    // With this bit set the alpha jumps from 0 to 1 in a single update, without the limit of a
    // tenth. The bit is global, so it is cleared right after the call.
    GameFlags::SetBits(2, 0x80000000u);
    overlay->UpdateFade();
    GameFlags::ClearBits(2, 0x80000000u);
    EXPECT_FLOAT_EQ(overlay->fadeAlpha[0], 1.0f);
    EXPECT_FLOAT_EQ(overlay->fadeAlpha[1], 1.0f);
    CameraManager::Release();
}

TEST_F(Em0200OverlayTest, Em0205KeepsItsOwnTimeScaleUnderASlowedBoss)
{
    boss->timeScale = 0.25f;
    for (int f = 0; f < 3; ++f) {
        overlay->Update();
        overlay->PostUpdate();
    }
    EXPECT_FLOAT_EQ(overlay->timeScale, overlay->timeScaleHandle.GetScale());
    EXPECT_NE(overlay->timeScale, boss->timeScale);
    // em0208 takes the boss's.
    pieces->Update();
    EXPECT_FLOAT_EQ(pieces->timeScale, 0.25f);
}

// ---- em0208

TEST_F(Em0200OverlayTest, Em0208IsHiddenUntilIgnitedAndLightsThePiecesOfTheDifficulty)
{
    for (int mesh = 0; mesh < em0208::kMeshes; ++mesh)
        EXPECT_FALSE(Shown(*pieces, mesh)) << mesh;
    struct Case {
        int difficulty;
        std::uint32_t lit;
    };
    // 0x16 has bits 1, 2 and 4 set, so pieces 0 and 3 stay dark up to difficulty 2. 0x1f lights
    // all five from difficulty 3. Ignite is called again after each change because the lit set is
    // chosen at that call.
    for (const Case& c : {Case{0, 0x16u}, Case{1, 0x16u}, Case{2, 0x16u}, Case{3, 0x1fu}, Case{4, 0x1fu}}) {
        gGameProgress.difficulty = c.difficulty;
        pieces->Ignite(boss);
        EXPECT_EQ(pieces->litPieces, c.lit) << c.difficulty;
        for (int k = 0; k < em0208::kPieces; ++k) {
            int first = 0, second = 0;
            em0208::PieceMeshes(k, first, second);
            const bool lit = (c.lit & (1u << k)) != 0;
            EXPECT_EQ(Shown(*pieces, first), lit) << c.difficulty << " piece " << k;
            EXPECT_EQ(Shown(*pieces, second), lit) << c.difficulty << " piece " << k;
        }
    }
    // Without a boss nothing happens.
    pieces->ShowBreak(1);
    // ShowBreak(1) has just put out meshes 6 and 7, which were lit at difficulty 4. If Ignite did
    // anything without a boss, mesh 6 would be shown again.
    pieces->Ignite(nullptr);
    EXPECT_FALSE(Shown(*pieces, 6));
}

TEST_F(Em0200OverlayTest, ABreakViewOutsideOneToFourPutsOutPieceZero)
{
    struct Case {
        int k, first, second;
    };
    const Case cases[] = {{0, 4, 5}, {5, 4, 5}, {-1, 4, 5}, {-7, 4, 5}, {1, 6, 7}, {2, 8, 9}, {3, 0, 1}, {4, 2, 3}};
    // Difficulty 3 lights every piece, so the one dark pair must come from ShowBreak. At 2, pieces
    // 0 and 3 would be dark already.
    gGameProgress.difficulty = 3;
    for (const Case& c : cases) {
        // Igniting again brings back the pair that the previous case put out.
        pieces->Ignite(boss);
        pieces->ShowBreak(c.k);
        for (int mesh = 0; mesh < em0208::kMeshes; ++mesh)
            EXPECT_EQ(Shown(*pieces, mesh), mesh != c.first && mesh != c.second) << "k " << c.k << " mesh " << mesh;
    }
}

TEST_F(Em0200OverlayTest, TheCorePhaseSkipPutsEveryPieceOutThroughTheQueue)
{
    gGameProgress.difficulty = 4;
    pieces->Ignite(boss);
    boss->SkipToCorePhase();
    EXPECT_EQ(pieces->litPieces, 0x1fu) << "the boss writes em0208 only through its queue";
    pieces->Update();
    EXPECT_EQ(pieces->litPieces, 0u);
    for (int mesh = 0; mesh < em0208::kMeshes; ++mesh)
        EXPECT_FALSE(Shown(*pieces, mesh)) << mesh;
}

TEST_F(Em0200OverlayTest, Em0208PlaysItsBreakPoseForOneAndItsRestPoseOtherwise)
{
    static const MotionNames names("em0208.dat", "em0208", "em0208");
    ASSERT_TRUE(names.FindMotion(0x114));
    ASSERT_TRUE(pieces->motion.GetMotion() == names.FindMotion(0x00a)) << "Init's pose";
    ObjCommandQueue::Push(pieces, em0208::kCommandPlayPose, 1);
    pieces->Update();
    EXPECT_TRUE(pieces->motion.GetMotion() == names.FindMotion(0x114));
    // Only the 0 starts from the break pose and shows the return to rest. For 2 and -1 the rest
    // pose is already playing and must stay.
    for (int n : {0, 2, -1}) {
        pieces->PlayPose(n);
        EXPECT_TRUE(pieces->motion.GetMotion() == names.FindMotion(0x00a)) << n;
    }
}

TEST_F(Em0200OverlayTest, Em0208ScrollsItsTwoFirstMeshesDownWrappingAtZero)
{
    const float* uv0 = pieces->GetMesh(0)->GetUvScroll();
    const float* uv1 = pieces->GetMesh(1)->GetUvScroll();
    ASSERT_NE(uv0, nullptr);
    ASSERT_NE(uv1, nullptr);
    pieces->timeScale = 1.0f;
    pieces->PostUpdate();
    // The phase advances by 4 degrees in radians, which gives a speed of about 0.00207. The scroll
    // starts at 0, falls below it and wraps by adding 1, so mesh 0 ends near 0.99793. Mesh 1 moves
    // at a fifth of the speed and ends near 0.99959.
    const float phase = 0.0698132f;
    const float speed = std::sin(phase) * 0.001f + 0.002f;
    EXPECT_NEAR(uv0[1], 1.0f - speed, 1e-6f);
    EXPECT_NEAR(uv1[1], 1.0f - 0.2f * speed, 1e-6f);
    EXPECT_NEAR(pieces->scrollPhase, phase, 1e-6f);
}

} // namespace
