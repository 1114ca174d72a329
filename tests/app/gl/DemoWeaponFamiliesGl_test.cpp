// The weapon families room on GL: the holder em0040's wp0126 pair on its
// bone 12, out across the view in its flight and back on the bone; the
// pair's red and blue boxes show around the bone in the first and the last
// picture, around the flying piece and not at the bone in the second.

#include "DemoGameGl.h"

#include "demodata/DemoWeaponFamilies.h"
#include "enemy/em0040.h"
#include "obj/ObjManager.h"
#include "weapon/wp0126.h"

#include <algorithm>

// Named: the unity build joins the GL tests' files.
namespace weapon_families_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kHeldFrame = 60;
constexpr int kFlightFrames = 25;
constexpr int kFrameLimit = 600;
constexpr int kAround = 40;
constexpr int kMinPairPixels = 40;

// The pair's boxes: red (first piece) or blue (second), lit or shaded.
bool IsPairPixel(const cPicture& p, int x, int y)
{
    const std::uint32_t px = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                      static_cast<std::size_t>(x)];
    const int r = static_cast<int>((px >> 16) & 0xFF), g = static_cast<int>((px >> 8) & 0xFF),
              b = static_cast<int>(px & 0xFF);
    return (r > 40 && r > 2 * g && r > 2 * b) || (b > 40 && b > 2 * r && b > 2 * g);
}

int PairPixels(const cPicture& p, const cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(p.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(p.width, r.x1); ++x)
            n += IsPairPixel(p, x, y) ? 1 : 0;
    return n;
}

class DemoWeaponFamiliesGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoWeaponFamiliesGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    // The carrier: the em0040 without hand weapons (the room's em0040 set
    // holds another).
    static em0040* Holder()
    {
        for (int i = 0; i < 8; ++i) {
            auto* e = dynamic_cast<em0040*>(ObjManager::FindByIdIndex(demodata::kPairCarrierId, i));
            if (e != nullptr && (e->spawnWordC & demodata::kPairCarrierNoWeapons) != 0)
                return e;
        }
        return nullptr;
    }
    cPixelRect Around(const cPicture& picture, const D3DXVECTOR3& at) const
    {
        float x = 0, y = 0;
        if (!Project(picture, at, &x, &y))
            return {0, 0, 0, 0};
        return {static_cast<int>(x) - Scaled(kAround), static_cast<int>(y) - Scaled(kAround), static_cast<int>(x) + Scaled(kAround) + 1,
                static_cast<int>(y) + Scaled(kAround) + 1};
    }
};

TEST_F(DemoWeaponFamiliesGl, ThePairLeavesTheHoldersBoneInItsFlightAndComesBack)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kFamiliesSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kHeldFrame));
    em0040* holder = Holder();
    ASSERT_NE(holder, nullptr);
    wp0126* piece = holder->pair.Piece();
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(holder->pair.inFlight, 0);
    const cPicture held = Presented();
    const int heldAtBone = PairPixels(held, Around(held, BoneAt(*holder, cLinkedPairHolder::kBone)));
    int f = kHeldFrame;
    for (; f < kFrameLimit && holder->pair.inFlight == 0; ++f)
        ASSERT_TRUE(PlayUnreadTo(1, f + 1));
    ASSERT_EQ(holder->pair.inFlight, 1);
    f += kFlightFrames;
    ASSERT_TRUE(PlayTo(1, f));
    const cPicture out = Presented();
    const int outAtBone = PairPixels(out, Around(out, BoneAt(*holder, cLinkedPairHolder::kBone)));
    const int outAtPiece = PairPixels(out, Around(out, BoneAt(*piece, 0)));
    for (; f < kFrameLimit && holder->pair.inFlight != 0; ++f)
        ASSERT_TRUE(PlayTo(1, f + 1));
    ASSERT_EQ(holder->pair.inFlight, 0);
    ASSERT_EQ(piece->GetAttachParent(), holder);
    ASSERT_TRUE(PlayTo(1, f + 2));
    const cPicture back = Presented();
    const int backAtBone = PairPixels(back, Around(back, BoneAt(*holder, cLinkedPairHolder::kBone)));
    std::printf("pair pixels: %d at the bone held, %d at the bone and %d at the piece in flight, %d back (frame %d)\n",
                heldAtBone, outAtBone, outAtPiece, backAtBone, f);
    EXPECT_GE(heldAtBone, ScaledCount(kMinPairPixels));
    EXPECT_GE(outAtPiece, ScaledCount(kMinPairPixels));
    EXPECT_LT(outAtBone, heldAtBone / 4);
    EXPECT_GE(backAtBone, ScaledCount(kMinPairPixels));
}

} // namespace weapon_families_gl
