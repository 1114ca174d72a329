// The demo player with hand code 9 on GL: frame 90 of play with the weapon
// in the hands, a frame while its thrown copy is out and a frame after the
// catch of the returning copy; around the hand bone the weapon's boxes show
// in costume texels in the first and the last picture and not while the
// copy is out.

#include "DemoGameGl.h"

#include "effectobj/et0041.h"
#include "weapon/wp0003.h"

#include <algorithm>
#include <cstring>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kThrowFrame = 90;
constexpr int kCopyOutFrames = 10;
// The way out; the way back chases the running player at 0.75 a frame.
constexpr int kFlightFrames = 10;
constexpr int kCatchLimit = 120;
constexpr int kAfterCatchFrames = 10;
constexpr int kThrowingHand = 12;
constexpr int kHandAround = 160;
constexpr int kMinWeaponTexels = 200;
constexpr char kNunchuk[] = "\n[WEP_A_HAND] NUNCHUK\n";

class DemoThrownCopyGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoThrownCopyGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    void TearDown() override
    {
        et0041::SetFlightFrames(et0041::kDefaultFlightFrames);
        demo_gl::DemoGameGl::TearDown();
    }
    cPixelRect Hand(const cPicture& picture)
    {
        const cModelNode* hand = MainPlayer()->GetBone(kThrowingHand);
        float x = 0, y = 0;
        if (hand == nullptr ||
            !Project(picture, D3DXVECTOR3(hand->world._41, hand->world._42, hand->world._43), &x, &y))
            return {0, 0, 0, 0};
        return {static_cast<int>(x) - Scaled(kHandAround), static_cast<int>(y) - Scaled(kHandAround), static_cast<int>(x) + Scaled(kHandAround) + 1,
                static_cast<int>(y) + Scaled(kHandAround) + 1};
    }
};

// Pixels of the rectangle that are costume texels in `a` and not in `b`.
int TexelsOnlyIn(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
            const cPixelRect one{x, y, x + 1, y + 1};
            n += demodata::CostumeTexels(a, one) == 1 && demodata::CostumeTexels(b, one) == 0 ? 1 : 0;
        }
    return n;
}

TEST_F(DemoThrownCopyGl, TheHandShowsNoWeaponWhileTheCopyIsOutAndAgainAfterTheCatch)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& f : files)
        if (f.path == demodata::kSettingsName)
            f.bytes.insert(f.bytes.end(), kNunchuk, kNunchuk + std::strlen(kNunchuk));
    Start(files);
    if (IsSkipped() || HasFatalFailure())
        return;
    et0041::SetFlightFrames(kFlightFrames);
    ASSERT_TRUE(PlayTo(1, kThrowFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    auto* weapon = dynamic_cast<wp0003*>(player->SlotWeapon(0));
    ASSERT_NE(weapon, nullptr);
    const cPicture held = Presented();
    const cPixelRect hand = Hand(held);
    weapon->Throw();
    ASSERT_TRUE(PlayTo(1, kThrowFrame + kCopyOutFrames));
    EXPECT_EQ(player->IsHandWeaponDeployed(), 1);
    // The weapon hides itself while its copy flies.
    EXPECT_EQ(weapon->IsActive(), 0);
    const cPicture out = Presented();
    int f = kThrowFrame + kCopyOutFrames;
    for (; f < kThrowFrame + kCatchLimit && player->action != 201; ++f)
        ASSERT_TRUE(PlayTo(1, f + 1));
    EXPECT_EQ(player->action, 201);
    ASSERT_TRUE(PlayTo(1, f + kAfterCatchFrames));
    const cPicture back = Presented();
    const cPixelRect handBack = Hand(back);
    const int heldOnly = TexelsOnlyIn(held, out, hand);
    const int backOnly = TexelsOnlyIn(back, out, handBack);
    std::printf("around the hand: %d weapon texels held, %d after the catch (caught at frame %d, weapon %s)\n",
                heldOnly, backOnly, f, weapon->IsActive() != 0 ? "active" : "inactive");
    EXPECT_GE(heldOnly, ScaledCount(kMinWeaponTexels));
    EXPECT_GE(backOnly, ScaledCount(kMinWeaponTexels));
}

} // namespace
