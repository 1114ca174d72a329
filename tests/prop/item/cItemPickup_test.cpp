// The item pickups: a dropped item's warning, brightening and fade, items
// that never expire, the touch that sends an item flying to the player and
// collects it into the inventory (and waits for a living player), a plain
// pickup without a row, and a concealed variant-shown item revealed by the
// show command.

#include "obj/catalogue/ObjClassFixture.h"

#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "scene/ItemCollect.h"
#include "prop/item/cItemPickup.h"
#include "scene/ItemInventory.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kDroppedItem = 0x1;
constexpr std::uint32_t kOwnPackItem = 0x90022; // item 3, own pack, no flags
constexpr int kOwnPackItemNumber = 3;
constexpr std::uint32_t kNoRow = 0x90002;
constexpr std::uint32_t kVariantShown = 0x90202; // flags 0x30002

struct Pickup : ObjClassFixture {
    cGameObj player;

    void SetUp() override
    {
        ObjClassFixture::SetUp();
        GameFlags::Store(2, 0);
        GameFlags::Store(6, 0);
        cGameProgress::Clear();
        ItemResetInventory();
        player.hp = 100;
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        ObjClassFixture::TearDown();
    }
    cItemPickup* MakeItem(std::uint32_t id, std::uint32_t spawnFlags)
    {
        cItemPickup* p = Make<cItemPickup>(id);
        if (p == nullptr)
            return nullptr;
        GiveModel(*p);
        p->spawnFlags = spawnFlags;
        return p->Init() == 1 ? p : nullptr;
    }
    static void Frames(cItemPickup& p, int n)
    {
        for (int i = 0; i < n; ++i) {
            p.Update();
            p.PostUpdate();
        }
    }
};

TEST_F(Pickup, ADroppedItemWarnsBrightensFadesAndRetiresAfter1800Frames)
{
    cItemPickup* p = MakeItem(kOwnPackItem, kDroppedItem);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->action, cItemPickup::kActFall);
    int frames = 0, warnedAt = -1, fadingAt = -1;
    float brightest = 0.0f;
    while (!p->IsRetired() && frames < 1900) {
        Frames(*p, 1);
        ++frames;
        if (warnedAt < 0 && p->lifetimeStage == 1)
            warnedAt = frames;
        if (fadingAt < 0 && p->lifetimeStage == 2)
            fadingAt = frames;
        brightest = std::max(brightest, p->brightness);
    }
    EXPECT_EQ(warnedAt, 1600);
    EXPECT_EQ(fadingAt, 1780);
    EXPECT_EQ(frames, 1800);
    EXPECT_FLOAT_EQ(brightest, 20.0f);
    EXPECT_FLOAT_EQ(p->lifetimeFade, 0.0f);
}

TEST_F(Pickup, PlacedAndVariantShownItemsNeverExpire)
{
    for (std::uint32_t id : {kOwnPackItem, kVariantShown}) {
        cItemPickup* p = MakeItem(id, 0);
        ASSERT_NE(p, nullptr) << std::hex << id;
        EXPECT_TRUE(p->TestFlags(cItemPickup::kFlagNoLifetime)) << std::hex << id;
        p->SetAction(0, cItemPickup::kActRest, 0, 0);
        Frames(*p, 1900);
        EXPECT_FALSE(p->IsRetired()) << std::hex << id;
        EXPECT_FLOAT_EQ(p->brightness, 1.0f) << std::hex << id;
    }
}

TEST_F(Pickup, ATouchedItemFliesToThePlayerAndIsCollectedOnceThePlayerLives)
{
    gPlayer = &player;
    player.Position() = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    player.hp = 0;
    cItemPickup* p = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    Frames(*p, 4); // the no-collect timer of a placed item: 5 frames
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    Frames(*p, 1);
    EXPECT_EQ(p->action, cItemPickup::kActFly);
    int frames = 0;
    while (p->action == cItemPickup::kActFly && frames < 100) {
        Frames(*p, 1);
        ++frames;
    }
    EXPECT_EQ(p->action, cItemPickup::kActCollect);
    Frames(*p, 3);
    EXPECT_FALSE(p->IsRetired()) << "no hit points: collection waits";
    EXPECT_EQ(ItemIsObtained(kOwnPackItemNumber), 0);
    player.hp = 1;
    Frames(*p, 1);
    EXPECT_TRUE(p->IsRetired());
    EXPECT_TRUE(p->TestFlags(cItemObj::kFlagCollected));
    EXPECT_NE(ItemIsObtained(kOwnPackItemNumber), 0);
}

TEST_F(Pickup, WithoutAPlayerNothingIsTouchedAndAnAutoCollectItemIsTouchedFromAfar)
{
    cItemPickup* p = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(p, nullptr);
    p->SetAutoCollect();
    Frames(*p, 20);
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    gPlayer = &player;
    player.Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    Frames(*p, 1);
    EXPECT_EQ(p->action, cItemPickup::kActFly);
}

TEST_F(Pickup, AnIdWithoutARowIsAPlainPickupThatGivesNothing)
{
    gPlayer = &player;
    cItemPickup* p = MakeItem(kNoRow, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->row, nullptr);
    EXPECT_EQ(p->effectBank, 0u);
    p->SetAction(0, cItemPickup::kActCollect, 0, 0);
    Frames(*p, 1);
    EXPECT_TRUE(p->IsRetired());
}

TEST_F(Pickup, AConcealedItemWaits120FramesAfterTheShowCommandThenFadesInOver60)
{
    cItemPickup* p = MakeItem(kVariantShown, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->action, cItemPickup::kActHidden);
    EXPECT_EQ(p->IsActive(), 0);
    Frames(*p, 10);
    EXPECT_EQ(p->action, cItemPickup::kActHidden);
    EXPECT_EQ(p->IsActive(), 0);
    p->OnShowCommand(1);
    EXPECT_EQ(p->action, cItemPickup::kActReveal);
    Frames(*p, 120);
    EXPECT_FLOAT_EQ(p->lifetimeFade, 0.0f);
    EXPECT_EQ(p->IsActive(), 0);
    Frames(*p, 30);
    EXPECT_NEAR(p->lifetimeFade, 0.5f, 1e-5f);
    EXPECT_NE(p->IsActive(), 0);
    Frames(*p, 30);
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    EXPECT_FLOAT_EQ(p->lifetimeFade, 1.0f);
    p->OnShowCommand(0);
    EXPECT_EQ(p->action, cItemPickup::kActHidden);
}

TEST_F(Pickup, ThePlacementsItemActionsPopAnItemOutOrRevealItAndAnItemWithoutFlag2IgnoresTheShowCommand)
{
    const struct {
        int asked;
        int action;
    } cases[] = {{2, cItemPickup::kActPopOut}, {6, cItemPickup::kActReveal}, {3, cItemPickup::kActRest}};
    for (const auto& c : cases) {
        cItemPickup* p = MakeItem(kOwnPackItem, 0);
        ASSERT_NE(p, nullptr);
        p->ItemAction(c.asked);
        EXPECT_EQ(p->action, c.action) << c.asked;
    }
    cItemPickup* plain = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(plain, nullptr);
    plain->OnShowCommand(0);
    plain->OnShowCommand(1);
    EXPECT_EQ(plain->action, cItemPickup::kActRest);
}

} // namespace

namespace {

TEST_F(Pickup, It0128ShowsItsOwnModelOnlyAndWithoutOneDoesNotStart)
{
    cGameObj* a = Make<cGameObj>(0x90128);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(dynamic_cast<cItemObj*>(a), nullptr) << "not collected";
    EXPECT_EQ(a->Init(), 0);
    cGameObj* b = Make<cGameObj>(0x90128);
    GiveModel(*b);
    EXPECT_EQ(b->Init(), 1);
    EXPECT_GT(b->GetMeshCount(), 0);
}

} // namespace

namespace {

TEST_F(Pickup, FiveOrbitingPiecesGatherOnlyWhenAllHaveOrbitedSixtyFrames)
{
    ItemPiecesReset();
    gPlayer = &player;
    std::vector<cItemPickup*> pieces;
    for (std::uint32_t id : {0x90129u, 0x90130u, 0x90131u, 0x90132u, 0x90133u}) {
        cItemPickup* p = MakeItem(id, 0);
        ASSERT_NE(p, nullptr) << std::hex << id;
        pieces.push_back(p);
    }
    auto frames = [&](std::size_t count, int n) {
        for (int i = 0; i < n; ++i)
            for (std::size_t k = 0; k < count; ++k)
                Frames(*pieces[k], 1);
    };
    frames(4, 100); // four touched at once (auto-collect), orbiting past 60 frames
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(pieces[k]->action, cItemPickup::kActOrbit);
        EXPECT_EQ(pieces[k]->step, 1) << "fewer than five: still orbiting";
        EXPECT_EQ(pieces[k]->IsOrbitDone(), 1);
    }
    frames(5, 40);
    EXPECT_EQ(pieces[4]->IsOrbitDone(), 0);
    EXPECT_EQ(pieces[0]->step, 1);
    frames(5, 40);
    for (cItemPickup* p : pieces)
        EXPECT_EQ(p->step, 3) << std::hex << p->objId;
    frames(5, 60);
    for (cItemPickup* p : pieces)
        EXPECT_TRUE(p->IsRetired()) << std::hex << p->objId;
    EXPECT_FALSE(pieces[0]->TestFlags(cItemObj::kFlagCollected)) << "gathered, not collected";
}

} // namespace
