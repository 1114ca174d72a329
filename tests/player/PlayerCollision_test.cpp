// The collision response over room meshes our writer builds: the snap by
// height and by the ground state of the last frame, the landing into a
// floor, the slide on ground too steep to stand on, and three decimals.

#include "player/pl0000.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "player/Player.h"
#include "scene/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kSteepUp = 0.69f;

// A floor 20 units square round the origin at height y.
fixtures::ColBlockSpec Floor(float y)
{
    fixtures::ColBlockSpec spec;
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10.0f, y, -10.0f), 20.0f, 20.0f);
    return spec;
}

// A slope through the origin rising along +x whose normal has the up
// component `up`.
fixtures::ColBlockSpec Slope(float up)
{
    const float s = std::sqrt(1.0f - up * up) / up;
    fixtures::ColBlockSpec spec;
    fixtures::AddColTriangle(spec, {-5, -5 * s, -5}, {5, 5 * s, -5}, {5, 5 * s, 5});
    fixtures::AddColTriangle(spec, {-5, -5 * s, -5}, {5, 5 * s, 5}, {-5, -5 * s, 5});
    return spec;
}

struct PlayerCollisionTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<std::unique_ptr<fixtures::Bytes>> blocks;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        p = ObjNew<pl0000>(&heap);
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        if (p != nullptr)
            p->Destroy(true);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }
    void Room(const fixtures::ColBlockSpec& spec)
    {
        blocks.push_back(std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(spec)));
        ASSERT_NE(ColMeshManager::Register(blocks.back()->data(), blocks.back()->size(), nullptr, 0), nullptr);
    }
    // The player at (0, y, 0), standing last frame or airborne for a while.
    void Put(float y, bool stood)
    {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, y, 0.0f, 1.0f);
        p->groundFlag = stood ? 1 : 0;
        p->airTime = stood ? 0.0f : 20.0f;
        p->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->alternateContact = 0;
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
    }
};

TEST_F(PlayerCollisionTest, SnapsByHeightAndTheGroundOfTheLastFrame)
{
    struct cCase {
        float floor;
        bool stood;
        int grounded;
        float y;
    };
    const cCase cases[] = {
        {-0.4f, true, 1, -0.4f},      // within the snap height
        {-0.6f, true, 0, 0.0f},       // below it
        {-0.4f, false, 0, 0.0f},      // airborne: no snap down
        {0.3f, false, 1, 0.3f},       // landed into the floor
        {-0.12345f, true, 1, -0.123f}, // three decimals
    };
    for (const cCase& c : cases) {
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        Room(Floor(c.floor));
        Put(0.0f, c.stood);
        const float air = p->airTime;
        EXPECT_EQ(p->RespondToCollision(), c.grounded) << c.floor << " " << c.stood;
        EXPECT_FLOAT_EQ(p->Position().y, c.y) << c.floor;
        EXPECT_EQ(p->groundFlag, c.grounded) << c.floor;
        EXPECT_EQ(p->airTime, c.grounded != 0 ? 0.0f : air + p->timeScale) << c.floor;
        if (c.grounded != 0) {
            EXPECT_EQ(p->safePosition.y, p->Position().y);
        }
    }
}

TEST_F(PlayerCollisionTest, GroundTooSteepStartsASlideUnlessLocked)
{
    Room(Slope(kSteepUp));
    Put(0.0f, true);
    EXPECT_EQ(p->RespondToCollision(), 0);
    EXPECT_EQ(p->alternateContact, 1);
    EXPECT_EQ(p->IsGrounded(), 0);
    EXPECT_EQ(p->slideDir.z, 0.1f);
    // Downhill is -x.
    EXPECT_NEAR(p->Angles().y, -1.5707964f, 1e-3f);

    Put(0.0f, true);
    p->slideLock = 1;
    EXPECT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->IsGrounded(), 1);

    // In a wall-walk area the same ground is walked on, the up axis turned
    // toward its normal.
    Put(0.0f, true);
    p->slideLock = 0;
    GameFlags::SetBits(2, 0x100000u);
    EXPECT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->wallWalk, 1);
    EXPECT_LT(p->RotationMatrix()._21, 0.0f);
    GameFlags::ClearBits(2, 0x100000u);
}

TEST_F(PlayerCollisionTest, WithoutMeshesTheGroundIsThePlane)
{
    Put(-0.25f, false);
    EXPECT_EQ(p->RespondToCollision(), 1);
    EXPECT_EQ(p->Position().y, 0.0f);
    Put(2.0f, true);
    EXPECT_EQ(p->RespondToCollision(), 0);
    EXPECT_EQ(p->groundFlag, 0);
}

} // namespace
