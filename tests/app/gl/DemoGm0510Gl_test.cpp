// The carrier rifleman's room 0x2d0 on GL (demodata --gm0510-room over the
// demo folder): its olive body stands ahead of the player; struck, it
// whitens as it burns, and once it has retired nothing of it is drawn
// where it stood.

#include "DemoGameGl.h"

#include "demodata/DemoGm0510Room.h"
#include "gimmick/gm05/gm0510.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace gm0510_gl {

constexpr int kAround = 60;
constexpr int kLeastOlive = 150, kLeastWhite = 150;
// The passes to wait for the rifleman, its strike and burn, and its end.
constexpr int kStandLimit = 300, kBurnLimit = 800, kGoneLimit = 600;
constexpr float kBurningGlow = 8.0f;

class DemoGm0510Gl : public demo_gl::DemoGameGl {
protected:
    DemoGm0510Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : demodata::DemoGm0510RoomFiles())
            files.push_back(std::move(f));
        Start(files, demodata::kGm0510SettingsName);
    }
    // The soldier's olive cloth in the room's dim light: green over red and
    // blue, above the floor's near black.
    static bool Olive(int r, int g, int b) { return g >= 30 && g >= r + 6 && g >= b + 10; }
    // The burn's brightening: red and green near their top (the blue rises
    // less).
    static bool White(int r, int g, int b)
    {
        static_cast<void>(b);
        return r > 150 && g > 150;
    }
    // The standing rifleman (null once it retired).
    static gm0510* Rifleman()
    {
        auto* g = dynamic_cast<gm0510*>(ObjManager::FindByIdIndex(gm0510::kId, 0));
        return g != nullptr && !g->IsRetired() ? g : nullptr;
    }
    static D3DXVECTOR3 Body(gm0510& g)
    {
        const cModelNode* b = g.GetBone(0);
        return b != nullptr ? D3DXVECTOR3(b->world._41, b->world._42, b->world._43)
                            : D3DXVECTOR3(g.Position().x, g.Position().y + 1.0f, g.Position().z);
    }
};

TEST_F(DemoGm0510Gl, TheRiflemanWhitensInItsBurnThenVanishes)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    gm0510* g = nullptr;
    for (; frame < kStandLimit && (g = Rifleman()) == nullptr; ++frame)
        ASSERT_TRUE(Pass(false));
    ASSERT_NE(g, nullptr) << "no rifleman by frame " << frame;
    for (int k = 0; k < kDrawnBeforeRead; ++k, ++frame)
        ASSERT_TRUE(Pass());
    const D3DXVECTOR3 at = Body(*g);
    const int olive = PixelsAround(Presented(), at, kAround, Olive);
    // The strike, the collapse and the burn.
    for (const int until = frame + kBurnLimit; frame < until && !(g->burning != 0 && g->glow >= kBurningGlow);
         ++frame)
        ASSERT_TRUE(Pass());
    ASSERT_GE(g->glow, kBurningGlow) << "no burn by frame " << frame;
    ASSERT_TRUE(Pass());
    const int white = PixelsAround(Presented(), Body(*g), kAround, White);
    // Its end (no reading follows within kDrawnBeforeRead passes), then the
    // frames it takes to leave the picture.
    for (const int until = frame + kGoneLimit; frame < until && Rifleman() != nullptr; ++frame)
        ASSERT_TRUE(Pass(false));
    ASSERT_EQ(Rifleman(), nullptr) << "the rifleman did not retire by frame " << frame;
    for (int k = 0; k < kDrawnBeforeRead; ++k)
        ASSERT_TRUE(Pass());
    const int gone = PixelsAround(Presented(), at, kAround, Olive) + PixelsAround(Presented(), at, kAround, White);
    std::printf("gm0510 at (%.1f, %.1f, %.1f): %d olive standing, %d white burning, %d after\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z), olive, white,
                gone);
    EXPECT_GE(olive, ScaledCount(kLeastOlive));
    EXPECT_GE(white, ScaledCount(kLeastWhite));
    // What stays (the drop, the floor's glints) is a small part of the body.
    EXPECT_LT(gone, olive / 4);
}

} // namespace gm0510_gl
