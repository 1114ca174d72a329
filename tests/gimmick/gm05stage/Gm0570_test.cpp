// The shell target gm0570: one part a frame (the lowest struck), keep-alive
// parts held at one point and shown, defeat only once all 27 are broken,
// and the carry it asks of the player.

#include "SmallGimmickWorld.h"

#include "gimmick/gm05/gm0570.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"

#include <gtest/gtest.h>

namespace {

using Gm0570Test = SmallGimmickTest;

bool Gm0570MeshShown(const gm0570& g, int i)
{
    const cModelMesh* m = g.GetMesh(i);
    return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
}

void Gm0570Strike(gm0570& g, int part)
{
    g.Part(part)->SetHit(7, 1, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
}

TEST_F(Gm0570Test, OnePartAFrameTheLowerStruck)
{
    auto* g = MakeSmall<gm0570>(gm0570::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, 27);
    EXPECT_EQ(g->Part(0)->kind, kDmgWkBox);
    EXPECT_FLOAT_EQ(g->Part(0)->boxSize.y, 12.0f);
    EXPECT_EQ(g->Part(26)->kind, kDmgWkSphere);
    Gm0570Strike(*g, 1);
    Gm0570Strike(*g, 0);
    Frame(*g);
    EXPECT_EQ(g->PartHp[0], 0);
    EXPECT_EQ(g->PartHp[1], 1);
    EXPECT_FALSE(Gm0570MeshShown(*g, 0));
    EXPECT_TRUE(Gm0570MeshShown(*g, 1));
    EXPECT_EQ(g->hp, 26);
    EXPECT_EQ(g->IsDefeated(), 0);
}

TEST_F(Gm0570Test, KeepAliveHoldsPartsShownAtOnePoint)
{
    auto* g = MakeSmall<gm0570>(gm0570::kId);
    ASSERT_NE(g, nullptr);
    g->damageFree[1] = 1;
    Gm0570Strike(*g, 1);
    Frame(*g);
    EXPECT_EQ(g->PartHp[1], 1);
    EXPECT_TRUE(Gm0570MeshShown(*g, 1));
    EXPECT_EQ(g->hp, 27);
}

TEST_F(Gm0570Test, DefeatedOnlyOnceEveryPartIsBroken)
{
    auto* g = MakeSmall<gm0570>(gm0570::kId);
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < gm0570::kParts; ++i) {
        Gm0570Strike(*g, i);
        Frame(*g);
        EXPECT_EQ(g->hp, gm0570::kParts - 1 - i) << i;
        EXPECT_EQ(g->IsDefeated(), i == gm0570::kParts - 1 ? 1 : 0) << i;
    }
}

TEST_F(Gm0570Test, TheCarryWaitsForThePlayersNextUpdate)
{
    auto* g = MakeSmall<gm0570>(gm0570::kId);
    ASSERT_NE(g, nullptr);
    const D3DXVECTOR4 before = player.Position();
    D3DXMATRIX delta;
    EXPECT_EQ(player.TakeCarry(&delta), 0);
    Frame(*g);
    // The gimmick's worker leaves the player as it stands: one request.
    EXPECT_FLOAT_EQ(player.Position().x, before.x);
    EXPECT_FLOAT_EQ(player.Position().y, before.y);
    EXPECT_FLOAT_EQ(player.Position().z, before.z);
    EXPECT_EQ(g->CarryPlayer, 0u);
    ASSERT_EQ(player.TakeCarry(&delta), 1);
    EXPECT_EQ(player.TakeCarry(&delta), 0);
    // Only the first update carries.
    Frame(*g);
    EXPECT_EQ(player.TakeCarry(&delta), 0);
    // Requests of one frame multiply into one.
    D3DXMATRIX a, b, product;
    D3DXMatrixTranslation(&a, 1.0f, 0.0f, 0.0f);
    D3DXMatrixTranslation(&b, 0.0f, 2.0f, 0.0f);
    player.RequestCarry(a);
    player.RequestCarry(b);
    ASSERT_EQ(player.TakeCarry(&product), 1);
    EXPECT_FLOAT_EQ(product._41, 1.0f);
    EXPECT_FLOAT_EQ(product._42, 2.0f);
}

} // namespace
