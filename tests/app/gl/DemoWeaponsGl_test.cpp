// The demo player's weapon set on GL: frame 40 of play is read with the
// demo's weapon pack and with one without its model (wp0000's Init fails, no
// piece is made); around the hand bones (12 and 18) the first picture shows
// the hand pieces' boxes in costume texels where the second shows none.

#include "DemoGameGl.h"

#include "demodata/DemoPlayer.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"
#include "weapon/cPlayerWeapon.h"

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kReadFrame = 40;
constexpr int kHandBones[2] = {12, 18};
// Pixels either side of a hand bone's projection (the boxes hang 0.9
// beside the bones; the walk moves the player between the projection and
// the presented frame).
constexpr int kAround = 160;
constexpr int kMinPieceTexels = 300;

struct cReading {
    cPicture picture;
    std::vector<cPixelRect> hands;
    int pieces = 0;
};

class DemoWeaponsGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoWeaponsGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    cReading ReadHands()
    {
        cReading r;
        EXPECT_TRUE(PlayTo(1, kReadFrame)) << "after " << passes_ << " passes";
        r.picture = Presented();
        pl0000* player = MainPlayer();
        EXPECT_NE(player, nullptr);
        if (r.picture.width == 0 || player == nullptr)
            return r;
        for (int i = 0; i < 2; ++i) {
            if (dynamic_cast<cPlayerWeapon*>(player->mWeaponObj[0][i]) != nullptr)
                ++r.pieces;
            const cModelNode* hand = player->GetBone(kHandBones[i]);
            float x = 0, y = 0;
            if (hand == nullptr ||
                !Project(r.picture, D3DXVECTOR3(hand->world._41, hand->world._42, hand->world._43), &x, &y))
                continue;
            r.hands.push_back({static_cast<int>(x) - Scaled(kAround), static_cast<int>(y) - Scaled(kAround),
                               static_cast<int>(x) + Scaled(kAround) + 1, static_cast<int>(y) + Scaled(kAround) + 1});
        }
        return r;
    }
};

// Pixels of the rectangles that are costume texels in `a` and not in `b`.
int CostumeOnlyIn(const cPicture& a, const cPicture& b, const std::vector<cPixelRect>& rects)
{
    int n = 0;
    for (const cPixelRect& r : rects)
        for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
                const cPixelRect one{x, y, x + 1, y + 1};
                n += demodata::CostumeTexels(a, one) == 1 && demodata::CostumeTexels(b, one) == 0 ? 1 : 0;
            }
    return n;
}

TEST_F(DemoWeaponsGl, TheHandPiecesShowBesideTheHands)
{
    Start(demodata::DemoGameFilesOnce());
    if (IsSkipped() || HasFatalFailure())
        return;
    const cReading with = ReadHands();
    Stop();
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& f : files)
        if (f.path == demodata::kWeaponPackPath)
            f.bytes = fixtures::BuildDat({{demodata::kWeaponSetBank, "eff", demodata::WeaponSetBank()}});
    Start(files);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cReading without = ReadHands();
    Stop();
    ASSERT_EQ(with.picture.width, without.picture.width);
    ASSERT_EQ(with.picture.height, without.picture.height);
    const int added = CostumeOnlyIn(with.picture, without.picture, with.hands);
    const int removed = CostumeOnlyIn(without.picture, with.picture, with.hands);
    std::printf("around the hands: %d costume texels only with the weapon set (%d hand pieces), %d only without "
                "(%d)\n",
                added, with.pieces, removed, without.pieces);
    EXPECT_EQ(with.pieces, 2);
    EXPECT_EQ(without.pieces, 0);
    EXPECT_GE(added, ScaledCount(kMinPieceTexels));
    // The boxes' shaded faces hide some of the figure.
    EXPECT_GT(added, removed);
}

} // namespace
