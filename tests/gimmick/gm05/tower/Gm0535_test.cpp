// The tile floor gm0535 on its fixture pack: the player walking its tiles
// turns each within reach, "before" off and "after" on, with the cue at the
// player, and never back.

#include "Gm02Fixture.h"

#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/gm05/gm0535.h"
#include "model/cModelMesh.h"

#include <string>

namespace {

struct TileFloor : Gm02Test {
    fixtures::Bytes pack = fixtures::Gm0535Pack();

    gm0535* MakeFloor()
    {
        auto* g = Make<gm0535>(gm0535::kId);
        if (g == nullptr)
            return nullptr;
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        g->Position() = D3DXVECTOR4(0.0f, 0.0f, 200.0f, 1.0f);
        return g->Init() == 1 ? g : nullptr;
    }
    static bool Shown(gm0535& g, const std::string& name)
    {
        const cModelMesh* m = g.FindMesh(name.c_str());
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
    static std::string Name(const char* side, int i)
    {
        return side + std::string(i < 10 ? "0" : "") + std::to_string(i);
    }
};

TEST_F(TileFloor, EveryTileWithinReachTurnsInTheFrameAndNeverBack)
{
    gm0535* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    player.centre = D3DXVECTOR4(0.0f, 500.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->switched, 0u) << "far away";
    EXPECT_TRUE(Shown(*g, "before_04"));
    EXPECT_FALSE(Shown(*g, "after_04"));
    // 15.1 from tile 1 at the ring's top, 19.8 from its neighbours.
    player.centre = D3DXVECTOR4(0.0f, 26.0f, 200.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->switched, 1u << 1) << "only the tile within reach";
    EXPECT_EQ(sounds.Count(gm0535::kTileCue), 1);
    // At the middle every tile lies within 16: the other twelve in one frame.
    player.centre = g->TilePoint(0);
    Frame(*g);
    EXPECT_EQ(g->switched, (1u << gm0535::kTiles) - 1);
    EXPECT_EQ(sounds.Count(gm0535::kTileCue), gm0535::kTiles);
    for (int f = 0; f < 4; ++f) {
        player.centre = f % 2 == 0 ? D3DXVECTOR4(0.0f, 500.0f, 0.0f, 1.0f) : g->TilePoint(f);
        Frame(*g);
    }
    EXPECT_EQ(g->switched, (1u << gm0535::kTiles) - 1) << "never back";
    for (int i = 0; i < gm0535::kTiles; ++i) {
        EXPECT_FALSE(Shown(*g, Name("before_", i))) << i;
        EXPECT_TRUE(Shown(*g, Name("after_", i))) << i;
    }
    EXPECT_EQ(sounds.Count(gm0535::kTileCue), gm0535::kTiles) << "a cue a tile";
}

TEST_F(TileFloor, ItsTilesLieOnTheRingsAboutItsCentre)
{
    gm0535* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    const D3DXVECTOR4 o = g->TilePoint(0);
    EXPECT_FLOAT_EQ(o.z, 200.0f);
    for (auto [tile, radius] : {std::pair{1, 11.0f}, std::pair{5, 11.0f}, std::pair{9, 6.0f}, std::pair{12, 6.0f}}) {
        const D3DXVECTOR4 p = g->TilePoint(tile);
        EXPECT_NEAR(std::hypot(p.x - o.x, p.y - o.y), radius, 1e-4f) << tile;
    }
    g->SetSwitch(0);
    EXPECT_EQ(g->IsActive(), 0);
}

} // namespace
