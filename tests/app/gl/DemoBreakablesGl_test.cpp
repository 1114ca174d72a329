// The breakables' room on GL, one run read all along: a bm0001 beside the
// player's start shows the blue of its body at the body's middle; broken,
// its body gives way to the low shards and the room shows through there.
// The coins the strikes' break drops glow amber where they lie, and not
// once collected. A second run, from the player's stand after its
// strikes: the consumable beside the walk back shows teal where it rests
// until the player takes it, and the bm0302 set in view 8 ahead of the
// player shows its yellow pod; set 3 ahead, within its pop range, it pops
// and shows none.

#include "DemoGameGl.h"

#include "demodata/DemoBreakables.h"
#include "demodata/DemoCoins.h"
#include "obj/ObjManager.h"
#include "gimmick/thrown/ThrownGimmicks.h"
#include "prop/break/cBreakObj.h"
#include "prop/item/cItemPickup.h"
#include "prop/item/it0000.h"

#include <algorithm>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace breakables_gl {

using demodata::cPicture;

// Before the scripted pad's first strike, and a few frames after the break.
constexpr int kIntactFrame = 20, kBrokenFrame = 24;
// The patch round the body's middle and the blue pixels it must hold
// intact (at most a tenth of them broken), at 1280 x 720.
constexpr int kAround = 10;
constexpr int kMinBluePixels = 100;

// The breakable's blue, lit or in shade: blue over green over red.
bool IsBodyPixel(int r, int g, int b)
{
    return b > 16 && 2 * b > 3 * g && 2 * g > 3 * r;
}

class DemoBreakablesGl : public demo_gl::DemoGameGl {
protected:
    DemoBreakablesGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    int BlueAround(const cPicture& picture, const D3DXVECTOR3& at) const
    {
        return PixelsAround(picture, at, kAround, IsBodyPixel);
    }
};

// The coins' amber glow and gold body, lit or in shade: green between a
// half and nine tenths of red, blue under a third of green.
bool IsCoinPixel(int r, int g, int b)
{
    return r > 60 && 2 * g > r && 10 * g < 9 * r && 3 * b < g;
}

constexpr int kCoinAround = 12;
constexpr int kMinCoinPixels = 40;
constexpr int kCoinFrameLimit = 900;

// The first coin lying on the floor, or null.
it0000* LyingCoin()
{
    for (int i = 0; i < 8; ++i) {
        auto* c = dynamic_cast<it0000*>(ObjManager::FindByIdIndex(cItemObj::kCurrencyId, i));
        if (c != nullptr && c->TestFlags(cItemObj::kFlagLanded) && c->step == 1 && c->IsActive() != 0)
            return c;
    }
    return nullptr;
}

TEST_F(DemoBreakablesGl, ABm0001ShowsItsBodyIntactAndTheRoomWhereBrokenThenTheStrikesCoinsGlowUntilCollected)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBreakablesSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kIntactFrame));
    // The bm0001 to the player's side (the one ahead stands behind the player's back in view).
    const float* side = demodata::kBreakablesOthers[0];
    cBreakObj* b = nullptr;
    for (int i = 0; i < 3 && b == nullptr; ++i) {
        auto* o = dynamic_cast<cBreakObj*>(ObjManager::FindByIdIndex(demodata::kDemoBm0001, i));
        if (o != nullptr && o->Position().x == side[0] && o->Position().z == side[2])
            b = o;
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsBroken(-1), 0);
    const D3DXVECTOR3 middle(side[0], side[1] + demodata::kBreakableMiddle, side[2]);
    const cPicture intact = Presented();
    const int intactBlue = BlueAround(intact, middle);
    b->SetBreakStage(-1, -1);
    ASSERT_TRUE(PlayTo(1, kBrokenFrame));
    EXPECT_EQ(b->IsBroken(-1), 1);
    const cPicture broken = Presented();
    const int brokenBlue = BlueAround(broken, middle);
    std::printf("bm0001 body middle's blue pixels of %dx%d: intact %d, broken %d\n", intact.width, intact.height,
                intactBlue, brokenBlue);
    EXPECT_GE(intactBlue, ScaledCount(kMinBluePixels));
    EXPECT_GE(brokenBlue, 0);
    EXPECT_LE(brokenBlue, intactBlue / 10);

    // The side one was broken by hand and drops nothing: the coins are
    // those of the strikes' break of the one ahead.
    int frame = kBrokenFrame + 1;
    it0000* coin = nullptr;
    for (; frame < kCoinFrameLimit && coin == nullptr; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        coin = LyingCoin();
    }
    ASSERT_NE(coin, nullptr) << "no coin lay on the floor by frame " << kCoinFrameLimit;
    const D3DXVECTOR3 at(coin->Position().x, coin->Position().y, coin->Position().z);
    const int lying = PixelsAround(Presented(), at, kCoinAround, IsCoinPixel);
    for (; frame < kCoinFrameLimit && ObjManager::FindByIdIndex(cItemObj::kCurrencyId, 0) != nullptr; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(ObjManager::FindByIdIndex(cItemObj::kCurrencyId, 0), nullptr) << "coins left at frame " << frame;
    ASSERT_TRUE(PlayTo(1, frame + 2));
    const int collected = PixelsAround(Presented(), at, kCoinAround, IsCoinPixel);
    std::printf("coin's amber pixels at %.2f %.2f %.2f: lying %d, collected %d\n", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), lying, collected);
    EXPECT_GE(lying, ScaledCount(kMinCoinPixels));
    EXPECT_LE(collected, lying / 10);
}

// The consumable's teal body and its green glow: green over red by far,
// blue between a half of green and green.
bool IsConsumablePixel(int r, int g, int b)
{
    return g > 60 && 2 * r < g && 2 * b > g && b <= g;
}

int ConsumablePixels(const cPicture& p)
{
    int n = 0;
    for (std::uint32_t c : p.pixels)
        n += IsConsumablePixel(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                               static_cast<int>(c & 0xFF))
                 ? 1
                 : 0;
    return n;
}

constexpr int kConsumableAround = 10;
constexpr int kMinConsumablePixels = 40;
// The player stands after its strikes (facing +z, the camera behind); the
// test sets the consumable to rest ahead of it, out of its reach, then lets
// it come to the player.
constexpr int kStandFrame = 420, kConsumableFrameLimit = 700;
constexpr float kConsumableShownAt[3] = {1.2f, 0.5f, 14.5f};

// The bm0302's yellow pod, lit or in shade: red over green over blue by
// far.
bool IsPodPixel(int r, int g, int b)
{
    return r > 60 && 10 * g > 6 * r && 10 * g < 95 * r / 10 && 3 * b < g;
}

constexpr int kPodAround = 10;
constexpr int kMinPodPixels = 40;
// Where the test sets the pod: ahead of the player standing after its
// strikes (facing +z, the camera behind), first 8 away, then 3 away, within
// its pop range.
constexpr float kPodFarAhead[3] = {-1.2f, 0.0f, 8.0f};
constexpr float kPodNearAhead[3] = {-1.2f, 0.0f, 3.0f};
constexpr int kPopFrameLimit = 470;

// One run from the player's stand after its strikes: the consumable set to
// rest ahead of it, out of its reach, then collected; the bm0302 set in view
// 8 ahead, then 3 ahead, within its pop range. Each is read three frames
// after it was set, and two frames after it was taken or popped.
TEST_F(DemoBreakablesGl, AfterTheStrikesTheConsumableShowsUntilTakenAndTheBm0302ItsPodUntilItPopsWithinFive)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBreakablesSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kStandFrame));
    auto* item = dynamic_cast<cItemPickup*>(ObjManager::FindByIdIndex(demodata::kConsumableId, 0));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->action, cItemPickup::kActRest);
    auto* pod = dynamic_cast<bm0302*>(ObjManager::FindByIdIndex(demodata::kDemoBm0302, 0));
    ASSERT_NE(pod, nullptr);
    ASSERT_EQ(pod->step, 0) << "popped before the test set it in view";
    cGameObj* player = SceneManager::GetPlayerObject();
    ASSERT_NE(player, nullptr);
    const D3DXVECTOR4 shown(kConsumableShownAt[0], kConsumableShownAt[1], kConsumableShownAt[2], 1.0f);
    item->restBase = item->Position() = shown;
    const D3DXVECTOR4 stand = player->Position();
    const D3DXVECTOR3 far(stand.x + kPodFarAhead[0], kPodFarAhead[1], stand.z + kPodFarAhead[2]);
    const D3DXVECTOR3 near(stand.x + kPodNearAhead[0], kPodNearAhead[1], stand.z + kPodNearAhead[2]);
    pod->Position() = D3DXVECTOR4(far.x, far.y, far.z, 1.0f);
    ASSERT_TRUE(PlayTo(1, kStandFrame + 3));
    ASSERT_EQ(item->action, cItemPickup::kActRest) << "taken from where it was set";
    ASSERT_EQ(pod->step, 0) << "popped 8 away";
    const cPicture set = Presented();
    const D3DXVECTOR3 at(shown.x, shown.y, shown.z);
    const int around = PixelsAround(set, at, kConsumableAround, IsConsumablePixel);
    const int teal = ConsumablePixels(set);
    const D3DXVECTOR3 farMiddle(far.x, far.y + 0.5f, far.z);
    const int podBefore = PixelsAround(set, farMiddle, kPodAround, IsPodPixel);
    // Collected without touch: it flies to the player and is taken. Taken,
    // it is retired (and deleted once the game it holds for its notice
    // runs on).
    item->SetFlags(cItemObj::kFlagAutoCollect);
    pod->Position() = D3DXVECTOR4(near.x, near.y, near.z, 1.0f);
    const auto live = [] {
        const cObj* o = ObjManager::FindByIdIndex(demodata::kConsumableId, 0);
        return o != nullptr && !o->IsRetired();
    };
    const D3DXVECTOR3 nearMiddle(near.x, near.y + 0.5f, near.z);
    int taken = 0, popped = 0, tealAfter = -1, podAfter = -1;
    for (int frame = kStandFrame + 4; frame < kConsumableFrameLimit + 2 && (tealAfter < 0 || podAfter < 0); ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        // Counted as the frame after the one that took or popped it.
        if (taken == 0 && frame + 1 < kConsumableFrameLimit && !live())
            taken = frame + 1;
        if (popped == 0 && frame < kPopFrameLimit && pod->step != 0)
            popped = frame + 1;
        if (taken != 0 && frame == taken + 2)
            tealAfter = ConsumablePixels(Presented());
        if (popped != 0 && frame == popped + 2)
            podAfter = PixelsAround(Presented(), nearMiddle, kPodAround, IsPodPixel);
        if (frame >= kPopFrameLimit && popped == 0)
            break;
    }
    ASSERT_NE(popped, 0) << "no pop within 3 by frame " << kPopFrameLimit;
    ASSERT_EQ(pod->step, 1);
    ASSERT_NE(taken, 0) << "the consumable was not taken";
    std::printf("consumable's teal pixels: around its rest %d, in the frame %d, after it was taken %d (frame %d)\n",
                around, teal, tealAfter, taken);
    std::printf("bm0302's yellow pixels: 8 away %d, popped 3 away %d (frame %d)\n", podBefore, podAfter, popped);
    EXPECT_GE(around, ScaledCount(kMinConsumablePixels));
    EXPECT_LE(tealAfter, teal / 10);
    EXPECT_GE(podBefore, ScaledCount(kMinPodPixels));
    EXPECT_LE(podAfter, podBefore / 10);
}

} // namespace breakables_gl
