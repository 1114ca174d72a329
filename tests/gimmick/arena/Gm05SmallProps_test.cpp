// The small gm05 props: gm0500 follows the player's pose and keeps its own
// without one; gm0505 plays its motion in actions 0 and 1 only; gm0506 is
// drawn only nearer than 200 to the player.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/gm05/gm0500.h"
#include "gimmick/gm05/gm0505.h"
#include "gimmick/gm05/gm0506.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds each small prop on a generated two-bone pack, steps it frame by frame beside the
// fixture's player and checks what it copies, plays or hides. MakeFrom fills ownPack before it
// calls Init and returns null if either creation or Init fails, so each test asserts the pointer
// first. The tests then change the player's state or the prop's action and read the result after
// the next Frame.
struct Gm05SmallProps : SmallGimmickTest {
    template <class T>
    T* MakeFrom(std::uint32_t id, const char* tag)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        fixtures::cGimmickPackSpec spec(tag, 2);
        spec.withCollision = true;
        spec.withBank = true;
        spec.motions = {0};
        spec.frames = 5;
        packs.push_back(fixtures::GimmickPack(spec));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Gm05SmallProps, TheShellTakesThePlayersPoseAndKeepsItsOwnWithoutOne)
{
    gm0500* shell = MakeFrom<gm0500>(gm0500::kId, "gm0500");
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell->collision, nullptr);
    player.Position() = D3DXVECTOR4(4.0f, 5.0f, 6.0f, 1.0f);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 0.5f);
    player.SetRotationMatrix(turn);
    player.RebuildInverseRotation();
    player.Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    Frame(*shell);
    EXPECT_EQ(shell->Position(), player.Position());
    EXPECT_EQ(shell->Angles().y, 1.0f);
    EXPECT_FLOAT_EQ(shell->RotationMatrix()._11, player.RotationMatrix()._11);
    // The inverse of a pure rotation is its transpose, so _13 of the inverse must equal _31 of the
    // player's matrix. For the 0.5 radian turn both are about 0.479, while the player's own _13 is
    // -0.479, so copying the wrong matrix would fail.
    EXPECT_FLOAT_EQ(shell->InverseRotationMatrix()._13, player.RotationMatrix()._31);
    gPlayer = nullptr;
    Frame(*shell);
    EXPECT_EQ(shell->Position(), D3DXVECTOR4(4.0f, 5.0f, 6.0f, 1.0f));
    EXPECT_EQ(shell->Angles().y, 1.0f);
}

TEST_F(Gm05SmallProps, Gm0505PlaysInItsTwoActionsOnly)
{
    gm0505* prop = MakeFrom<gm0505>(gm0505::kId, "gm0505");
    ASSERT_NE(prop, nullptr);
    // Starts inactive, so the active state checked below has to come from the frame itself.
    prop->Deactivate();
    prop->action = 1;
    Frame(*prop);
    EXPECT_EQ(prop->IsActive(), 1);
    EXPECT_EQ(prop->step, 1);
    EXPECT_GT(prop->motion.GetFrame(), 0.0f);
    prop->SetAction(cObj::kModeNormal, 2, 0, 0);
    Frame(*prop);
    EXPECT_EQ(prop->step, 0) << "action 2 runs nothing";
}

TEST_F(Gm05SmallProps, Gm0506IsHiddenFrom200Away)
{
    gm0506* prop = MakeFrom<gm0506>(gm0506::kId, "gm0506");
    ASSERT_NE(prop, nullptr);
    prop->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The limit itself counts as far: 200 hides the mesh and 199.99 shows it. Going back out to
    // 500 proves that the flag is set again after it was cleared.
    for (const auto& [distance, hidden] : {std::pair{200.0f, 1}, std::pair{199.99f, 0}, std::pair{500.0f, 1}}) {
        player.Position() = D3DXVECTOR4(distance, 0.0f, 0.0f, 1.0f);
        Frame(*prop);
        EXPECT_EQ(prop->GetMeshFlag8(), hidden) << distance;
    }
    prop->action = 4;
    Frame(*prop);
    EXPECT_EQ(prop->action, 0);
}

} // namespace
